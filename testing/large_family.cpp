/*
 * Grows the family one generation at a time: the people of the last generation are split by sex,
 * paired, and given children until the limit on individuals is reached. A RIN is a position in the
 * individuals list counting from 1.
 */
#include "testing/large_family.h"

#include <string>

#include "paf/packed_date.h"

namespace testing_support {
namespace {

int addPerson(LargeFamily& f, char sex, int generation, int serial) {
  paf::NewIndividual p;
  static const char* surnames[] = {"Abbott", "Baker",  "Carver", "Dalton",
                                   "Ellis",  "Fowler", "Garner", "Hale"};
  p.surname = surnames[serial % 8];
  // Names repeat as in a real family database: a few hundred given names.
  p.given1 = (sex == 'M' ? "Tom" : "Ann") + std::to_string(serial % 300);
  p.given2 = serial % 3 == 0 ? "Lee" : "";
  p.sex = sex;
  // Serial 30 in generation 2 gives "3 JAN 1550".
  p.birthDate = paf::encodeDate(std::to_string(1 + serial % 28) + " JAN " +
                                std::to_string(1500 + 25 * generation));
  f.data.individuals.push_back(p);
  return static_cast<int>(f.data.individuals.size());
}

}  // namespace

// Fifteen generations, doubling: 2 + 4 + ... + 32,768 would be one too
// many, so the last generation is one short.
LargeFamily buildLargeFamily() {
  LargeFamily f;
  int serial = 0;
  // Braces evaluate left to right, so the man gets RIN 1 and the woman RIN 2.
  f.generations.push_back({addPerson(f, 'M', 0, serial++), addPerson(f, 'F', 0, serial++)});
  for (int g = 1; g < 15; ++g) {
    // Points into generations, so it must not be used after the push_back that ends this pass.
    const std::vector<int>& parents = f.generations.back();
    std::vector<int> men, women;
    for (int rin : parents) {
      (f.data.individuals[static_cast<size_t>(rin - 1)].sex == 'M' ? men : women).push_back(rin);
    }
    std::vector<int> next;
    for (size_t c = 0; c < men.size(); ++c) {
      paf::NewMarriage m;
      m.husband = men[c];
      // The last man wraps round to the first woman; with one couple, (0 + 1) % 1 is 0.
      m.wife = women[(c + 1) % women.size()];
      // Generations 0 to 13 hold 32,766 people, so the last pass adds one child and its other
      // marriages have none.
      for (int k = 0; k < 4 && static_cast<int>(f.data.individuals.size()) < 32767; ++k) {
        int child = addPerson(f, k % 2 == 0 ? 'M' : 'F', g, serial++);
        m.children.push_back(child);
        next.push_back(child);
      }
      f.data.marriages.push_back(m);
    }
    f.generations.push_back(next);
  }
  return f;
}

int largeFamilyMiddleRin(const LargeFamily& family) {
  // Generation 7 has 256 people, RINs 255 to 510, so index 128 gives RIN 383.
  const std::vector<int>& middle = family.generations[7];
  return middle[middle.size() / 2];
}

}  // namespace testing_support
