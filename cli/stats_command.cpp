/*
 * Prints figures about a family database in one of three forms. runStatsCommand opens the
 * database, settles whether a requested page may be written, and only then has the statistics
 * computed; that one result feeds the page, the JSON document or the plain text. The text form
 * needs the open database to turn record numbers into names, while the JSON form gives bare
 * numbers for people.
 */
#include "cli/stats_command.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <optional>
#include <ostream>

#include "cli/database_for_command.h"
#include "cli/exit_status.h"
#include "cli/new_file.h"
#include "cli/person_lines.h"
#include "cli/program_message.h"
#include "forms/statistics_page.h"
#include "inputs/input_files.h"
#include "kinfolio_version.h"
#include "paf/name_table.h"
#include "paf/statistics.h"
#include "text/cp437.h"

namespace cli {
namespace {

// "40 John SMITH" in code page 437, or "?" for nobody.
std::string who(const paf::Database& db, std::int32_t rin) {
  // Record number 0 means no person, so it is answered before readIndividual is asked for a
  // record.
  if (rin == 0) return "?";
  paf::IndividualRecord person;
  paf::readIndividual(db, rin, person);
  return std::to_string(rin) + " " + paf::displayName(db, person);
}

// Gives the mean with one decimal: 318 years over 5 lifespans become "63.6". The caller must rule
// out 0 lifespans first, since 0.0 / 0 is not a number.
std::string average(const paf::CenturyFigures& c) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(c.lifeYears) / c.lifespans);
  return text;
}

// "  label ....... value": a label and a number, the numbers in a column.
void row(std::string& out, const std::string& label, std::int64_t value) {
  char text[96];
  std::snprintf(text, sizeof text, "%-22s%8lld\n", label.c_str(), static_cast<long long>(value));
  out += text;
}

