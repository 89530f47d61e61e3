/*
 * Drives the search screen with scripted keys on a virtual console and checks what it draws, which
 * records it offers and what it returns. The scan tests build a small family database, queue the
 * keys, call `run`, and compare the offers read back from the transcript with the RINs expected.
 * The keys have to be queued before the search starts, because searchIndividual returns only after
 * the last answer. `run` fails a script that leaves keys over or runs short, so the length of a
 * script is itself checked. The form's layout and moves are compared with tables of labels in
 * entry order, where a field's index is also its number of Tabs from Surname.
 */
#include "flow/individual_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/keyboard.h"
#include "console/virtual_console.h"
#include "paf/packed_date.h"
#include "testing/family_builder.h"
#include "testing/key_script.h"

namespace flow {
namespace {

using paf::Database;
using paf::databaseFromBytes;
using paf::encodeDate;
using paf::encodeWord;
using paf::fieldAt;
using paf::IndividualRecord;
using paf::kIndividualRecordSize;
using paf::kNameRecordSize;
using paf::kSearchFieldCount;
using paf::labelOf;
using paf::NewIndividual;

using namespace console;
using testing_support::keyCodes;
using testing_support::pushKeys;

// Foreground, then background. The two pairs differ in both numbers, so a cell drawn in the wrong
// set of colours shows up in either check.
constexpr Colours kNormal{7, 1};
constexpr Colours kAlert{14, 4};

// Brings an expected row to the full 80 columns of `rowText`, so a comparison also proves that
// nothing stands to the right of the text. A text longer than 80 would be cut.
std::string padded(std::string text) {
  text.resize(80, ' ');
  return text;
}

// RIN 1 John SMITH, born 12 JAN 1850 in Leeds, Yorkshire
// RIN 2 Mary SMITH, born 1852
// RIN 3 William SMITH, born ABT 12 JAN 1850, buried 3 MAR 1901
// RIN 4 Ann SMITH, deleted
// RIN 5 Henry JONES Jr, born 12 JAN 1850 in York
// RIN 6 Sarah JONES, buried 3 MAR 1901
testing_support::FamilyBuilder family() {
  // The builder's surname goes to everyone who is not given another one. RINs follow the order of
  // the man and woman calls, so inserting a person in the middle shifts the numbers that the tests
  // expect.
  testing_support::FamilyBuilder f("SMITH");
  int john = f.man("John", "12 JAN 1850");
  // The position in the list is the place level: Leeds is Place1 and Yorkshire is Place2.
  // PlacesCompareWithTheirOwnLevel depends on this.
  f.at(john).birthPlace = {"Leeds", "Yorkshire"};
  f.woman("Mary", "1852");
  int william = f.man("William", "ABT 12 JAN 1850");
  f.at(william).burialDate = encodeDate("3 MAR 1901");
  int ann = f.woman("Ann");
  // A 'D' in the sex byte is what marks the record deleted; the record stays in the file and keeps
  // RIN 4, so Henry is still RIN 5.
  f.at(ann).sex = 'D';
  int henry = f.man("Henry", "12 JAN 1850");
  f.at(henry).surname = "JONES";
  f.at(henry).title = "Jr";
  // York is stored at level 1 only, which lets a search for it at level 2 pass the name check and
  // still find nobody.
  f.at(henry).birthPlace = {"York"};
  int sarah = f.woman("Sarah");
  f.at(sarah).surname = "JONES";
  f.at(sarah).burialDate = encodeDate("3 MAR 1901");
  return f;
}

// One run of the screen. A fresh one is needed for each run, since the console keeps its
// transcript and `offered` is only added to.
struct Search {
  VirtualConsole screen;
  std::int32_t result = 0;
  // The RINs offered, in order, read from the match question.
  std::vector<std::string> offered;
};

// Adds `keys` behind those already queued on the screen, so a caller may push a computed script
// first and pass an empty list here.
void run(Search& search, const Database& db,
         std::initializer_list<testing_support::KeyPiece> keys) {
  pushKeys(search.screen, keys);
  search.result = searchIndividual(search.screen, db, kNormal, kAlert);
  // The offers are taken from the transcript and not from the final screen, because each new offer
  // clears the screen and draws the form again.
  for (const std::string& line : search.screen.transcript()) {
    if (line.find("Is this the match?") != std::string::npos) search.offered.push_back(line);
  }
  // Together these two checks make the script exact: a key left over means the search ended early,
  // and an unexpected wait means it asked for more than the script holds.
  EXPECT_EQ(search.screen.pendingKeys(), 0u) << "keys left over";
  EXPECT_EQ(search.screen.unexpectedWaits(), 0);
}

// N to a match, Y to going on: `count` times.
void declineMatches(VirtualConsole& screen, std::size_t count) {
  // Each declined match takes two keys, as offerMatch asks two questions: "n" refuses the record
  // and "y" lets the scan go on.
  for (std::size_t i = 0; i < count; ++i) pushKeys(screen, {"n", "y"});
}

// The number form puts a blank on both sides of the number, and the question's text brings one
// more. RIN 3 thus gives "RIN =" + " 3 " + " Is this ...", with two blanks after the number.
std::string offer(int rin) { return "RIN = " + std::to_string(rin) + "  Is this the match? (Y/N)"; }

// A text typed into the field `tabs` Tabs after Surname, then F1: the matches
// offered (each declined) before the search runs out.
struct TypedFieldCase {
  // The field's index in entry order: 6 is Birth date, 7 Birth Place1, 21 Burial date.
  int tabs;
  const char* text;
  // Whole question lines as `offer` makes them, in RIN order; empty when the text is accepted but
  // no record meets it.
  std::vector<std::string> offered;
};

// Runs every case on its own screen. Since each offer is declined and the scan continued, the
// result has to be kSearchExhausted, even for a case without offers.
void expectOffers(const Database& db, const std::vector<TypedFieldCase>& cases) {
  for (const TypedFieldCase& c : cases) {
    Search search;
    for (int i = 0; i < c.tabs; ++i) search.screen.pushKey(kKeyTab);
    pushKeys(search.screen, {c.text, kKeyF1});
    // Queues as many refusals as offers are expected. A missing offer leaves keys over and an
    // extra one runs out of keys, so `run` reports either.
    declineMatches(search.screen, c.offered.size());
    run(search, db, {});
    EXPECT_EQ(search.offered, c.offered) << c.text << " after " << c.tabs;
    EXPECT_EQ(search.result, kSearchExhausted);
  }
}

TEST(DrawSearchForm, TwentyOneRows) {
  VirtualConsole screen;
  screen.write("old text");
  drawSearchForm(screen);
  const std::string equals(79, '='), hyphens(79, '-');
  const std::string place1 = "Place1:                            Place2:";
  const std::string place2 = "Place3:                            Place4:";
  const std::vector<std::string> rows = {
      "                              Individual Search",
      equals,
      "Surname:                   Given1:                   Sex:",
      "Given2:                    Given3:                   Title:",
      hyphens,
      "Birth date:",
      place1,
      place2,
      hyphens,
      "Christening date:",
      place1,
      place2,
      hyphens,
      "Death date:",
      place1,
      place2,
      hyphens,
      "Burial date:",
      place1,
      place2,
      equals,
  };
  for (int row = 1; row <= 25; ++row) {
    // Rows 22 to 25 are expected blank, since the form itself must leave the message row and the
    // key line empty.
    std::string expected = row <= 21 ? rows[static_cast<std::size_t>(row - 1)] : "";
    EXPECT_EQ(screen.rowText(row), padded(expected)) << row;
  }
}

// The fields as a person reads them off the form: label, row, column, width.
struct FieldSpot {
  const char* label;
  int row;
  int column;
  int maxLength;
};
// In entry order, so an index here can be passed to `fieldAt` and used as a count of Tabs. Rows
// and columns count from 1: "Surname: " takes columns 1 to 9 of row 3, and the text starts at 10.
const std::vector<FieldSpot> kSpots = {
    {"Surname", 3, 10, 17},
    {"Given1", 3, 36, 17},
    {"Sex", 3, 59, 1},
    {"Given2", 4, 9, 17},
    {"Given3", 4, 36, 17},
    {"Title", 4, 61, 17},
    {"Birth date", 6, 13, 17},
    {"Birth Place1", 7, 9, 17},
    {"Birth Place2", 7, 44, 17},
    {"Birth Place3", 8, 9, 17},
    {"Birth Place4", 8, 44, 17},
    {"Christening date", 10, 19, 17},
    {"Christening Place1", 11, 9, 17},
    {"Christening Place2", 11, 44, 17},
    {"Christening Place3", 12, 9, 17},
    {"Christening Place4", 12, 44, 17},
    {"Death date", 14, 13, 17},
    {"Death Place1", 15, 9, 17},
    {"Death Place2", 15, 44, 17},
    {"Death Place3", 16, 9, 17},
    {"Death Place4", 16, 44, 17},
    {"Burial date", 18, 14, 17},
    {"Burial Place1", 19, 9, 17},
    {"Burial Place2", 19, 44, 17},
    {"Burial Place3", 20, 9, 17},
    {"Burial Place4", 20, 44, 17},
};

// Turns a label into its index in `kSpots`. An unknown label fails the test but returns 0, so the
// caller still has a valid index and the loop goes on to the other rows.
int spotIndex(const std::string& label) {
  for (std::size_t i = 0; i < kSpots.size(); ++i) {
    if (label == kSpots[i].label) return static_cast<int>(i);
  }
  ADD_FAILURE() << "no field " << label;
  return 0;
}

TEST(SearchForm, FieldsInEntryOrderAtTheirPositions) {
  // Stops here on a difference, because the loop below indexes `kSpots` up to kSearchFieldCount.
  ASSERT_EQ(kSpots.size(), static_cast<std::size_t>(kSearchFieldCount));
  for (int i = 0; i < kSearchFieldCount; ++i) {
    const FieldSpot& spot = kSpots[static_cast<std::size_t>(i)];
    EXPECT_EQ(labelOf(fieldAt(i)), spot.label);
    FieldPosition position = positionOf(fieldAt(i));
    EXPECT_EQ(position.row, spot.row) << spot.label;
    EXPECT_EQ(position.column, spot.column) << spot.label;
    EXPECT_EQ(position.maxLength, spot.maxLength) << spot.label;
  }
}

// Field, then where Next, Previous, Up and Down lead.
struct MoveRow {
  const char* field;
  const char* next;
  const char* previous;
  const char* up;
  const char* down;
};
// Labels stand in for the enumerators, so the table can be checked against the form by eye. The
// ends wrap: Previous from Surname is Burial Place4, and Next from there is Surname again.
const std::vector<MoveRow> kMoveTable = {
    {"Surname", "Given1", "Burial Place4", "Burial Place3", "Given2"},
    {"Given1", "Sex", "Surname", "Burial Place4", "Given3"},
    {"Sex", "Given2", "Given1", "Burial Place4", "Title"},
    {"Given2", "Given3", "Sex", "Surname", "Birth date"},
    {"Given3", "Title", "Given2", "Given1", "Birth date"},
    {"Title", "Birth date", "Given3", "Sex", "Birth date"},
    {"Birth date", "Birth Place1", "Title", "Given2", "Birth Place1"},
    {"Birth Place1", "Birth Place2", "Birth date", "Birth date", "Birth Place3"},
    {"Birth Place2", "Birth Place3", "Birth Place1", "Birth date", "Birth Place4"},
    {"Birth Place3", "Birth Place4", "Birth Place2", "Birth Place1", "Christening date"},
    {"Birth Place4", "Christening date", "Birth Place3", "Birth Place2", "Christening date"},
    {"Christening date", "Christening Place1", "Birth Place4", "Birth Place3",
     "Christening Place1"},
    {"Christening Place1", "Christening Place2", "Christening date", "Christening date",
     "Christening Place3"},
    {"Christening Place2", "Christening Place3", "Christening Place1", "Christening date",
     "Christening Place4"},
    {"Christening Place3", "Christening Place4", "Christening Place2", "Christening Place1",
     "Death date"},
    {"Christening Place4", "Death date", "Christening Place3", "Christening Place2", "Death date"},
    {"Death date", "Death Place1", "Christening Place4", "Christening Place3", "Death Place1"},
    {"Death Place1", "Death Place2", "Death date", "Death date", "Death Place3"},
    {"Death Place2", "Death Place3", "Death Place1", "Death date", "Death Place4"},
    {"Death Place3", "Death Place4", "Death Place2", "Death Place1", "Burial date"},
    {"Death Place4", "Burial date", "Death Place3", "Death Place2", "Burial date"},
    {"Burial date", "Burial Place1", "Death Place4", "Death Place3", "Burial Place1"},
    {"Burial Place1", "Burial Place2", "Burial date", "Burial date", "Burial Place3"},
    {"Burial Place2", "Burial Place3", "Burial Place1", "Burial date", "Burial Place4"},
    {"Burial Place3", "Burial Place4", "Burial Place2", "Burial Place1", "Surname"},
    {"Burial Place4", "Surname", "Burial Place3", "Burial Place2", "Surname"},
};

// The field a key leads to, found on the screen: Tab to the field (every Tab
// leads to the next field in entry order), the key, then a "1" typed where
// the cursor went, then F2 and Y.
TEST(SearchForm, MovementTable) {
  Database db = family().database("");
  ASSERT_EQ(kMoveTable.size(), kSpots.size());
  for (const MoveRow& row : kMoveTable) {
    int from = spotIndex(row.field);
    struct Move {
      std::uint16_t key;
      const char* to;
    };
    // Tab and Enter share the Next column, so the four directions take five keys.
    for (Move move :
         {Move{kKeyTab, row.next}, Move{kKeyEnter, row.next}, Move{kKeyShiftTab, row.previous},
          Move{kKeyUp, row.up}, Move{kKeyDown, row.down}}) {
      Search search;
      // Empty fields are accepted when left, so Tabs alone reach the starting field.
      for (int i = 0; i < from; ++i) search.screen.pushKey(kKeyTab);
      // F2 leaves the field before its text is taken as a criterion, so the "1" is not looked up
      // in the name table and no message takes a key from the script.
      run(search, db, {move.key, "1", kKeyF2, "y"});
      EXPECT_EQ(search.result, kSearchGivenUp);
      const FieldSpot& to = kSpots[static_cast<std::size_t>(spotIndex(move.to))];
      // Looks at the first cell of all the fields, not just the target, so the mark must be in the
      // right field and nowhere else. The form is still on the screen after quitting.
      for (const FieldSpot& spot : kSpots) {
        char shown = static_cast<char>(search.screen.cell(spot.row, spot.column).character);
        // Compares addresses: `to` and `spot` both refer to elements of `kSpots`, so they are
        // equal for exactly one field.
        EXPECT_EQ(shown, &spot == &to ? '1' : ' ')
            << row.field << " key " << move.key << " should lead to " << move.to << ", not to "
            << spot.label;
      }
    }
  }
}

TEST(SearchIndividual, KeyLineAndColours) {
  Database db = family().database("");
  Search search;
  run(search, db, {kKeyF2, "y"});
  // "F1 - Search" fills columns 1 to 11 and the second text starts at column 15, which leaves
  // three blanks between them.
  EXPECT_EQ(search.screen.rowText(25), padded("F1 - Search   F2 - Quit"));
  EXPECT_EQ(search.screen.cell(25, 1).foreground, 14);
  EXPECT_EQ(search.screen.cell(25, 1).background, 4);
  EXPECT_EQ(search.screen.cell(25, 15).foreground, 14);
  EXPECT_EQ(search.screen.cell(3, 1).background, 1);
  // The alert colours are for the key line only; the normal ones must be back before the user
  // types into the form.
  EXPECT_EQ(search.screen.colours().background, 1);
}

TEST(SearchIndividual, EmptyFormOffersEveryoneButTheDeletedInRinOrder) {
  Database db = family().database("");
  Search search;
  // Four pairs of "n" and "y" pass over RINs 1, 2, 3 and 5, and the last "y" accepts RIN 6.
  // Deleted RIN 4 takes no keys.
  run(search, db, {kKeyF1, "n", "y", "n", "y", "n", "y", "n", "y", "y"});
  EXPECT_EQ(search.result, 6);
  EXPECT_EQ(search.offered,
            (std::vector<std::string>{offer(1), offer(2), offer(3), offer(5), offer(6)}));
}

TEST(SearchIndividual, TwoMatchesTheSecondAccepted) {
  Database db = family().database("");
  Search search;
  // Other keys, extended keys included, are passed over at both questions.
  run(search, db,
      {"smith", kKeyTab, kKeyTab, "m", kKeyF1, "x", kKeyF1, "n", "q", kKeyDown, "y", "Y"});
  // Mary, RIN 2, has the surname but not the sex, so the scan goes from RIN 1 straight to RIN 3.
  EXPECT_EQ(search.result, 3);
  EXPECT_EQ(search.offered, (std::vector<std::string>{offer(1), offer(3)}));
  std::vector<std::string> lines = search.screen.transcript();
  // The Y at the end is written by offerMatch when the user goes on; the key itself is not echoed.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Continue with the search? (Y/N) Y"),
            lines.end());
  // The match shown: William SMITH, born ABT 1850, buried 1901.
  VirtualConsole& s = search.screen;
  EXPECT_EQ(s.rowText(3), padded("Surname: SMITH             Given1: William           Sex: M"));
  EXPECT_EQ(s.rowText(6), padded("Birth date: 1850"));
  EXPECT_EQ(s.rowText(18), padded("Burial date: 1901"));
  // Accepting returns at once, so the question stays on row 23 with the form below the title still
  // showing the match.
  EXPECT_EQ(s.rowText(23), padded(offer(3)));
  EXPECT_EQ(s.cell(23, 1).foreground, 14);
  EXPECT_EQ(s.cell(3, 10).foreground, 7);
  EXPECT_EQ(s.cell(3, 10).background, 1);
}

TEST(SearchIndividual, NoToTheMatchThenNoToContinueGivesUp) {
  Database db = family().database("");
  Search search;
  run(search, db, {kKeyF1, "N", "N"});
  EXPECT_EQ(search.result, kSearchGivenUp);
  // The match question is blanked before this one is written. It is 33 characters long for RIN 1
  // and this one is 31, so without the blanking "N)" would stay behind.
  EXPECT_EQ(search.screen.rowText(23), padded("Continue with the search? (Y/N)"));
}

TEST(SearchIndividual, NoMatchExaminesEveryoneAndGivesZero) {
  Database db = family().database("");
  Search search;
  // Both names are in the name table, so the fields are accepted, but no individual has the two
  // together.
  run(search, db, {"jones", kKeyTab, "john", kKeyF1});
  EXPECT_EQ(search.result, kSearchExhausted);
  EXPECT_TRUE(search.offered.empty());
  // Only an offer redraws the form, so after a scan without one this message is still there.
  EXPECT_EQ(search.screen.rowText(23), padded("Searching ..."));
}

TEST(SearchIndividual, QuitQuestion) {
  Database db = family().database("");
  Search search;
  // F2 from Given1, N: back on Surname with the texts kept; F2 again, a key
  // that is neither Y nor N asks again, then Y.
  run(search, db, {"smith", kKeyTab, "john", kKeyF2, "n", "x", kKeyF2, "q", kKeyF1, "y"});
  // "xsmith" is in no record, yet no message comes up, because a field left by F2 is not looked
  // up.
  EXPECT_EQ(search.result, kSearchGivenUp);
  EXPECT_EQ(search.screen.rowText(3).substr(0, 45),
            "Surname: xsmith            Given1: john      ");
  EXPECT_EQ(search.screen.rowText(23), padded("Are you sure? (Y/N)"));
}

TEST(SearchIndividual, QuitThenNoBlanksTheQuestion) {
  Database db = family().database("");
  Search search;
  run(search, db, {kKeyTab, "j", kKeyF2, "N", kKeyF2, "Y"});
  std::vector<std::string> lines = search.screen.transcript();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Are you sure? (Y/N)"), 2);
  // Column 36 is the first of Given1, the field F2 was pressed in; its text outlives the refused
  // quit.
  EXPECT_EQ(search.screen.cell(3, 36).character, 'j');
}

TEST(SearchIndividual, NameNotFoundEntersTheFieldAgain) {
  Database db = family().database("");
  Search search;
  // The F1 that left the field is forgotten: the field comes back with its
  // text, the cursor at its start; "x" goes in front, F2 and Y quit.
  run(search, db, {"Nobody", kKeyF1, kKeyEnter, "x", kKeyF2, "y"});
  EXPECT_EQ(search.result, kSearchGivenUp);
  EXPECT_TRUE(search.offered.empty());
  std::vector<std::string> lines = search.screen.transcript();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Name not found in NAME2.DAT.  Hit <Enter>"),
            lines.end());
  // The 26 characters are the label's 9 and the field's 17, so the rest of the field is checked to
  // be blank.
  EXPECT_EQ(search.screen.rowText(3).substr(0, 26), "Surname: xNobody          ");
}

