#pragma once

#include <cstdint>
#include <vector>

#include "paf/database.h"
#include "paf/records.h"

namespace paf {

// A person's parents as the parents' marriage names them: each a usable RIN
// of a record that is not deleted, else 0; `marriage` is 0 when the
// person's parents' marriage is not a marriage the files hold.
struct Parents {
  std::int32_t marriage = 0;
  std::int32_t father = 0;
  std::int32_t mother = 0;
};
Parents parentsOf(const Database& db, const IndividualRecord& person);

// The person's own marriages in chain order: the own marriage, then each
// next marriage on the side the person stands in it (husband or wife; by
// sex when the marriage names neither as the person). A chain that leaves
// the file or comes back to a marriage met in it ends there.
std::vector<std::int32_t> marriagesOf(const Database& db, std::int32_t rin);

// The children of one marriage, eldest first: the sibling chain from the
// first child runs youngest first and ends at a link out of range or met
// before. Deleted records are left out.
std::vector<std::int32_t> childrenOf(const Database& db, std::int32_t marriage);
// The same into `children`, replacing what it held (a caller going over
// every marriage reuses one list).
void childrenOf(const Database& db, std::int32_t marriage, std::vector<std::int32_t>& children);

// The children of all the person's marriages, marriage by marriage.
std::vector<std::int32_t> allChildrenOf(const Database& db, std::int32_t rin);

}  // namespace paf
