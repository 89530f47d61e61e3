/*
 * Finds a person's direct father's and mother's lines and, when asked, the people who descend from
 * the founder of each, then writes it all as text or as one JSON document. The person is checked
 * first, then the lines, founders, descendants and codes are worked out once, and both output
 * forms draw on those same lists. Codes are counted from the starting person and looked up by RIN,
 * so someone who stands in several lists has the same code in each. RIN 0 stands for a founder who
 * does not exist.
 */
#include "cli/lines_command.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <ostream>

#include "cli/exit_status.h"
#include "cli/person_lines.h"
#include "cli/program_message.h"
#include "forms/json_report.h"
#include "inputs/rin_list.h"
#include "paf/name_table.h"
#include "report/direct_lines.h"
#include "report/placed_codes.h"
#include "report/report_line_writer.h"
#include "text/cp437.h"

namespace cli {
namespace {

// A code without its " - ", as JSON gives codes.
std::string bareCode(const std::string& code) { return code.size() > 3 ? code.substr(3) : code; }

// The line's founder, its last person, when a man (`man`) or not one.
std::int32_t founderOf(const paf::Database& db, const std::vector<std::int32_t>& line, bool man) {
  paf::IndividualRecord person;
  // The result 0 means no founder, and both output forms test for it.
  if (line.empty() || !paf::readIndividual(db, line.back(), person)) return 0;
  // A line can consist of the starting person alone, so its last person may have the wrong sex to
  // found it. For a woman with no father recorded the father's line is just herself, and this
  // gives 0; a man in her place is his own founder. With `man` false, any sex other than 'M' is
  // accepted.
  return (person.sex == 'M') == man ? line.back() : 0;
}

class LinesPrinter {
 public:
  LinesPrinter(const paf::Database& db, std::vector<std::string> codes, std::int32_t start)
      : db_(db), codes_(std::move(codes)), start_(start) {}

  // "Father's line of Samuel HARTWELL, RIN 39: 3 generations", then the
  // people, one line each.
  void line(const std::string& title, const std::vector<std::int32_t>& rins) {
    // The list begins with the starting person, who is not counted as a generation: child, father
    // and grandfather make three entries and 2 generations.
    std::string generations =
        rins.size() == 2 ? "1 generation" : std::to_string(rins.size() - 1) + " generations";
    heading(title + " of " + name(start_) + ", RIN " + std::to_string(start_) + ": " +
            (rins.size() <= 1 ? std::string("nobody recorded") : generations));
    // When the list holds the starting person alone, the heading has already said that nobody is
    // recorded, and the person is not printed.
    if (rins.size() > 1) people(rins);
  }

  // "Men sharing the Y chromosome of Josiah HARTWELL Sr, RIN 10 (his
  // descendants through men): 7", then the people; `nobody` when the line
  // has no founder.
  void sharing(const std::string& who, std::int32_t founder, const std::string& through,
               const std::vector<std::int32_t>& rins, const std::string& nobody) {
    // This must come before the heading below, which looks up the founder's name by RIN.
    if (founder == 0) {
      heading(nobody);
      return;
    }
    heading(who + " of " + name(founder) + ", RIN " + std::to_string(founder) + " (" + through +
            "): " + std::to_string(rins.size()));
    people(rins);
  }

  const std::string& text() const { return text_; }

 private:
  // Takes CP437, the encoding in which names come from the database, and converts the whole
  // heading once. Callers must not pass text that is already UTF-8. A list of people ends with one
  // newline, so the newline added in front leaves a blank line between it and the next heading.
  void heading(const std::string& cp437) {
    if (!text_.empty()) text_ += '\n';
    text::appendCp437AsUtf8(text_, cp437);
    text_ += "\n\n";
  }

  void people(const std::vector<std::int32_t>& rins) {
    paf::IndividualRecord person;
    std::string line;
    for (std::int32_t rin : rins) {
      paf::readIndividual(db_, rin, person);
      // The line is reused from person to person and is appended to below, so without this each
      // line would repeat the ones before it.
      line.clear();
      report::AppendReportLineText(db_, rin, person, line);
      // The code is indexed by the RIN itself, not by the place in the list. It brings its own
      // separator, as in ' - gf'.
      line += codes_[static_cast<std::size_t>(rin)];
      text::appendCp437AsUtf8(text_, line);
      text_ += '\n';
    }
  }

  std::string name(std::int32_t rin) const {
    paf::IndividualRecord person;
    paf::readIndividual(db_, rin, person);
    return paf::displayName(db_, person);
  }