TEST(SearchIndividual, NameCorrectedAfterNotFound) {
  Database db = family().database("");
  Search search;
  // Enter leaves the field and the blank answers the message. The cursor is then at the start: two
  // Rights pass "Sm", Delete removes the "y" and "i" takes its place, giving "Smith".
  run(search, db, {"Smyth", kKeyEnter, " ", kKeyRight, kKeyRight, kKeyDelete, "i", kKeyF1, "y"});
  EXPECT_EQ(search.result, 1);
}

TEST(SearchIndividual, PlacesCompareWithTheirOwnLevel) {
  Database db = family().database("");
  const std::vector<TypedFieldCase> cases = {
      {7, "leeds", {offer(1)}},      // Birth Place1
      {8, "yorkshire", {offer(1)}},  // Birth Place2
      {7, "york", {offer(5)}},
      {8, "york", {}},   // York is a level 1 place only
      {12, "york", {}},  // Christening Place1
  };
  // Names are compared by their number in the name table, so "york" does not find Yorkshire as a
  // prefix would.
  expectOffers(db, cases);
}

TEST(SearchIndividual, SexCriterion) {
  Database db = family().database("");
  struct SexCase {
    // Key codes and not a text, since one script has an Enter between its letters.
    std::vector<std::uint16_t> keys;  // typed in the Sex field, F1 follows
    std::vector<std::string> offered;
  };
  // A character that is not a letter, such as "1", is accepted as a criterion; it then matches
  // nobody, while a letter other than M or F sends the user back to the field.
  const std::vector<SexCase> cases = {
      {keyCodes({"m"}), {offer(1), offer(3), offer(5)}},
      {keyCodes({"F"}), {offer(2), offer(6)}},
      // x makes the field come back (no message, no tone): f replaces it.
      {keyCodes({"x", kKeyEnter, "f"}), {offer(2), offer(6)}},
      {keyCodes({"1"}), {}},
  };
  for (const SexCase& c : cases) {
    Search search;
    pushKeys(search.screen, {kKeyTab, kKeyTab});
    pushKeys(search.screen, c.keys);
    search.screen.pushKey(kKeyF1);
    declineMatches(search.screen, c.offered.size());
    // The whole script is already queued, so nothing is added here.
    run(search, db, {});
    EXPECT_EQ(search.offered, c.offered);
    EXPECT_EQ(search.result, kSearchExhausted);
    EXPECT_TRUE(search.screen.tones().empty());
  }
}

