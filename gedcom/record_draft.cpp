#include "gedcom/record_draft.h"

#include <algorithm>

#include "gedcom/byte_words.h"
#include "gedcom/cp437_text.h"
#include "gedcom/gedcom_date.h"
#include "gedcom/place_name.h"
#include "gedcom/value_words.h"
#include "text/view_table.h"

namespace gedcom {
namespace {

constexpr std::size_t kTagCount = static_cast<std::size_t>(Tag::Count);
// The largest number a RIN tag may give: a PAF 2 record number.
constexpr std::int32_t kLargestTagNumber = 32767;

// The RIN tag's number, or 0 when it is not one from 1 to 32,767.
std::int32_t tagNumber(std::string_view digits) {
  if (digits.empty() || digits.size() > 5) return 0;
  std::int32_t number = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    number = number * 10 + (c - '0');
  }
  return number <= kLargestTagNumber ? number : 0;
}

// The bytes that make a value more than its trimmed self: "@@", a line
// break, NUL, a byte beyond ASCII; in a name's texts also the underscore.
constexpr std::array<bool, 256> specialBytes(bool underscore) {
  std::array<bool, 256> table{};
  for (int c = 0x80; c < 256; ++c) table[static_cast<std::size_t>(c)] = true;
  table['@'] = table['\n'] = table['\0'] = true;
  table['_'] = underscore;
  return table;
}
constexpr std::array<bool, 256> kSpecialInText = specialBytes(false);
constexpr std::array<bool, 256> kSpecialInName = specialBytes(true);

// The value has none of those bytes: the text is the value trimmed. Eight
// bytes are looked at at once while eight are left.
bool isPlainAscii(std::string_view value, bool underscore) {
  std::size_t at = 0;
  if (kWordsInTextOrder) {
    for (; value.size() - at >= 8; at += 8) {
      std::uint64_t word = loadWord(value.data() + at);
      std::uint64_t special = bytesEqualTo(word, '@') | bytesEqualTo(word, '\n') |
                              bytesEqualTo(word, '\0') | (underscore ? bytesEqualTo(word, '_') : 0);
      if (hasHighByte(word) || special != 0) return false;
    }
  }
  const std::array<bool, 256>& special = underscore ? kSpecialInName : kSpecialInText;
  for (; at < value.size(); ++at) {
    if (special[static_cast<unsigned char>(value[at])]) return false;
  }
  return true;
}

// Whether "@@" stands in the value past its first byte, where only a
// version before GEDCOM 7 undoubles it.
bool hasInnerDoubledAt(std::string_view value) {
  std::size_t at = value.find("@@", 1);
  return at != std::string_view::npos;
}

// Runs of blanks as one, when `collapse` (underscores that became blanks
// may stand side by side with a blank).
std::string collapsedBlanks(std::string_view text, bool collapse) {
  if (!collapse) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == ' ' && !out.empty() && out.back() == ' ') continue;
    out += c;
  }
  return out;
}

// The count of each kind of date loss, in the order of DateLoss (None has
// none).
constexpr long ImportCounts::*kDateLossCounts[] = {
    nullptr,
    &ImportCounts::rangeDates,
    &ImportCounts::dualYearDates,
    &ImportCounts::impossibleDays,
    &ImportCounts::phraseDates,
    &ImportCounts::trailingTextDates,
    &ImportCounts::julianDates,
    &ImportCounts::yearOnlyDates,
    &ImportCounts::beforeChristDates,
    &ImportCounts::droppedDates,
};
static_assert(std::size(kDateLossCounts) == static_cast<std::size_t>(DateLoss::Dropped) + 1);

