#include "report/relationship_words.h"

#include <optional>

#include "report/kinship.h"

namespace report {

std::string RelationshipWords(std::string_view code, char sex) {
  std::optional<Kinship> kinship = ReadKinship(code);
  if (!kinship) return "";
  kinship->sex = sex;
  return KinshipWords(*kinship);
}

char WordedSex(const paf::Database& db, const paf::PersonNames& person, char sex) {
  return paf::shownAsPlaceholder(db, person) ? '?' : sex;
}

void AppendSexMark(std::string& entry, char sex) {
  entry += kSexMark;
  // Not a blank: an index element loses its trailing blanks.
  entry += sex == 'M' || sex == 'F' ? sex : '?';
}

std::string IndexLineText(std::string_view entry, bool words) {
  std::size_t mark = entry.find(kSexMark);
  std::string text(entry.substr(0, mark));
  // Without its mark the entry was cut short, and its code may be too.
  if (!words || mark == std::string_view::npos || mark + 1 >= entry.size()) return text;
  std::size_t dash = text.rfind(" - ");
  if (dash == std::string::npos) return text;
  std::string worded = RelationshipWords(std::string_view(text).substr(dash), entry[mark + 1]);
  return worded.empty() ? text : text + " " + worded;
}

}  // namespace report
