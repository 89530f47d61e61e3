#include "gedcom/gedcom_export.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

#include "gedcom/gedcom_date.h"
#include "gedcom/personal_name.h"
#include "gedcom/place_name.h"
#include "paf/name_table.h"
#include "text/cp437.h"
#include "text/text.h"

namespace gedcom {
namespace {

// A stored text as a GEDCOM value: UTF-8, "@" doubled (in 7.0 only where
// it begins the value). Control bytes keep their code page glyphs, so no
// text can break a line.
std::string valueOf(std::string_view cp437, GedcomVersion version) {
  std::string utf8 = text::cp437ToUtf8(cp437);
  std::string value;
  value.reserve(utf8.size());
  for (char c : utf8) {
    value += c;
    if (c == '@' && (version == GedcomVersion::V551 || value.size() == 1)) value += '@';
  }
  return value;
}

// The RIN's (or marriage number's) line: 7.0 has no RIN tag.
constexpr std::string_view kRinUri = "https://kinfolio.invalid/terms/RIN";

class Exporter {
 public:
  Exporter(const paf::Database& db, ExportResult& result, host::OutputFile* file,
           GedcomVersion version)
      : db_(db),
        result_(result),
        file_(file),
        version_(version),
        individuals_(paf::usableIndividualCount(db)),
        marriages_(paf::usableMarriageCount(db)) {}

  void run(std::string_view programVersion) {
    readAll();
    out_ = &result_.text;
    line(0, "HEAD");
    if (version_ == GedcomVersion::V70) {
      line(1, "GEDC");
      line(2, "VERS 7.0");
      line(1, "SCHMA");
      line(2, "TAG _RIN " + std::string(kRinUri));
      line(1, "SOUR KINFOLIO");
      line(2, "VERS " + std::string(programVersion));
      line(2, "NAME Kinfolio");
    } else {
      line(1, "SOUR KINFOLIO");
      line(2, "NAME Kinfolio");
      line(2, "VERS " + std::string(programVersion));
      line(1, "SUBM @U1@");
      line(1, "GEDC");
      line(2, "VERS 5.5.1");
      line(2, "FORM LINEAGE-LINKED");
      line(1, "CHAR UTF-8");
      line(0, "@U1@ SUBM");
      line(1, "NAME Kinfolio");
    }
    for (std::int32_t rin = 1; rin <= individuals_; ++rin) {
      if (isPerson(rin)) writePerson(rin);
    }
    for (std::int32_t m = 1; m <= marriages_; ++m) {
      if (isFamily(m)) writeFamily(m);
    }
    line(0, "TRLR");
    flush();
  }

 private:
  void readAll() {
    people_.resize(static_cast<std::size_t>(individuals_) + 1);
    for (std::int32_t rin = 1; rin <= individuals_; ++rin) {
      paf::readIndividual(db_, rin, people_[static_cast<std::size_t>(rin)]);
    }
    families_.resize(static_cast<std::size_t>(marriages_) + 1);
    for (std::int32_t m = 1; m <= marriages_; ++m) {
      paf::readMarriage(db_, m, families_[static_cast<std::size_t>(m)]);
    }
    children_.resize(families_.size());
    for (std::int32_t m = 1; m <= marriages_; ++m)
      children_[static_cast<std::size_t>(m)] = childrenOf(m);
    findContradictoryRoles();
  }

  // A reader follows a person's marriages on one side only: the husband's
  // for sex M, the wife's for any other. A person recorded as husband of one
  // marriage and wife of another (or of the same one) has roles no reader
  // can follow both of, and an import of both could not link the chains: the
  // role on the other side is left out, and counted.
  void findContradictoryRoles() {
    enum : unsigned char { kHusband = 1, kWife = 2 };
    std::vector<unsigned char> roles(people_.size(), 0);
    for (std::int32_t m = 1; m <= marriages_; ++m) {
      const paf::MarriageRecord& f = family(m);
      if (isPerson(f.husband)) roles[static_cast<std::size_t>(f.husband)] |= kHusband;
      if (isPerson(f.wife)) roles[static_cast<std::size_t>(f.wife)] |= kWife;
    }
    bothRoles_.assign(people_.size(), false);
    for (std::size_t rin = 1; rin < roles.size(); ++rin) {
      bothRoles_[rin] = roles[rin] == (kHusband | kWife);
    }
    for (std::int32_t m = 1; m <= marriages_; ++m) {
      const paf::MarriageRecord& f = family(m);
      if (isPerson(f.husband) && !keepsRole(f.husband, true)) ++result_.droppedSpouseLinks;
      if (isPerson(f.wife) && !keepsRole(f.wife, false)) ++result_.droppedSpouseLinks;
    }
  }