// The lines of a person or family counted wherever they stand, by their
// tag: what PAF 2 has no place for.
constexpr std::array<LineCount ImportCounts::*, kTagCount> kCountedLines = [] {
  std::array<LineCount ImportCounts::*, kTagCount> counted;
  // Filled with null pointers in so many words: GCC makes a value-initialized
  // member pointer in a constant all zero bits, the pointer to the first member.
  counted.fill(nullptr);
  counted[static_cast<std::size_t>(Tag::Note)] = &ImportCounts::notes;
  counted[static_cast<std::size_t>(Tag::Snote)] = &ImportCounts::notes;
  counted[static_cast<std::size_t>(Tag::Sour)] = &ImportCounts::sources;
  counted[static_cast<std::size_t>(Tag::Uid)] = &ImportCounts::identifiers;
  counted[static_cast<std::size_t>(Tag::Exid)] = &ImportCounts::identifiers;
  counted[static_cast<std::size_t>(Tag::Tran)] = &ImportCounts::translations;
  return counted;
}();

void countLine(std::vector<CountEvent>& counts, LineCount ImportCounts::*count, int line) {
  counts.push_back({count, nullptr, line});
}

void countAmount(std::vector<CountEvent>& counts, long ImportCounts::*count, long amount) {
  if (amount != 0) counts.push_back({nullptr, count, static_cast<int>(amount)});
}

// Whether a FAM record has a HUSB, WIFE or CHIL line.
bool namesMembers(const Record& record) {
  bool names = false;
  forEachChild(record, 0, [&](std::uint32_t child) {
    Tag code = record[child].code;
    names = names || code == Tag::Husb || code == Tag::Wife || code == Tag::Chil;
  });
  return names;
}

// The number of a family's first RIN (or _RIN) line, 0 for none.
std::int32_t rinTagNumber(const Record& record) {
  std::int32_t number = 0;
  bool rinSeen = false;
  forEachChild(record, 0, [&](std::uint32_t child) {
    const Line& line = record[child];
    if ((line.code == Tag::Rin || line.code == Tag::UserRin) && !rinSeen) {
      number = tagNumber(trimmed(line.value));
      rinSeen = true;
    }
  });
  return number;
}

DraftRange append(std::string& bytes, std::string_view text) {
  auto at = static_cast<std::uint32_t>(bytes.size());
  bytes.append(text);
  return {at, static_cast<std::uint32_t>(bytes.size())};
}

}  // namespace

void DraftMaker::make(const Record& record, DraftBatch& batch) {
  if (textsOnce_ && (&batch != batch_ || batch.drafts.empty())) {
    // A batch begun: none of its texts is known yet.
    textSlots_.assign(1024, 0);
    textsKnown_ = 0;
  }
  batch_ = &batch;
  const Line& line = record[0];
  RecordDraft& draft = batch.drafts.emplace_back();
  draft.code = line.code;
  draft.line = line.number;
  draft.gedcom7 = gedcom7_;
  draft.xref = append(batch.bytes, line.xref);
  bool person = line.code == Tag::Indi;
  bool family = line.code == Tag::Fam;
  draft.memberless = family && !namesMembers(record);
  auto here = [](const auto& items) { return static_cast<std::uint32_t>(items.size()); };
  draft.recordCounts.begin = here(batch.counts);
  draft.pointers.begin = here(batch.pointers);
  draft.texts.begin = here(batch.textUses);
  if (line.code == Tag::Head) readHeader(record, draft);
  if (line.code == Tag::Note || line.code == Tag::Snote)
    countLine(batch.counts, &ImportCounts::notes, line.number);
  if (line.code == Tag::Sour) countLine(batch.counts, &ImportCounts::sources, line.number);
  if (person || family) {
    // One look at every line: the notes and sources, and which lines have
    // a date or a place of their own.
    dated_.assign(record.size(), false);
    for (std::size_t i = 1; i < record.size(); ++i) {
      const Line& under = record[i];
      if (LineCount ImportCounts::*count = kCountedLines[static_cast<std::size_t>(under.code)])
        countLine(batch.counts, count, under.number);
      if (under.code == Tag::Date || under.code == Tag::Plac) dated_[under.parent] = true;
    }
  }
  draft.recordCounts.end = draft.ownCounts.begin = here(batch.counts);
  if (person) readPerson(record, draft);
  if (family && draft.memberless) draft.rinTag = rinTagNumber(record);
  if (family && !draft.memberless) readFamily(record, draft);
  draft.ownCounts.end = here(batch.counts);
  draft.pointers.end = here(batch.pointers);
  draft.texts.end = here(batch.textUses);
}

