/*
 * Follows one side of a family through the database, up from a person by parent links or down from
 * a founder by marriages and children. The upward walk runs once for each parent's side; the
 * downward one goes a generation at a time, and its two callers test the founder's sex before
 * choosing the side and the children to keep. Each walk marks people by RIN in its own array, so
 * circular links end and nobody is listed twice.
 */
#include "report/direct_lines.h"

#include "paf/family_links.h"

namespace report {
namespace {

enum class Side { Father, Mother };

std::vector<std::int32_t> LineUp(const paf::Database& db, std::int32_t start, Side side) {
  std::vector<std::int32_t> line;
  std::vector<std::uint8_t> onLine(static_cast<std::size_t>(paf::usableIndividualCount(db)) + 1);
  paf::IndividualRecord person;
  // The usable check must come first, because the mark is looked up by RIN. When Adam's father is
  // Carl and Carl's father is Adam, the line is Adam, Carl: the third step finds Adam marked.
  for (std::int32_t rin = start; paf::checkRin(db, rin) == paf::RinCheck::Usable &&
                                 onLine[static_cast<std::size_t>(rin)] == 0;) {
    onLine[static_cast<std::size_t>(rin)] = 1;
    line.push_back(rin);
    paf::readIndividual(db, rin, person);
    paf::Parents parents = paf::parentsOf(db, person);
    rin = side == Side::Father ? parents.father : parents.mother;
  }
  return line;
}

// The founder and those descending from him or her as the children of
// marriages in which each stands on the founder's side (as husband, as
// wife): the founder first, then generation by generation. Only people
// of sex `keep` are listed and followed further (0: everyone).
std::vector<std::int32_t> SingleSideLine(const paf::Database& db, std::int32_t founder, Side side,
                                         char keep) {
  std::vector<std::int32_t> line;
  if (paf::checkRin(db, founder) != paf::RinCheck::Usable) return line;
  std::vector<std::uint8_t> seen(static_cast<std::size_t>(paf::usableIndividualCount(db)) + 1);
  std::vector<std::int32_t> generation{founder};
  seen[static_cast<std::size_t>(founder)] = 1;
  paf::MarriageRecord family;
  while (!generation.empty()) {
    std::vector<std::int32_t> next;
    for (std::int32_t rin : generation) {
      line.push_back(rin);
      for (std::int32_t marriage : paf::marriagesOf(db, rin)) {
        paf::readMarriage(db, marriage, family);
        if ((side == Side::Father ? family.husband : family.wife) != rin) continue;
        for (std::int32_t child : paf::childrenOf(db, marriage)) {
          if (seen[static_cast<std::size_t>(child)] != 0) continue;
          // Marked before the sex test, so a child who is not kept is not read again through
          // another marriage.
          seen[static_cast<std::size_t>(child)] = 1;
          paf::IndividualRecord person;
          paf::readIndividual(db, child, person);
          if (keep == 0 || person.sex == keep) next.push_back(child);
        }
      }
    }
    generation = std::move(next);
  }
  return line;
}

}  // namespace

DirectLines FindDirectLines(const paf::Database& db, std::int32_t start) {
  return {LineUp(db, start, Side::Father), LineUp(db, start, Side::Mother)};
}

std::vector<std::int32_t> MaleLine(const paf::Database& db, std::int32_t founder) {
  paf::IndividualRecord person;
  if (!paf::readIndividual(db, founder, person) || person.sex != 'M') return {};
  return SingleSideLine(db, founder, Side::Father, 'M');
}

std::vector<std::int32_t> FemaleLine(const paf::Database& db, std::int32_t founder) {
  paf::IndividualRecord person;
  if (!paf::readIndividual(db, founder, person) || person.sex == 'M' || person.sex == 'D') {
    return {};
  }
  // With 0 sons are listed too, but a marriage in which a son is the husband fails the wife test
  // and adds none of his children.
  return SingleSideLine(db, founder, Side::Mother, 0);
}

}  // namespace report
