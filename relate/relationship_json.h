#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "paf/database.h"
#include "relate/relationship_finder.h"

namespace relate {

// How `second` is related to `first` as JSON, for scripts: the two people;
// `spouse`, when they are married to each other (the marriage, its section,
// code and words); every blood way nearest first, each with its section,
// code, words, generations up and down, half mark, common ancestors, the
// common ancestors' marriage, the path up from `first` and down to
// `second`, and whether it is the way the report of `first` prints
// `second`; how far the search followed every line, and where a list too
// long was cut (FoundWays); and the coefficient of
// relationship with the expected share of DNA. For people not related by
// blood, `byMarriage` holds the ways relate names in its text (each with
// its section, code, words and the people it goes through).
nlohmann::ordered_json RelationshipsJson(const paf::Database& db, std::int32_t first,
                                         std::int32_t second, const FoundWays& found,
                                         const std::optional<MarriageLink>& spouse,
                                         const std::vector<nlohmann::ordered_json>& byMarriage);

// One person as the relationship JSON names them (the report JSON's form).
nlohmann::ordered_json RelationshipPerson(const paf::Database& db, std::int32_t rin);

}  // namespace relate