// The GEDCOM version the header names (GEDC.VERS): a 7.0 file is UTF-8
// whatever its bytes suggest, and escapes only an "@" that begins a value.
void DraftMaker::readHeader(const Record& record, RecordDraft& draft) {
  std::uint32_t gedc = firstChildTagged(record, 0, Tag::Gedc);
  if (gedc == kNoLine) return;
  const std::string_view* version = childValue(record, gedc, Tag::Vers);
  if (version == nullptr) return;
  draft.hasVersion = true;
  draft.version = append(batch_->bytes, trimmed(*version));
  gedcom7_ = trimmed(*version).starts_with("7.");
}

// A value as a code page 437 text: "@@" undoubled, line breaks as blanks,
// NUL bytes left out (a stored text would end there), blanks at either end
// removed. In a name's texts an underscore is a blank: older programs
// joined the words of one field so. What it changed is counted in
// `counted` when that is given.
std::string DraftMaker::convertedText(std::string_view value, bool underscoresAsBlanks,
                                      bool gedcom7, bool counted) {
  bool underscores = underscoresAsBlanks && value.find('_') != std::string_view::npos;
  std::string plain;
  plain.reserve(value.size());
  long nul = 0;
  for (std::size_t i = 0; i < value.size(); ++i) {
    char c = value[i];
    if (c == '@' && i + 1 < value.size() && value[i + 1] == '@' && (i == 0 || !gedcom7)) ++i;
    if (c == '\0') {
      ++nul;
      continue;
    }
    plain += c == '\n' || (underscores && c == '_') ? ' ' : c;
  }
  FoldCounts folds;
  std::string text = toCp437(collapsedBlanks(trimmed(plain), underscores), folds);
  if (counted) {
    std::vector<CountEvent>& counts = batch_->counts;
    countAmount(counts, &ImportCounts::nulCharacters, nul);
    countAmount(counts, &ImportCounts::underscoreJoins, underscores ? 1 : 0);
    countAmount(counts, &ImportCounts::foldedCharacters, folds.folded);
    countAmount(counts, &ImportCounts::transliteratedCharacters, folds.transliterated);
    countAmount(counts, &ImportCounts::replacedCharacters, folds.replaced);
    countAmount(counts, &ImportCounts::unreadableCharacters, folds.unreadable);
  }
  return text;
}

// The index of the batch's text of those bytes, plus one; 0 for none.
std::uint32_t DraftMaker::knownText(std::string_view text, std::uint64_t hash) const {
  std::size_t mask = textSlots_.size() - 1;
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    std::uint32_t known = textSlots_[slot];
    if (known == 0) return 0;
    const DraftText& kept = batch_->texts[known - 1];
    if (std::string_view(batch_->bytes).substr(kept.begin, kept.size) == text) return known;
  }
}

// Text `index` found by its hash from now on; the slots are doubled when
// half are taken, so that a search always ends at an empty one.
void DraftMaker::rememberText(std::uint64_t hash, std::uint32_t index) {
  if (2 * (textsKnown_ + 1) > textSlots_.size()) {
    std::vector<std::uint32_t> known;
    for (std::uint32_t slot : textSlots_) {
      if (slot != 0) known.push_back(slot);
    }
    textSlots_.assign(2 * textSlots_.size(), 0);
    textsKnown_ = 0;
    for (std::uint32_t slot : known) {
      const DraftText& kept = batch_->texts[slot - 1];
      rememberText(text::viewHash(std::string_view(batch_->bytes).substr(kept.begin, kept.size)),
                   slot - 1);
    }
  }
  std::size_t mask = textSlots_.size() - 1;
  std::size_t slot = hash & mask;
  while (textSlots_[slot] != 0) slot = (slot + 1) & mask;
  textSlots_[slot] = index + 1;
  ++textsKnown_;
}