TEST(SearchIndividual, DateCriteria) {
  Database db = family().database("");
  const std::vector<TypedFieldCase> cases = {
      {6, "12 JAN 1850", {offer(1), offer(5)}},  // not ABT 12 JAN 1850
      {6, "12 jan 1850", {offer(1), offer(5)}},
      {6, "abt 12 jan 1850", {offer(3)}},
      {6, "1852", {offer(2)}},  // a year alone
      {6, "JAN 1850", {}},      // day 0 is not day 12
      {6, "3 MAR 1901", {}},    // the burial date's own field
      {21, "3 MAR 1901", {offer(3), offer(6)}},
      {16, "3 MAR 1901", {}},  // Death date
  };
  // The packed dates are compared whole, modifier and missing day included. "1852" finds Mary
  // because her record holds just the year, not because a year matches any day in it.
  expectOffers(db, cases);
}

TEST(SearchIndividual, AFieldLeftByQuitIsTakenBeforeTheScan) {
  Database db = family().database("");
  // Given1 "Mary" is typed, then F2 and N leave it unprocessed; F1 from
  // Surname still searches for it.
  Search search;
  // Before the scan, takeUnprocessed compares each text with the one last processed. Given1 holds
  // "Mary" against an empty text, so it is looked up then, and only RIN 2 is offered.
  run(search, db, {kKeyTab, "Mary", kKeyF2, "n", kKeyF1, "y"});
  EXPECT_EQ(search.offered, (std::vector<std::string>{offer(2)}));
  EXPECT_EQ(search.result, 2);

  // An unknown name left that way is told and its field entered again.
  Search unknown;
  // F1 is pressed on Surname, but the failed lookup moves the form to Given1. Enter answers the
  // message, and F2 and "y" leave.
  run(unknown, db, {kKeyTab, "Zed", kKeyF2, "n", kKeyF1, kKeyEnter, kKeyF2, "y"});
  EXPECT_EQ(unknown.result, kSearchGivenUp);
  EXPECT_EQ(unknown.screen.cursorRow(), 23);
  std::vector<std::string> lines = unknown.screen.transcript();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Name not found in NAME2.DAT.  Hit <Enter>"),
            lines.end());
}

