/*
 * Runs a report with a JsonReport listening and compares the document it builds with the text the
 * same run printed. ExpectTextAndJsonAgree walks both results side by side, and the first test
 * calls it for many starting people in a sample database and in generated families. The other
 * tests build small families by hand to pin down what a broad comparison cannot: exact UTF-8
 * fields, and the words that say whose spouse a person is. The listener has to be attached before
 * run(), since the document grows from the calls made while the report runs.
 */
#include "forms/json_report.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "testing/family_builder.h"
#include "testing/remarried_families.h"
#include "testing/report_harness.h"
#include "text/cp437.h"

namespace forms {
namespace {

using testing_support::CollapsedFamily;
using testing_support::FamilyBuilder;
using testing_support::LoadSample;
using testing_support::ParsedReport;
using testing_support::ParseTranscript;
using testing_support::PrintedPerson;
using testing_support::ReportHarness;
using testing_support::SpouseFamily;
using testing_support::Trimmed;

// One report run once, its text on the screen and its JSON built alongside:
// the same people in the same order and sections, the marks, years, codes
// and counts the lines show, and the same index.
void ExpectTextAndJsonAgree(ReportHarness& h, std::int32_t start, const std::string& where,
                            int& peopleSeen) {
  // Screen and listener are fed by one run, so a difference found below comes from how the two
  // forms tell it and not from two separate runs.
  console::VirtualConsole screen;
  h.console = &screen;
  JsonReport json(h.db);
  h.observer = &json;
  ASSERT_EQ(h.run(start).end, report::ReportEnd::Completed) << where;
  ParsedReport text = ParseTranscript(screen.transcript());
  const nlohmann::ordered_json& doc = json.document();

  EXPECT_EQ(doc["heading"], text::cp437ToUtf8(Trimmed(text.heading))) << where;
  EXPECT_EQ(doc["start"]["rin"], start) << where;
  // This position runs on across sections because the parsed text holds its people in one flat
  // list, while the counts of people and halves start afresh in each section.
  size_t person = 0;
  size_t counted = 0;
  for (const auto& section : doc["sections"]) {
    int people = 0;
    int half = 0;
    for (const auto& p : section["people"]) {
      // Stops before the text's list is read past its end when the document holds more people. The
      // opposite case, people left over in the text, is caught by the size check after the loops.
      ASSERT_LT(person, text.people.size()) << where;
      const PrintedPerson& line = text.people[person++];
      ++people;
      EXPECT_EQ(p["rin"], line.rin) << where;
      EXPECT_EQ(section["heading"], text::cp437ToUtf8(Trimmed(line.section))) << where;
      std::string shown = text::cp437ToUtf8(line.text);
      EXPECT_EQ(p["half"].get<bool>(), shown.find(" (half)") != std::string::npos) << shown;
      if (p["half"].get<bool>()) ++half;
      std::string years = p["years"];
      if (!years.empty()) {
        // The years must be the last thing on the line, in parentheses. For "1851-1921", nine
        // characters, the last eleven are compared, the two extra being the parentheses.
        EXPECT_EQ(shown.substr(shown.size() - years.size() - 2), "(" + years + ")") << shown;
      }
      EXPECT_EQ(p["spouse"].get<bool>(), p["code"] == "sp") << where;
    }
    EXPECT_EQ(section["count"], people) << where;
    EXPECT_EQ(section["half"], half) << where;
    // Sections without people are left out here, because the number of count lines in the text is
    // expected to match only the sections that list someone.
    if (people > 0) ++counted;
  }
  EXPECT_EQ(person, text.people.size()) << where;
  EXPECT_EQ(counted, text.countLines.size()) << where;
  // Each index entry names someone the report lists with that code.
  std::multiset<std::pair<std::int32_t, std::string>> listed = {
      {doc["start"]["rin"].get<std::int32_t>(), "i"}};
  for (const auto& section : doc["sections"]) {
    for (const auto& p : section["people"]) {
      listed.insert({p["rin"].get<std::int32_t>(), p["code"].get<std::string>()});
    }
  }
  // The loop below uses one position for both lists, so unequal lengths have to end the comparison
  // here.
  ASSERT_EQ(doc["index"].size(), text.index.size()) << where;
  for (size_t i = 0; i < text.index.size(); ++i) {
    const auto& entry = doc["index"][i];
    std::string printed = text::cp437ToUtf8(text.index[i]);
    EXPECT_EQ(entry["text"], printed) << where;
    // The search runs from the end so that a " - " earlier in the line, within a name, is not
    // taken for the one before the code. "HARTWELL, Samuel - i" gives " - i".
    EXPECT_EQ(" - " + entry["code"].get<std::string>(), printed.substr(printed.rfind(" - ")))
        << where;
    auto found = listed.find({entry["rin"].get<std::int32_t>(), entry["code"].get<std::string>()});
    ASSERT_NE(found, listed.end()) << where << ": " << entry.dump();
    // Erasing by iterator takes out a single copy. Someone listed twice with the same code can
    // therefore have two index entries, but a third would find nothing left and fail.
    listed.erase(found);
  }
  peopleSeen += static_cast<int>(person);
}

TEST(JsonReport, HoldsWhatTheTextHoldsOnTheSampleAndInCollapsedFamilies) {
  int peopleSeen = 0;
  {
    ReportHarness h(FamilyBuilder{});
    ASSERT_TRUE(LoadSample(h));
    for (report::ReportOptions options :
         {report::ReportOptions{}, report::ReportOptions{true, true}}) {
      h.options = options;
      for (std::int32_t start = 1; start <= h.settings.individualCount; ++start) {
        if (paf::checkRin(h.db, start) != paf::RinCheck::Usable) continue;
        ExpectTextAndJsonAgree(h, start, "sample " + std::to_string(start), peopleSeen);
      }
    }
  }
  for (unsigned seed = 1; seed <= 2; ++seed) {
    ReportHarness h(CollapsedFamily(seed));
    h.options = {true, true};
    // Steps of seven try starts 1, 8, 15 and so on, which keeps the run short while still reaching
    // across the family.
    for (std::int32_t start = 1; start <= h.settings.individualCount; start += 7) {
      ExpectTextAndJsonAgree(h, start, "seed " + std::to_string(seed), peopleSeen);
    }
  }
  // The comparisons also hold when a report lists nobody, so the total shows that a real number of
  // people was compared.
  EXPECT_GT(peopleSeen, 5000);
}

// Names in UTF-8, the given names apart, the title, the code without its
// " - ", a section name without its leading blank.
TEST(JsonReport, PersonFieldsInUtf8) {
  FamilyBuilder f("M\x81ller");  // code page 437 u with diaeresis
  int dad = f.man("Hans", "1850", "1921");
  // The literal is split because a hex escape takes in every hex digit that follows, and the "e"
  // would otherwise be read as part of it.
  int aunt = f.woman(
      "Ren\x82"
      "e");
  int grandpa = f.man("Karl");
  f.marry(grandpa, 0, {dad, aunt});
  int me = f.man("Otto");
  f.at(me).given2 = "Hans";
  f.at(me).title = "Jr";
  f.marry(dad, 0, {me});
  ReportHarness h(f);
  JsonReport json(h.db);
  h.observer = &json;
  ASSERT_EQ(h.run(me).end, report::ReportEnd::Completed);
  const nlohmann::ordered_json& doc = json.document();
  EXPECT_EQ(doc["start"]["surname"], "M\xc3\xbcller");
  EXPECT_EQ(doc["start"]["given"], nlohmann::ordered_json::parse(R"(["Otto", "Hans"])"));
  EXPECT_EQ(doc["start"]["title"], "Jr");
  EXPECT_EQ(doc["start"]["code"], "i");
  // The sections are reached by fixed positions below, and a const JSON array does not check its
  // bounds, so a wrong number must stop the test here.
  ASSERT_EQ(doc["sections"].size(), 3u);
  const auto& father = doc["sections"][0]["people"][0];
  EXPECT_EQ(father["code"], "f");
  EXPECT_EQ(father["years"], "1850-1921");
  EXPECT_EQ(doc["sections"][2]["heading"], "Aunts and Uncles");
  EXPECT_EQ(doc["sections"][2]["people"][0]["given"][0],
            "Ren\xc3\xa9"
            "e");
  EXPECT_EQ(doc["index"][0],
            nlohmann::ordered_json::parse(R"({"rin": )" + std::to_string(dad) +
                                          R"(, "code": "f", "text": "M\u00fcLLER, Hans - f"})"));
}

// The words of a spouse say whose spouse, in the index and in JSON; with
// step-relatives the father's other wife is listed as a step-parent, and
// the words follow the section.
TEST(SpouseSections, WordsSayWhoseSpouse) {
  // Stepmum appears twice on purpose: turning steps on changes her code from "sp" to "stm", while
  // her words stay the same.
  struct Case {
    bool steps;
    const char* given;
    const char* entry;  // the index line after the surname
    const char* json;   // the person's words in JSON
  } cases[] = {
      {false, "Wife", "Wife - sp wife", "wife"},
      {false, "Wifetwo", "Wifetwo - sp wife", "wife"},
      {false, "Daughterinlaw", "Daughterinlaw - sp daughter-in-law", "daughter-in-law"},
      {false, "Stepmum", "Stepmum - sp stepmother", "stepmother"},
      {true, "Stepmum", "Stepmum - stm stepmother", "stepmother"},
      {false, "Widow", "Widow - sp sister-in-law", "sister-in-law"},
      {false, "Auntbymarriage", "Auntbymarriage - sp wife of an uncle", "wife of an uncle"},
      {false, "Second", "Second - sp wife of a grandfather", "wife of a grandfather"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    SpouseFamily family;
    ReportHarness h(family.f);
    h.options.spouses = true;
    h.options.steps = c.steps;
    h.options.words = true;
    // The words are asked for twice: the harness option puts them in the printed index lines, and
    // this flag puts them in the document.
    JsonReport json(h.db, true);
    h.observer = &json;
    ASSERT_EQ(h.run(family.me).end, report::ReportEnd::Completed);
    std::vector<std::string> index = h.parsed().index;
    std::string entry = "SMITH, " + std::string(c.entry);
    EXPECT_NE(std::find(index.begin(), index.end(), entry), index.end());
    int told = 0;
    for (const auto& section : json.document()["sections"]) {
      for (const auto& person : section["people"]) {
        if (person["given"].empty() || person["given"][0] != c.given) continue;
        EXPECT_EQ(person["words"], c.json);
        ++told;
      }
    }
    // The person must be told exactly once, so the case fails both when she is missing and when
    // two sections list her.
    EXPECT_EQ(told, 1);
  }
}

}  // namespace
}  // namespace forms
