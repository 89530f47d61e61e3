#pragma once

#include <cstdint>
#include <string>

#include "paf/database.h"
#include "paf/database_writer.h"
#include "paf/records.h"
#include "testing/family_builder.h"

namespace testing_support {

// Three generations with one man married twice, sound in every link:
// grandpa and grandma (marriage 1) have father and aunt; father and mother
// (marriage 2) have child and secondChild; father and secondWife (marriage
// 3) have halfChild, the only child there.
struct SoundFamily {
  FamilyBuilder f;
  int grandpa, grandma, father, aunt, mother, child, secondChild, secondWife, halfChild;
  int grandparents, parents, secondMarriage;
  SoundFamily();
  // The three files as written.
  paf::DatabaseFiles files() const;
};

// Writes a 16-bit word into record `number` of a file (number 0 is the
// header) at `offset` within the record.
void putWord(std::string& file, int recordSize, int number, int offset, int value);
// Writes `value` over one word field of an individual's or a marriage's
// record, where the records' own layout puts it
// (putIndividualWord(files, rin, &paf::IndividualRecord::nextSibling, 99)).
void putIndividualWord(paf::DatabaseFiles& files, int rin,
                       std::int32_t paf::IndividualRecord::*field, int value);
void putMarriageWord(paf::DatabaseFiles& files, int number,
                     std::int32_t paf::MarriageRecord::*field, int value);
// Writes the sex byte of an individual's record ('D' marks a deleted one).
void putIndividualSex(paf::DatabaseFiles& files, int rin, char sex);
// Replaces the count in a header (bytes 2 to 11).
void putHeaderCount(std::string& file, int count);

paf::Database databaseOf(const paf::DatabaseFiles& files, const std::string& directory = "");
// Writes NAME2.DAT, INDIV2.DAT and MARR2.DAT into `directory`.
void writeDatabaseFiles(const paf::DatabaseFiles& files, const std::string& directory);

}  // namespace testing_support
