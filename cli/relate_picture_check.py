"""The picture of `kinfolio relate` against its lines: relate_picture_check.py SVG TEXT.

The SVG must be well-formed XML with an <svg> root, hold one panel for each
way the text names ("Related in N ways", else one), and in each panel the
boxes of exactly the people the text lists for that way (by RIN, with the
name the text gives); a way the text marks (half) must have one common
ancestor box at its top.
"""
import re
import sys
import xml.etree.ElementTree as ElementTree

SVG = "{http://www.w3.org/2000/svg}"
PERSON = re.compile(r"^\s+(\d+)\.  (.*?)(?: \(\d*-?\d*\))?$")


def ways_of_text(path):
    """The people of each way in the text, RIN to name, and whether it is half."""
    lines = open(path, encoding="utf-8").read().splitlines()
    ways = []
    for line in lines[3:]:
        if re.match(r"^\S.* - h?[0-9a-z]+(: .*)?$", line):
            ways.append(({}, "(half)" in line))
        elif ways and PERSON.match(line):
            rin, name = PERSON.match(line).groups()
            ways[-1][0][int(rin)] = name
    return ways


def panels_of_svg(path):
    root = ElementTree.parse(path).getroot()
    if root.tag != SVG + "svg":
        sys.exit("the root is %s, not svg" % root.tag)
    panels = []
    for way in root.iter(SVG + "g"):
        if way.get("class") != "way":
            continue
        people, tops = {}, []
        for box in way.iter(SVG + "g"):
            if not (box.get("class") or "").startswith("person"):
                continue
            texts = {t.get("class"): "".join(t.itertext()) for t in box.iter(SVG + "text")}
            rin = int(re.search(r"RIN (\d+)$", texts["detail"]).group(1))
            people[rin] = texts["name"]
            tops.append(int(box.find(SVG + "rect").get("y")))
        panels.append((people, sum(1 for top in tops if top == min(tops))))
    return panels


def main():
    ways = ways_of_text(sys.argv[2])
    panels = panels_of_svg(sys.argv[1])
    failures = []
    if not ways or len(panels) != len(ways):
        failures.append("%d panels for %d ways" % (len(panels), len(ways)))
    for number, ((people, half), (shown, top_row)) in enumerate(zip(ways, panels), 1):
        if shown != people:
            failures.append("way %d: the picture has %r, the text %r" % (number, shown, people))
        if half and top_row != 1:
            failures.append("way %d is half but has %d boxes at its top" % (number, top_row))
    for failure in failures:
        print("FAIL:", failure)
    print("%d panels checked" % len(panels))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
