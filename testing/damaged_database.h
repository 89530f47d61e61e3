#pragma once

#include <cstdint>
#include <string>

#include "paf/database.h"
#include "paf/database_writer.h"
#include "testing/family_builder.h"

namespace testing_support {

// Offsets of the link fields in the records, for tests that damage them.
inline constexpr int kSurnameOffset = 0;
inline constexpr int kGiven1Offset = 2;
inline constexpr int kSexOffset = 10;
inline constexpr int kBirthDateOffset = 11;
inline constexpr int kNextSiblingOffset = 74;
inline constexpr int kOwnMarriageOffset = 76;
inline constexpr int kParentsMarriageOffset = 78;
inline constexpr int kHusbandOffset = 0;
inline constexpr int kWifeOffset = 2;
inline constexpr int kFirstChildOffset = 4;
inline constexpr int kHusbandNextOffset = 23;
inline constexpr int kWifeNextOffset = 25;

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
void putIndividualWord(paf::DatabaseFiles& files, int rin, int offset, int value);
void putMarriageWord(paf::DatabaseFiles& files, int number, int offset, int value);
// Replaces the count in a header (bytes 2 to 11).
void putHeaderCount(std::string& file, int count);

paf::Database databaseOf(const paf::DatabaseFiles& files, const std::string& directory = "");
// Writes NAME2.DAT, INDIV2.DAT and MARR2.DAT into `directory`.
void writeDatabaseFiles(const paf::DatabaseFiles& files, const std::string& directory);

}  // namespace testing_support
