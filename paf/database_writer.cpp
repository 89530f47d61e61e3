#include "paf/database_writer.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "host/dos_path.h"
#include "host/staged_files.h"
#include "paf/file_names.h"
#include "paf/name_table.h"
#include "paf/records.h"

namespace paf {
namespace {

// A text area holds 17 bytes; a text that fills all of them has no ending
// zero byte, and a reader stops at the area's end.
constexpr std::size_t kMaxTextLength = 17;
constexpr std::size_t kIdNumberLength = 10;
constexpr std::size_t kPlaceLevels = 4;
// Numbers inside records are signed 16-bit words.
constexpr std::size_t kMaxRecords = 32767;

// Where a text ends when stored: at its first zero byte (a reader stops
// there), or its end.
std::size_t storedLength(std::string_view given) {
  return static_cast<std::size_t>(std::find(given.begin(), given.end(), '\0') - given.begin());
}

// Whether a text is met as a given name, or as the surname, the title or a
// level of a place.
enum class TextUse { GivenName, Other };

// The texts of an individual that go into the name tree, in record order:
// the name fields, then each place's levels (0 beyond the levels given).
template <typename Person, typename Visit>
void forEachText(const std::vector<InternedPlace>& places, const Person& person, Visit visit) {
  for (std::size_t i = 0; i < person.names.size(); ++i) {
    bool given = i >= 1 && i <= 3;  // surname, given1, given2, given3, title
    visit(static_cast<text::TextNumber>(person.names[i]),
          given ? TextUse::GivenName : TextUse::Other);
  }
  for (PlaceNumber place : person.places) {
    for (text::TextNumber number : places[place].levels) visit(number, TextUse::Other);
  }
}

// The first record of each file: the record count as a decimal number in
// bytes 2 to 11 (right-aligned, blanks before it), a blank in byte 1, zero
// bytes in the rest of the record.
std::string headerRecord(std::size_t count, int recordSize) {
  std::string header(static_cast<std::size_t>(recordSize), '\0');
  char digits[16];
  std::snprintf(digits, sizeof digits, " %10zu", count);
  header.replace(0, 11, digits, 11);
  return header;
}

// A text as a name record stores it, up to 17 bytes, zero bytes after its
// end, with the key it is ordered by: its bytes with a to z upper-cased, as
// three numbers that compare as the bytes do when compared as unsigned bytes
// (the first sixteen most significant first, then the seventeenth). No
// stored text holds a zero byte, so a shorter text padded with zero bytes
// sorts before every longer one it begins (a proper prefix first).
struct NameEntry {
  std::uint64_t keyFirst = 0;
  std::uint64_t keySecond = 0;
  text::TextNumber number = 0;  // the text number it stands for
  std::uint8_t keyLast = 0;
  std::uint8_t length = 0;
  std::array<char, kMaxTextLength> text{};
};

std::uint64_t mostSignificantFirst(const unsigned char* bytes) {
  std::uint64_t value = 0;
  for (int i = 0; i < 8; ++i) value = value << 8 | bytes[i];
  return value;
}

void setKey(std::string_view text, NameEntry& entry) {
  std::array<unsigned char, kMaxTextLength> upper{};
  std::transform(text.begin(), text.end(), upper.begin(), [](char c) {
    auto byte = static_cast<unsigned char>(c);
    return byte >= 'a' && byte <= 'z' ? static_cast<unsigned char>(byte - 'a' + 'A') : byte;
  });
  entry.keyFirst = mostSignificantFirst(upper.data());
  entry.keySecond = mostSignificantFirst(upper.data() + 8);
  entry.keyLast = upper[16];
}

bool sameKey(const NameEntry& a, const NameEntry& b) {
  return a.keyFirst == b.keyFirst && a.keySecond == b.keySecond && a.keyLast == b.keyLast;
}

// Tree order: by the key, then by the text itself (compared as unsigned
// bytes) so that texts differing only in case stand next to each other in a
// fixed order.
bool inTreeOrder(const NameEntry& a, const NameEntry& b) {
  if (a.keyFirst != b.keyFirst) return a.keyFirst < b.keyFirst;
  if (a.keySecond != b.keySecond) return a.keySecond < b.keySecond;
  if (a.keyLast != b.keyLast) return a.keyLast < b.keyLast;
  return std::memcmp(a.text.data(), b.text.data(), kMaxTextLength) < 0;
}

// The text as stored (up to a zero byte, cut to what the text area holds),
// met first as `use` says; false for a text stored as no name. `cut` is set
// when it was cut.
bool storedEntry(std::string_view given, TextUse use, NameEntry& entry, bool& cut) {
  std::size_t length = storedLength(given);
  std::string_view text(given.data(), std::min(length, kMaxTextLength));
  cut = length > kMaxTextLength;
  // A cut text does not end in the blank or separator it was cut after
  // ("Seine-et-Marne, ", "Duc de Bretagne, mineur"): a reader of it would
  // take that for another word. In a given name a comma or colon is part of
  // the text, not a separator ("(Unicode: grave, 0300)" keeps "(Unicode:
  // grave,"). A text met first as a given name is stored so for its other
  // uses too.
  if (cut) {
    std::size_t end = text.find_last_not_of(use == TextUse::GivenName ? " " : " ,;:");
    text = text.substr(0, end == std::string_view::npos ? 0 : end + 1);
  }
  if (text.empty()) return false;
  std::copy(text.begin(), text.end(), entry.text.begin());
  setKey(text, entry);
  entry.length = static_cast<std::uint8_t>(text.size());
  return true;
}

// The texts the individuals use, each once as stored, and what the name
// tree made of them: the bytes of NAME2.DAT (record 1 the root, the names
// numbered level by level) and each text number's name number (0 for none).
struct NameTree {
  std::vector<NameEntry> entries;      // the texts gathered, each text number once
  std::vector<std::int32_t> numberOf;  // by text number
  std::vector<std::string> cutTexts;   // texts longer than 17 bytes, as given, each once
  std::string bytes;
  std::vector<NameLinks> links;  // by name number; only for more names than the words number
  std::size_t names = 0;
};

constexpr std::int32_t kUnseen = -1;

// Every text of the people (whose names and places are text and place
// numbers) in the order first met, each text number once.
template <typename Person>
void gatherTexts(const std::vector<Person>& people, const text::TextSet& texts,
                 const std::vector<InternedPlace>& places, NameTree& tree) {
  tree.numberOf.assign(texts.size() + 1, kUnseen);
  tree.numberOf[0] = 0;
  // Room for every text at once: a list that grew as it filled would copy
  // itself and be held twice on the way.
  tree.entries.reserve(texts.size());
  for (const Person& person : people) {
    forEachText(places, person, [&](text::TextNumber number, TextUse use) {
      std::int32_t& name = tree.numberOf[number];
      if (name != kUnseen) return;
      name = 0;
      std::string_view given = texts.text(number);
      NameEntry entry;
      bool cut = false;
      if (storedEntry(given, use, entry, cut)) {
        entry.number = number;
        tree.entries.push_back(entry);
      }
      // The set holds each text once, so a text is cut here once.
      if (cut) tree.cutTexts.emplace_back(given);
    });
  }
}

// The root for the distinct names [low, high) in tree order. Names in the left
// subtree must sort strictly before the root, names equal to it go right,
// where the search looks for them; so the root is the first of its run of
// equal keys within the range. Of the two run starts around the middle, the
// one that splits the range more evenly wins; with no equal keys this is the
// middle itself. A run is walked only within the range, so that each level
// of the tree walks each name at most once.
std::size_t chooseRoot(const std::vector<NameEntry>& names, std::size_t low, std::size_t high) {
  std::size_t middle = low + (high - low) / 2;
  std::size_t before = middle;
  while (before > low && sameKey(names[before - 1], names[middle])) --before;
  std::size_t after = middle + 1;
  while (after < high && sameKey(names[after], names[middle])) ++after;
  if (after >= high) return before;
  auto largerSide = [&](std::size_t root) { return std::max(root - low, high - root - 1); };
  return largerSide(after) < largerSide(before) ? after : before;
}

// Record `number` of NAME2.DAT: the links in its words when they fit them.
void putName(std::string& bytes, std::size_t number, const NameEntry& name, NameLinks links,
             bool linkWords) {
  auto* record = reinterpret_cast<unsigned char*>(bytes.data()) + number * kNameRecordSize;
  if (linkWords) encodeWord(static_cast<std::int16_t>(links[0]), record);
  std::copy(name.text.begin(), name.text.begin() + name.length, record + kNameTextOffset);
  if (linkWords) encodeWord(static_cast<std::int16_t>(links[1]), record + kNameRightLinkOffset);
}

// The tree of the texts gathered, which go once it is built. The texts are
// sorted and each stored text kept once; the tree is then built level by
// level: each range of names waits in turn for its root, which takes the
// next name number, and its two halves wait after the ranges already
// waiting, so their numbers are known when the root's record is written.
// `keepLinks`: links of more names than the words number are kept beside.
void buildNameTree(NameTree& tree, bool keepLinks) {
  std::vector<NameEntry>& names = tree.entries;
  std::sort(names.begin(), names.end(), inTreeOrder);
  // The same stored text for several text numbers: one name. Until the
  // tree is built a text's number is its name's place in tree order, + 1.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (kept == 0 || names[kept - 1].text != names[i].text) {
      names[kept++] = names[i];
    }
    tree.numberOf[names[i].number] = static_cast<std::int32_t>(kept);
  }
  names.resize(kept);
  tree.names = kept;
  bool linkWords = kept <= kMaxRecords;
  if (keepLinks && !linkWords) tree.links.assign(kept + 1, NameLinks{0, 0});
  tree.bytes = headerRecord(kept, kNameRecordSize);
  tree.bytes.resize((kept + 1) * kNameRecordSize, '\0');

