#include "gedcom/gedzip.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace gedcom {
namespace {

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
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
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

struct Entry {
  std::string name;
  std::string bytes;
  std::uint32_t method = 8;  // 0 stored, 8 deflated
};

// A zip archive as archivers write one: local headers with the data, then
// the central directory and its end record (with a comment).
std::string zipOf(const std::vector<Entry>& entries) {
  std::string zip, directory;
  for (const Entry& entry : entries) {
    std::string packed = entry.method == 8 ? deflated(entry.bytes) : entry.bytes;
    auto crc = static_cast<std::uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(entry.bytes.data()),
              static_cast<uInt>(entry.bytes.size())));
    auto offset = static_cast<std::uint32_t>(zip.size());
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
  put16(zip, static_cast<std::uint32_t>(entries.size()));
  put16(zip, static_cast<std::uint32_t>(entries.size()));
  put32(zip, static_cast<std::uint32_t>(directory.size()));
  put32(zip, start);
  std::string comment = "made for a test";
  put16(zip, static_cast<std::uint32_t>(comment.size()));
  return zip + comment;
}

const std::string kGedcom = "0 HEAD\n1 GEDC\n2 VERS 7.0\n0 @I1@ INDI\n1 NAME Ann /Roe/\n0 TRLR\n";

TEST(Gedzip, TheGedcomFileIsFoundAndUnpacked) {
  std::string photo(5000, '\x89');
  struct Case {
    const char* what;
    std::vector<Entry> entries;
  } cases[] = {
      {"deflated", {{"gedcom.ged", kGedcom}}},
      {"stored", {{"gedcom.ged", kGedcom, 0}}},
      {"after a media file", {{"photos/ann.jpg", photo}, {"gedcom.ged", kGedcom}}},
      {"empty", {{"gedcom.ged", ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string gedcom;
    host::Status status = gedcomOfGedzip(zipOf(c.entries), gedcom);
    ASSERT_TRUE(status.ok) << status.message;
    EXPECT_EQ(gedcom, c.entries.back().bytes);
  }
}

TEST(Gedzip, WhatIsNoSoundArchiveIsRefusedAndSaysWhy) {
  std::string good = zipOf({{"gedcom.ged", kGedcom}});
  std::string directorySum = good;
  std::size_t entry = good.find("PK\x01\x02");
  directorySum[entry + 16] = static_cast<char>(directorySum[entry + 16] ^ 1);
  std::string packedData = good;
  packedData[30 + 10 + 5] = static_cast<char>(packedData[30 + 10 + 5] ^ 0x55);
  std::string unknownMethod = good;
  unknownMethod[entry + 10] = 12;  // bzip2
  struct Case {
    const char* what;
    std::string zip;
    const char* why;
  } cases[] = {
      {"not a zip", kGedcom, "no zip directory"},
      {"too short", "PK", "too short"},
      {"no gedcom.ged", zipOf({{"GEDCOM.GED", kGedcom}, {"notes.txt", "x"}}), "holds no gedcom.ged"},
      {"cut short", good.substr(0, 40) + good.substr(good.find("PK\x01\x02")), "damaged"},
      {"a wrong check sum", directorySum, "check sum"},
      {"damaged data", packedData, "gedcom.ged"},
      {"another packing", unknownMethod, "does not unpack"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string gedcom;
    host::Status status = gedcomOfGedzip(c.zip, gedcom);
    EXPECT_FALSE(status.ok);
    EXPECT_NE(status.message.find(c.why), std::string::npos) << status.message;
  }
}

TEST(Gedzip, AnEntryLargerThanTheLimitIsNotUnpacked) {
  std::string big(100000, 'A');
  std::string gedcom;
  host::Status status = gedcomOfGedzip(zipOf({{"gedcom.ged", big}}), gedcom, 50000);
  EXPECT_FALSE(status.ok);
  EXPECT_NE(status.message.find("larger"), std::string::npos);
  EXPECT_TRUE(gedcomOfGedzip(zipOf({{"gedcom.ged", big}}), gedcom, 100000).ok);
}

TEST(Gedzip, NamedByItsExtensionInAnyCase) {
  EXPECT_TRUE(isGedzipPath("family.gdz"));
  EXPECT_TRUE(isGedzipPath("/a/b/FAMILY.GDZ"));
  EXPECT_FALSE(isGedzipPath("family.ged"));
  EXPECT_FALSE(isGedzipPath(".gdz"));
  EXPECT_FALSE(isGedzipPath("gdz"));
}

}  // namespace
}  // namespace gedcom