  // Held by reference: the database must outlive the printer, and privacy must already have been
  // applied to it.
  const paf::Database& db_;
  std::vector<std::string> codes_;
  std::int32_t start_;
  std::string text_;
};

nlohmann::ordered_json jsonPeople(const paf::Database& db, const std::vector<std::string>& codes,
                                  const std::vector<std::int32_t>& rins) {
  // An explicit array, so that a list with nobody in it is written as [] and not as null.
  nlohmann::ordered_json people = nlohmann::ordered_json::array();
  paf::IndividualRecord person;
  for (std::int32_t rin : rins) {
    paf::readIndividual(db, rin, person);
    nlohmann::ordered_json one = forms::JsonPerson(db, rin, person);
    one["code"] = bareCode(codes[static_cast<std::size_t>(rin)]);
    people.push_back(std::move(one));
  }
  return people;
}

nlohmann::ordered_json jsonSharing(const paf::Database& db, const std::vector<std::string>& codes,
                                   std::int32_t founder, const std::vector<std::int32_t>& rins) {
  nlohmann::ordered_json sharing;
  // A default-constructed JSON value is null, so a missing founder is written as null and not as
  // RIN 0.
  sharing["founder"] = founder == 0 ? nlohmann::ordered_json() : nlohmann::ordered_json(founder);
  sharing["people"] = jsonPeople(db, codes, rins);
  return sharing;
}

}  // namespace

int runLinesCommand(const LinesCommandOptions& options, host::FileSystem& files, std::ostream& out,
                    std::ostream& errors) {
  std::optional<paf::Database> db = openForListing(files, options.database, errors);
  if (!db) return kExitUsage;
  // Applied before names and years are read, so that headings, lines and JSON all show the living
  // in the same way.
  paf::applyPrivacy(*db, options.privacy);
  inputs::RinEntry entry = inputs::parseRin(options.rin);
  std::string why = inputs::rinRefusal(entry, *db);
  // An empty text means the RIN is accepted. Zero, a number past the last person, a deleted record
  // and text that is no number all end here with status 1, before the number is narrowed and used
  // to look up records.
  if (!why.empty()) {
    sayToUser(errors, why);
    return kExitSomeFailed;
  }
  auto start = static_cast<std::int32_t>(entry.number);
  report::DirectLines lines = report::FindDirectLines(*db, start);
  // Without --sharing both founders stay 0, and the two lists made from them below are not used.
  std::int32_t yFounder = options.sharing ? founderOf(*db, lines.paternal, true) : 0;
  std::int32_t mtFounder = options.sharing ? founderOf(*db, lines.maternal, false) : 0;
  std::vector<std::int32_t> yLine = report::MaleLine(*db, yFounder);
  std::vector<std::int32_t> mtLine = report::FemaleLine(*db, mtFounder);
  std::vector<std::string> codes = report::PlacedCodes(*db, start);

  if (options.json) {
    nlohmann::ordered_json document;
    paf::IndividualRecord person;
    paf::readIndividual(*db, start, person);
    document["start"] = forms::JsonPerson(*db, start, person);
    document["paternal"] = jsonPeople(*db, codes, lines.paternal);
    document["maternal"] = jsonPeople(*db, codes, lines.maternal);
    // Without --sharing the two keys are left out altogether; with it they are present even when a
    // founder is missing, who is then null.
    if (options.sharing) {
      document["y_chromosome"] = jsonSharing(*db, codes, yFounder, yLine);
      document["mitochondrial"] = jsonSharing(*db, codes, mtFounder, mtLine);
    }
    out << document.dump() << "\n";
    out.flush();
    return kExitOk;
  }
  // Moving the codes leaves the vector unusable from here on. That is allowed because the JSON
  // branch, which also needs them, has already returned.
  LinesPrinter printer(*db, std::move(codes), start);
  printer.line("Father's line", lines.paternal);
  printer.line("Mother's line", lines.maternal);
  if (options.sharing) {
    printer.sharing("Men sharing the Y chromosome", yFounder, "his descendants through men", yLine,
                    "Men sharing the Y chromosome: no man on the father's line");
    printer.sharing("People sharing the mitochondrial DNA", mtFounder,
                    "her descendants through women", mtLine,
                    "People sharing the mitochondrial DNA: no woman on the mother's line");
  }
  out << printer.text();
  out.flush();
  return kExitOk;
}

}  // namespace cli
