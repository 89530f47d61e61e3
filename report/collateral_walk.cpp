#include "report/collateral_walk.h"

#include <vector>

#include "report/family_lists.h"
#include "report/relationship_names.h"
#include "report/report_output.h"
#include "report/scratch_file.h"
#include "report/vertical_walks.h"

namespace report {
namespace {

// The siblings of every person in CHILDREN.DAT, into AUNTS.DAT.
void SiblingStep(ReportRun& run, int g) {
  int count = 0;
  StartSection(run, SiblingSection(g));
  std::vector<std::int32_t> persons = ReadScratchFile(run, kChildrenFile);
  ScratchWriter aunts(run, kAuntsFile);
  for (std::int32_t rin : persons) {
    if (run.stopped()) break;
    if (!run.validRin(rin)) continue;
    paf::readIndividual(run.db, rin, run.individual);
    paf::IndividualRecord person = run.individual;
    std::vector<std::int32_t> siblings = SiblingList(run, rin, person);
    for (auto sibling = siblings.rbegin(); sibling != siblings.rend(); ++sibling) {
      if (run.visited[*sibling]) continue;
      paf::readIndividual(run.db, *sibling, run.individual);
      run.relationCode = SiblingCode(g, run.individual.sex == 'M');
      PrintRelative(run, *sibling, run.individual, aunts, count);
    }
    AbortCheck(run);
  }
  aunts.close();
  if (count > 0 && !run.stopped()) PrintSectionCount(run, count);
}

// One level below the siblings: the children of every person in AUNTS.DAT,
// into COUSINS.DAT. Returns how many were printed.
int LevelStep(ReportRun& run, int g, int level) {
  int count = 0;
  std::vector<std::int32_t> persons = ReadScratchFile(run, kAuntsFile);
  ScratchWriter cousins(run, kCousinsFile);
  if (g == 1) {
    StartSection(run, NieceSection(level));
    run.relationCode = NieceCode(level);
  } else {
    StartSection(run, CousinSection(g, level));
    run.relationCode = CousinCode(g, level);
  }
  for (std::int32_t rin : persons) {
    if (run.stopped()) break;
    if (!run.validRin(rin)) continue;
    PrintChildrenOf(run, rin, false, cousins, count);
  }
  if (count > 0 && !run.stopped()) PrintSectionCount(run, count);
  cousins.close();
  return count;
}

}  // namespace

void CollateralWalk(ReportRun& run, int g) {
  SiblingStep(run, g);
  for (int level = 1;; ++level) {
    if (AbortCheck(run)) return;
    int count = LevelStep(run, g, level);
    if (run.stopped()) return;
    if (count == 0) {
      EndScratchFiles(run, kAuntsFile, kCousinsFile);
      return;
    }
    RotateScratchFiles(run, kCousinsFile, kAuntsFile);
  }
}

}  // namespace report
