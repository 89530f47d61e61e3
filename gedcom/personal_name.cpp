#include "gedcom/personal_name.h"

#include <vector>

#include "gedcom/value_words.h"

namespace gedcom {
namespace {

bool isPlaceholder(std::string_view word) {
  return !word.empty() && word.find_first_not_of('_') == std::string_view::npos;
}

std::string givenWord(std::string_view word) {
  return isPlaceholder(word) ? std::string() : std::string(word);
}

}  // namespace

PersonalName readPersonalName(std::string_view value) {
  PersonalName name;
  std::string_view given = value;
  std::size_t open = value.find('/');
  if (open != std::string_view::npos) {
    given = value.substr(0, open);
    std::size_t close = value.find('/', open + 1);
    if (close == std::string_view::npos) {
      name.surname = std::string(trimmed(value.substr(open + 1)));
    } else {
      name.surname = std::string(trimmed(value.substr(open + 1, close - open - 1)));
      name.title = std::string(trimmed(value.substr(close + 1)));
    }
  }
  std::vector<std::string_view> givenWords = wordsOf(given);
  if (!givenWords.empty()) name.given1 = givenWord(givenWords[0]);
  if (givenWords.size() > 1) name.given2 = givenWord(givenWords[1]);
  for (std::size_t i = 2; i < givenWords.size(); ++i) {
    if (i > 2) name.given3 += ' ';
    name.given3 += givenWords[i];
  }
  if (givenWords.size() == 3) name.given3 = givenWord(givenWords[2]);
  name.joinedGivenNames = givenWords.size() > 3;
  return name;
}

std::string personalNameValue(const PersonalName& name) {
  std::string value;
  const std::string* given[] = {&name.given1, &name.given2, &name.given3};
  std::size_t last = 3;
  while (last > 0 && given[last - 1]->empty()) --last;
  for (std::size_t i = 0; i < last; ++i) {
    value += given[i]->empty() ? "_" : *given[i];
    value += ' ';
  }
  value += '/' + name.surname + '/';
  if (!name.title.empty()) value += ' ' + name.title;
  return value;
}

}  // namespace gedcom
