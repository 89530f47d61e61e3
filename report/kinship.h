#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace report {

// The kinds of relatives by marriage, in the order of their sections.
enum class MarriageKind { ParentInLaw, SiblingInLaw, Stepchild, StepParent, StepSibling };

// How a listed person is related to the starting individual, as the walks
// place them: the code of the index (" - 1c1r"), the report's section
// ("First Cousins Once Removed") and the words ("first cousin once
// removed") are all written from it, and a code is read back into it.
struct Kinship {
  enum class Kind { Self, Blood, Spouse, ByMarriage };
  Kind kind = Kind::Blood;
  // Spouse: the relative is of this kind (Self for the starting
  // individual's own spouses), at the relative's up and down.
  Kind spouseOf = Kind::Self;
  // Blood: the common ancestor `up` generations above the starting
  // individual, the relative `down` generations below that ancestor. A child
  // is {0, 1}, a grandparent {2, 0}, a sibling {1, 1}, a first cousin once
  // removed {2, 3} (a generation below) or {3, 2} (a generation above).
  int up = 0;
  int down = 0;
  // Descended from the common ancestor through another of that ancestor's
  // marriages (half-siblings, half-cousins).
  bool half = false;
  MarriageKind marriage = MarriageKind::ParentInLaw;  // for ByMarriage
  // 'M', 'F'; anything else is not known. A code written for a sex not
  // known takes the woman's letter, as the walks do for a wife's place.
  char sex = '?';
  char relativeSex = '?';  // Spouse: the sex of the relative whose spouse it is
  bool operator==(const Kinship&) const = default;
};

Kinship BloodKinship(int up, int down, char sex, bool half = false);
Kinship MarriageKinship(MarriageKind kind, char sex);
// A spouse of the starting individual (no `relative`) or of a relative.
// The spouse's kinship keeps the relative's up, down, half mark, kind of
// marriage and sex.
Kinship SpouseKinship(const std::optional<Kinship>& relative, char sex = '?');

// " - 1c1r", " - hb", " - 2ggf", " - i", " - sp", " - stm".
std::string KinshipCode(const Kinship& kinship);
// The report's section, with its established spellings and blanks
// ("Twelvth", " Aunts and Uncles"); "" for the starting individual.
std::string KinshipSection(const Kinship& kinship);
// The section as every output beyond the text report names it: spelled
// correctly ("Twelfth", "Nineteenth", "Thirtieth", "Fortieth"), no leading
// blank, and a removed cousin's section told from its twin by the
// relative's generation: "First Cousins Once Removed (older generation)" for
// {3, 2}, "(younger generation)" for {2, 3}.
std::string KinshipTitle(const Kinship& kinship);
// Singular words that follow `sex`: "uncle", "aunt" or "aunt or uncle";
// "great-great-grandfather"; "half-brother"; "self". A spouse's say whose
// spouse: "wife" of the starting individual, "daughter-in-law",
// "stepmother", "brother-in-law" for the spouses of children, parents and
// siblings, else "wife of a grandson", "husband of an aunt".
std::string KinshipWords(const Kinship& kinship);

// The relationship of whom a spouse is the spouse, as the relative's own
// kinship; nothing for the starting individual's own spouses and what is
// no spouse.
std::optional<Kinship> SpouseRelative(const Kinship& kinship);

// The one reader of the codes: the code with or without its " - ", its sex
// taken from the code's letter where it has one ("f", "s", "mil"), else not
// known. A cousin's code names two places; it is read as the younger one
// (down the greater). Nothing for a code the report never makes.
std::optional<Kinship> ReadKinship(std::string_view code);

// A cousin's place among the sections that follow siblings, aunts and uncles
// whose `up` is `siblingsUp`: {2, 3} read from " - 1c1r" stays {2, 3} after
// siblings of up 2 and becomes {3, 2} after those of up 3. Other kinships are
// as they are; nothing for a cousin whose code fits neither place.
std::optional<Kinship> PlacedAfterSiblings(const Kinship& kinship, int siblingsUp);

}  // namespace report