  // Whether the person's role as husband (or wife) is written.
  bool keepsRole(std::int32_t rin, bool asHusband) const {
    if (!bothRoles_[static_cast<std::size_t>(rin)]) return true;
    return (person(rin).sex == 'M') == asHusband;
  }
  bool isHusband(std::int32_t m, std::int32_t rin) const {
    return family(m).husband == rin && isPerson(rin) && keepsRole(rin, true);
  }
  bool isWife(std::int32_t m, std::int32_t rin) const {
    return family(m).wife == rin && isPerson(rin) && keepsRole(rin, false);
  }

  const paf::IndividualRecord& person(std::int32_t rin) const {
    return people_[static_cast<std::size_t>(rin)];
  }
  const paf::MarriageRecord& family(std::int32_t m) const {
    return families_[static_cast<std::size_t>(m)];
  }

  bool isPerson(std::int32_t rin) const {
    return rin >= 1 && rin <= individuals_ && person(rin).sex != 'D';
  }
  bool isFamily(std::int32_t m) const {
    if (m < 1 || m > marriages_) return false;
    const paf::MarriageRecord& f = family(m);
    return isHusband(m, f.husband) || isWife(m, f.wife) ||
           !children_[static_cast<std::size_t>(m)].empty();
  }

  // The children of a marriage eldest first; the chain is followed at most
  // once round.
  std::vector<std::int32_t> childrenOf(std::int32_t m) const {
    std::vector<std::int32_t> chain;
    std::vector<std::int32_t> seen;
    for (std::int32_t child = family(m).firstChild; child >= 1 && child <= individuals_;
         child = person(child).nextSibling) {
      if (std::find(seen.begin(), seen.end(), child) != seen.end()) break;
      seen.push_back(child);
      if (isPerson(child)) chain.push_back(child);
    }
    std::reverse(chain.begin(), chain.end());
    return chain;
  }

  // The person's own marriages along the chain, on the side a reader follows.
  std::vector<std::int32_t> marriagesOf(std::int32_t rin) const {
    const paf::IndividualRecord& p = person(rin);
    std::vector<std::int32_t> chain;
    for (std::int32_t m = p.ownMarriage; m >= 1 && m <= marriages_;) {
      if (std::find(chain.begin(), chain.end(), m) != chain.end()) break;
      chain.push_back(m);
      m = p.sex == 'M' ? family(m).husbandNextMarriage : family(m).wifeNextMarriage;
    }
    chain.erase(
        std::remove_if(chain.begin(), chain.end(),
                       [&](std::int32_t m) { return !isHusband(m, rin) && !isWife(m, rin); }),
        chain.end());
    return chain;
  }

  void line(int level, const std::string& rest) {
    *out_ += static_cast<char>('0' + level);
    *out_ += ' ';
    *out_ += rest;
    *out_ += '\n';
    if (file_ != nullptr && out_->size() >= kPiece) flush();
  }

  // What is written so far goes to the file, when there is one; after a
  // failed write nothing more is.
  void flush() {
    if (file_ == nullptr) return;
    if (result_.status.ok) result_.status = file_->write(*out_);
    out_->clear();
  }

  std::string name(std::int32_t number) const { return paf::nameText(db_, number); }

  // The name's text as a GEDCOM value, made once for each name number: a
  // database holds a few thousand names for tens of thousands of people.
  const std::string& nameValue(std::int32_t number) {
    if (number <= 0) {
      uncached_ = valueOf(name(number), version_);
      return uncached_;
    }
    auto index = static_cast<std::size_t>(number);
    if (index >= nameValues_.size()) nameValues_.resize(index + 1);
    std::optional<std::string>& value = nameValues_[index];
    if (!value) value = valueOf(name(number), version_);
    return *value;
  }

  // "LEVEL TAG VALUE" without a temporary for the line.
  void line(int level, std::string_view tag, std::string_view value) {
    *out_ += static_cast<char>('0' + level);
    *out_ += ' ';
    *out_ += tag;
    *out_ += ' ';
    *out_ += value;
    *out_ += '\n';
    if (file_ != nullptr && out_->size() >= kPiece) flush();
  }

  // "LEVEL TAG @LETTERnumber@".
  void pointerLine(int level, std::string_view tag, char letter, std::int32_t number) {
    char digits[16];
    auto [end, error] = std::to_chars(digits, digits + sizeof digits, number);
    static_cast<void>(error);
    std::string_view written(digits, static_cast<std::size_t>(end - digits));
    *out_ += static_cast<char>('0' + level);
    *out_ += ' ';
    *out_ += tag;
    *out_ += " @";
    *out_ += letter;
    *out_ += written;
    *out_ += "@\n";
    if (file_ != nullptr && out_->size() >= kPiece) flush();
  }

