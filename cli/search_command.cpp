#include "cli/search_command.h"

#include <ostream>
#include <vector>

#include "cli/exit_status.h"
#include "cli/person_lines.h"
#include "cli/program_message.h"
#include "cli/search_date.h"
#include "paf/name_table.h"
#include "text/text.h"

namespace cli {
namespace {

std::string optionText(paf::SearchField field) { return "--" + searchOptionName(field); }

// The texts of the options as the form's fields would hold them: code page
// 437, no trailing blanks; and the dates they say. False, after a message,
// for no criterion, a Sex the form would not take or a date in no form the
// command reads (taking some other date from it would find the wrong
// people and look like an answer).
bool fillTexts(const SearchCommandOptions& options, paf::SearchCriteria& criteria,
               std::ostream& errors) {
  bool any = false;
  for (int i = 0; i < paf::kSearchFieldCount; ++i) {
    const std::optional<std::string>& given = options.fields[static_cast<std::size_t>(i)];
    if (!given) continue;
    std::string typed = text::trimTrailingBlanks(databaseText(*given));
    any = any || !typed.empty();
    criteria.texts[static_cast<std::size_t>(i)] = typed;
    if (paf::kindOf(paf::fieldAt(i)) != paf::FieldKind::Date || typed.empty()) continue;
    std::optional<paf::DateParts> date = readSearchDate(*given);
    if (!date) {
      sayToUser(errors, optionText(paf::fieldAt(i)) + " '" + *given +
                            "' is not a date; give it as " + kSearchDateForms);
      return false;
    }
    criteria.dates[static_cast<std::size_t>(i)] = paf::packDate(*date);
  }
  if (!any) {
    sayToUser(errors, "search needs at least one criterion, such as --surname NAME");
    return false;
  }
  auto sexAt = static_cast<std::size_t>(paf::SearchField::Sex);
  std::string& sex = criteria.texts[sexAt];
  if (sex.size() > 1 || !paf::setSexCriterion(criteria, sex)) {
    sayToUser(errors, "--sex wants M or F, not '" + *options.fields[sexAt] + "'");
    return false;
  }
  return true;
}

// Name numbers from the texts. False, after a message, for
// a text not in the name table.
bool takeCriteria(const paf::Database& db, const SearchCommandOptions& options,
                  paf::SearchCriteria& criteria, std::ostream& errors) {
  for (int i = 0; i < paf::kSearchFieldCount; ++i) {
    paf::SearchField field = paf::fieldAt(i);
    auto at = static_cast<std::size_t>(i);
    const std::string& typed = criteria.texts[at];
    if (typed.empty()) continue;
    if (paf::kindOf(field) != paf::FieldKind::Name) continue;
    criteria.names[at] = paf::lookupName(db, typed);
    if (criteria.names[at] == 0) {
      // Said of the database as given: a .ged file has no NAME2.DAT.
      sayToUser(errors, optionText(field) + " '" + *options.fields[at] +
                            "' is no name or place of the database (search takes whole "
                            "names; find takes words)");
      return false;
    }
  }
  return true;
}

}  // namespace

std::string searchOptionName(paf::SearchField field) {
  std::string name;
  for (char c : paf::labelOf(field)) {
    name += c == ' ' ? '-' : static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return name;
}

int runSearchCommand(const SearchCommandOptions& options, host::FileSystem& files,
                     std::ostream& out, std::ostream& errors) {
  paf::SearchCriteria criteria;
  if (!fillTexts(options, criteria, errors)) return kExitUsage;
  std::optional<paf::Database> db = openForListing(files, options.database, errors);
  if (!db) return kExitUsage;
  paf::applyPrivacy(*db, options.privacy);
  if (!takeCriteria(*db, options, criteria, errors)) return kExitSomeFailed;

  std::vector<std::int32_t> matches;
  paf::IndividualRecord person;
  for (std::int32_t rin = paf::nextMatch(*db, criteria, 0, person); rin != 0;
       rin = paf::nextMatch(*db, criteria, rin, person)) {
    matches.push_back(rin);
  }
  return printFound(*db, matches, out, errors);
}

}  // namespace cli