// The value's text, used by the draft: the index of the use plus one, or 0
// for an empty text (the database's number for it). A text of the batch
// already is used again rather than kept twice.
text::TextNumber DraftMaker::addText(std::string_view value, bool underscoresAsBlanks,
                                     RecordDraft& draft) {
  DraftBatch& batch = *batch_;
  DraftText text;
  std::string converted;
  std::string_view bytes;
  if (isPlainAscii(value, underscoresAsBlanks)) {
    bytes = trimmed(value);
    if (bytes.empty()) return 0;
  } else {
    converted = convertedText(value, underscoresAsBlanks, gedcom7_, true);
    bytes = converted;
    if (hasInnerDoubledAt(value)) {
      // The characters counted are the same either way: only "@" differs.
      std::string other = convertedText(value, underscoresAsBlanks, !gedcom7_, false);
      text.versionMatters = true;
      text.otherBegin = append(batch.bytes, other).begin;
      text.otherSize = static_cast<std::uint32_t>(other.size());
    } else if (bytes.empty()) {
      return 0;
    }
  }
  bool once = textsOnce_ && !text.versionMatters;
  std::uint64_t hash = once ? text::viewHash(bytes) : 0;
  std::uint32_t index = 0;
  if (std::uint32_t known = once ? knownText(bytes, hash) : 0) {
    index = known - 1;
  } else {
    text.begin = append(batch.bytes, bytes).begin;
    text.size = static_cast<std::uint32_t>(bytes.size());
    index = static_cast<std::uint32_t>(batch.texts.size());
    batch.texts.push_back(text);
    if (once) rememberText(hash, index);
  }
  batch.textUses.push_back(index);
  return static_cast<text::TextNumber>(batch.textUses.size() - draft.texts.begin);
}

void DraftMaker::addPointer(const Line& line, bool birth) {
  DraftPointer pointer;
  pointer.begin = append(batch_->bytes, line.value).begin;
  pointer.size = static_cast<std::uint32_t>(line.value.size());
  pointer.line = line.number;
  pointer.code = line.code;
  pointer.birth = birth;
  batch_->pointers.push_back(pointer);
}

// A slash inside a given name or the surname cannot stand in the NAME
// value; the export writes it there as kSlashInNameValue and keeps the
// field whole in GIVN and SURN. The parts then view restoredNames_.
void DraftMaker::restoreSlashes(const Record& record, std::uint32_t nameLine, NameParts& name) {
  if (findInValue(record[nameLine].value, kSlashInNameValue) == std::string_view::npos) return;
  const std::string_view* surname = childValue(record, nameLine, Tag::Surn);
  if (surname != nullptr && surname->find('/') != std::string_view::npos) {
    restoredNames_[0] = withSlashesOf(name.surname, trimmed(*surname));
    name.surname = restoredNames_[0];
  }
  const std::string_view* given = childValue(record, nameLine, Tag::Givn);
  if (given == nullptr || given->find('/') == std::string_view::npos) return;
  std::string_view* parts[] = {&name.given1, &name.given2,
                               name.joinedGivenNames ? nullptr : &name.singleThird};
  std::string joined;
  for (std::string_view* part : parts) {
    std::string_view text = part != nullptr ? *part : std::string_view(name.joinedThird);
    if (text.empty()) continue;
    if (!joined.empty()) joined += ' ';
    joined += text;
  }
  std::string& restored = restoredNames_[1];
  restored = withSlashesOf(joined, trimmed(*given));
  if (restored == joined) return;
  std::size_t at = 0;
  for (std::string_view* part : parts) {
    std::size_t size = part != nullptr ? part->size() : name.joinedThird.size();
    if (size == 0) continue;
    std::string_view piece = std::string_view(restored).substr(at, size);
    if (part != nullptr) {
      *part = piece;
    } else {
      name.joinedThird = std::string(piece);
    }
    at += size + 1;
  }
}

