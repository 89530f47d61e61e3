#pragma once

#include <string>
#include <string_view>

namespace gedcom {

// The name fields of one individual (any character set: the words are found
// by ASCII blanks and slashes only).
struct PersonalName {
  std::string given1;
  std::string given2;
  std::string given3;
  std::string surname;
  std::string title;
  bool joinedGivenNames = false;  // a fourth or later given name went into given3
};

// The name fields of a NAME value as read, viewing the value (a third given
// name joined from several words is a text of its own).
struct NameParts {
  std::string_view given1;
  std::string_view given2;
  std::string_view surname;
  std::string_view title;
  bool joinedGivenNames = false;  // a fourth or later given name went into given3
  std::string_view given3() const { return joinedGivenNames ? joinedThird : singleThird; }

  std::string_view singleThird;
  std::string joinedThird;
};

// A NAME value, "Given names /Surname/ suffix": the given names split on
// blanks into given1 to given3, a fourth and later joined to given3 with
// blanks; a comma among them is part of a given name ("John, Jr." gives
// "John," and "Jr."); a given name written as underscores only ("_") holds
// its place empty; the suffix is the title (nameSuffix). No slash: all of it
// is given names. The parts view `value`: it must outlive them.
NameParts readNameParts(std::string_view value);

// A name suffix (after the surname in a NAME value, or an NSFX value)
// without the comma that separates it from the surname or that begins its
// list of pieces ("/Smith/, Jr." and "NSFX , Jr" give "Jr."), trimmed.
std::string_view nameSuffix(std::string_view suffix);

// The NAME value that the GIVN and SURN values under an empty NAME stand
// for: GIVN separates its given names by commas ("Louis, XIII") or blanks,
// which become the blanks of a NAME value; nullptr for a line not there.
std::string nameValueOfParts(const std::string_view* given, const std::string_view* surname);

// A NAME value holds exactly the two slashes around the surname, so a slash
// inside a field is written there as this character; the field itself, slash
// and all, goes into the GIVN, SURN or NSFX line under the NAME.
inline constexpr char kSlashInNameValue = '|';

// The NAME value that readNameParts reads back as the same fields: an
// empty given name before a later one written as "_", the blanks of a first
// or second given name as underscores, a slash inside a field as
// kSlashInNameValue.
std::string personalNameValue(const PersonalName& name);

// The NAME value's part `part` with each kSlashInNameValue put back as the
// slash that `field` (the same part's GIVN, SURN or NSFX value) holds there,
// when `field` holds a slash and is the part as the export writes it
// (blanks in `field` may stand as underscores in `part`). Otherwise `part`.
std::string withSlashesOf(std::string_view part, std::string_view field);

}  // namespace gedcom
