/*
 * Builds a whole zip archive in memory from a list of entries. Each entry is packed, its local
 * header and data go to the archive, and a matching record goes to a separate directory string.
 * That directory follows the last entry, and the end record after it says where it starts.
 */
#include "testing/zip_archive.h"

#include <zlib.h>

namespace testing_support {
namespace {

// Low byte first, the order of zip fields; bits above the low 16 are dropped.
void put16(std::string& out, std::uint32_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>(value >> 8 & 0xFF);
}

void put32(std::string& out, std::uint32_t value) {
  put16(out, value & 0xFFFF);
  put16(out, value >> 16);
}

std::string deflated(const std::string& bytes) {
  z_stream stream{};
  // Negative window bits give raw deflate data without the zlib header and checksum, the form a
  // zip entry holds.
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  // The bound covers the worst case, so a single deflate call with Z_FINISH has room for
  // everything; total_out then cuts the unused tail.
  std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

}  // namespace

std::string zipOf(const std::vector<ZipEntry>& entries) {
  std::string zip, directory;
  for (const ZipEntry& entry : entries) {
    std::string packed = entry.method == 8 ? deflated(entry.bytes) : entry.bytes;
    auto crc = static_cast<std::uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(entry.bytes.data()),
              static_cast<uInt>(entry.bytes.size())));
    // Taken before this entry's header is added, so it points at the header's signature: 0 for the
    // first entry.
    auto offset = static_cast<std::uint32_t>(zip.size());
    // The run of fields that local header and directory record share, in the same order.
    auto header = [&](std::string& out) {
      put16(out, 20);  // version needed
      put16(out, 0);   // flags
      put16(out, entry.method);
      put32(out, 0);  // time and date
      put32(out, crc);
      put32(out, static_cast<std::uint32_t>(packed.size()));
      put32(out, static_cast<std::uint32_t>(entry.bytes.size()));
      put16(out, static_cast<std::uint32_t>(entry.name.size()));
      put16(out, 0);  // extra field
    };
    put32(zip, 0x04034b50);
    header(zip);
    zip += entry.name + packed;
    put32(directory, 0x02014b50);
    put16(directory, 20);  // made by
    header(directory);
    put16(directory, 0);  // comment
    put16(directory, 0);  // disk
    put16(directory, 0);  // internal attributes
    put32(directory, 0);  // external attributes
    put32(directory, offset);
    directory += entry.name;
  }
  auto start = static_cast<std::uint32_t>(zip.size());
  zip += directory;
  put32(zip, 0x06054b50);
  put16(zip, 0);
  put16(zip, 0);
  // Entries on this disk, then in total: equal in a one-disk archive.
  put16(zip, static_cast<std::uint32_t>(entries.size()));
  put16(zip, static_cast<std::uint32_t>(entries.size()));
  put32(zip, static_cast<std::uint32_t>(directory.size()));
  put32(zip, start);
  std::string comment = "made for a test";
  put16(zip, static_cast<std::uint32_t>(comment.size()));
  return zip + comment;
}

}  // namespace testing_support
