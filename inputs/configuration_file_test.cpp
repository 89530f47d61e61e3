/*
 * Checks the loading and saving of printer settings with files in a temporary directory that each
 * test gets anew from its fixture. Saved text is mostly compared byte for byte, while loads start
 * from a record with unusual values, so that a field the loader wrongly skips or sets shows up as
 * a difference. Failed saves are provoked by a missing directory, a file system made to fail and
 * symbolic links at the two names a save uses.
 */
#include "inputs/configuration_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <tuple>

#include "host/real_file_system.h"
#include "testing/fault_file_system.h"
#include "testing/temp_dir.h"

namespace inputs {
namespace {

using testing_support::readBytes;
using testing_support::TempDir;
using testing_support::writeBytes;

// The fields the file holds, for comparing whole records.
auto printerFields(const OutputSettings& s) {
  // Settings the file does not hold, such as the database directory and its counts, stay out, so a
  // difference there cannot fail a comparison.
  return std::tuple(s.compressed, s.compressOnCount, s.compressOnCodes, s.compressOffCount,
                    s.compressOffCodes, s.topMargin, s.bottomMargin, s.leftMargin, s.rightMargin,
                    s.paperHeight, s.paperWidth);
}

// Values unlike the defaults and unlike anything a test file holds.
OutputSettings distinctive() {
  OutputSettings s;
  s.compressed = -1;
  s.compressOnCount = 3;
  s.compressOnCodes = {1, 2, 3, 4, 5};
  s.compressOffCount = 2;
  s.compressOffCodes = {6, 7, 8, 9, 10};
  s.topMargin = 11;
  s.bottomMargin = 12;
  s.leftMargin = 13;
  s.rightMargin = 14;
  s.paperHeight = 15;
  s.paperWidth = 16;
  return s;
}

const char kDefaultsFile[] =
    "N\r\n"
    " 1 \r\n"
    "\\015\\   \\   \\   \\   \r\n"
    " 1 \r\n"
    "\\018\\   \\   \\   \\   \r\n"
    " 6 \r\n"
    " 6 \r\n"
    " 0 \r\n"
    " 0 \r\n"
    " 66 \r\n"
    " 80 \r\n";

class ConfigurationFile : public ::testing::Test {
 protected:
  std::string saved(const OutputSettings& settings) {
    EXPECT_TRUE(saveConfiguration(files_, path_, settings).ok);
    return readBytes(path_);
  }
  // `start` is taken by value: the loader changes this copy only, and a caller can use the same
  // record for many loads.
  OutputSettings loaded(std::string_view text, OutputSettings start) {
    writeBytes(path_, text);
    EXPECT_TRUE(loadConfiguration(files_, path_, start).ok);
    return start;
  }

