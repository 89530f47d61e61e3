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

// A NAME value, "Given names /Surname/ suffix": the given names split on
// blanks into given1 to given3, a fourth and later joined to given3 with
// blanks; a given name written as underscores only ("_") holds its place
// empty; the suffix is the title. No slash: all of it is given names.
PersonalName readPersonalName(std::string_view value);

// The NAME value that readPersonalName reads back as the same fields: an
// empty given name before a later one written as "_".
std::string personalNameValue(const PersonalName& name);

}  // namespace gedcom