void DraftMaker::readName(const Record& record, std::uint32_t nameLine, std::uint32_t titleLine,
                          RecordDraft& draft) {
  NameParts name;
  std::string fromParts;  // GIVN and SURN, for a NAME without a value
  if (nameLine != kNoLine) {
    std::string_view value = trimmed(record[nameLine].value);
    if (value.empty()) {
      fromParts = nameValueOfParts(childValue(record, nameLine, Tag::Givn),
                                   childValue(record, nameLine, Tag::Surn));
      value = fromParts;
    }
    name = readNameParts(value);
    restoreSlashes(record, nameLine, name);
    const std::string_view* suffix = childValue(record, nameLine, Tag::Nsfx);
    const std::string_view* prefix = childValue(record, nameLine, Tag::Npfx);
    if (suffix != nullptr && !nameSuffix(*suffix).empty()) {
      name.title = nameSuffix(*suffix);
    } else if (name.title.empty() && prefix != nullptr) {
      name.title = *prefix;
    }
  }
  if (name.title.empty() && titleLine != kNoLine) name.title = record[titleLine].value;
  if (name.joinedGivenNames) countAmount(batch_->counts, &ImportCounts::joinedGivenNames, 1);
  draft.individual.names = {addText(name.surname, true, draft), addText(name.given1, true, draft),
                            addText(name.given2, true, draft), addText(name.given3(), true, draft),
                            addText(name.title, true, draft)};
}

void DraftMaker::readDate(std::string_view value, paf::PackedDate& date) {
  DateReading reading = readGedcomDate(value);
  date = reading.date;
  if (long ImportCounts::*count = kDateLossCounts[static_cast<std::size_t>(reading.loss)]) {
    countAmount(batch_->counts, count, 1);
  }
}

void DraftMaker::readEvent(const Record& record, std::uint32_t event, std::size_t which,
                           RecordDraft& draft) {
  if (event == kNoLine) return;
  paf::InternedIndividual& individual = draft.individual;
  std::uint32_t dateLine = firstChildTagged(record, event, Tag::Date);
  if (dateLine != kNoLine) {
    std::string_view value = record[dateLine].value;
    // A date with only a phrase (a date GEDCOM 7 has no form for) reads
    // as the phrase in brackets, as a 5.5.1 date phrase is written.
    const std::string_view* phrase = value.find_first_not_of(" \t") == std::string_view::npos
                                         ? childValue(record, dateLine, Tag::Phrase)
                                         : nullptr;
    if (phrase != nullptr) {
      readDate("(" + std::string(trimmed(*phrase)) + ")", individual.dates[which]);
    } else {
      readDate(value, individual.dates[which]);
    }
  }
  if (const std::string_view* value = childValue(record, event, Tag::Plac)) {
    PlaceLevels levels = readPlace(*value);
    if (levels.droppedLevels > 0) {
      countAmount(batch_->counts, &ImportCounts::cutPlaces, 1);
      countAmount(batch_->counts, &ImportCounts::droppedPlaceLevels,
                  static_cast<long>(levels.droppedLevels));
    }
    paf::InternedPlace& place = draft.places[which];
    place.count = static_cast<std::uint8_t>(levels.count);
    for (std::size_t i = 0; i < levels.count; ++i) {
      place.levels[i] = addText(levels.level(i), false, draft);
    }
  }
}

