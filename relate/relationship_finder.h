#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "paf/database.h"
#include "report/marriage_relatives.h"
#include "report/relationship_names.h"

namespace relate {

// One way in which a second person is a blood relative of a first, in the
// words of the first person's relationship report. `up` counts the
// generations from the first person up to the nearest common ancestors,
// `down` those from them down to the second person: a child is up 0, down 1;
// a parent up 1, down 0; a sibling up 1, down 1; a first cousin up 2, down 2.
struct Relationship {
  int up = 0;
  int down = 0;
  // Descended from one common ancestor through two different marriages of
  // that ancestor (half-siblings, half-cousins).
  bool half = false;
  std::string section;  // the report's section: "First Cousins Once Removed"
  std::string code;     // " - 1c1r"; a half relationship " - h1c1r"
  // The nearest common ancestors: the couple (one of them when the marriage
  // names only one), the single ancestor of a half relationship, the
  // ancestor itself when the second person is one, the first person when the
  // second is a descendant.
  std::vector<std::int32_t> ancestors;
  // The common ancestors' marriage for a full collateral relationship, else 0.
  std::int32_t marriage = 0;
  // From the first person up to the common ancestors' child on that side
  // (empty when the first person is the common ancestor), and from the
  // common ancestors' child on the other side down to the second person
  // (empty when the second person is the common ancestor).
  std::vector<std::int32_t> upPath;
  std::vector<std::int32_t> downPath;
  // This is where the first person's report prints the second.
  bool reported = false;
};

// The ways `second` is related by blood to `first`, nearest first: by
// generations up, then down, a half relationship after a full one at the
// same distances, as the report orders its sections. A way is a pair of
// lines of ancestry, one from each person, to a common ancestor (or to the
// couple whose two children the lines come down through) that share no one
// but that ancestor. Every line counts: an ancestor reached through two of
// a person's children gives two ways. Where a pedigree collapses the lines
// double with each generation, so each person's lines are followed whole
// only as far as a fixed number of lines allows (at least ten
// generations); beyond that the first line met to each ancestor is
// followed, which still finds the nearest way however far up it lies. The
// way the report of `first` prints `second` by (same section, same code,
// same path) is marked `reported`; the walks reach a person only through
// people not printed before, so that can be a farther one. Empty when the
// two are not related by blood, and for the same person. Both RINs must lie
// in 1 to the usable individual count.
struct FoundWays {
  std::vector<Relationship> ways;
  // Every way whose line climbs at most `upLimit` generations from the first
  // person and at most `downLimit` from the second is in `ways`; -1 when
  // every line of that person was followed. Beyond them only some are.
  int upLimit = -1;
  int downLimit = -1;
  // Where two people are related in more ways than a list can hold (a
  // family descended from one couple who all married within it), the ways
  // are taken by generations up plus down, nearest first, each number of
  // generations whole or not at all: every way of fewer generations up plus
  // down than `cutAt` is listed, none of `cutAt` or more. -1: none left out.
  int cutAt = -1;
  bool complete() const { return upLimit < 0 && downLimit < 0 && cutAt < 0; }
};

FoundWays FindWays(const paf::Database& db, std::int32_t first, std::int32_t second);

// FindWays(...).ways.
std::vector<Relationship> FindRelationships(const paf::Database& db, std::int32_t first,
                                            std::int32_t second);

// "First Cousins Once Removed (younger generation) - 1c1r", "Siblings (half)
// - hb": the section as the outputs beyond the text report name it
// (KinshipTitle), the half mark and the code.
std::string RelationshipTitle(const Relationship& r);

// How two people who are not related by blood are linked through one
// marriage, the nearest link first: `second` is a spouse of `first`; a
// spouse of a blood relative of `first`; a blood relative of a spouse of
// `first`.
struct MarriageLink {
  enum class Kind { Spouse, SpouseOfRelative, RelativeOfSpouse };
  Kind kind = Kind::Spouse;
  // Spouse: `second` itself; SpouseOfRelative: the relative of `first` whom
  // `second` married; RelativeOfSpouse: the spouse of `first`.
  std::int32_t through = 0;
  // SpouseOfRelative: how `through` is related to `first`;
  // RelativeOfSpouse: how `second` is related to `through`.
  Relationship relationship;
  // The section a list of spouses would use: "Spouses" for the first
  // person's own, "Spouses of First Cousins" for a relative's, with the code
  // " - sp"; empty for RelativeOfSpouse, which no report lists.
  std::string section;
  std::string code;
  // The report of `first` with spouses (and half relatives, in-laws and
  // step-relatives) lists `second` as this link says.
  bool reported = false;
  // Spouse: the marriage of the two (the first in `first`'s chain).
  std::int32_t marriage = 0;
};

// The spouse of `first`, else the spouse of a blood relative, that the
// report with spouses lists `second` as; when it lists `second` as neither,
// the spouse of the nearest blood relative; else a blood relative of a
// spouse of `first`.
std::optional<MarriageLink> FindMarriageLink(const paf::Database& db, std::int32_t first,
                                             std::int32_t second);

// The first marriage in `first`'s chain of marriages that is with
// `second`, or 0 when the two are not married to each other.
std::int32_t MarriageBetween(const paf::Database& db, std::int32_t first, std::int32_t second);

// How `second` is a relative by marriage of `first` in the sections the
// report adds after the blood relatives, in the report's order: a parent,
// sibling or child by another marriage of a spouse of `first`, then a
// spouse of a parent of `first` who is not a parent, and a child of such a
// step-parent by a marriage with someone who is not a parent.
struct InLawLink {
  using Kind = report::MarriageKind;
  Kind kind = Kind::ParentInLaw;
  // The people between the two, from `first`'s side: the spouse of `first`
  // for the in-laws and stepchildren; the parent of `first` for a
  // step-parent; the parent, then the step-parent, for a step-sibling.
  std::vector<std::int32_t> through;
  std::string section;  // "Parents-in-law", "Step-siblings"
  std::string code;     // " - mil", " - stb"
  // `second` is a spouse of the last of `through`, who is related to
  // `first` as `kind` says, with `relativeCode`: section "Spouses of
  // Stepchildren", code " - sp".
  bool spouseOfRelative = false;
  std::string relativeCode;
  // The report of `first` with in-laws, step-relatives and spouses lists
  // `second` in this section.
  bool reported = false;
};

// Every such link, in the report's order (a section, then the spouses of its
// people), each section once; empty for the same person. A blood
// relative stays one: the report lists no blood relative in these sections,
// and callers ask only for people not related by blood.
std::vector<InLawLink> FindInLawLinks(const paf::Database& db, std::int32_t first,
                                      std::int32_t second);

}  // namespace relate
