/*
 * Checks that importing a GEDCOM file cut into small parts gives the same status, counts and
 * database as importing the same bytes as they come. Both imports are run by expectSameReading,
 * which hands their results to expectSameDatabase. Two readings would also agree if the file had
 * not been split at all, so partsOf runs a DraftStream over the same bytes and the tests check how
 * many parts it took. The inputs are corpus files from disk, a generated file and texts built by
 * hand to put awkward lines near the cuts.
 */
#include "gedcom/draft_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gedcom/gedcom_import.h"
#include "testing/realistic_gedcom.h"

namespace gedcom {
namespace {

// Parts of a few hundred bytes, read by three threads: every file of more
// than a few records is read in many parts.
ReadAhead smallParts() {
  ReadAhead ahead;
  ahead.start = 1;
  ahead.part = 300;
  ahead.threads = 3;
  return ahead;
}

ReadAhead noParts() { return ReadAhead::asItComes(); }

// Small parts read one by one where they are taken.
ReadAhead partsWithoutThreads() {
  ReadAhead ahead = smallParts();
  ahead.threads = ReadAhead::kNoThread;
  return ahead;
}

// The two fields are read together: parts above 0 with rest true is a file that was cut until
// something in it outgrew the parts, and 0 with rest true is one where that happened before the
// first part was done.
struct Parts {
  std::size_t parts = 0;  // 0: read as it came
  bool rest = false;      // the rest after them read as it came
};

Parts partsOf(const std::string& file, const ReadAhead& ahead) {
  DraftStream stream(openBytes(file), ahead);
  // The drafts are dropped, but the stream must be drained first: how many parts there were, and
  // whether the rest was read as it came, is settled only at the end.
  while (stream.next() != nullptr) {
  }
  return {stream.partsRead(), stream.restReadAsItCame()};
}

// Returns void because the ASSERT macros need it; a failed one leaves this function but not the
// calling test, which goes on to its next file or case. Sizes are asserted before each loop, so
// indexing b with a's range stays within bounds.
void expectSameDatabase(const paf::InternedDatabase& a, const paf::InternedDatabase& b) {
  ASSERT_EQ(a.texts.size(), b.texts.size());
  // Text numbers start at 1, so the last one equals the size. Texts come first because a text
  // number means the same in both databases only if this loop passes.
  for (std::size_t i = 1; i <= a.texts.size(); ++i) {
    auto number = static_cast<text::TextNumber>(i);
    ASSERT_EQ(a.texts.text(number), b.texts.text(number)) << "text " << i;
  }
  ASSERT_EQ(a.individuals.size(), b.individuals.size());
  for (std::size_t i = 0; i < a.individuals.size(); ++i) {
    const paf::InternedIndividual& x = a.individuals[i];
    const paf::InternedIndividual& y = b.individuals[i];
    ASSERT_TRUE(x.names == y.names && x.sex == y.sex && x.dates == y.dates &&
                x.places == y.places &&
                x.idNumber == y.idNumber && x.marriageOrderBegin == y.marriageOrderBegin &&
                x.marriageOrderEnd == y.marriageOrderEnd)
        << "individual " << i + 1;
  }
  ASSERT_EQ(a.marriages.size(), b.marriages.size());
  for (std::size_t i = 0; i < a.marriages.size(); ++i) {
    const paf::InternedMarriage& x = a.marriages[i];
    const paf::InternedMarriage& y = b.marriages[i];
    ASSERT_TRUE(x.husband == y.husband && x.wife == y.wife && x.childrenBegin == y.childrenBegin &&
                x.childrenEnd == y.childrenEnd)
        << "marriage " << i + 1;
  }
  EXPECT_TRUE(a.places == b.places);
  // The begin and end positions compared above say little unless the lists themselves match, order
  // included.
  EXPECT_EQ(a.marriageOrders, b.marriageOrders);
  EXPECT_EQ(a.children, b.children);
}

// The file read in small parts gives what it gives read as it comes: the
// same failure or the same database, texts numbered alike, every count.
void expectSameReading(const std::string& file, RecordLimit limit,
                       const ReadAhead& ahead = smallParts()) {
  ImportResult whole = importGedcom(openBytes(file), limit, noParts());
  ImportResult parts = importGedcom(openBytes(file), limit, ahead);
  // A refusal is a valid outcome here: a file that both readings refuse passes if the messages are
  // the same.
  EXPECT_EQ(whole.status.ok, parts.status.ok);
  EXPECT_EQ(whole.status.message, parts.status.message);
  EXPECT_TRUE(whole.counts == parts.counts);
  expectSameDatabase(whole.database, parts.database);
}

std::string readWhole(const std::string& path) {
  // Binary mode keeps CR LF and other bytes as they are on disk, since line ends affect how a file
  // is cut.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<std::string> corpusFiles() {
  std::vector<std::string> files;
  std::error_code error;
  // With an error code, a missing corpus directory ends the walk with an empty list instead of
  // throwing, and the test then skips.
  std::filesystem::recursive_directory_iterator walk(KINFOLIO_GEDCOM_CORPUS, error);
  for (; !error && walk != std::filesystem::recursive_directory_iterator(); walk.increment(error)) {
    std::string name = walk->path().filename().string();
    // Lower-casing the name lets FAMILY.GED match too; the path stored below keeps its own case.
    std::transform(name.begin(), name.end(), name.begin(), ::tolower);
    if (walk->is_regular_file() && name.ends_with(".ged")) files.push_back(walk->path().string());
  }
  // Directory order is unspecified, so sorting keeps runs comparable.
  std::sort(files.begin(), files.end());
  return files;
}

TEST(DraftStream, CorpusFilesReadInPartsGiveWhatTheyGiveWhole) {
  std::vector<std::string> files = corpusFiles();
  if (files.empty()) GTEST_SKIP() << "no GEDCOM corpus at " << KINFOLIO_GEDCOM_CORPUS;
  std::size_t split = 0;
  for (const std::string& path : files) {
    SCOPED_TRACE(path);
    std::string file = readWhole(path);
    expectSameReading(file, RecordLimit::None);
    expectSameReading(file, RecordLimit::DatabaseFiles);
    if (partsOf(file, smallParts()).parts > 1) ++split;
  }
  // Files in UTF-16, or whose lines end in CR alone, are read as they come.
  EXPECT_GT(split, files.size() / 2);
}

TEST(DraftStream, GeneratedFileReadInPartsGivesWhatItGivesWhole) {
  std::string file = testing_support::realisticGedcom(3000);
  EXPECT_GT(partsOf(file, smallParts()).parts, 100u);
  expectSameReading(file, RecordLimit::None);
}

std::string header(const std::string& version = "5.5.1") {
  return "0 HEAD\n1 GEDC\n2 VERS " + version + "\n1 CHAR UTF-8\n";
}

// Records enough to fill several parts.
std::string people(int count, const std::string& extra = "") {
  std::string body;
  for (int i = 1; i <= count; ++i) {
    // Numbering restarts at 1 in each call, so people(30) + people(30) writes @I1@ to @I30@ twice
    // and holds no @I40@.
    std::string id = std::to_string(i);
    // The year stays within 1810 to 1889, as i % 80 adds 0 to 79. A record without extra takes 76
    // bytes for a one-digit id, so a part of 300 bytes holds about four; extra goes at the end of
    // each record.
    body += "0 @I" + id + "@ INDI\n1 NAME Ann" + id + " /Lee/\n1 BIRT\n2 DATE 3 MAR 18" +
            std::to_string(10 + i % 80) + "\n2 PLAC Hale, Vermont\n" + extra;
  }
  return body;
}

struct FileCase {
  const char* what;
  std::string file;
};

TEST(DraftStream, FilesCutAtRecordsGiveWhatTheyGiveWhole) {
  std::vector<FileCase> cases = {
      {"plain", header() + people(60) + "0 TRLR\n"},
      {"CR LF line ends", [] {
         std::string file = header() + people(60) + "0 TRLR\n";
         std::string crlf;
         for (char c : file) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
         return crlf;
       }()},
      {"CR line ends: one part", [] {
         std::string file = header() + people(60) + "0 TRLR\n";
         std::replace(file.begin(), file.end(), '\n', '\r');
         return file;
       }()},
      {"byte order mark", "\xEF\xBB\xBF" + header() + people(60) + "0 TRLR\n"},
      {"no 0 TRLR: cut short at the last line", header() + people(60)},
      {"records after 0 TRLR are not read",
       header() + people(30) + "0 TRLR\n" + people(30, "1 BIRT\n3 DATE 1900\nstray\n")},
      {"malformed lines and level jumps in later parts",
       header() + people(20) + "0 @X@\n1 NAME lost\n" + people(20, "1 BIRT\n3 DATE 1900\nstray\n") +
           "0 CONC nothing\n0 TRLR\n"},
      {"ids written twice across parts",
       header() + people(30) + people(30) + "0 @F1@ FAM\n1 HUSB @I1@\n1 CHIL @I40@\n0 TRLR\n"},
      {"GEDCOM 7: @@ kept inside texts of later parts",
       header("7.0") + people(40, "1 NOTE a@@b\n1 OCCU x\n") +
           "0 @I99@ INDI\n1 NAME Jo@@hn /Le@@e/\n1 REFN 12345@@6789012\n0 TRLR\n"},
      {"a header that names GEDCOM 7 late",
       "0 HEAD\n1 CHAR UTF-8\n" + people(40) + "0 HEAD\n1 GEDC\n2 VERS 7.0\n" +
           "0 @I99@ INDI\n1 NAME Jo@@hn /Le@@e/\n0 TRLR\n"},
      {"blank lines before the header", std::string(2000, '\n') + header() + people(40) + "0 TRLR\n"},
      {"a first line that is not GEDCOM", "hello\n" + people(40) + "0 TRLR\n"},
      {"no header", people(60) + "0 TRLR\n"},
      {"parts of lines that are not GEDCOM, between records",
       header() + people(10) + [] {
         std::string lines;
         // These lines come to 3890 bytes, about 13 parts' worth without one record among them.
         for (int i = 0; i < 400; ++i) lines += "0 @bad" + std::to_string(i) + "\n";
         return lines;
       }() + people(10) + "0 TRLR\n"},
      {"a record longer than many parts: the rest read as it comes",
       header() + people(20) + people(1, [] {
         std::string notes;
         // About 9900 bytes with no level-0 line inside, so one record spans more than 30 parts'
         // worth.
         for (int i = 0; i < 400; ++i) notes += "1 NOTE line " + std::to_string(i) + "\n2 CONT x\n";
         return notes;
       }()) + people(20, "1 BIRT\n3 DATE 1900\n") + "0 TRLR\n"},
      {"a long record, the rest read as it comes, no 0 TRLR",
       header() + people(20) + "0 @N1@ NOTE\n" + std::string(8000, 'x') + "\n" + people(5)},
      {"a header longer than many parts", [] {
         std::string file = "0 HEAD\n1 CHAR UTF-8\n";
         for (int i = 0; i < 400; ++i) file += "1 NOTE header " + std::to_string(i) + "\n";
         return file + people(30) + "0 TRLR\n";
       }()},
      {"families whose members stand in later parts",
       header() + "0 @F1@ FAM\n1 HUSB @I50@\n1 WIFE @I51@\n1 CHIL @I52@\n" + people(60) +
           "0 @F2@ FAM\n0 TRLR\n"},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.what);
    expectSameReading(c.file, RecordLimit::None);
    expectSameReading(c.file, RecordLimit::DatabaseFiles);
    // The same cuts without threads, so a difference seen only above points to the threads, not to
    // the cutting.
    expectSameReading(c.file, RecordLimit::None, partsWithoutThreads());
  }
  auto partsOfCase = [&](std::string_view what, const ReadAhead& ahead) {
    for (const FileCase& c : cases) {
      // Compares the characters, not the pointers; a case renamed in the table must be renamed in
      // the checks below, or the lookup reports a failure.
      if (c.what == what) return partsOf(c.file, ahead);
    }
    ADD_FAILURE() << "no case " << what;
    return Parts{};
  };
  // The plain file is 4709 bytes, near 15 parts of 300, so the bound leaves room for cuts that
  // move to record starts.
  EXPECT_GT(partsOfCase("plain", smallParts()).parts, 5u);
  EXPECT_GT(partsOfCase("plain", partsWithoutThreads()).parts, 5u);
  EXPECT_EQ(partsOfCase("CR line ends: one part", smallParts()).parts, 1u);
  Parts longRecord = partsOfCase("a record longer than many parts: the rest read as it comes",
                                 smallParts());
  // The 20 people ahead of the long record fill about five parts before the stream gives up
  // cutting.
  EXPECT_GT(longRecord.parts, 1u);
  EXPECT_TRUE(longRecord.rest);
  EXPECT_TRUE(partsOfCase("a long record, the rest read as it comes, no 0 TRLR", smallParts()).rest);
  Parts longHeader = partsOfCase("a header longer than many parts", smallParts());
  EXPECT_EQ(longHeader.parts, 0u);
  EXPECT_TRUE(longHeader.rest);
}

TEST(DraftStream, ASmallFileIsReadAsItComes) {
  std::string file = header() + people(60) + "0 TRLR\n";
  // The same text as the plain case, which splits under smallParts, stays whole under the default
  // settings.
  EXPECT_EQ(partsOf(file, ReadAhead{}).parts, 0u);
}

}  // namespace
}  // namespace gedcom