TEST(SearchIndividual, DamagedRecordsDoNotMatchAndDoNotStopTheScan) {
  testing_support::FamilyBuilder f = family();
  paf::BuildResult built = buildDatabaseFiles(f.data());
  // Stops the test if the files were not built, as the edits below write at fixed places in their
  // bytes.
  ASSERT_TRUE(built.status.ok);
  std::string individuals = built.files.individuals;
  // RIN 1's surname number points far beyond NAME2.DAT, RIN 2's given name is
  // negative; the header promises two records the file does not hold, and the
  // last record is cut short.
  auto setWord = [&](int rin, int offset, std::int16_t value) {
    // Record 0 is the header, so a RIN times the record size is the start of that person's record.
    encodeWord(value,
               reinterpret_cast<unsigned char*>(
                   &individuals[static_cast<std::size_t>(rin * kIndividualRecordSize + offset)]));
  };
  // `offset` counts bytes: the surname number is the word at 0 and the first given name the word
  // at 2.
  setWord(1, 0, 30000);
  setWord(2, 2, -5);
  // Ten characters replace ten, so the records behind the header keep their places.
  individuals.replace(1, 10, "         8");
  individuals.resize(individuals.size() - 10);
  Database db = databaseFromBytes("", built.files.names, individuals, built.files.marriages);
  Search search;
  run(search, db, {kKeyF1, "n", "y", "n", "y"});
  // RINs 1 and 2 have bad name numbers, 4 is deleted, 6 is cut short, and 7 and 8 are promised but
  // absent. That leaves 3 and 5, and shows that the scan passes over bad records instead of ending
  // at the first.
  EXPECT_EQ(search.offered, (std::vector<std::string>{offer(3), offer(5)}));
  EXPECT_EQ(search.result, kSearchExhausted);
}

