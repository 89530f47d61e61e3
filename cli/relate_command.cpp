#include "cli/relate_command.h"

#include <algorithm>
#include <optional>
#include <ostream>

#include "cli/database_for_command.h"
#include "cli/exit_status.h"
#include "cli/new_file.h"
#include "cli/program_message.h"
#include "cli/standard_streams.h"
#include "inputs/input_files.h"
#include "inputs/rin_list.h"
#include "kinfolio_version.h"
#include "paf/database.h"
#include "relate/relationship_chart.h"
#include "relate/relationship_coefficient.h"
#include "relate/relationship_finder.h"
#include "relate/relationship_json.h"
#include "report/relationship_words.h"
#include "report/report_line_writer.h"

namespace cli {

using inputs::OpenedDatabase;
using inputs::parseRin;
using inputs::RinEntry;
using inputs::rinRefusal;

namespace {

// The sex the words of `rin` follow.
char sexForWords(const paf::Database& db, std::int32_t rin) {
  paf::IndividualRecord record;
  paf::readIndividual(db, rin, record);
  return report::WordedSex(db, paf::personNames(record), record.sex);
}

// Prints relationship text to the screen, one report line per person.
class RelatePrinter {
 public:
  RelatePrinter(const paf::Database& db, console::Console& screen) : db_(db), screen_(screen) {}

  void line(const std::string& text = "") { screen_.writeLine(text); }

  void person(std::int32_t rin, const std::string& indent = "") {
    paf::IndividualRecord record;
    paf::readIndividual(db_, rin, record);
    line(indent + report::ReportLineText(db_, rin, record));
  }

  void people(const std::string& title, const std::vector<std::int32_t>& rins) {
    if (rins.empty()) return;
    line("  " + title);
    for (std::int32_t rin : rins) person(rin, "  ");
  }

  // ": first cousin once removed", ": wife": what `rin` is, in words, or ""
  // for a code that has none.
  std::string words(const std::string& code, std::int32_t rin) const {
    std::string text = bareWords(code, rin);
    return text.empty() ? "" : ": " + text;
  }

  // ": wife of a grandson", ": daughter-in-law": what `rin` is as a spouse
  // of `relative`, who is related to the first person as `r` says.
  std::string spouseWords(const relate::Relationship& r, std::int32_t relative,
                          std::int32_t rin) const {
    return ": " + bareSpouseWords(r, relative, rin);
  }
  std::string bareSpouseWords(const relate::Relationship& r, std::int32_t relative,
                              std::int32_t rin) const {
    report::Kinship whose = report::BloodKinship(r.up, r.down, sexForWords(relative), r.half);
    return report::KinshipWords(report::SpouseKinship(whose, sexForWords(rin)));
  }

  char sexForWords(std::int32_t rin) const { return cli::sexForWords(db_, rin); }

  // "mother-in-law", "stepson": the words alone.
  std::string bareWords(const std::string& code, std::int32_t rin) const {
    return report::RelationshipWords(code, sexForWords(rin));
  }

  // One relationship of `second` to `first`: its name, the path up from the
  // first person, the common ancestors and the path down to the second.
  void relationship(const relate::Relationship& r, std::int32_t first, std::int32_t second) {
    line(relate::RelationshipTitle(r) + words(r.code, second));
    people("Up from " + std::to_string(first) + ":", r.upPath);
    if (r.ancestors.empty()) {
      line("  Common ancestors: not named in marriage " + std::to_string(r.marriage));
    } else {
      people(r.ancestors.size() == 1 ? "Common ancestor:" : "Common ancestors:", r.ancestors);
    }
    people("Down to " + std::to_string(second) + ":", r.downPath);
  }

