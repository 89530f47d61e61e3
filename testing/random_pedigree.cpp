/*
 * Grows a pedigree one generation at a time in plain vectors, then enters it into a FamilyBuilder
 * in shuffled order. Until that last stage people are known by their index in persons, and rinOf
 * turns those indexes into RINs for the marriages. All choices draw on one seeded generator, so
 * adding or moving a single draw changes the family a seed gives from there on.
 */
#include "testing/random_pedigree.h"

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace testing_support {
namespace {

struct Person {
  char sex = 'M';
  int generation = 0;
  int marriages = 0;
};

struct Family {
  int husband = 0;  // index into people, -1 for none
  int wife = 0;
  std::vector<int> children;
};

}  // namespace

FamilyBuilder randomPedigree(std::uint32_t seed, int people) {
  std::mt19937 random(seed);
  auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
  std::vector<Person> persons;
  std::vector<Family> families;
  auto add = [&](char sex, int generation) {
    persons.push_back({sex, generation, 0});
    return static_cast<int>(persons.size()) - 1;
  };
  std::vector<int> pool;  // people of the newest generation
  for (int couple = 0; couple < 3; ++couple) {
    pool.push_back(add('M', 0));
    pool.push_back(add('F', 0));
  }
  // Only children are held to the limit: spouses added while the last pool marries can take the
  // total past people, and the six founders are there even when fewer were asked for.
  for (int generation = 1; static_cast<int>(persons.size()) < people && !pool.empty();
       ++generation) {
    std::shuffle(pool.begin(), pool.end(), random);
    std::vector<int> men;
    std::vector<int> women;
    // A person without a recorded sex goes with the women, and so can only marry as a wife.
    for (int p : pool) (persons[static_cast<std::size_t>(p)].sex == 'M' ? men : women).push_back(p);
    std::vector<int> next;
    auto marry = [&](int husband, int wife) {
      Family family{husband, wife, {}};
      int children = static_cast<int>(random() % 8);
      for (int c = 0; c < children && static_cast<int>(persons.size()) < people; ++c) {
        // About 4 in 100 have no sex; the other 96 split evenly.
        char sex = chance(4) ? ' ' : (chance(50) ? 'M' : 'F');
        int child = add(sex, generation);
        family.children.push_back(child);
        next.push_back(child);
      }
      if (husband >= 0) ++persons[static_cast<std::size_t>(husband)].marriages;
      if (wife >= 0) ++persons[static_cast<std::size_t>(wife)].marriages;
      families.push_back(std::move(family));
    };
    // Cousins and siblings' children of one pool marry each other; the rest
    // marry someone from outside, some of them twice.
    std::size_t pairs = std::min(men.size(), women.size()) / 3;
    // With 10 men and 7 women, pairs is 7 / 3 = 2: indexes 0 and 1 marry within the pool.
    for (std::size_t i = 0; i < pairs; ++i) marry(men[i], women[i]);
    for (std::size_t i = pairs; i < men.size(); ++i) {
      if (chance(15)) continue;
      // The outside spouse gets the husband's own generation, one before the children's, and so
      // the same birth year.
      marry(men[i], chance(5) ? -1 : add('F', generation - 1));
      if (chance(20)) marry(men[i], add('F', generation - 1));
    }
    for (std::size_t i = pairs; i < women.size(); ++i) {
      if (chance(15)) continue;
      marry(add('M', generation - 1), women[i]);
      if (chance(10)) marry(add('M', generation - 1), women[i]);
    }
    pool = std::move(next);
  }
  // Typed in a shuffled order: RINs are the order of entry.
  std::vector<int> order(persons.size());
  std::iota(order.begin(), order.end(), 0);
  std::shuffle(order.begin(), order.end(), random);
  std::vector<int> rinOf(persons.size());
  FamilyBuilder built("Webb");
  for (int p : order) {
    const Person& person = persons[static_cast<std::size_t>(p)];
    rinOf[static_cast<std::size_t>(p)] = built.person(
        "Person" + std::to_string(p), person.sex, std::to_string(1700 + 25 * person.generation));
  }
  std::shuffle(families.begin(), families.end(), random);
  for (const Family& family : families) {
    std::vector<int> children;
    for (int c : family.children) children.push_back(rinOf[static_cast<std::size_t>(c)]);
    // The builder takes 0 for a missing spouse, where Family has -1.
    built.marry(family.husband < 0 ? 0 : rinOf[static_cast<std::size_t>(family.husband)],
                family.wife < 0 ? 0 : rinOf[static_cast<std::size_t>(family.wife)], children);
  }
  return built;
}

}  // namespace testing_support
