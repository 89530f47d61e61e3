// Every command on a .ged file read directly gives, byte for byte, what it
// gives on the PAF 2 database `import` makes of the same file: over the
// GEDCOM files of the corpus beside the project (read where they are) and
// over generated files of a family historian's shape up to 32,767 people.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "testing/realistic_gedcom.h"
#include "testing/run_program.h"
#include "testing/temp_dir.h"
#include "testing/zip_archive.h"

namespace {

using testing_support::ProgramRun;
using testing_support::runProgram;
using testing_support::TempDir;

constexpr const char* kGenerated = "generated/";

// The corpus's .ged files, by path, and the generated sizes.
std::vector<std::string> gedcomInputs() {
  std::vector<std::string> inputs;
  std::error_code error;
  std::filesystem::recursive_directory_iterator walk(KINFOLIO_GEDCOM_CORPUS, error);
  for (; !error && walk != std::filesystem::recursive_directory_iterator(); walk.increment(error)) {
    std::string path = walk->path().string();
    std::string tail = path.size() >= 4 ? path.substr(path.size() - 4) : "";
    std::transform(tail.begin(), tail.end(), tail.begin(), ::tolower);
    if (walk->is_regular_file() && tail == ".ged") inputs.push_back(path);
  }
  std::sort(inputs.begin(), inputs.end());
  for (const char* size : {"100", "1000", "32767"})
    inputs.push_back(std::string(kGenerated) + size);
  return inputs;
}

std::string testName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param.starts_with(kGenerated)
                         ? "generated" + info.param.substr(std::string(kGenerated).size())
                         : std::filesystem::relative(info.param, KINFOLIO_GEDCOM_CORPUS).string();
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name + "_" + std::to_string(info.index);
}

// The individual count `check` names: "... in N individuals, ...".
int individualsOf(const std::string& checkOutput) {
  std::size_t at = checkOutput.find(" individuals, ");
  if (at == std::string::npos) return 0;
  std::size_t start = checkOutput.rfind(' ', at - 1);
  return std::stoi(checkOutput.substr(start + 1, at - start - 1));
}

// The commands compared, each given DB in second place.
std::vector<std::vector<std::string>> commandsFor(int individuals) {
  std::vector<std::string> rins;
  for (int rin : {1, individuals / 3, individuals / 2, individuals}) {
    if (rin >= 1 && (rins.empty() || rins.back() != std::to_string(rin))) {
      rins.push_back(std::to_string(rin));
    }
  }
  auto report = [&](std::vector<std::string> options) {
    std::vector<std::string> command{"report", "DB"};
    command.insert(command.end(), rins.begin(), rins.end());
    command.insert(command.end(), options.begin(), options.end());
    command.insert(command.end(), {"--date", "01-02-2027"});
    return command;
  };
  std::vector<std::vector<std::string>> commands = {
      report({"-o", "-"}),
      report({"-o", "-", "--half", "--in-laws", "--steps", "--words"}),
      report({"-o", "-", "--living", "hide"}),
      report({"--json", "--spouses"}),
      report({"--html", "-o", "-"}),
      report({"--csv"}),
      {"find", "DB", "a"},
      {"search", "DB", "--sex", "f"},
      {"list", "DB", "--sort", "name"},
      {"list", "DB", "--no-parents", "--json"},
      {"check", "DB"},
      {"check", "DB", "--json"},
      {"export", "DB", "-"},
      {"export", "DB", "-", "--living", "initials"},
  };
  if (rins.size() >= 2) {
    commands.push_back({"relate", "DB", rins.front(), rins.back()});
    commands.push_back({"relate", "DB", rins[rins.size() / 2], rins[1]});
  }
  return commands;
}

ProgramRun run(std::vector<std::string> command, const std::string& db) {
  std::replace(command.begin(), command.end(), std::string("DB"), db);
  return runProgram(KINFOLIO_PROGRAM, command);
}