  std::vector<std::int32_t> numberOfName(kept, 0);
  std::vector<std::pair<std::uint32_t, std::uint32_t>> waiting;
  waiting.reserve(kept);
  if (kept > 0) waiting.emplace_back(0, static_cast<std::uint32_t>(kept));
  for (std::size_t next = 0; next < waiting.size(); ++next) {
    auto [low, high] = waiting[next];
    std::size_t root = chooseRoot(names, low, high);
    auto wait = [&](std::size_t from, std::size_t to) -> std::int32_t {
      if (from >= to) return 0;
      waiting.emplace_back(static_cast<std::uint32_t>(from), static_cast<std::uint32_t>(to));
      return static_cast<std::int32_t>(waiting.size());
    };
    NameLinks links = {wait(low, root), wait(root + 1, high)};
    std::size_t number = next + 1;
    numberOfName[root] = static_cast<std::int32_t>(number);
    putName(tree.bytes, number, names[root], links, linkWords);
    if (!tree.links.empty()) tree.links[number] = links;
  }
  tree.entries = {};
  for (std::int32_t& number : tree.numberOf) {
    if (number > 0) number = numberOfName[static_cast<std::size_t>(number - 1)];
  }
}

IndividualRecord individualRecord(const std::vector<std::int32_t>& nameNumbers,
                                  const text::TextSet& texts,
                                  const std::vector<InternedPlace>& placeList,
                                  const InternedIndividual& person) {
  auto nameNumber = [&](text::TextNumber number) { return nameNumbers[number]; };
  IndividualRecord record;
  record.surname = nameNumber(person.names[0]);
  record.given1 = nameNumber(person.names[1]);
  record.given2 = nameNumber(person.names[2]);
  record.given3 = nameNumber(person.names[3]);
  record.title = nameNumber(person.names[4]);
  record.sex = person.sex;
  Place* places[] = {&record.birthPlace, &record.christeningPlace, &record.deathPlace,
                     &record.burialPlace};
  for (std::size_t e = 0; e < 4; ++e) {
    const InternedPlace& place = placeList[person.places[e]];
    for (std::size_t i = 0; i < kPlaceLevels; ++i) (*places[e])[i] = nameNumber(place.levels[i]);
  }
  record.birthDate = person.dates[0];
  record.christeningDate = person.dates[1];
  record.deathDate = person.dates[2];
  record.burialDate = person.dates[3];
  record.idNumber.fill(' ');
  std::string_view idNumber = texts.text(person.idNumber);
  std::copy(idNumber.begin(), idNumber.end(), record.idNumber.begin());
  return record;
}

