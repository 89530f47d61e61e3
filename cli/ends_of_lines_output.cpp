/*
 * Prints the ancestors at which a person's known lines stop, and how complete each generation is,
 * as text or as JSON. runEndsOfLines checks the RIN asked for, gathers the ends and the codes of
 * relationship from the report functions, and hands both to one of two writers. The writers only
 * lay out what was found, looking up each person's record and code by RIN.
 */
#include "cli/ends_of_lines_output.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <ostream>

#include "cli/exit_status.h"
#include "cli/program_message.h"
#include "forms/json_report.h"
#include "inputs/rin_list.h"
#include "paf/name_table.h"
#include "report/ends_of_lines.h"
#include "report/kinship.h"
#include "report/placed_codes.h"
#include "report/relationship_names.h"
#include "report/report_line_writer.h"
#include "text/cp437.h"

namespace cli {
namespace {

// "39 > 22 > 10"
std::string lineText(const std::vector<std::int32_t>& line) {
  // The ">" goes before every RIN but the first, so a line of one person is the bare number and an
  // empty line gives an empty text.
  std::string text;
  for (std::int32_t rin : line) text += (text.empty() ? "" : " > ") + std::to_string(rin);
  return text;
}

// A count of pedigree places: whole numbers while they are exact, then
// three figures ("1.21e+24").
std::string placesText(double places) {
  // A double holds every whole number up to 2^53, about 9.0e15, so below 1e15 no digit printed is
  // a rounded one.
  char text[32];
  std::snprintf(text, sizeof text, places < 1e15 ? "%.0f" : "%.3g", places);
  return text;
}

// "   3: 5 of 8 known,  62.5 %, 5 people, 2 ends of lines"; from
// generation 50 the possible places are written as a power of two.
std::string completenessLine(const report::GenerationCompleteness& g) {
  // 2^49 is about 5.6e14 and still prints in full, while 2^50 is about 1.13e15 and would be
  // rounded by placesText, hence the change at generation 50. For 5 known of 8 possible the share
  // is 100.0 * 5 / 8 = 62.5. The temporary strings behind c_str() live until the call ends.
  char head[96];
  std::snprintf(head, sizeof head, "%4d: %s of %s known, %5.1f %%", g.generation,
                placesText(g.known).c_str(),
                g.generation < 50 ? placesText(g.possible).c_str()
                                  : ("2^" + std::to_string(g.generation)).c_str(),
                100.0 * g.known / g.possible);
  return std::string(head) + ", " + std::to_string(g.people) +
         (g.people == 1 ? " person, " : " people, ") + std::to_string(g.ends) +
         (g.ends == 1 ? " end of line" : " ends of lines");
}

void writeText(const paf::Database& db, std::int32_t start, const report::EndsOfLines& found,
               const std::vector<std::string>& codes, std::ostream& out) {
  paf::IndividualRecord person;
  paf::readIndividual(db, start, person);
  std::string text;
  // Names come from the database in code page 437, so text from it is converted as it is appended;
  // the plain ASCII words around the names are the same in both encodings.
  text::appendCp437AsUtf8(
      text, "Ends of lines of " + paf::displayName(db, person) + ", RIN " + std::to_string(start) +
                ": " + std::to_string(found.ends.size()) +
                (found.ends.size() == 1 ? " ancestor" : " ancestors") + " without parents");
  text += '\n';
  int generation = 0;
  std::string line;
  // A heading is written whenever the generation changes, so the ends must come grouped by
  // generation or headings would repeat. Starting from 0, which is the person asked about, makes
  // the first end write its heading too.
  for (const report::LineEnd& end : found.ends) {
    if (end.generation != generation) {
      generation = end.generation;
      // Named as outputs beyond the report name sections: "Twelfth".
      text += "\n" + report::KinshipTitle(report::BloodKinship(generation, 0, '?')) + "\n\n";
    }
    paf::readIndividual(db, end.rin, person);
    line.clear();
    report::AppendReportLineText(db, end.rin, person, line);
    line += codes[static_cast<std::size_t>(end.rin)] + "  (" + lineText(end.line) + ")";
    text::appendCp437AsUtf8(text, line);
    text += '\n';
  }
  // With no generation there is no end either, so this sentence stands in place of the table.
  if (found.generations.empty()) {
    text += "\nNo ancestor is recorded.\n";
  } else {
    text += "\nAncestors known, generation by generation:\n\n";
    for (const report::GenerationCompleteness& g : found.generations) {
      text += completenessLine(g) + "\n";
    }
  }
  out << text;
  out.flush();
}

void writeJson(const paf::Database& db, std::int32_t start, const report::EndsOfLines& found,
               const std::vector<std::string>& codes, std::ostream& out) {
  paf::IndividualRecord person;
  paf::readIndividual(db, start, person);
  // The ordered kind of JSON keeps the members in the order they are added here, not sorted by
  // name.
  nlohmann::ordered_json document;
  document["start"] = forms::JsonPerson(db, start, person);
  nlohmann::ordered_json ends = nlohmann::ordered_json::array();
  for (const report::LineEnd& end : found.ends) {
    paf::readIndividual(db, end.rin, person);
    nlohmann::ordered_json one = forms::JsonPerson(db, end.rin, person);
    const std::string& code = codes[static_cast<std::size_t>(end.rin)];
    one["generation"] = end.generation;
    // Drops the three characters that set the code off from the name in the text listing: " - gf"
    // becomes "gf". A code of three characters or fewer is kept whole, which also covers an empty
    // one.
    one["code"] = code.size() > 3 ? code.substr(3) : code;
    one["line"] = end.line;
    ends.push_back(std::move(one));
  }
  document["ends"] = std::move(ends);
  nlohmann::ordered_json generations = nlohmann::ordered_json::array();
  for (const report::GenerationCompleteness& g : found.generations) {
    generations.push_back({{"generation", g.generation},
                           {"known", g.known},
                           {"possible", g.possible},
                           {"people", g.people},
                           {"ends", g.ends}});
  }
  document["generations"] = std::move(generations);
  out << document.dump() << "\n";
  out.flush();
}

}  // namespace

int runEndsOfLines(const ListCommandOptions& options, const paf::Database& db, std::ostream& out,
                   std::ostream& errors) {
  inputs::RinEntry entry = inputs::parseRin(options.endsOfLines);
  std::string why = inputs::rinRefusal(entry, db);
  if (!why.empty()) {
    sayToUser(errors, why);
    return kExitSomeFailed;
  }
  // The number is narrowed and used only after the refusal check, since the functions below take
  // the RIN of a person in the database.
  auto start = static_cast<std::int32_t>(entry.number);
  report::EndsOfLines found = report::FindEndsOfLines(db, start);
  std::vector<std::string> codes = report::PlacedCodes(db, start);
  if (options.json) {
    writeJson(db, start, found, codes, out);
  } else {
    writeText(db, start, found, codes, out);
  }
  return kExitOk;
}

}  // namespace cli