 private:
  const paf::Database& db_;
  console::Console& screen_;
};

// "the report of 39 lists 73 as the first", "... as way 3", "... does not
// list 73".
std::string reportedText(const std::vector<relate::Relationship>& found, std::int32_t first,
                         std::int32_t second) {
  std::string a = std::to_string(first);
  std::string b = std::to_string(second);
  auto reported = std::find_if(found.begin(), found.end(),
                               [](const relate::Relationship& r) { return r.reported; });
  if (reported == found.end()) return "the report of " + a + " does not list " + b;
  if (reported == found.begin()) return "the report of " + a + " lists " + b + " as the first";
  return "the report of " + a + " lists " + b + " as way " +
         std::to_string(reported - found.begin() + 1);
}

// How far the search went, when it did not find every way: how far each
// person's every line was followed, and where a list too long was cut.
std::vector<std::string> searchLimitText(const relate::FoundWays& found, std::int32_t first,
                                         std::int32_t second) {
  std::vector<std::string> lines;
  auto side = [](int limit, std::int32_t rin) {
    return (limit < 0 ? std::string("every line") : std::to_string(limit) + " generations") +
           " up from " + std::to_string(rin);
  };
  if (found.upLimit >= 0 || found.downLimit >= 0) {
    lines.push_back("Every way is listed whose lines lie within " + side(found.upLimit, first) +
                    " and " + side(found.downLimit, second) +
                    " (where the lines double with each generation, they are followed whole "
                    "only so far); beyond them, one line to each ancestor.");
  }
  if (found.cutAt >= 0) {
    std::string cut = std::to_string(found.cutAt);
    bool nearestOnly = std::any_of(found.ways.begin(), found.ways.end(),
                                   [&](const auto& r) { return r.up + r.down >= found.cutAt; });
    lines.push_back(nearestOnly ? "They are related in more ways of " + cut +
                                      " generations up and down than a list holds; those "
                                      "listed follow one line to each ancestor."
                                : "They are related in more ways than a list holds; every way "
                                  "of fewer than " +
                                      cut + " generations up and down is listed.");
  }
  return lines;
}

void printRelationships(RelatePrinter& out, const relate::FoundWays& found, std::int32_t first,
                        std::int32_t second) {
  std::string listed = reportedText(found.ways, first, second);
  bool reported = std::any_of(found.ways.begin(), found.ways.end(),
                              [](const relate::Relationship& r) { return r.reported; });
  if (found.ways.size() > 1) {
    out.line();
    out.line("Related in " + std::to_string(found.ways.size()) + " ways, nearest first; " + listed +
             ":");
  } else if (!reported) {
    out.line();
    out.line("Not in the report: " + listed + ".");
  }
  for (const relate::Relationship& r : found.ways) {
    out.line();
    out.relationship(r, first, second);
  }
  out.line();
  for (const std::string& text : searchLimitText(found, first, second)) out.line(text);
  out.line(relate::CoefficientSentence(relate::CoefficientOf(found.ways), found.complete()));
}

// "57 is a spouse of 52 (Spouses - sp: husband), by marriage 23."
std::string spouseText(RelatePrinter& out, const std::string& section, const std::string& code,
                       std::int32_t marriage, std::int32_t first, std::int32_t second) {
  std::string text = std::to_string(second) + " is a spouse of " + std::to_string(first) + " (" +
                     section + code + out.words(code, second) + ")";
  if (marriage != 0) text += ", by marriage " + std::to_string(marriage);
  return text + ".";
}

void printMarriageLink(RelatePrinter& out, const relate::MarriageLink& link, std::int32_t first,
                       std::int32_t second) {
  std::string a = std::to_string(first);
  std::string b = std::to_string(second);
  std::string through = std::to_string(link.through);
  using Kind = relate::MarriageLink::Kind;
  switch (link.kind) {
    case Kind::Spouse:
      out.line(spouseText(out, link.section, link.code, link.marriage, first, second));
      return;
    case Kind::SpouseOfRelative:
      out.line(b + " is a spouse of " + through + " (" + link.section + link.code +
               out.spouseWords(link.relationship, link.through, second) + ").");
      out.line("How " + through + " is related to " + a + ":");
      out.line();
      out.relationship(link.relationship, first, link.through);
      return;
    case Kind::RelativeOfSpouse:
      out.line(a + " is a spouse of " + through + ", to whom " + b + " is related as:");
      out.line();
      out.relationship(link.relationship, link.through, second);
      return;
  }
}

// What `second` is to the people an in-law or step link goes through, in
// words for `second`'s sex: "the mother of a spouse of 39".
std::string inLawPhrase(RelatePrinter& out, const relate::InLawLink& link, std::int32_t first,
                        std::int32_t second) {
  std::string a = std::to_string(first);
  using Kind = relate::InLawLink::Kind;
  switch (link.kind) {
    case Kind::ParentInLaw:
      return "the " + out.bareWords(" - f", second) + " of a spouse of " + a;
    case Kind::SiblingInLaw:
      return "a " + out.bareWords(" - b", second) + " of a spouse of " + a;
    case Kind::Stepchild:
      return "a " + out.bareWords(" - c", second) + " of a spouse of " + a + " by another marriage";
    case Kind::StepParent:
      return "a " + out.bareWords(" - sp", second) + " of a parent of " + a + ", not a parent";
    case Kind::StepSibling:
      return "a " + out.bareWords(" - c", second) + " of a step-parent of " + a +
             " by a marriage with someone not a parent";
  }
  return "";
}

// One in-law or step link: its section, code and words, what that means,
// and the people it goes through, from the first person's side.
void printInLawLink(RelatePrinter& out, const relate::InLawLink& link, std::int32_t first,
                    std::int32_t second) {
  std::string words = out.bareWords(link.code, second);
  std::string meaning;
  if (link.spouseOfRelative) {
    std::int32_t relative = link.through.back();
    meaning = "a " + words + " of " + std::to_string(relative) + ", a " +
              out.bareWords(link.relativeCode, relative) + " of " + std::to_string(first);
  } else {
    meaning = inLawPhrase(out, link, first, second);
  }
  out.line(link.section + link.code + ": " + words + ", " + meaning);
  out.people("Through:", link.through);
}

// One way two people not related by blood are linked by marriage: a spouse,
// a spouse of a blood relative or a blood relative of a spouse (`link`), or
// an in-law or step section (`inLaw`).
struct MarriageWay {
  const relate::MarriageLink* link = nullptr;
  const relate::InLawLink* inLaw = nullptr;
};

// Every way two people not related by blood are linked by marriage, in the
// order relate names them: the one the report with in-laws and
// step-relatives lists the second person by first, then a spouse or the
// spouse of a blood relative, then the in-law and step sections in the
// report's order; a blood relative of a spouse that none of those sections
// names last. The ways point into `link` and `inLaws`.
std::vector<MarriageWay> marriageWays(const std::optional<relate::MarriageLink>& link,
                                      std::vector<relate::InLawLink>& inLaws) {
  std::stable_partition(inLaws.begin(), inLaws.end(),
                        [](const relate::InLawLink& inLaw) { return inLaw.reported; });
  bool inLawReported = !inLaws.empty() && inLaws.front().reported;
  using Kind = relate::MarriageLink::Kind;
  bool bySpouse = link && link->kind != Kind::RelativeOfSpouse;
  bool linkFirst = bySpouse && !inLawReported;
  bool linkLast = (bySpouse && inLawReported) ||
                  (link && link->kind == Kind::RelativeOfSpouse && inLaws.empty());
  std::vector<MarriageWay> ways;
  if (linkFirst) ways.push_back({&*link, nullptr});
  for (const relate::InLawLink& inLaw : inLaws) ways.push_back({nullptr, &inLaw});
  if (linkLast) ways.push_back({&*link, nullptr});
  return ways;
}

void printMarriageLinks(RelatePrinter& out, const paf::Database& db, std::int32_t first,
                        std::int32_t second) {
  std::optional<relate::MarriageLink> link = relate::FindMarriageLink(db, first, second);
  std::vector<relate::InLawLink> inLaws = relate::FindInLawLinks(db, first, second);
  std::vector<MarriageWay> ways = marriageWays(link, inLaws);
  if (ways.empty()) {
    out.line("Not related by blood, nor linked through one marriage.");
    return;
  }
  if (ways.size() == 1) {
    out.line("Not related by blood; linked through one marriage:");
  } else {
    out.line("Not related by blood; linked by marriage in " + std::to_string(ways.size()) +
             " ways, first as the report of " + std::to_string(first) +
             " with in-laws and step-relatives lists " + std::to_string(second) + ":");
  }
  bool more = false;
  for (const MarriageWay& way : ways) {
    if (more) out.line();
    more = true;
    if (way.link) {
      printMarriageLink(out, *way.link, first, second);
    } else {
      printInLawLink(out, *way.inLaw, first, second);
    }
  }
}

// The ways two people not related by blood are linked by marriage, for
// the JSON: each with its section, code and words, the people it goes
// through, and the line relate prints first for it.
std::vector<nlohmann::ordered_json> marriageWaysJson(RelatePrinter& out, const paf::Database& db,
                                                     std::int32_t first, std::int32_t second) {
  std::optional<relate::MarriageLink> link = relate::FindMarriageLink(db, first, second);
  std::vector<relate::InLawLink> inLaws = relate::FindInLawLinks(db, first, second);
  std::vector<nlohmann::ordered_json> ways;
  for (const MarriageWay& way : marriageWays(link, inLaws)) {
    nlohmann::ordered_json item;
    std::vector<std::int32_t> through;
    if (way.link) {
      using Kind = relate::MarriageLink::Kind;
      const relate::MarriageLink& l = *way.link;
      static constexpr const char* kKinds[] = {"spouse", "spouse_of_relative",
                                               "relative_of_spouse"};
      item["kind"] = kKinds[static_cast<int>(l.kind)];
      item["section"] = l.section;
      item["code"] = l.code.size() > 3 ? l.code.substr(3) : "";
      if (l.kind == Kind::SpouseOfRelative) {
        item["words"] = out.bareSpouseWords(l.relationship, l.through, second);
      } else {
        item["words"] = l.code.empty() ? "" : out.bareWords(l.code, second);
      }
      if (l.kind != Kind::Spouse) through = {l.through};
      if (l.kind == Kind::Spouse) item["marriage"] = l.marriage;
    } else {
      const relate::InLawLink& l = *way.inLaw;
      item["kind"] = l.spouseOfRelative ? "spouse_of_relative" : "in_law";
      item["section"] = l.section;
      item["code"] = l.code.size() > 3 ? l.code.substr(3) : "";
      item["words"] = out.bareWords(l.code, second);
      through = l.through;
    }
    nlohmann::ordered_json people = nlohmann::ordered_json::array();
    for (std::int32_t rin : through) people.push_back(relate::RelationshipPerson(db, rin));
    item["through"] = std::move(people);
    item["reported"] = way.link ? way.link->reported : way.inLaw->reported;
    ways.push_back(std::move(item));
  }
  return ways;
}

// The nearest blood relationship of `second` to `first` as a panel with
// `note` above its words; none when they are not related by blood.
std::optional<relate::ChartPanel> bloodPanel(const paf::Database& db, std::int32_t first,
                                             std::int32_t second, std::string note) {
  std::vector<relate::Relationship> found = relate::FindRelationships(db, first, second);
  if (found.empty()) return std::nullopt;
  return relate::ChartPanel{first, second, std::move(found.front()), std::move(note), {}, "", ""};
}

std::string nameOf(const paf::Database& db, std::int32_t rin) {
  paf::IndividualRecord record;
  paf::readIndividual(db, rin, record);
  return paf::displayName(db, record);
}

// "Emily CALLOWAY is the stepmother of Ann HARTWELL.": a panel's sentence.
std::string sentence(const paf::Database& db, std::int32_t who, const std::string& words,
                     std::int32_t of, const std::string& tail = "") {
  return nameOf(db, who) + " is the " + words + " of " + nameOf(db, of) + tail + ".";
}

// The panel of a marriage link that goes through a blood relationship, the
// spouse drawn beside the relative and the words as the text gives them;
// none for a spouse, whom no line of descent joins.
std::optional<relate::ChartPanel> linkPanel(const paf::Database& db,
                                            const relate::MarriageLink& link, std::int32_t a,
                                            std::int32_t b) {
  std::string through = std::to_string(link.through);
  const relate::Relationship& r = link.relationship;
  using Kind = relate::MarriageLink::Kind;
  switch (link.kind) {
    case Kind::Spouse:
      return std::nullopt;
    case Kind::SpouseOfRelative: {
      report::Kinship relative =
          report::BloodKinship(r.up, r.down, sexForWords(db, link.through), r.half);
      std::string words = report::KinshipWords(report::SpouseKinship(relative, sexForWords(db, b)));
      return relate::ChartPanel{a,
                                link.through,
                                r,
                                std::to_string(b) + " is a spouse of " + through + ":",
                                {{b, link.through}},
                                link.section + link.code,
                                sentence(db, b, words, a)};
    }
    case Kind::RelativeOfSpouse: {
      std::string words = report::RelationshipWords(r.code, sexForWords(db, b));
      return relate::ChartPanel{
          link.through,
          b,
          r,
          std::to_string(a) + " is a spouse of " + through + ":",
          {{a, link.through}},
          "",
          sentence(db, b, words, link.through, ", a spouse of " + nameOf(db, a))};
    }
  }
  return std::nullopt;
}

// The panel of an in-law or step link: the line of descent it goes through
// (from a spouse of `a` to the in-law or stepchild, from `a` to the parent
// whom a step-parent married, from the step-parent to the step-sibling), and
// above it the marriages that join that line to the two.
std::optional<relate::ChartPanel> inLawPanel(const paf::Database& db, const relate::InLawLink& link,
                                             std::int32_t a, std::int32_t b) {
  std::int32_t relative = link.spouseOfRelative ? link.through.back() : b;
  std::string tail = link.spouseOfRelative ? ", and " + std::to_string(b) + " is a spouse of " +
                                                 std::to_string(relative) + ":"
                                           : ":";
  std::string first = std::to_string(link.through.front());
  std::optional<relate::ChartPanel> panel;
  using Marriage = relate::ChartPanel::Marriage;
  using Kind = relate::InLawLink::Kind;
  switch (link.kind) {
    case Kind::ParentInLaw:
    case Kind::SiblingInLaw:
    case Kind::Stepchild:
      panel = bloodPanel(db, link.through.front(), relative,
                         std::to_string(a) + " is a spouse of " + first + tail);
      if (panel) panel->marriages.push_back(Marriage{a, link.through.front()});
      break;
    case Kind::StepParent:
      panel = bloodPanel(db, a, link.through.front(),
                         std::to_string(relative) + " is a spouse of " + first + tail);
      if (panel) panel->marriages.push_back(Marriage{relative, link.through.front()});
      break;
    case Kind::StepSibling:
      if (link.through.size() < 2) return std::nullopt;
      panel = bloodPanel(db, link.through[1], relative,
                         std::to_string(link.through[1]) + " is a spouse of " + first +
                             ", a parent of " + std::to_string(a) + tail);
      if (panel) panel->marriages.push_back(Marriage{link.through.front(), link.through[1]});
      break;
  }
  if (!panel) return std::nullopt;
  // The way as the text names it: its section and code, and its words.
  panel->title = link.section + link.code;
  std::string words = report::RelationshipWords(link.code, sexForWords(db, b));
  if (link.spouseOfRelative) {
    panel->marriages.push_back(Marriage{b, relative});
    std::string relativeWords =
        report::RelationshipWords(link.relativeCode, sexForWords(db, relative));
    panel->words = nameOf(db, b) + " is a " + words + " of " + nameOf(db, relative) + ", the " +
                   relativeWords + " of " + nameOf(db, a) + ".";
  } else {
    panel->words = sentence(db, b, words, a);
  }
  return panel;
}

// The panels of the picture: one per blood relationship, else one per way
// a marriage links the two, in the order relate names the ways (a way that
// draws the same as an earlier one once); with none, `whenNone` says why.
std::vector<relate::ChartPanel> chartPanels(const paf::Database& db, std::int32_t a, std::int32_t b,
                                            std::string& whenNone, std::string& summary) {
  std::vector<relate::ChartPanel> panels;
  if (a == b) {
    whenNone = "They are the same person.";
    return panels;
  }
  relate::FoundWays found = relate::FindWays(db, a, b);
  if (!found.ways.empty()) {
    summary = relate::CoefficientSentence(relate::CoefficientOf(found.ways), found.complete());
    // A marriage between the two comes first, as in the text.
    if (std::int32_t marriage = relate::MarriageBetween(db, a, b); marriage != 0) {
      summary = std::to_string(b) + " is a spouse of " + std::to_string(a) + ", by marriage " +
                std::to_string(marriage) + ". " + summary;
    }
  }
  for (relate::Relationship& r : found.ways) panels.push_back({a, b, std::move(r), "", {}, "", ""});
  if (!panels.empty()) return panels;
  std::optional<relate::MarriageLink> link = relate::FindMarriageLink(db, a, b);
  std::vector<relate::InLawLink> inLaws = relate::FindInLawLinks(db, a, b);
  whenNone = "Not related by blood, nor linked through one marriage.";
  if (link && link->kind == relate::MarriageLink::Kind::Spouse) {
    whenNone = std::to_string(b) + " is a spouse of " + std::to_string(a) + ".";
  }
  for (const MarriageWay& way : marriageWays(link, inLaws)) {
    std::optional<relate::ChartPanel> panel =
        way.link ? linkPanel(db, *way.link, a, b) : inLawPanel(db, *way.inLaw, a, b);
    if (!panel) continue;
    bool drawn = std::any_of(panels.begin(), panels.end(), [&](const relate::ChartPanel& p) {
      return p.first == panel->first && p.second == panel->second && p.note == panel->note &&
             p.title == panel->title;
    });
    if (!drawn) panels.push_back(std::move(*panel));
  }
  return panels;
}

// Writes the picture of how b is related to a, or the page that holds it, to
// the file of `options`.
int writeChart(const RelateCommandOptions& options, host::FileSystem& files,
               const paf::Database& db, std::int32_t a, std::int32_t b, std::ostream& errors) {
  std::string whenNone;
  std::string summary;
  std::vector<relate::ChartPanel> panels = chartPanels(db, a, b, whenNone, summary);
  bool page = !options.htmlFile.empty();
  const std::string& path = page ? options.htmlFile : options.svgFile;
  std::string text = page ? relate::RelationshipChartPage(db, a, b, panels, whenNone,
                                                          "kinfolio " KINFOLIO_VERSION, summary)
                          : relate::RelationshipChartSvg(db, a, b, panels, whenNone, summary);
  return writeWholeText(files, path, text, options.interruption, errors);
}

// Writes how b is related to a as JSON to standard output or the file of
// `options`.
int writeJson(const RelateCommandOptions& options, host::FileSystem& files,
              console::Console& screen, const paf::Database& db, std::int32_t a, std::int32_t b,
              std::ostream& errors) {
  RelatePrinter out(db, screen);
  relate::FoundWays found = relate::FindWays(db, a, b);
  std::optional<relate::MarriageLink> spouse;
  if (std::int32_t marriage = relate::MarriageBetween(db, a, b); marriage != 0) {
    relate::MarriageLink link;
    link.through = b;
    link.marriage = marriage;
    link.section = report::kOwnSpousesSection;
    link.code = report::kSpouseCode;
    spouse = link;
  }
  std::vector<nlohmann::ordered_json> byMarriage;
  if (found.ways.empty() && a != b) byMarriage = marriageWaysJson(out, db, a, b);
  std::string text = relate::RelationshipsJson(db, a, b, found, spouse, byMarriage).dump(2) + "\n";
  return writeWholeText(files, options.outputFile.empty() ? kStandardStream : options.outputFile,
                        text, options.interruption, errors);
}

}  // namespace

int runRelateCommand(const RelateCommandOptions& options, host::FileSystem& files,
                     console::Console& screen, std::ostream& errors) {
  std::optional<OpenedDatabase> opened = openDatabaseOrSayWhy(files, options.database, errors);
  if (!opened) return kExitUsage;
  paf::applyPrivacy(opened->database, options.privacy);
  const paf::Database& db = opened->database;
  RinEntry first = parseRin(options.first);
  RinEntry second = parseRin(options.second);
  for (const RinEntry* entry : {&first, &second}) {
    std::string why = rinRefusal(*entry, db);
    if (!why.empty()) {
      sayToUser(errors, why);
      return kExitSomeFailed;
    }
  }
  auto a = static_cast<std::int32_t>(first.number);
  auto b = static_cast<std::int32_t>(second.number);
  std::string outputPath = !options.htmlFile.empty()  ? options.htmlFile
                           : !options.svgFile.empty() ? options.svgFile
                                                      : options.outputFile;
  if (!outputPath.empty()) {
    inputs::RunReads reads{db.directory, opened->importedInto ? options.database : "", {}, false};
    std::string why = newFileRefusal(files, outputPath, inputs::runInputFiles(files, reads));
    if (!why.empty()) {
      sayToUser(errors, why);
      return kExitUsage;
    }
  }
  if (options.json) return writeJson(options, files, screen, db, a, b, errors);
  if (!options.svgFile.empty() || !options.htmlFile.empty()) {
    return writeChart(options, files, db, a, b, errors);
  }

  RelatePrinter out(db, screen);
  out.line("How " + std::to_string(b) + " is related to " + std::to_string(a) + ":");
  out.person(b);
  out.person(a);
  if (a == b) {
    out.line();
    out.line("They are the same person.");
  } else if (relate::FoundWays found = relate::FindWays(db, a, b); !found.ways.empty()) {
    // A marriage between the two comes before their blood ways.
    if (std::int32_t marriage = relate::MarriageBetween(db, a, b); marriage != 0) {
      out.line();
      out.line(spouseText(out, std::string(report::kOwnSpousesSection),
                          std::string(report::kSpouseCode), marriage, a, b));
    }
    printRelationships(out, found, a, b);
  } else {
    out.line();
    printMarriageLinks(out, db, a, b);
  }
  screen.flush();
  return kExitOk;
}

}  // namespace cli
