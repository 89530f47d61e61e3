#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "gedcom/file_lines.h"

namespace gedcom {

// How many people, families and links a GEDCOM file holds, counted from its
// bytes as they are, without reading its records: the import makes its
// lists that large before it fills them, so that none of them is copied
// while it grows and none holds twice the room it needs. Only an estimate:
// a file in UTF-16, or one whose lines end in CR alone, counts (nearly)
// nothing, and the lists then grow as they are filled.
struct RecordTally {
  std::size_t people = 0;    // "0 @ID@ INDI" lines
  std::size_t families = 0;  // "0 @ID@ FAM" lines
  std::size_t records = 0;   // "0 @ID@ TAG" lines of any tag: every record an id names
  // FAMS, FAMC, HUSB, WIFE and CHIL lines, in each record no more than
  // the lines the reading keeps of one (RecordLimits).
  std::size_t links = 0;
};

// Counts the lines of a file given a piece at a time: each line's first
// bytes are enough to know what it is.
class RecordTallier {
 public:
  void add(std::string_view piece);
  // The counts, with the last line when the file does not end its line.
  RecordTally finish();

 private:
  void countLine(std::string_view line);
  void countLink();

  RecordTally tally_;
  std::string start_;  // the first bytes of a line begun in an earlier piece
  bool inLine_ = false;
  std::size_t recordLinks_ = 0;  // of the record being counted
};

RecordTally tallyRecords(std::string_view bytes);

// The same for a file opened with `open`; nothing is counted when it cannot
// be opened or read (the reading that follows says why).
RecordTally tallyRecords(const FileLines::Opener& open);

}  // namespace gedcom
