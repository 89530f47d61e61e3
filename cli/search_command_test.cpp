/*
 * Runs the search command against a small fixture database and compares exit status, output and
 * messages with the expected ones. The search helper turns pairs of field and text into the
 * command's options directly, so no command line is parsed here. The cases of a table do not
 * depend on each other, as a new fixture is made for each.
 */
#include "cli/search_command.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "cli/listing_test_support.h"
#include "cli/search_date.h"

namespace cli {
namespace {

using paf::SearchField;

// An empty `database` stands for the fixture's own directory. Fields absent from `given` stay
// unset, whereas a pair with an empty text sets the field to "", so both ways of giving no
// criterion can be tested.
ListingRun search(ListingFixture& fixture, std::vector<std::pair<SearchField, std::string>> given,
                  std::string database = "") {
  SearchCommandOptions options;
  options.database = database.empty() ? fixture.dir.path() : database;
  for (auto& [field, text] : given) options.fields[static_cast<std::size_t>(field)] = text;
  return runListingCall(fixture,
                        [&](host::FileSystem& files, std::ostream& out, std::ostream& errors) {
                          return runSearchCommand(options, files, out, errors);
                        });
}

// Whole report lines, RIN first. The command lists in RIN order, so a case that expects several
// people must join these in ascending order, such as kJonathan (4) before kJohnSmith (8).
const std::string kJohn = "     1.  John M\u00DCLLER (1850-)\n";
const std::string kJohann = "     2.  Johann MULLER (1852-)\n";
const std::string kAnna = "     3.  Anna M\u00FCLLER (1850-)\n";  // only a to z are upper-cased
const std::string kJonathan = "     4.  Jonathan SMITH Jr (1851-)\n";
const std::string kJohnSmith = "     8.  John SMITH (1853-)\n";

TEST(SearchCommand, OptionNames) {
  EXPECT_EQ(searchOptionName(SearchField::Surname), "surname");
  EXPECT_EQ(searchOptionName(SearchField::Given3), "given3");
  EXPECT_EQ(searchOptionName(SearchField::Sex), "sex");
  EXPECT_EQ(searchOptionName(SearchField::BirthDate), "birth-date");
  EXPECT_EQ(searchOptionName(SearchField::ChristeningPlace2), "christening-place2");
  EXPECT_EQ(searchOptionName(SearchField::BurialPlace4), "burial-place4");
}

TEST(SearchCommand, MatchesAsTheFormDoes) {
  struct Case {
    std::vector<std::pair<SearchField, std::string>> given;
    std::string out;
  };
  // John and José are both printed with 1850, yet "1850" finds José alone, since John's birth is
  // stored with its day and month. In the last case the empty birth date is dropped and Sex alone
  // selects RINs 1, 2, 4 and 8.
  const std::vector<Case> cases = {
      // Exact texts in any case of a to z; accented capitals are other bytes.
      {{{SearchField::Surname, "smith"}}, kJonathan + kJohnSmith},
      {{{SearchField::Surname, "M\u00DCLLER"}}, kJohn},
      {{{SearchField::Surname, "m\u00FCller"}}, kAnna},
      {{{SearchField::Surname, "MULLER"}}, kJohann},
      {{{SearchField::Surname, "smith  "}},
       kJonathan + kJohnSmith},  // trailing blanks go, as in the form
      {{{SearchField::Given1, "john"}, {SearchField::BirthDate, "12 jan 1850"}}, kJohn},
      {{{SearchField::BirthPlace1, "z\u00FCrich"}}, kJohn},
      {{{SearchField::Title, "JR"}}, kJonathan},
      {{{SearchField::BirthDate, "1850"}}, "     7.  Jos\u00E9 GARC\u00EDA (1850-)\n"},
      {{{SearchField::BirthDate, "abt 1850"}}, kAnna},
      {{{SearchField::ChristeningDate, "1848"}}, "     6.  Marie SMITHSON (1848-)\n"},
      // ISO is the day it says, not the year alone (José, born in 1850).
      {{{SearchField::BirthDate, "1850-01-12"}}, kJohn},
      {{{SearchField::BirthDate, "12 January 1850"}}, kJohn},
      {{{SearchField::Sex, "m"}, {SearchField::BirthDate, ""}},
       kJohn + kJohann + kJonathan + kJohnSmith},
  };
  for (const Case& c : cases) {
    ListingFixture fixture;
    ListingRun run = search(fixture, c.given);
    EXPECT_EQ(run.status, 0) << c.out;
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.errors, "");
  }
}

TEST(SearchCommand, Refusals) {
  struct Case {
    std::vector<std::pair<SearchField, std::string>> given;
    int status;
    std::string errors;
  };
  // Status 2 here comes from fillTexts, before the database is opened; status 1 comes from the
  // name lookup or from a search without matches. "Smith" with "Köln" shows that the lookup goes
  // on past a known name. "x" and "male" fail differently: setSexCriterion turns down the first,
  // the length check the second.
  const std::vector<Case> cases = {
      {{{SearchField::Given2, "Nobody"}},
       1,
       "kinfolio: --given2 'Nobody' is no name or place of the database (search takes whole names; "
       "find takes words)\n"},
      {{{SearchField::Surname, "Smith"}, {SearchField::DeathPlace3, "K\u00F6ln"}},
       1,
       "kinfolio: --death-place3 'K\u00F6ln' is no name or place of the database (search takes "
       "whole names; find takes words)\n"},
      // Mary Smith is the only woman called Smith, and she is deleted.
      {{{SearchField::Surname, "Smith"}, {SearchField::Sex, "F"}}, 1, "kinfolio: nobody found\n"},
      {{{SearchField::BirthDate, "12 JAN 1850"}, {SearchField::Sex, "F"}},
       1,
       "kinfolio: nobody found\n"},
      {{}, 2, "kinfolio: search needs at least one criterion, such as --surname NAME\n"},
      {{{SearchField::Surname, ""}, {SearchField::Given1, "  "}},
       2,
       "kinfolio: search needs at least one criterion, such as --surname NAME\n"},
      {{{SearchField::Sex, "x"}}, 2, "kinfolio: --sex wants M or F, not 'x'\n"},
      // A date in no form the command reads is refused, not read as its year.
      {{{SearchField::Surname, "Smith"}, {SearchField::DeathDate, "12/01/1850"}},
       2,
       "kinfolio: --death-date '12/01/1850' is not a date; give it as " +
           std::string(kSearchDateForms) + "\n"},
      {{{SearchField::BirthDate, "31 APR 1850"}},
       2,
       "kinfolio: --birth-date '31 APR 1850' is not a date; give it as " +
           std::string(kSearchDateForms) + "\n"},
      {{{SearchField::Sex, "male"}}, 2, "kinfolio: --sex wants M or F, not 'male'\n"},
  };
  for (const Case& c : cases) {
    ListingFixture fixture;
    ListingRun run = search(fixture, c.given);
    EXPECT_EQ(run.status, c.status) << c.errors;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.errors, c.errors);
  }
}