// `check` of a file first tells the faults of the file its reading left
// out, which the imported database no longer holds (the import told them);
// what remains is the check of the family read, which must be the
// database's, down to the status the faults alone set.
ProgramRun withoutReadingFaults(const std::vector<std::string>& command, ProgramRun run) {
  if (command[0] != "check" || run.status > 1) return run;
  bool faultsAlone = false;
  if (std::find(command.begin(), command.end(), "--json") != command.end()) {
    nlohmann::ordered_json document = nlohmann::ordered_json::parse(run.out);
    faultsAlone = !document["reading"].empty() && document["problems"].empty();
    document["reading"] = nlohmann::ordered_json::array();
    run.out = document.dump() + "\n";
  } else if (run.out.starts_with("Faults of the GEDCOM file, left out when it was read: ")) {
    run.out.erase(0, run.out.find("\n\n") + 2);
    std::size_t at = run.out.find(" as read, after leaving out ");
    if (at != std::string::npos) {
      run.out.erase(at, run.out.find(".\n", at) - at);
      faultsAlone = true;
    }
  }
  if (faultsAlone) run.status = 0;
  return run;
}

class DirectGedcom : public ::testing::TestWithParam<std::string> {};

TEST_P(DirectGedcom, EveryCommandGivesWhatItGivesOnTheImportedDatabase) {
  TempDir work;
  std::string gedcom = GetParam();
  if (gedcom.starts_with(kGenerated)) {
    int people = std::stoi(gedcom.substr(std::string(kGenerated).size()));
    gedcom = work.file("generated.ged");
    ASSERT_TRUE(testing_support::writeRealisticGedcom(gedcom, people));
  } else if (!std::filesystem::exists(gedcom)) {
    GTEST_SKIP() << "no GEDCOM corpus at " << KINFOLIO_GEDCOM_CORPUS;
  }
  std::string database = work.file("imported");
  ProgramRun imported = runProgram(KINFOLIO_PROGRAM, {"import", gedcom, database});
  ProgramRun direct = run({"check", "DB"}, gedcom);
  if (imported.status != 0) {
    // A file import refuses is refused when read directly too.
    EXPECT_NE(direct.status, 0) << imported.err;
    EXPECT_NE(direct.status, 1) << direct.out;
    return;
  }
  // A file of no individuals is read all the same (its commands find nobody).
  ASSERT_TRUE(direct.status == 0 || direct.status == 1) << direct.err;
  int individuals = individualsOf(direct.out);
  for (const std::vector<std::string>& command : commandsFor(individuals)) {
    ProgramRun fromFile = withoutReadingFaults(command, run(command, gedcom));
    ProgramRun fromDatabase = run(command, database);
    std::string shown;
    for (const std::string& word : command) shown += word + " ";
    EXPECT_EQ(fromFile.status, fromDatabase.status) << shown << fromFile.err;
    EXPECT_TRUE(fromFile.out == fromDatabase.out)
        << shown << "differs (" << fromFile.out.size() << " bytes from the file, "
        << fromDatabase.out.size() << " from the database)";
  }
}

// A file of more people than a PAF 2 database holds: one family whose
// parents and youngest child have RINs beyond 32,767 and whose eldest child
// has RIN 5.
std::string beyondTheLimit() {
  std::string gedcom = "0 HEAD\n1 CHAR UTF-8\n";
  for (int i = 1; i <= 32770; ++i) {
    std::string n = std::to_string(i);
    gedcom += "0 @I" + n + "@ INDI\n1 NAME Ann /Roe" + n + "/\n1 SEX " + (i == 32768 ? "M" : "F") +
              "\n1 BIRT\n2 DATE " + std::to_string(1800 + i % 200) + "\n";
  }
  return gedcom + "0 @F1@ FAM\n1 HUSB @I32768@\n1 WIFE @I32769@\n1 CHIL @I5@\n1 CHIL @I32770@\n" +
         "0 TRLR\n";
}

