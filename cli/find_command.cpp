/*
 * Turns the options of a name search into one WordQuery, runs it over the database and prints the
 * people found. The options are checked before the database is opened, so a bad one ends the run
 * with the usage status without reading it. Each step that fails returns an empty optional, which
 * runFindCommand turns into that status.
 */
#include "cli/find_command.h"

#include <charconv>
#include <ostream>

#include "cli/exit_status.h"
#include "cli/person_lines.h"
#include "cli/program_message.h"

namespace cli {
namespace {

constexpr int kLastYear = 4095;  // the largest year a packed date holds

// A year of 1 to 4095 written as digits alone.
std::optional<int> yearOf(std::string_view digits) {
  int year = 0;
  // Parsing stops at the first character that is no digit, so "1850x" is caught by comparing end
  // with the end of the text; a number too large for int comes back as an error.
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), year);
  if (error != std::errc() || end != digits.data() + digits.size() || digits.empty() ||
      digits[0] == '-' || digits[0] == '+' || year < 1 || year > kLastYear) {
    return std::nullopt;
  }
  return year;
}

// The query of the options, or nullopt after a message.
std::optional<paf::WordQuery> queryOf(const FindCommandOptions& options, std::ostream& errors) {
  paf::WordQuery query;
  if (!options.born.empty()) {
    std::optional<paf::WordQuery> years = bornYears(options.born);
    if (!years) {
      sayToUser(errors, "--born wants YEAR or FROM-TO (such as 1850 or 1840-1860), not '" +
                            options.born + "'");
      return std::nullopt;
    }
    // This replaces the whole query, so it has to come before the sex and the words are filled in.
    query = *years;
  }
  if (!options.sex.empty()) {
    if (options.sex != "M" && options.sex != "m" && options.sex != "F" && options.sex != "f") {
      sayToUser(errors, "--sex wants M or F, not '" + options.sex + "'");
      return std::nullopt;
    }
    query.sex = options.sex == "M" || options.sex == "m" ? 'M' : 'F';
  }
  for (const std::string& given : options.words) {
    // One argument can give several words or none, which is why the check below looks at the
    // query's words and not at the arguments.
    for (std::string& word : paf::searchWords(databaseText(given))) {
      query.words.push_back(std::move(word));
    }
  }
  if (query.words.empty()) {
    sayToUser(errors, "find needs at least one word of a name");
    return std::nullopt;
  }
  return query;
}

}  // namespace

std::optional<paf::WordQuery> bornYears(const std::string& text) {
  std::string_view all = text;
  std::size_t dash = all.find('-');
  // Without a dash the whole text is the first year and also the last: "1850" gives 1850 to 1850.
  // "1840-1860" splits at the first dash; "1840-" leaves an empty second year, which yearOf
  // refuses.
  std::optional<int> from = yearOf(all.substr(0, dash));
  std::optional<int> to = dash == std::string_view::npos ? from : yearOf(all.substr(dash + 1));
  if (!from || !to || *to < *from) return std::nullopt;
  paf::WordQuery query;
  query.bornFrom = *from;
  query.bornTo = *to;
  return query;
}

int runFindCommand(const FindCommandOptions& options, host::FileSystem& files, std::ostream& out,
                   std::ostream& errors) {
  std::optional<paf::WordQuery> query = queryOf(options, errors);
  if (!query) return kExitUsage;
  std::optional<paf::Database> db = openForListing(files, options.database, errors);
  if (!db) return kExitUsage;
  // Done before the search, so that words and years are matched against the database as the
  // privacy options leave it.
  paf::applyPrivacy(*db, options.privacy);
  return printFound(*db, paf::findByWords(*db, *query), out, errors);
}

}  // namespace cli