  TempDir dir_;
  host::RealFileSystem files_;
  // Must stay declared after dir_: members are initialised in order of declaration, and this one
  // calls dir_.file().
  std::string path_ = dir_.file("KINDRA.CFG");
};

TEST_F(ConfigurationFile, DefaultsMakeElevenLinesAndLoadBack) {
  EXPECT_EQ(saved(OutputSettings{}), kDefaultsFile);

  OutputSettings back = loaded(kDefaultsFile, distinctive());
  OutputSettings expected;
  // Reading a code line sets every slot: those not in use become 0.
  expected.compressOnCodes = {15, 0, 0, 0, 0};
  // The digits are decimal, not an octal escape: "\018" is read as 18.
  expected.compressOffCodes = {18, 0, 0, 0, 0};
  EXPECT_EQ(printerFields(back), printerFields(expected));
}

TEST_F(ConfigurationFile, CodeLinesHoldTheCodesInUse) {
  OutputSettings settings;
  settings.compressed = -1;
  settings.compressOnCount = 2;
  // The count of 2 puts the three 99s out of use, so they are written as blanks and cannot come
  // back from the file.
  settings.compressOnCodes = {27, 4, 99, 99, 99};
  settings.compressOffCount = 0;
  settings.topMargin = 7;
  settings.paperWidth = 132;
  std::string text = saved(settings);
  EXPECT_EQ(text,
            "C\r\n"
            " 2 \r\n"
            "\\027\\004\\   \\   \\   \r\n"
            " 0 \r\n"
            "\\   \\   \\   \\   \\   \r\n"
            " 7 \r\n 6 \r\n 0 \r\n 0 \r\n 66 \r\n 132 \r\n");

  OutputSettings back = loaded(text, distinctive());
  // Blank groups load as 0, so the record that comes back differs from the one saved in every slot
  // beyond its count.
  settings.compressOnCodes = {27, 4, 0, 0, 0};
  settings.compressOffCodes = {0, 0, 0, 0, 0};
  EXPECT_EQ(printerFields(back), printerFields(settings));
}

TEST_F(ConfigurationFile, CountsAreWrittenWithinTheSlots) {
  OutputSettings settings;
  settings.compressOnCount = 9;
  settings.compressOnCodes = {1, 2, 3, 4, 255};
  settings.compressOffCount = -1;
  std::string text = saved(settings);
  // The first line takes 3 bytes ("N" or "C" and its line end). The next three take 5, 22 and 5,
  // which makes the 32 compared here.
  EXPECT_EQ(text.substr(3, 32), " 5 \r\n\\001\\002\\003\\004\\255\r\n 0 \r\n");
}

TEST_F(ConfigurationFile, DamagedFilesKeepWhatTheyCannotSet) {
  // Compression is already -1 here, so a first line "C" changes nothing and the cases that begin
  // with it need not say so. A number must fill its whole word: " 1x " is refused rather than read
  // as 1.
  const OutputSettings start = distinctive();
  struct Case {
    const char* name;
    std::string text;
    std::function<void(OutputSettings&)> change;  // from `start`
  } cases[] = {
      {"empty file", "", [](OutputSettings&) {}},
      {"lower-case c", "c\r\n", [](OutputSettings&) {}},
      {"N with a blank after it", "N \r\n", [](OutputSettings&) {}},
      {"ends after the on codes", "N\r\n 2 \r\n\\027\\004\\   \\   \\   \r\n",
       [](OutputSettings& s) {
         s.compressed = 0;
         s.compressOnCount = 2;
         s.compressOnCodes = {27, 4, 0, 0, 0};
       }},
      {"last line without its end, LF line ends",
       "N\n 1 \n\\015\\   \\   \\   \\   \n 1 \n\\018\\   \\   \\   \\   \n"
       " 1 \n 2 \n 3 \n 4 \n 5 \n 6",
       [](OutputSettings& s) {
         s = OutputSettings{};
         s.compressOnCodes = {15, 0, 0, 0, 0};
         s.compressOffCodes = {18, 0, 0, 0, 0};
         s.topMargin = 1, s.bottomMargin = 2, s.leftMargin = 3;
         s.rightMargin = 4, s.paperHeight = 5, s.paperWidth = 6;
       }},
      {"text where numbers belong", "C\r\nabc\r\n\r\n 1x \r\n\r\n six \r\n 8 \r\n",
       [](OutputSettings& s) { s.bottomMargin = 8; }},
      {"counts out of range", "C\r\n 9 \r\n\r\n-2 \r\n",
       [](OutputSettings& s) {
         // 9 and -2 are brought to the nearest end of 0 to 5 instead of being refused. The empty
         // line between them reaches no code group, so the codes stay.
         s.compressOnCount = 5;
         s.compressOffCount = 0;
       }},
      {"bad code groups and a short line",
       "C\r\n 3 \r\n\\300\\0a5\\ 7 \\   \\12\r\n 2 \r\n\\027\\00\r\n",
       [](OutputSettings& s) {
         // Slot by slot: 300 is above 255, so 1 stays; "0a5" holds a letter, so 2 stays; " 7 "
         // gives 7; three blanks give 0; "\12" ends the line at 19 characters where the fifth
         // group needs 20, so 5 stays.
         s.compressOnCodes = {1, 2, 7, 0, 5};
         // Seven characters hold one whole group, 27; the second would need eight, so the other
         // four slots stay.
         s.compressOffCodes = {27, 7, 8, 9, 10};
       }},
      {"measures out of range, words after a number",
       "C\r\n 3 \r\n\r\n 2 \r\n\r\n 1000 \r\n-1 \r\n 999 \r\n  7,5\r\n 0 0\r\n 12 x\r\n",
       [](OutputSettings& s) {
         // 1000 and -1 are refused rather than clamped, so the top and bottom margins stay at 11
         // and 12, while 999 is the largest value taken. A word ends at a comma or a blank, so
         // "7,5" gives 7 and "12 x" gives 12.
         s.leftMargin = 999;
         s.rightMargin = 7;
         s.paperHeight = 0;
         s.paperWidth = 12;
       }},
  };
  for (const Case& c : cases) {
    OutputSettings expected = start;
    c.change(expected);
    EXPECT_EQ(printerFields(loaded(c.text, start)), printerFields(expected)) << c.name;
  }
}

TEST_F(ConfigurationFile, MissingFileFailsAndChangesNothing) {
  OutputSettings settings = distinctive();
  EXPECT_FALSE(loadConfiguration(files_, path_, settings).ok);
  EXPECT_EQ(printerFields(settings), printerFields(distinctive()));
}

TEST_F(ConfigurationFile, WriteFailuresNameTheFile) {
  std::string missingDir = dir_.file("NO/KINDRA.CFG");
  host::Status status = saveConfiguration(files_, missingDir, OutputSettings{});
  EXPECT_FALSE(status.ok);
  EXPECT_NE(status.message.find(missingDir), std::string::npos) << status.message;
}

TEST_F(ConfigurationFile, FailedSaveKeepsTheOldFileWholeAndLeavesNoNewOne) {
  writeBytes(path_, kDefaultsFile);
  struct Case {
    const char* name;
    bool readOnly;
    long long spaceLeft;
  } cases[] = {{"full disk", false, 20}, {"read-only medium", true, -1}};
  for (const Case& c : cases) {
    testing_support::FaultFileSystem faulty;
    faulty.readOnly = c.readOnly;
    faulty.spaceLeft = c.spaceLeft;
    host::Status status = saveConfiguration(faulty, path_, distinctive());
    EXPECT_FALSE(status.ok) << c.name;
    EXPECT_NE(status.message.find(path_), std::string::npos) << status.message;
    // The rename comes only after a good write and close, so an earlier failure never touches the
    // old file.
    EXPECT_EQ(readBytes(path_), kDefaultsFile) << c.name;
    EXPECT_FALSE(files_.fileExists(path_ + kNewFileSuffix)) << c.name;
  }
  // A save that works replaces the file and leaves nothing beside it.
  EXPECT_NE(saved(distinctive()), kDefaultsFile);
  EXPECT_FALSE(files_.fileExists(path_ + kNewFileSuffix));
}

TEST_F(ConfigurationFile, NeverWritesThroughAPlantedLink) {
  // A link at the new file's name is refused; one at the file's own name is
  // replaced by the rename, not followed.
  for (const std::string& planted : {path_ + kNewFileSuffix, path_}) {
    TempDir elsewhere;
    writeBytes(elsewhere.file("victim"), "keep");
    ASSERT_EQ(symlink(elsewhere.file("victim").c_str(), planted.c_str()), 0);
    host::Status status = saveConfiguration(files_, path_, OutputSettings{});
    // The first round must fail, because the new file is opened with links refused. The second
    // must succeed, because the rename replaces the link itself.
    EXPECT_EQ(status.ok, planted == path_) << planted;
    EXPECT_EQ(readBytes(elsewhere.file("victim")), "keep") << planted;
    // Needed between the rounds: a link left at the new file's name would make the second save
    // fail too. In the second round this removes the ordinary file that took the link's place.
    std::remove(planted.c_str());
  }
}

}  // namespace
}  // namespace inputs