TEST(ShowIndividual, NamesPlacesSexAndYears) {
  testing_support::FamilyBuilder f("Smith");
  int rin = f.man("John", "12 JAN 1850", "1921");
  NewIndividual& p = f.at(rin);
  p.given2 = "Henry";
  p.title = "Jr";
  p.birthPlace = {"Leeds", "Yorkshire", "England", "Europe"};
  p.christeningDate = encodeDate("1 FEB 1850");
  // Empty levels keep their position, so Kent is level 3 and must appear after Place3, with Place4
  // left blank.
  p.burialPlace = {"", "", "Kent"};
  Database db = f.database("");
  IndividualRecord record;
  ASSERT_TRUE(readIndividual(db, rin, record));
  VirtualConsole screen;
  drawSearchForm(screen);
  showIndividual(screen, db, record, kNormal);
  // The surname appears as stored, "Smith" and not "SMITH".
  EXPECT_EQ(screen.rowText(3),
            padded("Surname: Smith             Given1: John              Sex: M"));
  EXPECT_EQ(screen.rowText(4),
            padded("Given2: Henry              Given3:                   Title: Jr"));
  EXPECT_EQ(screen.rowText(6), padded("Birth date: 1850"));
  EXPECT_EQ(screen.rowText(7), padded("Place1: Leeds                      Place2: Yorkshire"));
  EXPECT_EQ(screen.rowText(8), padded("Place3: England                    Place4: Europe"));
  EXPECT_EQ(screen.rowText(10), padded("Christening date: 1850"));
  EXPECT_EQ(screen.rowText(14), padded("Death date: 1921"));
  EXPECT_EQ(screen.rowText(20), padded("Place3: Kent                       Place4:"));
  EXPECT_EQ(screen.cell(3, 10).background, 1);
}

