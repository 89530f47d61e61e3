#include "paf/privacy.h"

#include <limits>
#include <map>
#include <vector>

#include "paf/name_table.h"
#include "paf/records.h"

namespace paf {
namespace {

constexpr const char* kLivingText = "Living";

// Adds name records after the last whole record of NAME2.DAT, each text
// once; the records are outside the name tree, read by their number alone.
class NameAppender {
 public:
  // `mostNames`: the largest number a record can hold.
  NameAppender(std::string& names, std::int32_t mostNames) : names_(names), mostNames_(mostNames) {
    std::size_t whole = static_cast<std::size_t>(namesInFile(names_)) + 1;
    names_.resize(whole * kNameRecordSize, '\0');
  }

  // The number of a record holding `text` (at most 17 bytes), or 0 when the
  // table has no room left.
  std::int32_t number(const std::string& text) {
    auto found = added_.find(text);
    if (found != added_.end()) return found->second;
    std::int32_t next = namesInFile(names_) + 1;
    if (next > mostNames_) return 0;
    std::string record(kNameRecordSize, '\0');
    record.replace(2, std::min<std::size_t>(text.size(), 17), text.substr(0, 17));
    names_ += record;
    return added_[text] = static_cast<std::int32_t>(next);
  }

 private:
  static std::int32_t namesInFile(const std::string& names) {
    return static_cast<std::int32_t>(names.size() / kNameRecordSize) - 1;
  }

  std::string& names_;
  std::int32_t mostNames_;
  std::map<std::string, std::int32_t> added_;
};

// "J." for "John"; "" for no name.
std::string initialOf(const Database& db, std::int32_t number) {
  std::string_view text = nameView(db, number);
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  return std::string(1, text[first]) + ".";
}

// Surname and given names are left to the caller, and the family links are not touched.
void withoutEvents(IndividualRecord& p) {
  p.title = 0;
  for (PackedDate* date : {&p.birthDate, &p.christeningDate, &p.deathDate, &p.burialDate}) {
    *date = PackedDate{};
  }
  for (Place* place : {&p.birthPlace, &p.christeningPlace, &p.deathPlace, &p.burialPlace}) {
    *place = Place{};
  }
}

}  // namespace

std::optional<LivingMode> livingModeOf(const std::string& text) {
  if (text == "show") return LivingMode::Show;
  if (text == "hide") return LivingMode::Hide;
  if (text == "initials") return LivingMode::Initials;
  return std::nullopt;
}

int applyPrivacy(Database& db, const Privacy& privacy) {
  if (privacy.mode == LivingMode::Show) return 0;
  const std::int32_t count = usableIndividualCount(db);
  std::vector<std::pair<std::int32_t, IndividualRecord>> living;
  std::vector<std::uint8_t> counted = livingPeople(db, privacy.thisYear, privacy.years);
  IndividualRecord person;
  for (std::int32_t rin = 1; rin <= count; ++rin) {
    if (!counted[static_cast<std::size_t>(rin)]) continue;
    readIndividual(db, rin, person);
    living.emplace_back(rin, person);
  }
  if (living.empty()) return 0;

  // The initials are taken from the texts as they are, before the names grow.
  std::string names = db.names;
  // Stored records number their names in 16-bit words; decoded ones in 32 bits.
  NameAppender appender(names, db.decoded ? std::numeric_limits<std::int32_t>::max() : 32767);
  std::vector<unsigned char> bytes(kIndividualRecordSize);
  for (auto& [rin, p] : living) {
    if (privacy.mode == LivingMode::Hide) {
      p.surname = appender.number(kLivingText);
      p.given1 = p.given2 = p.given3 = 0;
    } else {
      for (std::int32_t* given : {&p.given1, &p.given2, &p.given3}) {
        std::string initial = initialOf(db, *given);
        *given = initial.empty() ? 0 : appender.number(initial);
      }
    }
    withoutEvents(p);
    if (db.decoded) {
      replaceDecodedIndividual(db, rin, p);
      continue;
    }
    encodeIndividual(p, bytes.data());
    db.individuals.replace(static_cast<std::size_t>(rin) * kIndividualRecordSize,
                           kIndividualRecordSize, reinterpret_cast<const char*>(bytes.data()),
                           kIndividualRecordSize);
  }
  std::int32_t placeholder =
      privacy.mode == LivingMode::Hide ? appender.number(kLivingText) : std::int32_t{0};
  Database rebuilt =
      db.decoded ? databaseFromRecords(db.directory, std::move(names), std::move(db.records))
                 : databaseFromBytes(db.directory, std::move(names), std::move(db.individuals),
                                     std::move(db.marriages));
  rebuilt.placeholderName = placeholder;
  db = std::move(rebuilt);
  return static_cast<int>(living.size());
}

}  // namespace paf
