#include "report/spouse_sections.h"

#include <optional>
#include <string>
#include <vector>

#include "report/family_lists.h"
#include "report/kinship.h"
#include "report/relationship_names.h"
#include "report/relationship_words.h"
#include "report/report_output.h"
#include "report/vertical_walks.h"

namespace report {
namespace {

// Someone the report prints as a blood relative, before or after now.
bool BloodRelative(const ReportRun& run, std::int32_t rin) {
  // The visited flag also covers spouses already printed, so a widow of two listed men appears
  // under the first only. The half table counts only while half relatives are asked for.
  return run.visited[rin] || run.plainReach[rin] || (run.options.half && run.halfReach[rin]);
}

// Whether the section's people are the parents, whose other spouses the
// Step-parents section lists as step-parents when the report has it.
bool ParentsOf(const std::optional<Kinship>& kinship) {
  std::optional<Kinship> relative = kinship ? SpouseRelative(*kinship) : std::nullopt;
  return relative && relative->kind == Kinship::Kind::Blood && relative->up == 1 &&
         relative->down == 0;
}

void PrintSpouses(ReportRun& run, std::string name, std::optional<Kinship> kinship,
                  const std::vector<std::int32_t>& people) {
  StartSection(run, std::move(name), kinship);
  // A parent's spouse who is no parent is listed once, where the nearest
  // relationship puts them: as a step-parent.
  if (run.options.steps && ParentsOf(kinship)) return;
  Kinship whose = kinship.value_or(SpouseKinship(std::nullopt));
  const Relation spouseOf{kSpouseCode, PersonMark::Spouse, &whose};
  int count = 0;
  std::vector<std::int32_t> listed;
  std::vector<std::int32_t> firstChildren;
  std::vector<std::int32_t> numbers;
  for (std::int32_t rin : people) {
    if (run.stopped()) break;
    MarriageList(run, rin, false, firstChildren, &numbers);
    // The relative's sex as the words may tell it (a run that prints
    // nothing has no words, nor the names they are told by).
    if (run.printing()) {
      whose.relativeSex = WordedSex(run.db, run.family.facts(rin).names, run.family.links(rin).sex);
    }
    for (std::int32_t number : numbers) {
      const MarriageFacts& marriage = run.family.marriage(number);
      std::int32_t spouse = marriage.husband == rin ? marriage.wife : marriage.husband;
      if (!run.validRin(spouse) || spouse == rin || BloodRelative(run, spouse)) continue;
      PrintRelative(run, spouse, {rin, Step::Spouse}, spouseOf, listed, count);
    }
  }
  if (count > 0 && !run.stopped()) PrintSectionCount(run, count, PersonMark::Spouse);
}

}  // namespace

void PrintOwnSpouses(ReportRun& run, std::int32_t start) {
  PrintSpouses(run, std::string(kOwnSpousesSection), SpouseKinship(std::nullopt), {start});
}

void PrintSpousesOfSection(ReportRun& run) {
  std::vector<std::int32_t> people = std::move(run.section.people);
  PrintSpouses(run, SpousesOfSection(run.section.name), SpouseKinship(run.section.kinship),
               people);
}

}  // namespace report