host::Status fail(const std::string& message) { return host::Status::invalid(message); }

std::string numberText(std::size_t index) { return std::to_string(index + 1); }

host::Status checkIndividual(const InternedDatabase& database, std::size_t index) {
  const InternedIndividual& person = database.individuals[index];
  if (person.sex != 'M' && person.sex != 'F' && person.sex != ' ' && person.sex != 'D') {
    return fail("individual " + numberText(index) + ": sex must be M, F, D or a blank");
  }
  if (database.texts.text(person.idNumber).size() > kIdNumberLength) {
    return fail("individual " + numberText(index) + ": ID number longer than 10 characters");
  }
  for (PlaceNumber place : person.places) {
    if (place >= database.places.size()) {
      return fail("individual " + numberText(index) + ": a place that is not there");
    }
    if (database.places[place].count > kPlaceLevels) {
      return fail("individual " + numberText(index) + ": a place has more than four levels");
    }
  }
  return host::Status::success();
}

// Every RIN in range, no one both husband and wife of one marriage, and every
// child in one marriage only (a second place would break the sibling chain).
host::Status checkMarriages(const InternedDatabase& database) {
  auto individuals = static_cast<std::int32_t>(database.individuals.size());
  std::vector<bool> isChild(database.individuals.size(), false);
  for (std::size_t m = 0; m < database.marriages.size(); ++m) {
    const InternedMarriage& marriage = database.marriages[m];
    auto which = [&] { return "marriage " + numberText(m); };
    for (std::int32_t spouse : {marriage.husband, marriage.wife}) {
      if (spouse < 0 || spouse > individuals) {
        return fail(which() + ": spouse RIN " + std::to_string(spouse) + " out of range");
      }
    }
    if (marriage.husband != 0 && marriage.husband == marriage.wife) {
      return fail(which() + ": husband and wife are the same individual");
    }
    for (std::uint32_t c = marriage.childrenBegin; c < marriage.childrenEnd; ++c) {
      std::int32_t child = database.children[c];
      if (child < 1 || child > individuals) {
        return fail(which() + ": child RIN " + std::to_string(child) + " out of range");
      }
      auto slot = static_cast<std::size_t>(child - 1);
      if (isChild[slot]) {
        return fail(which() + ": individual " + std::to_string(child) +
                    " is already a child of a marriage");
      }
      isChild[slot] = true;
    }
  }
  return host::Status::success();
}