void DraftMaker::readPerson(const Record& record, RecordDraft& draft) {
  // The first line of each tag among the record's own lines; the FAMS and
  // FAMC lines in order, followed once every id is known.
  std::array<std::uint32_t, kTagCount> first;
  first.fill(kNoLine);
  forEachChild(record, 0, [&](std::uint32_t child) {
    const Line& line = record[child];
    std::uint32_t& at = first[static_cast<std::size_t>(line.code)];
    if (at == kNoLine) at = child;
    if (line.code == Tag::Fams) {
      addPointer(line, true);
    } else if (line.code == Tag::Famc) {
      const std::string_view* pedigree = childValue(record, child, Tag::Pedi);
      std::string_view kind = pedigree == nullptr ? "birth" : trimmed(*pedigree);
      bool birth = kind.empty() || kind == "birth" || kind == "BIRTH" || kind == "Birth";
      addPointer(line, birth);
    }
  });
  auto firstOf = [&](Tag tag) { return first[static_cast<std::size_t>(tag)]; };
  // A GEDCOM 7 export writes the RIN as _RIN.
  std::uint32_t rin = firstOf(Tag::Rin) != kNoLine ? firstOf(Tag::Rin) : firstOf(Tag::UserRin);
  draft.rinTag = rin == kNoLine ? 0 : tagNumber(trimmed(record[rin].value));

  readName(record, firstOf(Tag::Name), firstOf(Tag::Titl), draft);
  paf::InternedIndividual& individual = draft.individual;
  individual.sex = ' ';
  if (firstOf(Tag::Sex) != kNoLine) {
    std::string_view value = trimmed(record[firstOf(Tag::Sex)].value);
    if (value == "M" || value == "m") individual.sex = 'M';
    if (value == "F" || value == "f") individual.sex = 'F';
  }
  std::uint32_t christening = firstOf(Tag::Chr) != kNoLine ? firstOf(Tag::Chr) : firstOf(Tag::Bapm);
  readEvent(record, firstOf(Tag::Birt), 0, draft);
  readEvent(record, christening, 1, draft);
  readEvent(record, firstOf(Tag::Deat), 2, draft);
  readEvent(record, firstOf(Tag::Buri), 3, draft);
  countLeftOut(record, {firstOf(Tag::Birt), christening, firstOf(Tag::Deat), firstOf(Tag::Buri)},
               firstOf(Tag::Name));
  // The whole text is read, so that its characters are counted whether
  // they are cut or not; the import cuts it.
  if (firstOf(Tag::Refn) != kNoLine) {
    individual.idNumber = addText(record[firstOf(Tag::Refn)].value, false, draft);
  }
}

// What a person's record holds beyond what PAF 2 keeps: NAME lines after
// the first, and dated or placed lines other than the four events read.
void DraftMaker::countLeftOut(const Record& record, std::array<std::uint32_t, 4> events,
                              std::uint32_t name) {
  forEachChild(record, 0, [&](std::uint32_t child) {
    const Line& line = record[child];
    if (line.code == Tag::Name && child != name)
      countLine(batch_->counts, &ImportCounts::laterNames, line.number);
    if (line.code == Tag::Name || line.code == Tag::Note || line.code == Tag::Sour) return;
    // A change date says when the record was edited: no event.
    if (line.code == Tag::Chan) return;
    if (line.code == Tag::Resi) {
      countLine(batch_->counts, &ImportCounts::residences, line.number);
      return;
    }
    if (std::find(events.begin(), events.end(), child) != events.end()) return;
    if (dated_[child]) countLine(batch_->counts, &ImportCounts::otherEvents, line.number);
  });
}

void DraftMaker::readFamily(const Record& record, RecordDraft& draft) {
  draft.rinTag = rinTagNumber(record);
  bool rinSeen = false;
  forEachChild(record, 0, [&](std::uint32_t child) {
    const Line& line = record[child];
    if ((line.code == Tag::Rin || line.code == Tag::UserRin) && !rinSeen) {
      rinSeen = true;
    } else if (line.code == Tag::Husb || line.code == Tag::Wife || line.code == Tag::Chil) {
      addPointer(line, true);
    } else if (line.code == Tag::Resi) {
      countLine(batch_->counts, &ImportCounts::residences, line.number);
    } else if (dated_[child] && line.code != Tag::Chan) {
      countLine(batch_->counts, &ImportCounts::familyEvents, line.number);
    }
  });
}

}  // namespace gedcom