TEST(SearchCommand, NoDatabaseIsAUsageError) {
  ListingFixture fixture;
  // The surname passes the checks on the texts, so status 2 can only come from opening the path.
  ListingRun run = search(fixture, {{SearchField::Surname, "Smith"}}, fixture.dir.file("none"));
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.errors.find("does not exist"), std::string::npos) << run.errors;
}

// John's surname number lies beyond NAME2.DAT, Johann's given name is
// negative, and the header promises ten records where the file holds eight,
// the last of them (John Smith) cut short.
void damage(std::string& individuals) {
  setIndividualWord(individuals, 1, 0, 30000);
  setIndividualWord(individuals, 2, 2, -7);
  // Ten characters replace ten, so the records behind the header stay where they are.
  individuals.replace(1, 10, "        10");
  individuals.resize(individuals.size() - 40);
}

TEST(SearchCommand, DamagedRecordsAreNotListed) {
  ListingFixture fixture(damage);
  ListingRun run = search(fixture, {{SearchField::Sex, "M"}});
  EXPECT_EQ(run.status, 0);
  // Of the men found in the undamaged fixture, RINs 1, 2 and 8 are now damaged, which leaves 4.
  // The damaged ones are passed over without failing the search, hence status 0.
  EXPECT_EQ(run.out, kJonathan);
}

}  // namespace
}  // namespace cli
