#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "paf/database.h"
#include "paf/database_writer.h"

namespace testing_support {

// Builds small fixture families for tests through the database writer:
//   FamilyBuilder f;
//   int john = f.man("John", "1850", "1920");
//   int mary = f.woman("Mary");
//   f.marry(john, mary, {eldest, younger});
class FamilyBuilder {
 public:
  explicit FamilyBuilder(std::string surname = "Smith") : surname_(std::move(surname)) {}

  // Adds a person; returns the RIN. Years are typed dates ("1850", "ABT 1850").
  int person(const std::string& given, char sex, const std::string& born = "",
             const std::string& died = "");
  int man(const std::string& given, const std::string& born = "", const std::string& died = "") {
    return person(given, 'M', born, died);
  }
  int woman(const std::string& given, const std::string& born = "", const std::string& died = "") {
    return person(given, 'F', born, died);
  }
  // Direct access for unusual fields (titles, surnames, deleted marks).
  paf::NewIndividual& at(int rin) { return data_.individuals.at(static_cast<size_t>(rin - 1)); }

  // Adds a marriage; children eldest first. Returns the marriage number.
  int marry(int husband, int wife, std::vector<int> children = {});

  const paf::NewDatabase& data() const { return data_; }
  // The database as the readers see it (built in memory), in `directory`.
  paf::Database database(const std::string& directory) const;

 private:
  std::string surname_;
  paf::NewDatabase data_;
};

}  // namespace testing_support
