#pragma once

#include <cstdint>
#include <vector>

#include "paf/database.h"

namespace report {

// The two direct lines of a person: the father's line (the person, the
// father, his father, ...) and the mother's line (the person, the mother,
// her mother, ...). A line goes up while the parents' marriage names a
// usable father (mother) not already on it, so an ancestry cycle in damaged
// data ends it.
struct DirectLines {
  std::vector<std::int32_t> paternal;
  std::vector<std::int32_t> maternal;
};
DirectLines FindDirectLines(const paf::Database& db, std::int32_t start);

// The men who descend from `founder` through men only (his sons, their
// sons, ...: children of marriages in which the father is the husband),
// the founder first, generation by generation, each family's children
// eldest first; those who would carry his Y chromosome. Nothing when the
// founder is not recorded as a man.
std::vector<std::int32_t> MaleLine(const paf::Database& db, std::int32_t founder);

// The people who descend from `founder` through women only: she, her
// children, the children of those who are a wife in a marriage, ...,
// generation by generation; those who would carry her mitochondrial DNA.
// Nothing when the founder is recorded as a man (a sex not recorded is
// taken as she stands: the wife of her marriages).
std::vector<std::int32_t> FemaleLine(const paf::Database& db, std::int32_t founder);

}  // namespace report