TEST(ShowIndividual, ATextFillingItsRecordIsCutToTheField) {
  testing_support::FamilyBuilder f("Smith");
  int rin = f.man("John");
  Database db = f.database("");
  IndividualRecord record;
  ASSERT_TRUE(readIndividual(db, rin, record));
  // A surname of 17 letters whose right link holds one more letter and the
  // zero byte: the stored text runs on into it, 18 characters in all.
  std::string names = db.names;
  // The surname number times the record size finds the record; 2 more bytes step to the start of
  // its text.
  std::size_t at = static_cast<std::size_t>(record.surname) * kNameRecordSize + 2;
  // Nineteen bytes for nineteen: the 17 of the text and the 2 of the link behind it, so no other
  // record moves.
  names.replace(at, 19, std::string("ABCDEFGHIJKLMNOPQR") + '\0');
  Database damaged = databaseFromBytes("", names, db.individuals, db.marriages);
  VirtualConsole screen;
  drawSearchForm(screen);
  showIndividual(screen, damaged, record, kNormal);
  // The field covers columns 10 to 26 and "Given1:" starts at 28. An uncut text would put its "R"
  // in column 27, which must be blank.
  EXPECT_EQ(screen.rowText(3).substr(0, 35), "Surname: ABCDEFGHIJKLMNOPQ Given1: ");
}

}  // namespace
}  // namespace flow
