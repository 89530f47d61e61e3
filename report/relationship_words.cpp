#include "report/relationship_words.h"

#include <algorithm>
#include <optional>

#include "report/kinship.h"
#include "report/relationship_names.h"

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

std::string ListedWords(const paf::Database& db, const paf::PersonNames& person, char sex,
                        std::string_view code, const Kinship* spouse) {
  char worded = WordedSex(db, person, sex);
  if (spouse == nullptr) return RelationshipWords(code, worded);
  Kinship kinship = *spouse;
  kinship.sex = worded;
  return KinshipWords(kinship);
}

// Call this last, once the code is in the entry: IndexLineText drops everything from the first
// mark on and reads the sex from the character after it.
void AppendSexMark(std::string& entry, char sex) {
  entry += kSexMark;
  // Not a blank: an index element loses its trailing blanks.
  entry += sex == 'M' || sex == 'F' ? sex : '?';
}

void AppendSpouseMark(std::string& entry, const Kinship& spouse) {
  std::optional<Kinship> relative = SpouseRelative(spouse);
  if (!relative) return;
  std::string code = KinshipCode(*relative);
  entry += relative->sex == 'M' || relative->sex == 'F' ? relative->sex : '?';
  entry.append(code, std::min<std::size_t>(3, code.size()));  // without " - "
  entry += kSexMark;
}

namespace {

// The words of a spouse's entry from what follows its sex: the relative's
// sex and code and the closing mark; nothing when that was cut off.
std::string SpouseEntryWords(std::string_view whose, char sex) {
  if (whose.size() < 3 || whose.back() != kSexMark) return "";
  std::optional<Kinship> relative = ReadKinship(whose.substr(1, whose.size() - 2));
  if (!relative) return "";
  relative->sex = whose.front();
  return KinshipWords(SpouseKinship(relative, sex));
}

}  // namespace

std::string IndexLineText(std::string_view entry, bool words) {
  std::size_t mark = entry.find(kSexMark);
  std::string text(entry.substr(0, mark));
  // Without its mark the entry was cut short, and its code may be too.
  if (!words || mark == std::string_view::npos || mark + 1 >= entry.size()) return text;
  std::size_t dash = text.rfind(" - ");
  if (dash == std::string::npos) return text;
  std::string_view code = std::string_view(text).substr(dash);
  char sex = entry[mark + 1];
  std::string_view whose = entry.substr(mark + 2);
  std::string worded = code == kSpouseCode && !whose.empty() ? SpouseEntryWords(whose, sex)
                                                             : RelationshipWords(code, sex);
  return worded.empty() ? text : text + " " + worded;
}

}  // namespace report