  void writeEvent(const char* tag, const paf::PackedDate& date, const paf::Place& place) {
    std::string dateText = gedcomDateText(date);
    levels_.clear();
    for (std::int32_t level : place) levels_.push_back(nameValue(level));
    std::string placeText = placeValue(levels_);
    if (dateText.empty() && placeText.empty()) return;
    line(1, tag);
    if (!dateText.empty()) {
      bool phrase = needsDatePhrase(date);
      if (phrase && version_ == GedcomVersion::V70) {
        // 7.0 has no date phrase in brackets: the date is empty, its text
        // the phrase.
        line(2, "DATE");
        line(3, "PHRASE", std::string_view(dateText).substr(1, dateText.size() - 2));
      } else {
        line(2, "DATE", dateText);
      }
      if (phrase) ++result_.datePhrases;
    }
    if (!placeText.empty()) line(2, "PLAC", placeText);
  }

  void writeName(const paf::IndividualRecord& p) {
    PersonalName n;
    n.given1 = nameValue(p.given1);
    n.given2 = nameValue(p.given2);
    n.given3 = nameValue(p.given3);
    n.surname = nameValue(p.surname);
    n.title = nameValue(p.title);
    line(1, "NAME", personalNameValue(n));
    std::string given = n.given1;
    for (const std::string* more : {&n.given2, &n.given3}) {
      if (!more->empty()) given += (given.empty() ? "" : " ") + *more;
    }
    if (!given.empty()) line(2, "GIVN", given);
    if (!n.surname.empty()) line(2, "SURN", n.surname);
    if (!n.title.empty()) line(2, "NSFX", n.title);
  }

  void writePerson(std::int32_t rin) {
    const paf::IndividualRecord& p = person(rin);
    ++result_.individuals;
    line(0, "@I" + std::to_string(rin) + "@ INDI");
    line(1, rinTag() + std::to_string(rin));
    // A person kept private (paf/privacy.h) is written with no name.
    if (db_.placeholderName == 0 || p.surname != db_.placeholderName) writeName(p);
    line(1, std::string("SEX ") + (p.sex == 'M' ? "M" : p.sex == 'F' ? "F" : "U"));
    writeEvent("BIRT", p.birthDate, p.birthPlace);
    writeEvent("CHR", p.christeningDate, p.christeningPlace);
    writeEvent("DEAT", p.deathDate, p.deathPlace);
    writeEvent("BURI", p.burialDate, p.burialPlace);
    std::string id =
        text::trimTrailingBlanks(std::string_view(p.idNumber.data(), p.idNumber.size()));
    id = id.substr(0, id.find('\0'));
    if (!id.empty()) line(1, "REFN " + valueOf(id, version_));
    if (isFamily(p.parentsMarriage)) pointerLine(1, "FAMC", 'F', p.parentsMarriage);
    for (std::int32_t m : marriagesOf(rin)) {
      if (isFamily(m)) pointerLine(1, "FAMS", 'F', m);
    }
  }

  void writeFamily(std::int32_t m) {
    const paf::MarriageRecord& f = family(m);
    ++result_.families;
    line(0, "@F" + std::to_string(m) + "@ FAM");
    line(1, rinTag() + std::to_string(m));
    if (isHusband(m, f.husband)) pointerLine(1, "HUSB", 'I', f.husband);
    if (isWife(m, f.wife)) pointerLine(1, "WIFE", 'I', f.wife);
    for (std::int32_t child : children_[static_cast<std::size_t>(m)]) {
      pointerLine(1, "CHIL", 'I', child);
    }
  }

  std::string rinTag() const { return version_ == GedcomVersion::V70 ? "_RIN " : "RIN "; }

  static constexpr std::size_t kPiece = 64 * 1024;

  const paf::Database& db_;
  ExportResult& result_;
  host::OutputFile* file_;  // nullptr: the whole text stays in the result
  GedcomVersion version_;
  std::int32_t individuals_;
  std::int32_t marriages_;
  std::vector<paf::IndividualRecord> people_;
  std::vector<paf::MarriageRecord> families_;
  std::vector<std::vector<std::int32_t>> children_;
  std::vector<bool> bothRoles_;  // by RIN: husband of a marriage and wife of one
  std::string* out_ = nullptr;
  std::vector<std::optional<std::string>> nameValues_;  // by name number
  std::string uncached_;                                // a value of no name number
  std::vector<std::string> levels_;                     // one place's, reused
};

}  // namespace

ExportResult exportGedcom(const paf::Database& db, std::string_view programVersion,
                          GedcomVersion version) {
  ExportResult result;
  Exporter exporter(db, result, nullptr, version);
  exporter.run(programVersion);
  return result;
}

ExportResult exportGedcom(const paf::Database& db, std::string_view programVersion,
                          host::OutputFile& file, GedcomVersion version) {
  ExportResult result;
  Exporter exporter(db, result, &file, version);
  exporter.run(programVersion);
  return result;
}

}  // namespace gedcom
