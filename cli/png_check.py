"""Layout sanity of a screenshot: png_check.py FILE LEFT TOP RIGHT BOTTOM.

Reads the PNG (8-bit RGB or RGBA, as a browser writes it) and fails unless
the picture is not blank (many colours, the background colour not nearly
everywhere) and the box given, where the first heading stands, lies inside
the picture and holds dark text on the light page.
"""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit("not a PNG file")
    at, idat, header = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        sys.exit("unexpected PNG form %r" % (header,))
    size = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * size
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - size] if i >= size else 0
            up = previous[i]
            corner = previous[i - size] if i >= size else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                pick = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + pick) & 255
        rows.append([tuple(line[i:i + 3]) for i in range(0, stride, size)])
        previous = line
    return width, height, rows


def brightness(pixel):
    return (299 * pixel[0] + 587 * pixel[1] + 114 * pixel[2]) // 1000


def main():
    path = sys.argv[1]
    left, top, right, bottom = (int(v) for v in sys.argv[2:6])
    width, height, rows = read_png(path)
    pixels = [p for row in rows for p in row]
    background = rows[0][0]
    colours = len(set(pixels))
    share = sum(1 for p in pixels if p == background) / len(pixels)
    print("%dx%d, %d colours, background %r on %.1f%%" % (width, height, colours, background,
                                                          100 * share))
    failures = []
    if colours < 16 or share > 0.98:
        failures.append("the screenshot is blank")
    if brightness(background) < 200:
        failures.append("the page is not light")
    if not (0 <= left < right <= width and 0 <= top < bottom <= height):
        failures.append("the first heading is outside the picture")
    else:
        box = [rows[y][x] for y in range(top, bottom) for x in range(left, right)]
        dark = sum(1 for p in box if brightness(p) < 100) / len(box)
        print("first heading: %.1f%% dark" % (100 * dark))
        if dark < 0.03:
            failures.append("no text where the first heading stands")
    for failure in failures:
        print("FAIL: " + failure)
    sys.exit(1 if failures else 0)


main()
