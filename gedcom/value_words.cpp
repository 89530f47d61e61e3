#include "gedcom/value_words.h"

namespace gedcom {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n'; }

}  // namespace

std::string_view trimmed(std::string_view text) {
  std::size_t first = 0;
  std::size_t end = text.size();
  while (first < end && isSpace(text[first])) ++first;
  while (end > first && isSpace(text[end - 1])) --end;
  return text.substr(first, end - first);
}

std::vector<std::string_view> wordsOf(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (true) {
    while (at < text.size() && isSpace(text[at])) ++at;
    if (at == text.size()) break;
    std::size_t start = at;
    while (at < text.size() && !isSpace(text[at])) ++at;
    words.push_back(text.substr(start, at - start));
  }
  return words;
}

}  // namespace gedcom
