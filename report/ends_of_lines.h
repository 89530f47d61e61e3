#pragma once

#include <cstdint>
#include <vector>

#include "paf/database.h"

namespace report {

// An ancestor of the starting person with no parent recorded, where
// research on that line goes next: the nearest generation it stands in
// (1 for a parent) and the line that leads there, the starting person
// first and the ancestor last (through the father before the mother where
// two lines are as near).
struct LineEnd {
  std::int32_t rin = 0;
  int generation = 0;
  std::vector<std::int32_t> line;
};

// How much of one ancestor generation is known: of the 2^generation places
// in the pedigree, how many are filled (`known`; someone who stands in two
// places through cousin marriages fills both), by how many different people
// (`people`), and how many of those are ends of lines.
struct GenerationCompleteness {
  int generation = 0;
  double known = 0;
  double possible = 0;
  std::int32_t people = 0;
  std::int32_t ends = 0;
};

struct EndsOfLines {
  std::vector<LineEnd> ends;                        // by generation, then as reached
  std::vector<GenerationCompleteness> generations;  // 1 up to the last one known
};

// The ends of lines among the ancestors of `start` (a usable RIN) and the
// completeness of each ancestor generation. Each ancestor is an end once, at
// its nearest generation. An ancestry cycle in damaged data would repeat
// generations without end: the walk stops after as many generations as the
// database has people.
EndsOfLines FindEndsOfLines(const paf::Database& db, std::int32_t start);

}  // namespace report
