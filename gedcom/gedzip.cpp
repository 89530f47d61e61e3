/*
 * Finds the "gedcom.ged" entry of a zip archive held in memory and hands back its bytes, reading
 * the zip structures by hand and leaving only inflation and the check sum to zlib. The path runs
 * backwards through the archive: from the end record to the central directory, from the matching
 * directory entry to its local header, and from there to the packed data. Sizes, method and check
 * sum are taken from the directory, and each offset is tested against the archive's length before
 * the bytes there are used.
 */
#include "gedcom/gedzip.h"

#include <zlib.h>

#include <cstdint>

#include "text/text.h"

namespace gedcom {
namespace {

constexpr std::uint32_t kEndOfDirectory = 0x06054b50;
constexpr std::uint32_t kDirectoryEntry = 0x02014b50;
constexpr std::uint32_t kLocalHeader = 0x04034b50;
constexpr std::size_t kEndSize = 22;
constexpr std::size_t kEntrySize = 46;
constexpr std::size_t kLocalSize = 30;
constexpr std::size_t kLongestComment = 0xFFFF;
constexpr std::uint32_t kFarSize = 0xFFFFFFFF;  // the mark of a 64-bit archive's sizes

// Little-endian numbers at `at`; 0 beyond the end (the callers check sizes
// first).
std::uint32_t word16(std::string_view bytes, std::size_t at) {
  // The casts to unsigned char matter where char is signed: a byte 0xFF would otherwise widen to
  // 0xFFFFFFFF and fill the upper bits of the result.
  if (at + 2 > bytes.size()) return 0;
  return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8;
}

std::uint32_t word32(std::string_view bytes, std::size_t at) {
  // The low half comes first: the bytes 50 4B 01 02 give 0x4B50 and 0x0201, joined to 0x02014B50,
  // which is kDirectoryEntry.
  return word16(bytes, at) | word16(bytes, at + 2) << 16;
}

host::Status notAGedzip(const std::string& why) {
  return host::Status::corrupt("not a GEDZIP file: " + why);
}

// Raw deflate data unpacked, at most `limit` bytes.
host::Status inflated(std::string_view packed, std::size_t expected, std::size_t limit,
                      std::string& out) {
  z_stream stream{};
  // Negative window bits tell zlib to expect raw deflate data, since zip entries carry no zlib
  // header or trailer.
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return notAGedzip("zlib could not start");
  // The buffer has exactly the promised size, so data that would unpack to more runs out of room
  // instead of growing the string. The caller has checked that size against the limit before this
  // allocation.
  out.assign(expected, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  stream.avail_in = static_cast<uInt>(packed.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  int result = inflate(&stream, Z_FINISH);
  std::size_t produced = out.size() - stream.avail_out;
  // More data than the directory said: the archive is not what it claims.
  bool longer = result == Z_BUF_ERROR && stream.avail_out == 0;
  inflateEnd(&stream);
  if (result != Z_STREAM_END || longer || produced != expected || produced > limit) {
    return notAGedzip("gedcom.ged does not unpack to the size the archive gives");
  }
  return host::Status::success();
}

}  // namespace

bool isGedzipPath(std::string_view path) {
  // The length test keeps the substr start from wrapping below zero and refuses a bare ".gdz",
  // which has no name before its extension.
  return path.size() > 4 && text::upperCaseAscii(path.substr(path.size() - 4)) == ".GDZ";
}

host::Status gedcomOfGedzip(std::string_view zip, std::string& gedcom, std::size_t limit) {
  if (zip.size() < kEndSize) return notAGedzip("too short for a zip archive");
  // The end record is the last one, followed only by its comment.
  std::size_t end = std::string_view::npos;
  std::size_t earliest = zip.size() > kEndSize + kLongestComment
                             ? zip.size() - kEndSize - kLongestComment
                             : 0;
  // Searches from the back so that the last signature wins. The start is one too high because the
  // condition lowers `at` before the body runs: a 22-byte archive starts at 1 and tests offset 0,
  // then stops.
  for (std::size_t at = zip.size() - kEndSize + 1; at-- > earliest;) {
    if (word32(zip, at) == kEndOfDirectory) {
      end = at;
      break;
    }
  }
  if (end == std::string_view::npos) return notAGedzip("no zip directory");
  std::size_t entries = word16(zip, end + 10);
  std::size_t at = word32(zip, end + 16);
  for (std::size_t i = 0; i < entries; ++i) {
    if (at + kEntrySize > zip.size() || word32(zip, at) != kDirectoryEntry) {
      return notAGedzip("a damaged zip directory");
    }
    std::uint32_t method = word16(zip, at + 10);
    std::uint32_t checksum = word32(zip, at + 16);
    std::uint32_t packedSize = word32(zip, at + 20);
    std::uint32_t size = word32(zip, at + 24);
    std::size_t nameLength = word16(zip, at + 28);
    std::size_t skip = nameLength + word16(zip, at + 30) + word16(zip, at + 32);
    std::uint32_t local = word32(zip, at + 42);
    if (at + kEntrySize + nameLength > zip.size()) return notAGedzip("a damaged zip directory");
    std::string_view name = zip.substr(at + kEntrySize, nameLength);
    // Moves on to the next entry before the name is tested, so the `continue` below needs no step
    // of its own; the fields of this entry have been read by now.
    at += kEntrySize + skip;
    if (name != "gedcom.ged") continue;
    if (packedSize == kFarSize || size == kFarSize || local == kFarSize) {
      return notAGedzip("gedcom.ged is larger than this program unpacks");
    }
    if (size > limit) return notAGedzip("gedcom.ged is larger than this program unpacks");
    if (std::size_t{local} + kLocalSize > zip.size() || word32(zip, local) != kLocalHeader) {
      return notAGedzip("a damaged entry for gedcom.ged");
    }
    // The local header has its own name and extra lengths, and the data starts after those. With a
    // header at 0, a ten-letter name and no extra field, it starts at 30 + 10 = 40.
    std::size_t data = local + kLocalSize + word16(zip, local + 26) + word16(zip, local + 28);
    // `data` is compared first so that the subtraction cannot wrap below zero.
    if (data > zip.size() || packedSize > zip.size() - data) {
      return notAGedzip("gedcom.ged is cut short");
    }
    std::string_view packed = zip.substr(data, packedSize);
    if (method == 0) {
      if (packedSize != size) return notAGedzip("a damaged entry for gedcom.ged");
      gedcom.assign(packed);
    } else if (method == 8) {
      host::Status status = inflated(packed, size, limit, gedcom);
      if (!status.ok) return status;
    } else {
      return notAGedzip("gedcom.ged is packed in a way this program does not unpack");
    }
    // Covers both the stored and the deflated branch. By now `gedcom` has been overwritten, so its
    // content counts only when the status is a success.
    uLong sum = crc32(0L, reinterpret_cast<const Bytef*>(gedcom.data()),
                      static_cast<uInt>(gedcom.size()));
    if (sum != checksum) return notAGedzip("gedcom.ged does not match its check sum");
    return host::Status::success();
  }
  return notAGedzip("it holds no gedcom.ged");
}

}  // namespace gedcom
