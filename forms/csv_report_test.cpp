#include "forms/csv_report.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "forms/json_report.h"
#include "testing/family_builder.h"
#include "testing/report_harness.h"
#include "testing/temp_dir.h"
#include "text/cp437.h"

namespace forms {
namespace {

using testing_support::CollapsedFamily;
using testing_support::FamilyBuilder;
using testing_support::ListenerPair;
using testing_support::LoadSample;
using testing_support::readBytes;
using testing_support::ReportHarness;
using testing_support::SpreadRins;
using testing_support::UsableRins;
using Row = std::vector<std::string>;

// The rows of RFC 4180 text: fields split at commas, a quoted field taken
// whole with its doubled quotes made single, every row ended by CR LF. A
// text that breaks those rules is a test failure.
std::vector<Row> ParsedCsv(const std::string& text) {
  std::vector<Row> rows;
  Row row;
  std::string field;
  size_t at = 0;
  while (at < text.size()) {
    if (text[at] == '"') {
      for (++at; at < text.size(); ++at) {
        if (text[at] == '"' && (at + 1 == text.size() || text[at + 1] != '"')) break;
        if (text[at] == '"') ++at;
        field += text[at];
      }
      EXPECT_LT(at, text.size()) << "a quoted field runs to the end";
      ++at;
    }
    for (; at < text.size() && text[at] != ',' && text[at] != '\r'; ++at) {
      EXPECT_NE(text[at], '"') << "a quote in an unquoted field, row " << rows.size() + 1;
      EXPECT_NE(text[at], '\n') << "a line feed without CR, row " << rows.size() + 1;
      field += text[at];
    }
    row.push_back(std::move(field));
    field.clear();
    if (at < text.size() && text[at] == '\r') {
      EXPECT_EQ(text.substr(at, 2), "\r\n");
      rows.push_back(std::move(row));
      row.clear();
      at += 2;
    } else {
      ++at;
    }
  }
  EXPECT_TRUE(row.empty()) << "the last row has no line end";
  return rows;
}

const Row kHeader = {"report", "section", "rin",  "surname", "given1", "given2",
                     "given3", "title",   "born", "died",    "code",   "words"};

// A CSV listener writing to a file of the harness's directory, and the
// JSON form beside it as the reference (its own test holds it to the text).
struct CsvAndJson {
  explicit CsvAndJson(ReportHarness& h)
      : file(h.dir.file("report.csv")),
        csv(h.db,
            [&h, this] {
              return h.files.openForWriting(file, host::WriteMode::Append,
                                            host::LinkPolicy::Follow);
            }),
        json(h.db, true),
        both(json, csv) {
    std::remove(file.c_str());  // a harness may serve several checks
    h.observer = &both;
  }
  std::string file;
  CsvReport csv;
  JsonReport json;
  ListenerPair both;
};

// A row holds what the JSON document says of the same person, in the same
// order: the report, section, RIN, names, years, code and words.
void ExpectRowsAgreeWithJson(const std::vector<Row>& rows, size_t& at,
                             const nlohmann::ordered_json& doc, const std::string& where) {
  auto expectRow = [&](const nlohmann::ordered_json& person, const std::string& section) {
    ASSERT_LT(at, rows.size()) << where;
    const Row& row = rows[at++];
    ASSERT_EQ(row.size(), kHeader.size()) << where;
    EXPECT_EQ(row[0], std::to_string(doc["start"]["rin"].get<int>())) << where;
    EXPECT_EQ(row[1], section) << where;
    EXPECT_EQ(row[2], std::to_string(person["rin"].get<int>())) << where;
    EXPECT_EQ(row[3], person["surname"]) << where;
    std::vector<std::string> given;
    for (size_t k = 4; k <= 6; ++k) {
      if (!row[k].empty()) given.push_back(row[k]);
    }
    EXPECT_EQ(nlohmann::ordered_json(given), person["given"]) << where;
    EXPECT_EQ(row[7], person["title"]) << where;
    std::string years = row[8].empty() && row[9].empty() ? ""
                        : row[8].empty()                 ? row[9]
                                                         : row[8] + "-" + row[9];
    EXPECT_EQ(years, person["years"]) << where;
    EXPECT_EQ(row[10], person["code"]) << where;
    EXPECT_EQ(row[11], person["words"]) << where;
  };
  expectRow(doc["start"], "");
  for (const auto& section : doc["sections"]) {
    for (const auto& person : section["people"]) expectRow(person, section["heading"]);
  }
}

TEST(CsvReport, RowsHoldEveryPersonOfTheReportsOnTheSampleAndInCollapsedFamilies) {
  int rowsSeen = 0;
  auto check = [&](ReportHarness& h, const std::vector<std::int32_t>& starts,
                   const std::string& where) {
    CsvAndJson forms(h);
    std::vector<nlohmann::ordered_json> documents;
    for (std::int32_t start : starts) {
      ASSERT_EQ(h.run(start).end, report::ReportEnd::Completed) << where << start;
      documents.push_back(forms.json.document());
    }
    std::vector<Row> rows = ParsedCsv(readBytes(forms.file));
    ASSERT_FALSE(rows.empty()) << where;
    EXPECT_EQ(rows[0], kHeader) << where;
    size_t at = 1;  // the header comes once, before the first report's rows
    for (const nlohmann::ordered_json& doc : documents) {
      ExpectRowsAgreeWithJson(rows, at, doc, where);
    }
    EXPECT_EQ(at, rows.size()) << where;
    rowsSeen += static_cast<int>(rows.size());
  };
  {
    ReportHarness h(FamilyBuilder{});
    ASSERT_TRUE(LoadSample(h));
    for (report::ReportOptions options :
         {report::ReportOptions{}, report::ReportOptions{true, true, false, true, true}}) {
      h.options = options;
      check(h, UsableRins(h.db), "sample");
    }
  }
  for (unsigned seed = 1; seed <= 2; ++seed) {
    ReportHarness h(CollapsedFamily(seed));
    h.options = {true, true};
    check(h, SpreadRins(h.settings.individualCount), "seed " + std::to_string(seed));
  }
  EXPECT_GT(rowsSeen, 5000);
}

// Names holding the separators, quotes, code page 437 letters and control
// bytes stay one field each; a name a spreadsheet would run as a formula
// (a harmless marker here) is shown as text.
TEST(CsvReport, NamesAreQuotedAndNeverRunAsFormulas) {
  struct Case {
    const char* stored;
    const char* field;
  } cases[] = {
      {"Smith, Jr", "Smith, Jr"},
      {"Say \"Hi\"", "Say \"Hi\""},
      {"M\x81ller", "M\xc3\xbcller"},
      {"=MARKER(1)", "'=MARKER(1)"},
      {"+MARKER", "'+MARKER"},
      {"-MARKER", "'-MARKER"},
      {"@MARKER", "'@MARKER"},
      {"Ann=Marker", "Ann=Marker"},
      {"Two\r\nLines", "Two\xe2\x99\xaa\xe2\x97\x99Lines"},  // the bytes' glyphs
  };
  for (const Case& c : cases) {
    FamilyBuilder f(c.stored);
    int dad = f.man(c.stored, "1850", "1921");
    int me = f.man("Bob");
    f.at(me).title = c.stored;
    f.marry(dad, 0, {me});
    ReportHarness h(f);
    CsvAndJson forms(h);
    ASSERT_EQ(h.run(me).end, report::ReportEnd::Completed) << c.stored;
    std::string text = readBytes(forms.file);
    std::vector<Row> rows = ParsedCsv(text);
    ASSERT_EQ(rows.size(), 3u) << text;
    EXPECT_EQ(rows[1][3], c.field) << c.stored;  // the surname
    EXPECT_EQ(rows[1][7], c.field) << c.stored;  // the title
    EXPECT_EQ(rows[2], (Row{std::to_string(me), "Parents", std::to_string(dad), c.field, c.field,
                            "", "", "", "1850", "1921", "f", "father"}))
        << c.stored;
  }
}

// A report that does not complete leaves nothing in the file, its header
// included: the next report that completes writes the header once.
TEST(CsvReport, AReportCutShortIsTakenBackHeaderAndAll) {
  FamilyBuilder f;
  int john = f.man("John");
  int bob = f.man("Bob");
  f.marry(john, 0, {bob});
  ReportHarness h(f);
  CsvAndJson forms(h);
  paf::IndividualRecord person;
  paf::readIndividual(h.db, john, person);
  forms.csv.start(john, person, "Relatives of John");
  forms.csv.section("Children");
  forms.csv.finish(false);
  EXPECT_EQ(readBytes(forms.file), "");
  for (std::int32_t start : {bob, john}) ASSERT_EQ(h.run(start).end, report::ReportEnd::Completed);
  std::vector<Row> rows = ParsedCsv(readBytes(forms.file));
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0], kHeader);
  EXPECT_EQ(rows[1][0], std::to_string(bob));
  EXPECT_EQ(rows[4], (Row{std::to_string(john), "Children", std::to_string(bob), "Smith", "Bob", "",
                          "", "", "", "", "c", "son"}));
}

}  // namespace
}  // namespace forms
