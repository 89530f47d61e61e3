#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gedcom/import_counts.h"
#include "gedcom/personal_name.h"
#include "gedcom/record_reader.h"
#include "paf/database_writer.h"

namespace gedcom {

// One thing to count, as the import counts it when it keeps the record: a
// line of a LineCount, or an amount of a plain count.
struct CountEvent {
  LineCount ImportCounts::*lines = nullptr;
  long ImportCounts::*amount = nullptr;
  int value = 0;  // the line, or the amount
};

// A text of the record, converted as the database keeps it. A text whose
// "@@" is undoubled by one GEDCOM version and not by the other has the
// other's reading too, for a version the import learns after the draft.
struct DraftText {
  std::uint32_t begin = 0;  // in RecordDraft::bytes
  std::uint32_t size = 0;
  std::uint32_t otherBegin = 0;
  std::uint32_t otherSize = 0;
  bool versionMatters = false;
};

// A pointer line of the record: its value as written, copied.
struct DraftPointer {
  std::uint32_t begin = 0;  // in RecordDraft::bytes
  std::uint32_t size = 0;
  int line = 0;
  Tag code = Tag::Other;
  bool birth = true;  // FAMC: PEDI birth, or no PEDI
};

// A run of a DraftBatch's items.
struct DraftRange {
  std::uint32_t begin = 0;
  std::uint32_t end = 0;
};

// What the import takes from one level-0 record, worked out from the record
// alone, so that it can be made where the record is read while earlier
// records are still being put in their places. What needs the records
// before it (ids, numbers, the texts' numbers) is left to the import. Its
// texts, pointers and counts are in the batch it belongs to.
struct RecordDraft {
  Tag code = Tag::Other;
  int line = 0;
  DraftRange xref;          // the record's id, in the batch's bytes
  bool memberless = false;  // a FAM record naming no husband, wife or child
  bool gedcom7 = false;     // the version the texts were converted for
  // HEAD: the GEDC.VERS value when there is one, in the batch's bytes.
  bool hasVersion = false;
  DraftRange version;
  // Counted whenever the record is kept; counted when the person or family
  // itself is read.
  DraftRange recordCounts;
  DraftRange ownCounts;
  DraftRange pointers;
  // INDI and FAM: the RIN tag's number, 0 for none.
  std::int32_t rinTag = 0;
  // INDI: the individual with each text number 1 + an index into the
  // draft's uses of texts, in the order the database is to number them.
  DraftRange texts;
  paf::InternedIndividual individual;
  // INDI: each event's place, its levels numbered as the texts are; the
  // import puts it among the database's places (the individual's places
  // are 0 until then).
  std::array<paf::InternedPlace, 4> places{};
};

// Drafts of records in file order, with what they hold side by side in a
// few arrays, so that whoever takes them reads memory in order.
struct DraftBatch {
  std::vector<RecordDraft> drafts;
  std::vector<CountEvent> counts;
  std::vector<DraftPointer> pointers;
  // The batch's texts, each text once unless its reading depends on the
  // version; and the drafts' uses of them, by index.
  std::vector<DraftText> texts;
  std::vector<std::uint32_t> textUses;
  std::string bytes;

  void clear() {
    drafts.clear();
    counts.clear();
    pointers.clear();
    texts.clear();
    textUses.clear();
    bytes.clear();
  }
  std::string_view view(DraftRange range) const {
    return std::string_view(bytes).substr(range.begin, range.end - range.begin);
  }
  std::string_view pointerValue(const DraftPointer& pointer) const {
    return std::string_view(bytes).substr(pointer.begin, pointer.size);
  }
  // The text converted for GEDCOM 7 or for an earlier version.
  std::string_view text(const RecordDraft& draft, const DraftText& text, bool forGedcom7) const {
    if (text.versionMatters && forGedcom7 != draft.gedcom7) {
      return std::string_view(bytes).substr(text.otherBegin, text.otherSize);
    }
    return std::string_view(bytes).substr(text.begin, text.size);
  }
};

// Makes the drafts of a file's records, given in file order: the version a
// header names decides how the texts of the records after it are read.
class DraftMaker {
 public:
  // `textsOnce`: a text a batch holds already is used again rather than
  // kept twice, so that whoever takes a large batch numbers it once.
  explicit DraftMaker(bool textsOnce = false) : textsOnce_(textsOnce) {}

  // The record's draft, added to the batch.
  void make(const Record& record, DraftBatch& batch);

 private:
  void readHeader(const Record& record, RecordDraft& draft);
  void readPerson(const Record& record, RecordDraft& draft);
  void readFamily(const Record& record, RecordDraft& draft);
  void readName(const Record& record, std::uint32_t nameLine, std::uint32_t titleLine,
                RecordDraft& draft);
  void readEvent(const Record& record, std::uint32_t event, std::size_t which, RecordDraft& draft);
  void readDate(std::string_view value, paf::PackedDate& date);
  void countLeftOut(const Record& record, std::array<std::uint32_t, 4> events, std::uint32_t name);
  void restoreSlashes(const Record& record, std::uint32_t nameLine, NameParts& name);
  text::TextNumber addText(std::string_view value, bool underscoresAsBlanks, RecordDraft& draft);
  std::string convertedText(std::string_view value, bool underscores, bool gedcom7,
                            bool counted);
  void addPointer(const Line& line, bool birth);

  std::uint32_t knownText(std::string_view text, std::uint64_t hash) const;
  void rememberText(std::uint64_t hash, std::uint32_t index);

  // The batch the draft being made goes into.
  DraftBatch* batch_ = nullptr;
  // The batch's texts by their bytes: slots of an index plus one, 0 for
  // none, found by hash.
  std::vector<std::uint32_t> textSlots_;
  std::size_t textsKnown_ = 0;
  bool textsOnce_;
  bool gedcom7_ = false;  // the header read last names GEDCOM 7
  std::vector<bool> dated_;  // by line of the record: it has a DATE or PLAC
  std::array<std::string, 2> restoredNames_;  // surname, given names: slashes put back
};

}  // namespace gedcom