std::string text(const paf::Database& db, const paf::Statistics& s) {
  std::string out;
  row(out, "People", s.people);
  row(out, "  men", s.men);
  row(out, "  women", s.women);
  row(out, "  sex not recorded", s.sexNotRecorded);
  row(out, "  living", s.living);
  row(out, "  not living", s.people - s.living);
  row(out, "Families", s.families);
  row(out, "Generations", s.generations);
  // Year 0 stands for no known year; both rows are then left out.
  if (s.earliestYear != 0) {
    row(out, "Earliest year", s.earliestYear);
    row(out, "Latest year", s.latestYear);
  }
  row(out, "Without parents", s.withoutParents);
  row(out, "Without any date", s.withoutDates);
  row(out, "Without a name", s.withoutName);

  out += "\nCentury    Births  Deaths  Lifespans  Average  Longest\n";
  for (const paf::CenturyFigures& c : s.centuries) {
    char line[96];
    // The string average() returns lives until the end of this whole statement, so its c_str() is
    // still valid while snprintf reads it.
    std::snprintf(line, sizeof line, "%5ds  %8d%8d%11d%9s  ", c.century, c.births, c.deaths,
                  c.lifespans, c.lifespans == 0 ? "" : average(c).c_str());
    out += line;
    // Without lifespans the line ends in an empty average column and two blanks, which the loop
    // below strips. It stops at the lifespans count, so earlier lines stay untouched.
    if (c.lifespans != 0) {
      out += std::to_string(c.longest) + " (";
      text::appendCp437AsUtf8(out, who(db, c.longestRin));
      out += ")";
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    out += '\n';
  }
  auto names = [&](const char* heading, const std::vector<paf::NameCount>& list) {
    out += std::string("\n") + heading + "\n";
    for (const paf::NameCount& name : list) {
      char count[16];
      std::snprintf(count, sizeof count, "%8d  ", name.people);
      out += count;
      text::appendCp437AsUtf8(out, name.text);
      out += '\n';
    }
  };
  names("Most common surnames", s.surnames);
  names("Most common given names", s.givenNames);
  out += "\nLargest families\n";
  for (const paf::FamilySize& f : s.largestFamilies) {
    char count[48];
    std::snprintf(count, sizeof count, "%8d  marriage %d: ", f.children, f.marriage);
    out += count;
    // The whole phrase can be converted at once because its digits, blanks and "and" are the same
    // bytes in both encodings. A missing spouse shows as "?".
    text::appendCp437AsUtf8(out, who(db, f.husband) + " and " + who(db, f.wife));
    out += '\n';
  }
  return out;
}

nlohmann::ordered_json json(const paf::Statistics& s) {
  nlohmann::ordered_json d;
  d["people"] = s.people;
  d["men"] = s.men;
  d["women"] = s.women;
  d["sex_not_recorded"] = s.sexNotRecorded;
  d["living"] = s.living;
  d["not_living"] = s.people - s.living;
  d["families"] = s.families;
  d["generations"] = s.generations;
  // A default-constructed value is JSON null, which keeps an unknown year apart from a real
  // number. Both arms are wrapped so that they have one type.
  d["earliest_year"] =
      s.earliestYear == 0 ? nlohmann::ordered_json() : nlohmann::ordered_json(s.earliestYear);
  d["latest_year"] =
      s.latestYear == 0 ? nlohmann::ordered_json() : nlohmann::ordered_json(s.latestYear);
  d["without_parents"] = s.withoutParents;
  d["without_dates"] = s.withoutDates;
  d["without_name"] = s.withoutName;
  // Made an array explicitly, so that a database without centuries gives [] and not null.
  nlohmann::ordered_json centuries = nlohmann::ordered_json::array();
  for (const paf::CenturyFigures& c : s.centuries) {
    nlohmann::ordered_json one;
    one["century"] = c.century;
    one["births"] = c.births;
    one["deaths"] = c.deaths;
    one["lifespans"] = c.lifespans;
    // The three keys are absent when there is no lifespan, so a reader of the document checks
    // "lifespans" first. The average is not rounded here, unlike in the text.
    if (c.lifespans != 0) {
      one["average_lifespan"] = static_cast<double>(c.lifeYears) / c.lifespans;
      one["longest_lifespan"] = c.longest;
      one["longest_rin"] = c.longestRin;
    }
    centuries.push_back(std::move(one));
  }
  d["centuries"] = std::move(centuries);
  auto names = [](const std::vector<paf::NameCount>& list) {
    nlohmann::ordered_json all = nlohmann::ordered_json::array();
    for (const paf::NameCount& n : list) {
      // The conversion is required: dump() throws on a string that is not valid UTF-8.
      all.push_back({{"name", text::cp437ToUtf8(n.text)}, {"people", n.people}});
    }
    return all;
  };
  d["surnames"] = names(s.surnames);
  d["given_names"] = names(s.givenNames);
  nlohmann::ordered_json families = nlohmann::ordered_json::array();
  for (const paf::FamilySize& f : s.largestFamilies) {
    families.push_back({{"marriage", f.marriage},
                        {"husband", f.husband},
                        {"wife", f.wife},
                        {"children", f.children}});
  }
  d["largest_families"] = std::move(families);
  return d;
}

}  // namespace

int runStatsCommand(const StatsCommandOptions& options, host::FileSystem& files, std::ostream& out,
                    std::ostream& errors) {
  std::optional<inputs::OpenedDatabase> opened =
      openDatabaseOrSayWhy(files, options.database, errors);
  if (!opened) return kExitUsage;
  // Refers into `opened`, which must therefore stay alive until the output is done.
  const paf::Database& db = opened->database;
  // Checked before the figures are computed, so a refused path costs no work. The refusal check
  // also gets the list of files this run reads; an empty answer lets the page go ahead.
  if (!options.htmlFile.empty()) {
    inputs::RunReads reads{db.directory, opened->importedInto ? options.database : "", {}, false};
    std::string why = newFileRefusal(files, options.htmlFile, inputs::runInputFiles(files, reads));
    if (!why.empty()) {
      sayToUser(errors, why);
      return kExitUsage;
    }
  }
  // `top` must not be negative: the cast would turn -1 into the largest size_t.
  paf::Statistics statistics = paf::computeStatistics(db, options.thisYear, options.livingYears,
                                                      static_cast<std::size_t>(options.top));
  // The page wins when `json` is set too, because this branch returns first.
  if (!options.htmlFile.empty()) {
    std::string title = "Statistics of " + databaseText(options.database);
    return writeWholeText(
        files, options.htmlFile,
        forms::StatisticsPage(db, statistics, title, "kinfolio " KINFOLIO_VERSION),
        options.interruption, errors);
  }
  if (options.json) {
    out << json(statistics).dump() << "\n";
  } else {
    out << text(db, statistics);
  }
  out.flush();
  return kExitOk;
}

}  // namespace cli
