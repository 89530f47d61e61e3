#include "gedcom/value_words.h"

namespace gedcom {
namespace {

constexpr std::string_view kSpace = " \t\n";

}  // namespace

std::string_view trimmed(std::string_view text) {
  std::size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(kSpace);
  return text.substr(first, last - first + 1);
}

std::vector<std::string_view> wordsOf(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (true) {
    std::size_t start = text.find_first_not_of(kSpace, at);
    if (start == std::string_view::npos) break;
    std::size_t end = text.find_first_of(kSpace, start);
    if (end == std::string_view::npos) end = text.size();
    words.push_back(text.substr(start, end - start));
    at = end;
  }
  return words;
}

}  // namespace gedcom
