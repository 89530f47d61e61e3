/*
 * Builds a small family with sound links in memory, then lets a test overwrite single fields in
 * the resulting file bytes. The put helpers change the strings of a DatabaseFiles in place and
 * never alter a file's length, so the other records stay where they were. The damaged bytes are
 * then read straight from memory through databaseOf, or put on disk by writeDatabaseFiles.
 */
#include "testing/damaged_database.h"

#include <filesystem>
#include <stdexcept>

#include "paf/records.h"
#include "testing/temp_dir.h"

namespace testing_support {

SoundFamily::SoundFamily() {
  grandpa = f.man("Grandpa", "1800", "1870");
  grandma = f.woman("Grandma", "1805", "1880");
  father = f.man("Father", "1830", "1900");
  aunt = f.woman("Aunt", "1832", "1910");
  mother = f.woman("Mother", "1835", "1860");
  child = f.man("Child", "1855");
  secondChild = f.woman("Second", "1858");
  secondWife = f.woman("Wife", "1840");
  halfChild = f.man("Half", "1865");
  grandparents = f.marry(grandpa, grandma, {father, aunt});
  parents = f.marry(father, mother, {child, secondChild});
  secondMarriage = f.marry(father, secondWife, {halfChild});
}

paf::DatabaseFiles SoundFamily::files() const {
  paf::BuildResult built = paf::buildDatabaseFiles(f.data());
  // Throwing here stops a test before it goes on to damage files that were never properly built.
  if (!built.status.ok) throw std::runtime_error(built.status.message);
  return built.files;
}

void putWord(std::string& file, int recordSize, int number, int offset, int value) {
  // With records of 10 bytes, record 2 and offset 4 give byte 24. A start past the end of the file
  // makes at() throw instead of growing the string.
  auto at = static_cast<std::size_t>(number * recordSize + offset);
  paf::encodeWord(static_cast<std::int16_t>(value), reinterpret_cast<unsigned char*>(&file.at(at)));
}

void putIndividualWord(paf::DatabaseFiles& files, int rin,
                       std::int32_t paf::IndividualRecord::*field, int value) {
  putWord(files.individuals, paf::kIndividualRecordSize, rin, paf::fieldOffset(field), value);
}

void putMarriageWord(paf::DatabaseFiles& files, int number,
                     std::int32_t paf::MarriageRecord::*field, int value) {
  putWord(files.marriages, paf::kMarriageRecordSize, number, paf::fieldOffset(field), value);
}

void putIndividualSex(paf::DatabaseFiles& files, int rin, char sex) {
  constexpr int kSex = paf::fieldOffset(&paf::IndividualRecord::sex);
  files.individuals.at(static_cast<std::size_t>(rin * paf::kIndividualRecordSize + kSex)) = sex;
}

void putHeaderCount(std::string& file, int count) {
  std::string digits = std::to_string(count);
  // The number is right-aligned in ten characters, so 7 becomes nine spaces and "7"; byte 0 is
  // left alone.
  file.replace(1, 10, std::string(10 - digits.size(), ' ') + digits);
}

paf::Database databaseOf(const paf::DatabaseFiles& files, const std::string& directory) {
  return paf::databaseFromBytes(directory, files.names, files.individuals, files.marriages);
}

void writeDatabaseFiles(const paf::DatabaseFiles& files, const std::string& directory) {
  std::filesystem::path dir(directory);
  writeBytes((dir / "NAME2.DAT").string(), files.names);
  writeBytes((dir / "INDIV2.DAT").string(), files.individuals);
  writeBytes((dir / "MARR2.DAT").string(), files.marriages);
}

}  // namespace testing_support
