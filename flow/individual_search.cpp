#include "flow/individual_search.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "console/keyboard.h"
#include "flow/name_prompt.h"
#include "paf/name_table.h"
#include "paf/packed_date.h"
#include "text/text.h"

namespace flow {

using paf::fieldAt;
using paf::FieldKind;
using paf::kindOf;
using paf::kSearchFieldCount;
using paf::nameView;
using paf::nextMatch;
using paf::recordDate;
using paf::recordNameNumber;
using paf::SearchCriteria;
using paf::setDateCriterion;
using paf::setSexCriterion;
using paf::yearText;
namespace {

using F = SearchField;

constexpr int kNameWidth = 17;
using console::kMessageRow;
constexpr int kKeyLineRow = 25;
constexpr int kQuitKeyColumn = 15;
constexpr int kQuitAnswerWidth = 60;
constexpr int kMatchAnswerWidth = 46;
constexpr int kRuleWidth = 79;

constexpr std::array<FieldPosition, kSearchFieldCount> kPositions = {{
    {3, 10, kNameWidth},  {3, 36, kNameWidth},  {3, 59, 1},           // Surname, Given1, Sex
    {4, 9, kNameWidth},   {4, 36, kNameWidth},  {4, 61, kNameWidth},  // Given2, Given3, Title
    {6, 13, kNameWidth},  {7, 9, kNameWidth},   {7, 44, kNameWidth},
    {8, 9, kNameWidth},   {8, 44, kNameWidth},  // birth
    {10, 19, kNameWidth}, {11, 9, kNameWidth},  {11, 44, kNameWidth},
    {12, 9, kNameWidth},  {12, 44, kNameWidth},  // christening
    {14, 13, kNameWidth}, {15, 9, kNameWidth},  {15, 44, kNameWidth},
    {16, 9, kNameWidth},  {16, 44, kNameWidth},  // death
    {18, 14, kNameWidth}, {19, 9, kNameWidth},  {19, 44, kNameWidth},
    {20, 9, kNameWidth},  {20, 44, kNameWidth},  // burial
}};

// Where Next, Previous, Up and Down lead from each field.
struct Moves {
  F next, previous, up, down;
};
constexpr std::array<Moves, kSearchFieldCount> kMoves = {{
    {F::Given1, F::BurialPlace4, F::BurialPlace3, F::Given2},                      // Surname
    {F::Sex, F::Surname, F::BurialPlace4, F::Given3},                              // Given1
    {F::Given2, F::Given1, F::BurialPlace4, F::Title},                             // Sex
    {F::Given3, F::Sex, F::Surname, F::BirthDate},                                 // Given2
    {F::Title, F::Given2, F::Given1, F::BirthDate},                                // Given3
    {F::BirthDate, F::Given3, F::Sex, F::BirthDate},                               // Title
    {F::BirthPlace1, F::Title, F::Given2, F::BirthPlace1},                         // Birth date
    {F::BirthPlace2, F::BirthDate, F::BirthDate, F::BirthPlace3},                  // Place1
    {F::BirthPlace3, F::BirthPlace1, F::BirthDate, F::BirthPlace4},                // Place2
    {F::BirthPlace4, F::BirthPlace2, F::BirthPlace1, F::ChristeningDate},          // Place3
    {F::ChristeningDate, F::BirthPlace3, F::BirthPlace2, F::ChristeningDate},      // Place4
    {F::ChristeningPlace1, F::BirthPlace4, F::BirthPlace3, F::ChristeningPlace1},  // date
    {F::ChristeningPlace2, F::ChristeningDate, F::ChristeningDate, F::ChristeningPlace3},
    {F::ChristeningPlace3, F::ChristeningPlace1, F::ChristeningDate, F::ChristeningPlace4},
    {F::ChristeningPlace4, F::ChristeningPlace2, F::ChristeningPlace1, F::DeathDate},
    {F::DeathDate, F::ChristeningPlace3, F::ChristeningPlace2, F::DeathDate},
    {F::DeathPlace1, F::ChristeningPlace4, F::ChristeningPlace3, F::DeathPlace1},  // Death date
    {F::DeathPlace2, F::DeathDate, F::DeathDate, F::DeathPlace3},
    {F::DeathPlace3, F::DeathPlace1, F::DeathDate, F::DeathPlace4},
    {F::DeathPlace4, F::DeathPlace2, F::DeathPlace1, F::BurialDate},
    {F::BurialDate, F::DeathPlace3, F::DeathPlace2, F::BurialDate},
    {F::BurialPlace1, F::DeathPlace4, F::DeathPlace3, F::BurialPlace1},  // Burial date
    {F::BurialPlace2, F::BurialDate, F::BurialDate, F::BurialPlace3},
    {F::BurialPlace3, F::BurialPlace1, F::BurialDate, F::BurialPlace4},
    {F::BurialPlace4, F::BurialPlace2, F::BurialPlace1, F::Surname},
    {F::Surname, F::BurialPlace3, F::BurialPlace2, F::Surname},  // Place4
}};

constexpr std::string_view kPlaceRow1 = "Place1:                            Place2:";
constexpr std::string_view kPlaceRow2 = "Place3:                            Place4:";

std::size_t at(F field) { return static_cast<std::size_t>(field); }

void writeAt(console::Console& screen, int row, int column, std::string_view text) {
  screen.moveTo(row, column);
  screen.write(text);
}

// The form's state while the user fills it: the texts and criteria, and the
// text each criterion was taken from.
struct FormState {
  SearchCriteria criteria;
  std::array<std::string, kSearchFieldCount> processed;
};

// Takes the criterion of one field from its text. False when the field must
// be entered again: a name not in the name table (findName has told the
// user), or a letter other than M or F in Sex.
bool takeCriterion(console::Console& screen, const Database& db, FormState& form, F field) {
  SearchCriteria& criteria = form.criteria;
  std::string& typed = criteria.texts[at(field)];
  switch (kindOf(field)) {
    case FieldKind::Name: {
      std::int32_t number = typed.empty() ? 0 : findName(db, screen, typed);
      criteria.names[at(field)] = number;
      if (!typed.empty() && number == 0) return false;
      break;
    }
    case FieldKind::Sex:
      if (!setSexCriterion(criteria, typed)) return false;
      break;
    case FieldKind::Date:
      setDateCriterion(criteria, field, typed);
      break;
  }
  form.processed[at(field)] = typed;
  return true;
}

// A field left by F2 keeps its text unprocessed; before the scan every such
// field is taken in, so the search always uses what the form shows. Returns
// the first field that must be entered again, or nothing.
std::optional<F> takeUnprocessed(console::Console& screen, const Database& db, FormState& form) {
  for (int i = 0; i < kSearchFieldCount; ++i) {
    F field = fieldAt(i);
    if (form.criteria.texts[at(field)] == form.processed[at(field)]) continue;
    if (!takeCriterion(screen, db, form, field)) return field;
  }
  return std::nullopt;
}

std::uint16_t upperKey(std::uint16_t key) {
  return key < 256 ? static_cast<std::uint8_t>(text::upperCaseByte(static_cast<char>(key))) : key;
}

// "Are you sure? (Y/N)" on row 23 until Y or N; true for Y. After N the
// question is blanked.
bool confirmQuit(console::Console& screen) {
  for (;;) {
    writeAt(screen, kMessageRow, 1, "Are you sure? (Y/N)");
    std::uint16_t key = upperKey(console::waitKey(screen));
    if (key == 'Y') return true;
    if (key == 'N') {
      writeAt(screen, kMessageRow, 1, text::blanks(kQuitAnswerWidth));
      return false;
    }
  }
}

// Waits for Y or N (either case); other keys are passed over.
bool answerYes(console::Console& screen) {
  for (;;) {
    std::uint16_t key = upperKey(console::waitKey(screen));
    if (key == 'Y') return true;
    if (key == 'N') return false;
  }
}

// Lets the user fill the form. True when F1 asks for the scan, false when the
// user quit.
bool fillForm(console::Console& screen, const Database& db, FormState& form) {
  F field = F::Surname;
  for (;;) {
    FieldPosition position = positionOf(field);
    screen.moveTo(position.row, position.column);
    FieldExit exit = editField(screen, form.criteria.texts[at(field)], position.maxLength);
    if (exit == FieldExit::Quit) {
      if (confirmQuit(screen)) return false;
      field = F::Surname;
      continue;
    }
    if (!takeCriterion(screen, db, form, field)) continue;
    if (exit == FieldExit::Search) {
      std::optional<F> again = takeUnprocessed(screen, db, form);
      if (!again) return true;
      field = *again;
      continue;
    }
    field = fieldAfter(field, exit);
  }
}

// Shows one match and asks about it: the RIN when accepted, 0 to go on with
// the scan, kSearchGivenUp to stop.
std::int32_t offerMatch(console::Console& screen, const Database& db, std::int32_t rin,
                        const IndividualRecord& person, console::Colours normal,
                        console::Colours alert) {
  drawSearchForm(screen);
  showIndividual(screen, db, person, normal);
  screen.moveTo(kMessageRow, 1);
  screen.setColours(alert);
  screen.write("RIN =" + text::standardNumberForm(rin) + " Is this the match? (Y/N)");
  screen.setColours(normal);
  if (answerYes(screen)) return rin;

  writeAt(screen, kMessageRow, 1, text::blanks(kMatchAnswerWidth));
  screen.setColours(alert);
  writeAt(screen, kMessageRow, 1, "Continue with the search? (Y/N)");
  screen.setColours(normal);
  if (!answerYes(screen)) return kSearchGivenUp;
  screen.write(" Y");
  return 0;
}

}  // namespace

FieldPosition positionOf(SearchField field) { return kPositions[at(field)]; }

SearchField fieldAfter(SearchField field, FieldExit exit) {
  const Moves& moves = kMoves[at(field)];
  switch (exit) {
    case FieldExit::Next:
      return moves.next;
    case FieldExit::Previous:
      return moves.previous;
    case FieldExit::Up:
      return moves.up;
    case FieldExit::Down:
      return moves.down;
    default:
      return field;
  }
}

void drawSearchForm(console::Console& screen) {
  const std::string equals(kRuleWidth, '=');
  const std::string hyphens(kRuleWidth, '-');
  screen.clearScreen();
  screen.moveTo(1, 1);
  screen.writeLine(text::blanks(30) + "Individual Search");
  screen.writeLine(equals);
  screen.writeLine("Surname:                   Given1:                   Sex:");
  screen.writeLine("Given2:                    Given3:                   Title:");
  for (std::string_view event :
       {"Birth date:", "Christening date:", "Death date:", "Burial date:"}) {
    screen.writeLine(hyphens);
    screen.writeLine(event);
    screen.writeLine(kPlaceRow1);
    screen.writeLine(kPlaceRow2);
  }
  screen.writeLine(equals);
}

void showIndividual(console::Console& screen, const Database& db, const IndividualRecord& person,
                    console::Colours normal) {
  screen.setColours(normal);
  auto show = [&](F field, std::string_view shown) {
    if (shown.empty()) return;
    FieldPosition position = positionOf(field);
    writeAt(screen, position.row, position.column,
            shown.substr(0, static_cast<std::size_t>(position.maxLength)));
  };
  for (int i = 0; i < kSearchFieldCount; ++i) {
    F field = fieldAt(i);
    switch (kindOf(field)) {
      case FieldKind::Name:
        show(field, nameView(db, recordNameNumber(person, field)));
        break;
      case FieldKind::Sex:
        if (person.sex != '\0') show(field, std::string_view(&person.sex, 1));
        break;
      case FieldKind::Date:
        show(field, yearText(recordDate(person, field)));
        break;
    }
  }
}

std::int32_t searchIndividual(console::Console& screen, const Database& db, console::Colours normal,
                              console::Colours alert) {
  FormState form;
  screen.setColours(normal);
  drawSearchForm(screen);
  screen.setColours(alert);
  writeAt(screen, kKeyLineRow, 1, "F1 - Search");
  writeAt(screen, kKeyLineRow, kQuitKeyColumn, "F2 - Quit");
  screen.setColours(normal);
  if (!fillForm(screen, db, form)) return kSearchGivenUp;

  writeAt(screen, kMessageRow, 1, "Searching ...");
  IndividualRecord person;
  for (std::int32_t rin = nextMatch(db, form.criteria, 0, person); rin != 0;
       rin = nextMatch(db, form.criteria, rin, person)) {
    std::int32_t answer = offerMatch(screen, db, rin, person, normal, alert);
    if (answer != 0) return answer;
  }
  return kSearchExhausted;
}

}  // namespace flow
