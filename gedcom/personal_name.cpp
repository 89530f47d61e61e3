/*
 * Converts between the one-line form of a personal name, given names followed by a surname between
 * slashes and a suffix, and its separate fields. Reading splits at the slashes and then sorts the
 * given words by position; writing must therefore keep every field in its position, with "_"
 * standing for an empty one and slashes inside a field replaced.
 */
#include "gedcom/personal_name.h"

#include <algorithm>

#include "gedcom/value_words.h"

namespace gedcom {
namespace {

bool isPlaceholder(std::string_view word) {
  return !word.empty() && word.find_first_not_of('_') == std::string_view::npos;
}

std::string_view givenWord(std::string_view word) {
  return isPlaceholder(word) ? std::string_view() : word;
}

}  // namespace

NameParts readNameParts(std::string_view value) {
  NameParts name;
  std::string_view given = value;
  std::size_t open = value.find('/');
  if (open != std::string_view::npos) {
    given = value.substr(0, open);
    std::size_t close = value.find('/', open + 1);
    // Without a closing slash the rest of the value is the surname and there is no title.
    if (close == std::string_view::npos) {
      name.surname = trimmed(value.substr(open + 1));
    } else {
      name.surname = trimmed(value.substr(open + 1, close - open - 1));
      name.title = nameSuffix(value.substr(close + 1));
    }
  }
  std::size_t count = 0;
  forEachWord(given, [&](std::string_view word) {
    if (count == 0) {
      name.given1 = givenWord(word);
    } else if (count == 1) {
      name.given2 = givenWord(word);
    } else if (count == 2) {
      name.singleThird = word;
    } else {
      // The fourth word starts the joined text from the third: "A B C D E" gives "C D E". The
      // third is copied before its placeholder is cleared below, so "A B _ D" gives "_ D".
      if (count == 3) name.joinedThird = name.singleThird;
      name.joinedThird += ' ';
      name.joinedThird += word;
    }
    ++count;
  });
  // A third given name alone may hold its place; joined ones are kept.
  name.singleThird = givenWord(name.singleThird);
  name.joinedGivenNames = count > 3;
  return name;
}

std::string_view nameSuffix(std::string_view suffix) {
  suffix = trimmed(suffix);
  while (!suffix.empty() && suffix.front() == ',') suffix = trimmed(suffix.substr(1));
  return suffix;
}

// A null part is absent and adds nothing, whereas an empty surname still writes "//". Given
// "Ann,Mary" and surname "Roe" become "Ann Mary /Roe/".
std::string nameValueOfParts(const std::string_view* given, const std::string_view* surname) {
  std::string value;
  if (given != nullptr) {
    value = std::string(*given);
    std::replace(value.begin(), value.end(), ',', ' ');
    value += ' ';
  }
  if (surname != nullptr) value += "/" + std::string(*surname) + "/";
  return value;
}

// Puts slashes back only when `part` matches `field` at every position, allowing for a replaced
// slash or a blank written as an underscore. Any other difference returns `part` untouched,
// discarding slashes already restored.
std::string withSlashesOf(std::string_view part, std::string_view field) {
  std::string restored(part);
  if (field.find('/') == std::string_view::npos || part.size() != field.size()) return restored;
  for (std::size_t i = 0; i < part.size(); ++i) {
    char c = part[i], f = field[i];
    if (c == kSlashInNameValue && f == '/') {
      restored[i] = '/';
    } else if (c != f && !(c == '_' && f == ' ')) {
      return std::string(part);
    }
  }
  return restored;
}

std::string personalNameValue(const PersonalName& name) {
  // A slash left inside a field would be read back as a surname boundary.
  auto slashFree = [](std::string field) {
    std::replace(field.begin(), field.end(), '/', kSlashInNameValue);
    return field;
  };
  std::string value;
  const std::string* given[] = {&name.given1, &name.given2, &name.given3};
  std::size_t last = 3;
  while (last > 0 && given[last - 1]->empty()) --last;
  for (std::size_t i = 0; i < last; ++i) {
    // Only empty names before a later one get "_"; trailing ones were dropped above. An empty
    // first name, "Mary Ann" second and surname "Roe" give "_ Mary_Ann /Roe/".
    std::string field = given[i]->empty() ? "_" : slashFree(*given[i]);
    // A first or second given name of several words stays one field: its
    // blanks are written as underscores, which the import reads as blanks.
    if (i < 2) std::replace(field.begin(), field.end(), ' ', '_');
    value += field;
    value += ' ';
  }
  value += '/' + slashFree(name.surname) + '/';
  if (!name.title.empty()) value += ' ' + slashFree(name.title);
  return value;
}

}  // namespace gedcom
