/*
 * Builds a small genealogy database in memory, writes its three files to a temporary directory,
 * and runs listing commands while capturing their status and text. Names are given as CP437 bytes,
 * as the database stores them. Record numbers follow the order of the push_back calls, so a person
 * inserted in the middle renumbers those after it.
 */
#include "cli/listing_test_support.h"

#include <gtest/gtest.h>

#include "paf/database_writer.h"
#include "paf/file_names.h"
#include "paf/packed_date.h"
#include "paf/records.h"

namespace cli {
namespace {

paf::NewIndividual person(const char* given, const char* surname, char sex, const char* born) {
  paf::NewIndividual p;
  p.given1 = given;
  p.surname = surname;
  p.sex = sex;
  if (born[0] != '\0') p.birthDate = paf::encodeDate(born);
  return p;
}

}  // namespace

ListingFixture::ListingFixture(void (*damage)(std::string& individuals)) {
  paf::NewDatabase data;
  data.individuals.push_back(person("John",
                                    "M\x9A"
                                    "LLER",
                                    'M', "12 JAN 1850"));
  data.individuals.back().birthPlace = {"Z\x81rich"};
  data.individuals.push_back(person("Johann", "Muller", 'M', "1852"));
  data.individuals.push_back(person("Anna", "M\x81ller", 'F', "ABT 1850"));
  data.individuals.push_back(person("Jonathan", "Smith", 'M', "1851"));
  data.individuals.back().title = "Jr";
  // The 'D' in the sex field makes this the deleted record; it still takes number 5. The empty
  // birth text leaves birthDate at its default.
  data.individuals.push_back(person("Mary", "Smith", 'D', ""));
  data.individuals.push_back(person("Marie", "Smithson", 'F', ""));
  data.individuals.back().christeningDate = paf::encodeDate("1848");
  // The surname is split because a hex escape takes in every hex digit after it: the final "a"
  // would otherwise join \xA1.
  data.individuals.push_back(person("Jos\x82",
                                    "Garc\xA1"
                                    "a",
                                    'F', "1850"));
  data.individuals.push_back(person("John", "Smith", 'M', "1853"));
  paf::BuildResult built = paf::buildDatabaseFiles(data);
  EXPECT_TRUE(built.status.ok);
  // Runs after the build, so the names and marriages files still describe the undamaged people.
  if (damage != nullptr) damage(built.files.individuals);
  testing_support::writeBytes(dir.file(paf::kNameFile), built.files.names);
  testing_support::writeBytes(dir.file(paf::kIndividualFile), built.files.individuals);
  testing_support::writeBytes(dir.file(paf::kMarriageFile), built.files.marriages);
}

ListingRun runListingCall(const ListingCall& command) {
  host::RealFileSystem files;
  std::ostringstream out;
  std::ostringstream errors;
  ListingRun run;
  run.status = command(files, out, errors);
  run.out = out.str();
  run.errors = errors.str();
  return run;
}

// The fixture's streams are not cleared, so a second call on the same fixture returns the text of
// both runs.
ListingRun runListingCall(ListingFixture& fixture, const ListingCall& command) {
  ListingRun run;
  run.status = command(fixture.files, fixture.out, fixture.errors);
  run.out = fixture.out.str();
  run.errors = fixture.errors.str();
  return run;
}

}  // namespace cli