bool holds(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(LargeGedcom, EveryCommandTakesRinsBeyondWhatADatabaseHolds) {
  TempDir work;
  std::string gedcom = work.file("large.ged");
  testing_support::writeBytes(gedcom, beyondTheLimit());
  struct Case {
    std::vector<std::string> command;
    std::vector<std::string> shown;  // parts of standard output
  } cases[] = {
      {{"report", "DB", "32770", "-o", "-", "--date", "01-02-2027"},
       {"Relatives of Ann ROE32770", " 32768.  Ann ROE32768 (1968-)", "     5.  Ann ROE5 (1805-)",
        "ROE32769, Ann - m"}},
      {{"report", "DB", "5", "--json", "--date", "01-02-2027"},
       {"\"rin\":32770", "\"code\":\"s\""}},
      {{"report", "DB", "32770", "--html", "-o", "-", "--date", "01-02-2027"},
       {"id=\"r1-rin-32768\""}},
      {{"report", "DB", "32770", "--csv", "--date", "01-02-2027"}, {",32769,Roe32769,Ann,"}},
      {{"relate", "DB", "5", "32770"}, {"How 32770 is related to 5:", " 32768.  Ann ROE32768"}},
      {{"relate", "DB", "5", "32770", "--svg", "-"}, {"<svg", "32768"}},
      {{"find", "DB", "roe32769"}, {" 32769.  Ann ROE32769 (1969-)"}},
      {{"search", "DB", "--surname", "roe32770"}, {" 32770.  Ann ROE32770 (1970-)"}},
      {{"list", "DB", "--sort", "name"}, {" 32770.  Ann ROE32770 (1970-)"}},
      {{"check", "DB"}, {"in 32770 individuals, 1 marriage and 32771 names."}},
  };
  for (const Case& c : cases) {
    ProgramRun got = run(c.command, gedcom);
    EXPECT_EQ(got.status, 0) << c.command[0] << ": " << got.err;
    for (const std::string& part : c.shown) {
      EXPECT_TRUE(holds(got.out, part)) << c.command[0] << " lacks " << part;
    }
  }

  // The export of a large file is a large file, which reads back the same.
  std::string exported = work.file("exported.ged");
  ASSERT_EQ(run({"export", "DB", exported}, gedcom).status, 0);
  ProgramRun again = run({"export", "DB", "-"}, exported);
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_TRUE(again.out == testing_support::readBytes(exported));
  EXPECT_TRUE(holds(again.out, "0 @I32770@ INDI"));

  // Only a PAF 2 directory keeps the limit, and says how else to read the file.
  ProgramRun imported = runProgram(KINFOLIO_PROGRAM, {"import", gedcom, work.file("db")});
  EXPECT_EQ(imported.status, 1);
  EXPECT_TRUE(holds(imported.err,
                    "32770 individuals: a PAF 2 database holds at most 32,767 "
                    "(every command reads the .ged file itself"))
      << imported.err;
}

// A GEDZIP archive is read as the GEDCOM file inside it, of any size; one
// that is no archive cannot be read.
TEST(LargeGedcom, AGedzipArchiveIsReadAsItsGedcomFile) {
  TempDir work;
  std::string plain = beyondTheLimit();
  testing_support::writeBytes(work.file("large.ged"), plain);
  testing_support::writeBytes(work.file("large.gdz"),
                              testing_support::zipOf({{"gedcom.ged", plain}}));
  testing_support::writeBytes(work.file("broken.gdz"), plain.substr(0, 60));
  std::vector<std::string> report = {"report", "DB", "32770", "-o", "-", "--date", "01-02-2027"};
  ProgramRun fromPlain = run(report, work.file("large.ged"));
  ProgramRun fromArchive = run(report, work.file("large.gdz"));
  EXPECT_EQ(fromArchive.status, 0) << fromArchive.err;
  EXPECT_TRUE(holds(fromArchive.out, " 32768.  Ann ROE32768"));
  EXPECT_TRUE(fromArchive.out == fromPlain.out);
  ProgramRun broken = run(report, work.file("broken.gdz"));
  EXPECT_EQ(broken.status, 2);
  EXPECT_TRUE(holds(broken.err, "not a GEDZIP file")) << broken.err;
}

INSTANTIATE_TEST_SUITE_P(CorpusAndGenerated, DirectGedcom, ::testing::ValuesIn(gedcomInputs()),
                         testName);

}  // namespace