// `fileLimits`: the database must fit the three files, whose numbers are
// 16-bit words.
host::Status checkDatabase(const InternedDatabase& database, bool fileLimits) {
  if (fileLimits && database.individuals.size() > kMaxRecords) {
    return fail("more than 32767 individuals");
  }
  if (fileLimits && database.marriages.size() > kMaxRecords) {
    return fail("more than 32767 marriages");
  }
  for (std::size_t i = 0; i < database.individuals.size(); ++i) {
    host::Status status = checkIndividual(database, i);
    if (!status.ok) return status;
  }
  return checkMarriages(database);
}

// Each person's own marriages in chain order, all in one array: person i's
// are marriages[start[i], start[i + 1]).
struct MarriageChains {
  std::vector<std::int32_t> marriages;
  std::vector<std::uint32_t> start;
};

// The person's marriageOrder, or the order the marriages are given. A
// marriageOrder must name exactly the marriages the person is a spouse of.
host::Status marriageChains(const InternedDatabase& database, MarriageChains& chains) {
  std::size_t people = database.individuals.size();
  chains.start.assign(people + 1, 0);
  for (const InternedMarriage& given : database.marriages) {
    for (std::int32_t spouse : {given.husband, given.wife}) {
      if (spouse != 0) ++chains.start[static_cast<std::size_t>(spouse)];
    }
  }
  for (std::size_t i = 0; i < people; ++i) chains.start[i + 1] += chains.start[i];
  chains.marriages.assign(chains.start[people], 0);
  std::vector<std::uint32_t> next(chains.start.begin(), chains.start.end() - 1);
  for (std::size_t m = 0; m < database.marriages.size(); ++m) {
    const InternedMarriage& given = database.marriages[m];
    for (std::int32_t spouse : {given.husband, given.wife}) {
      if (spouse != 0) {
        chains.marriages[next[static_cast<std::size_t>(spouse - 1)]++] =
            static_cast<std::int32_t>(m + 1);
      }
    }
  }
  for (std::size_t i = 0; i < people; ++i) {
    const InternedIndividual& person = database.individuals[i];
    if (person.marriageOrderBegin == person.marriageOrderEnd) continue;
    const std::int32_t* order = database.marriageOrders.data() + person.marriageOrderBegin;
    std::size_t orderLength = person.marriageOrderEnd - person.marriageOrderBegin;
    std::int32_t* chain = chains.marriages.data() + chains.start[i];
    std::size_t length = chains.start[i + 1] - chains.start[i];
    std::vector<std::int32_t> sorted(order, order + orderLength);
    std::sort(sorted.begin(), sorted.end());
    bool sameSet = orderLength == length && std::equal(sorted.begin(), sorted.end(), chain);
    if (!sameSet) {
      return fail("individual " + numberText(i) +
                  ": the marriage order does not name exactly his or her marriages");
    }
    std::copy(order, order + orderLength, chain);
  }
  return host::Status::success();
}

// Sets every family link. Children come eldest first and are chained
// youngest first: firstChild names the youngest, nextSibling the next older.
// Each spouse's marriages chain on the side a reader follows for that
// spouse's sex. Both lists are indexed by number, entry 0 the header's.
// The records are those of the files or of a decoded snapshot, whose link
// fields have the same names.
template <typename Individual, typename Marriage>
host::Status linkFamilies(const InternedDatabase& database, std::vector<Individual>& individuals,
                          std::vector<Marriage>& marriages) {
  for (std::size_t m = 0; m < database.marriages.size(); ++m) {
    const InternedMarriage& given = database.marriages[m];
    Marriage& marriage = marriages[m + 1];
    marriage.husband = given.husband;
    marriage.wife = given.wife;
    std::int32_t older = 0;
    for (std::uint32_t c = given.childrenBegin; c < given.childrenEnd; ++c) {
      std::int32_t child = database.children[c];
      Individual& record = individuals[static_cast<std::size_t>(child)];
      record.parentsMarriage = static_cast<std::int32_t>(m + 1);
      record.nextSibling = older;
      older = child;
    }
    marriage.firstChild = older;
  }

  MarriageChains chains;
  host::Status status = marriageChains(database, chains);
  if (!status.ok) return status;
  // Which next-marriage links are set already: two per marriage.
  std::vector<std::array<bool, 2>> taken(marriages.size(), {false, false});
  for (std::size_t i = 0; i + 1 < individuals.size(); ++i) {
    const std::int32_t* chain = chains.marriages.data() + chains.start[i];
    std::size_t length = chains.start[i + 1] - chains.start[i];
    if (length == 0) continue;
    individuals[i + 1].ownMarriage = chain[0];
    bool husbandSide = database.individuals[i].sex == 'M';
    for (std::size_t k = 0; k < length; ++k) {
      auto m = static_cast<std::size_t>(chain[k]);
      std::int32_t next = k + 1 < length ? chain[k + 1] : 0;
      std::int32_t& link =
          husbandSide ? marriages[m].husbandNextMarriage : marriages[m].wifeNextMarriage;
      bool& set = taken[m][husbandSide ? 0 : 1];
      if (set && link != next) {
        return fail("marriage " + std::to_string(m) + ": both spouses' marriage chains need the " +
                    (husbandSide ? "husband's" : "wife's") +
                    " link (a husband's sex must be M, a wife's must not)");
      }
      link = next;
      set = true;
    }
  }
  return host::Status::success();
}

