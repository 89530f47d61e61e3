/*
 * Inverts the marriages' child lists into parent tables that a RIN indexes directly.
 */
#include "testing/pedigree_links.h"

namespace testing_support {

PedigreeLinks pedigreeLinks(const paf::NewDatabase& data) {
  PedigreeLinks links;
  // RINs start at 1, so three individuals need four entries.
  std::size_t size = data.individuals.size() + 1;
  links.father.assign(size, 0);
  links.mother.assign(size, 0);
  links.sex.assign(size, 0);
  for (std::size_t i = 0; i < data.individuals.size(); ++i)
    links.sex[i + 1] = data.individuals[i].sex;
  for (const paf::NewMarriage& marriage : data.marriages) {
    for (std::int32_t child : marriage.children) {
      // A child listed under two marriages keeps the later one's parents.
      links.father[static_cast<std::size_t>(child)] = marriage.husband;
      links.mother[static_cast<std::size_t>(child)] = marriage.wife;
    }
  }
  return links;
}

}  // namespace testing_support
