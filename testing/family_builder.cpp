/*
 * Collects people and marriages in memory, then encodes them to file bytes and makes the database
 * from those bytes, so nothing touches the disk. The numbers handed out are positions in the
 * collected lists counting from 1, so they stay valid as more entries are added.
 */
#include "testing/family_builder.h"

#include <stdexcept>

#include "paf/packed_date.h"

namespace testing_support {

int FamilyBuilder::person(const std::string& given, char sex, const std::string& born,
                          const std::string& died) {
  paf::NewIndividual individual;
  individual.surname = surname_;
  individual.given1 = given;
  individual.sex = sex;
  // An empty date leaves the field at its default; the encoder is not called.
  if (!born.empty()) individual.birthDate = paf::encodeDate(born);
  if (!died.empty()) individual.deathDate = paf::encodeDate(died);
  data_.individuals.push_back(individual);
  return static_cast<int>(data_.individuals.size());
}

int FamilyBuilder::marry(int husband, int wife, std::vector<int> children) {
  paf::NewMarriage marriage;
  marriage.husband = husband;
  marriage.wife = wife;
  marriage.children.assign(children.begin(), children.end());
  data_.marriages.push_back(marriage);
  return static_cast<int>(data_.marriages.size());
}

paf::Database FamilyBuilder::database(const std::string& directory) const {
  paf::BuildResult built = paf::buildDatabaseFiles(data_);
  // Data the writer refuses ends in an exception carrying its message.
  if (!built.status.ok) throw std::runtime_error(built.status.message);
  return paf::databaseFromBytes(directory, built.files.names, built.files.individuals,
                                built.files.marriages);
}

}  // namespace testing_support