// The header, then each record (after entry 0, the header's place) encoded
// into its own zero-filled place.
template <typename Record, typename Encode>
std::string encodeFile(const std::vector<Record>& records, int recordSize, Encode encode) {
  auto size = static_cast<std::size_t>(recordSize);
  std::string bytes = headerRecord(records.size() - 1, recordSize);
  bytes.resize(size * records.size());
  auto* at = reinterpret_cast<unsigned char*>(bytes.data()) + size;
  for (std::size_t i = 1; i < records.size(); ++i) {
    encode(records[i], at);
    at += size;
  }
  return bytes;
}

// The family links of an individual's record, kept apart from the rest of
// it so that a writer can make each record only as it writes it.
struct IndividualLinks {
  std::int32_t nextSibling = 0;
  std::int32_t ownMarriage = 0;
  std::int32_t parentsMarriage = 0;
};

// The records of the three files, links set, before they are encoded: the
// name file already as its bytes (it is small), the marriages as records,
// and of the individuals what their records need beyond the database given
// (name numbers and links), so that a writer makes and encodes each one as
// it writes it and never holds them all. The lists of links and marriages
// are indexed by number; entry 0 stands for the header and is all zeros.
struct DatabaseRecords {
  std::string names;
  std::vector<std::int32_t> nameNumbers;  // by text number
  std::vector<IndividualLinks> individualLinks;
  std::vector<MarriageRecord> marriages;
};

// Individual `rin`'s record, links set.
IndividualRecord linkedIndividual(const InternedDatabase& database, const DatabaseRecords& records,
                                  std::size_t rin) {
  IndividualRecord record = individualRecord(records.nameNumbers, database.texts, database.places,
                                             database.individuals[rin - 1]);
  const IndividualLinks& links = records.individualLinks[rin];
  record.nextSibling = links.nextSibling;
  record.ownMarriage = links.ownMarriage;
  record.parentsMarriage = links.parentsMarriage;
  return record;
}

// Every individual's record, indexed by RIN; entry 0 all zeros.
std::vector<IndividualRecord> individualRecords(const InternedDatabase& database,
                                                const DatabaseRecords& records) {
  std::vector<IndividualRecord> individuals;
  individuals.reserve(database.individuals.size() + 1);
  individuals.emplace_back();
  for (std::size_t rin = 1; rin <= database.individuals.size(); ++rin) {
    individuals.push_back(linkedIndividual(database, records, rin));
  }
  return individuals;
}

// INDIV2.DAT's bytes handed to `file` a record at a time, each record made
// as it is written.
host::Status writeIndividuals(host::OutputFile& file, const InternedDatabase& database,
                              const DatabaseRecords& records) {
  host::Status status =
      file.write(headerRecord(database.individuals.size(), kIndividualRecordSize));
  std::array<unsigned char, kIndividualRecordSize> bytes{};
  for (std::size_t rin = 1; rin <= database.individuals.size() && status.ok; ++rin) {
    bytes.fill(0);
    encodeIndividual(linkedIndividual(database, records, rin), bytes.data());
    status =
        file.write(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
  return status;
}

// The same bytes encodeFile gives, handed to `file` a record at a time, so
// that the whole file is never held.
template <typename Record, typename Encode>
host::Status writeRecords(host::OutputFile& file, const std::vector<Record>& records,
                          int recordSize, Encode encode) {
  host::Status status = file.write(headerRecord(records.size() - 1, recordSize));
  std::vector<unsigned char> bytes(static_cast<std::size_t>(recordSize));
  for (std::size_t i = 1; i < records.size() && status.ok; ++i) {
    std::fill(bytes.begin(), bytes.end(), 0);
    encode(records[i], bytes.data());
    status =
        file.write(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
  return status;
}

// The three files of a database, each with the records it holds.
enum class RecordKind { Names, Individuals, Marriages };

struct DatabaseFile {
  const char* name;
  RecordKind kind;
};

constexpr DatabaseFile kFilesWritten[] = {{kNameFile, RecordKind::Names},
                                          {kIndividualFile, RecordKind::Individuals},
                                          {kMarriageFile, RecordKind::Marriages}};

// One of the three files written under its staged name: its records
// encoded as they are written.
host::Status writeStaged(host::StagedFiles& staged, const DatabaseFile& written,
                         const InternedDatabase& database, const DatabaseRecords& records) {
  host::OpenResult opened = staged.open(written.name);
  if (!opened.status.ok) return opened.status;
  host::OutputFile& file = *opened.file;
  host::Status status;
  switch (written.kind) {
    case RecordKind::Names:
      status = file.write(records.names);
      break;
    case RecordKind::Individuals:
      status = writeIndividuals(file, database, records);
      break;
    case RecordKind::Marriages:
      status = writeRecords(file, records.marriages, kMarriageRecordSize, encodeMarriage);
      break;
  }
  host::Status closed = file.close();
  return status.ok ? closed : status;
}

// The directory above a program path ("C:\PAF\DATA\" gives "C:\PAF\"),
// or "" at the top.
std::string parentDirectory(const std::string& folder) {
  std::size_t end = folder.find_last_not_of("/\\");
  if (end == std::string::npos) return "";
  std::size_t separator = folder.find_last_of("/\\", end);
  if (separator == std::string::npos) return "";
  std::string parent = folder.substr(0, separator + 1);
  bool driveOnly = parent.size() == 3 && parent[1] == ':';
  return parent == folder || driveOnly ? "" : parent;
}

// Creates the directories above `folder` that are missing (`folder` itself
// is built whole beside its place), each one's entry forced to the disk in
// its parent, so that a power cut never takes away a directory the
// database is in. `created` gets those that were not there, the deepest
// first (also when only some could be made).
host::Status createMissingParents(host::FileSystem& files, const std::string& folder,
                                  bool forceToDisk, std::vector<std::string>& created) {
  for (std::string at = parentDirectory(folder); !at.empty() && !files.directoryExists(at);
       at = parentDirectory(at)) {
    created.push_back(at);
  }
  if (created.empty()) return host::Status::success();
  host::Status status = files.createDirectory(created.front());
  for (auto made = created.rbegin(); status.ok && forceToDisk && made != created.rend(); ++made) {
    std::string parent = parentDirectory(*made);
    status = files.syncToDisk(parent.empty() ? "./" : parent);
  }
  return status;
}

// Writes the three files beside their places, then puts them in place
// together; an interruption before that stops it, and nothing is left in
// the folder.
host::Status placeDatabaseFiles(host::FileSystem& files, const std::string& folder,
                                const InternedDatabase& database, const DatabaseRecords& built,
                                const WriteOptions& options,
                                int& interruptedBy) {
  auto interrupted = [&] {
    interruptedBy = options.interruption != nullptr ? options.interruption() : 0;
    return interruptedBy != 0;
  };
  for (const char* name : kDatabaseFiles) {
    if (files.fileExists(folder + name)) {
      return fail(folder + name + " already exists: a database is there");
    }
  }
  host::Status status;
  // A new directory is built whole beside its place and renamed in; in one
  // that is there already the files are put in place one by one.
  std::unique_ptr<host::StagedFiles> staged =
      files.directoryExists(folder)
          ? host::StagedFiles::create(files, folder, status, options.forceToDisk)
          : host::StagedFiles::createWhole(files, folder, status, options.forceToDisk);
  if (!staged) return status;
  for (const DatabaseFile& file : kFilesWritten) {
    if (interrupted()) return host::Status::success();
    status = writeStaged(*staged, file, database, built);
    if (!status.ok) return status;
  }
  if (interrupted()) return host::Status::success();
  return staged->commit();
}

}  // namespace

PlaceNumber addPlace(InternedDatabase& database, const InternedPlace& place) {
  if (place == InternedPlace{}) return 0;
  // The place just added again (a christening where the birth was, a child
  // born where the one before was): its entry is shared, at the cost of one
  // comparison with an entry still in the cache.
  if (database.places.back() == place) return static_cast<PlaceNumber>(database.places.size() - 1);
  database.places.push_back(place);
  return static_cast<PlaceNumber>(database.places.size() - 1);
}

InternedDatabase internedDatabase(const NewDatabase& database) {
  InternedDatabase interned;
  interned.individuals.reserve(database.individuals.size());
  for (const NewIndividual& given : database.individuals) {
    InternedIndividual& person = interned.individuals.emplace_back();
    const std::string* names[] = {&given.surname, &given.given1, &given.given2, &given.given3,
                                  &given.title};
    for (std::size_t i = 0; i < person.names.size(); ++i) {
      person.names[i] = interned.texts.add(*names[i]);
    }
    person.sex = given.sex;
    person.dates = {given.birthDate, given.christeningDate, given.deathDate, given.burialDate};
    const std::vector<std::string>* places[] = {&given.birthPlace, &given.christeningPlace,
                                                &given.deathPlace, &given.burialPlace};
    for (std::size_t e = 0; e < 4; ++e) {
      InternedPlace place;
      place.count = static_cast<std::uint8_t>(std::min<std::size_t>(places[e]->size(), 255));
      for (std::size_t i = 0; i < places[e]->size() && i < kPlaceLevels; ++i) {
        place.levels[i] = interned.texts.add((*places[e])[i]);
      }
      person.places[e] = addPlace(interned, place);
    }
    person.idNumber = interned.texts.add(given.idNumber);
    person.marriageOrderBegin = static_cast<std::uint32_t>(interned.marriageOrders.size());
    interned.marriageOrders.insert(interned.marriageOrders.end(), given.marriageOrder.begin(),
                                   given.marriageOrder.end());
    person.marriageOrderEnd = static_cast<std::uint32_t>(interned.marriageOrders.size());
  }
  interned.marriages.reserve(database.marriages.size());
  for (const NewMarriage& given : database.marriages) {
    InternedMarriage& marriage = interned.marriages.emplace_back();
    marriage.husband = given.husband;
    marriage.wife = given.wife;
    marriage.childrenBegin = static_cast<std::uint32_t>(interned.children.size());
    interned.children.insert(interned.children.end(), given.children.begin(), given.children.end());
    marriage.childrenEnd = static_cast<std::uint32_t>(interned.children.size());
  }
  return interned;
}

NewDatabase plainDatabase(const InternedDatabase& database) {
  NewDatabase plain;
  auto text = [&](text::TextNumber number) { return std::string(database.texts.text(number)); };
  for (const InternedIndividual& person : database.individuals) {
    NewIndividual& given = plain.individuals.emplace_back();
    std::string* names[] = {&given.surname, &given.given1, &given.given2, &given.given3,
                            &given.title};
    for (std::size_t i = 0; i < person.names.size(); ++i) *names[i] = text(person.names[i]);
    given.sex = person.sex;
    given.birthDate = person.dates[0];
    given.christeningDate = person.dates[1];
    given.deathDate = person.dates[2];
    given.burialDate = person.dates[3];
    std::vector<std::string>* places[] = {&given.birthPlace, &given.christeningPlace,
                                          &given.deathPlace, &given.burialPlace};
    for (std::size_t e = 0; e < 4; ++e) {
      const InternedPlace& place = database.places[person.places[e]];
      for (std::size_t i = 0; i < place.count && i < kPlaceLevels; ++i) {
        places[e]->push_back(text(place.levels[i]));
      }
    }
    given.idNumber = text(person.idNumber);
    given.marriageOrder.assign(database.marriageOrders.begin() + person.marriageOrderBegin,
                               database.marriageOrders.begin() + person.marriageOrderEnd);
  }
  for (const InternedMarriage& marriage : database.marriages) {
    plain.marriages.push_back(
        NewMarriage{marriage.husband, marriage.wife,
                    std::vector<std::int32_t>(database.children.begin() + marriage.childrenBegin,
                                              database.children.begin() + marriage.childrenEnd)});
  }
  return plain;
}

BuildResult buildDatabaseFiles(const NewDatabase& database) {
  return buildDatabaseFiles(internedDatabase(database));
}

namespace {

// Every record of the three files with its links set, or a failure for a
// database the files cannot hold.
host::Status buildRecords(const InternedDatabase& database, DatabaseRecords& records,
                          std::vector<std::string>& cutTexts) {
  host::Status status = checkDatabase(database, true);
  if (!status.ok) return status;

  NameTree tree;
  gatherTexts(database.individuals, database.texts, database.places, tree);
  buildNameTree(tree, false);
  cutTexts = std::move(tree.cutTexts);
  if (tree.names > kMaxRecords) return fail("more than 32767 distinct names and places");

  records.individualLinks.resize(database.individuals.size() + 1);
  records.marriages.resize(database.marriages.size() + 1);
  status = linkFamilies(database, records.individualLinks, records.marriages);
  if (!status.ok) return status;
  records.nameNumbers = std::move(tree.numberOf);
  records.names = std::move(tree.bytes);
  return host::Status::success();
}

}  // namespace

BuildResult buildDatabaseFiles(const InternedDatabase& database) {
  BuildResult result;
  DatabaseRecords records;
  result.status = buildRecords(database, records, result.cutTexts);
  if (!result.status.ok) return result;
  result.files.names = std::move(records.names);
  result.files.individuals =
      encodeFile(individualRecords(database, records), kIndividualRecordSize, encodeIndividual);
  result.files.marriages = encodeFile(records.marriages, kMarriageRecordSize, encodeMarriage);
  return result;
}

namespace {

// Each person's ID number, a text number, becomes its number among
// `idNumbers` (entry 0 all blanks), each text there once.
void numberIdNumbers(std::vector<DecodedIndividual>& people, const text::TextSet& texts,
                     std::vector<std::array<char, 10>>& idNumbers) {
  constexpr auto kNotYet = static_cast<std::uint32_t>(-1);
  std::vector<std::uint32_t> numberOf(texts.size() + 1, kNotYet);
  std::array<char, 10> blank;
  blank.fill(' ');
  idNumbers.assign(1, blank);
  numberOf[0] = 0;
  for (DecodedIndividual& person : people) {
    std::uint32_t& number = numberOf[person.idNumber];
    if (number == kNotYet) {
      std::array<char, 10> id = blank;
      std::string_view text = texts.text(person.idNumber);
      std::copy(text.begin(), text.end(), id.begin());
      number = static_cast<std::uint32_t>(idNumbers.size());
      idNumbers.push_back(id);
    }
    person.idNumber = number;
  }
}

}  // namespace

// As buildRecords, into the compact records of a decoded snapshot, each
// part of the interned database let go as soon as nothing more is read from
// it, so that the two are never both held whole: the people are copied
// first, their names and ID numbers as text numbers and their places as
// the interned places' numbers, and linked; the ID numbers and the texts
// are gathered, and the numbers become those of the ID numbers and of the
// name tree.
DecodeResult buildDecodedDatabase(InternedDatabase database, std::string directory) {
  DecodeResult result;
  result.status = checkDatabase(database, false);
  if (!result.status.ok) return result;

  DecodedRecords decoded;
  decoded.individuals.resize(database.individuals.size() + 1);
  for (std::size_t i = 0; i < database.individuals.size(); ++i) {
    const InternedIndividual& given = database.individuals[i];
    DecodedIndividual& person = decoded.individuals[i + 1];
    std::copy(given.names.begin(), given.names.end(), person.names.begin());
    person.sex = given.sex;
    person.dates = given.dates;
    person.places = given.places;
    person.idNumber = given.idNumber;
  }
  decoded.marriages.resize(database.marriages.size() + 1);
  result.status = linkFamilies(database, decoded.individuals, decoded.marriages);
  if (!result.status.ok) return result;
  database.individuals = {};
  database.marriages = {};
  database.children = {};
  database.marriageOrders = {};

  numberIdNumbers(decoded.individuals, database.texts, decoded.idNumbers);
  NameTree tree;
  gatherTexts(decoded.individuals, database.texts, database.places, tree);
  database.texts = {};
  buildNameTree(tree, true);
  result.cutTexts = std::move(tree.cutTexts);
  decoded.nameLinks = std::move(tree.links);
  const std::vector<std::int32_t>& nameOf = tree.numberOf;
  for (DecodedIndividual& person : decoded.individuals) {
    for (std::int32_t& name : person.names) name = nameOf[static_cast<std::uint32_t>(name)];
  }
  decoded.places.resize(database.places.size());
  for (PlaceNumber p = 0; p < database.places.size(); ++p) {
    const InternedPlace& place = database.places[p];
    for (std::size_t i = 0; i < kPlaceLevels; ++i) decoded.places[p][i] = nameOf[place.levels[i]];
  }
  result.database =
      databaseFromRecords(std::move(directory), std::move(tree.bytes), std::move(decoded));
  return result;
}

WriteResult writeDatabase(host::FileSystem& files, const std::string& directory,
                          const NewDatabase& database, const WriteOptions& options) {
  return writeDatabase(files, directory, internedDatabase(database), options);
}

WriteResult writeDatabase(host::FileSystem& files, const std::string& directory,
                          const InternedDatabase& database, const WriteOptions& options) {
  WriteResult result;
  DatabaseRecords records;
  result.status = buildRecords(database, records, result.cutTexts);
  if (!result.status.ok) return result;

  std::string folder = host::withTrailingSeparator(directory);
  std::vector<std::string> created;
  result.status = createMissingParents(files, folder, options.forceToDisk, created);
  if (result.status.ok) {
    result.status =
        placeDatabaseFiles(files, folder, database, records, options, result.interruptedBy);
  }
  // A directory this call made goes again with the database that failed.
  if (!result.status.ok || result.interruptedBy != 0) {
    for (const std::string& made : created) static_cast<void>(files.removeDirectory(made));
  }
  return result;
}

}  // namespace paf
