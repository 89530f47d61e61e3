/*
 * Grows a made-up population in two arrays, people and couples, that refer to each other by
 * position, then turns it into database records. Positions stay valid while the arrays grow; only
 * the final step gives out shuffled record numbers, counted from 1, and translates the links into
 * them. One generator with a fixed seed drives the choices, so adding, removing or reordering a
 * draw changes the whole database that follows.
 */
#include "bench/joined_families.h"

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "paf/packed_date.h"

namespace bench_support {
namespace {

constexpr int kPeople = 32767;
constexpr int kFoundingCouples = 300;
constexpr int kSurnames = 400;
constexpr int kGivenNames = 300;

struct Person {
  char sex = 'M';
  int surname = 0;
  int given = 0;
  int born = 0;
  int generation = 0;
  // Stays -1 for founders and for spouses brought in from outside.
  int parents = -1;   // couple index
  // Stays -1 for those who never marry.
  int couple = -1;    // own couple index
};

// Holds positions in people_, not record numbers.
struct Couple {
  int husband = 0;
  int wife = 0;
  std::vector<int> children;
};

// Generation by generation: each couple has one to four children (about
// 2.3), the children of a generation are paired across families at random,
// and those left over marry someone from outside half the time. The
// population grows slowly, so 32,767 people take about sixteen generations.
class Builder {
 public:
  JoinedFamilies build() {
    std::vector<int> couples;
    for (int i = 0; i < kFoundingCouples; ++i) {
      int husband = add('M', pick(kSurnames), 1500 + pick(20), 0, -1);
      int wife = add('F', pick(kSurnames), 1500 + pick(20), 0, -1);
      couples.push_back(marry(husband, wife));
    }
    int generation = 0;
    while (!couples.empty() && !full()) {
      ++generation;
      std::vector<int> males, females;
      for (int c : couples) {
        // Percentages for one to four children. They sum to 100, so a roll of 0 to 99 always goes
        // negative within the loop: 70 falls to 45, 10, then -15, giving three children.
        static constexpr int kWeights[4] = {25, 35, 25, 15};
        int roll = pick(100), children = 1;
        for (int n = 0; n < 4; ++n) {
          if ((roll -= kWeights[n]) < 0) {
            children = n + 1;
            break;
          }
        }
        const Person& father = people_[static_cast<size_t>(couples_[static_cast<size_t>(c)].husband)];
        // Copied before the loop because add() can reallocate people_ and leave father dangling.
        int surname = father.surname;
        int born = father.born + 25;
        for (int k = 0; k < children && !full(); ++k) {
          char sex = pick(2) == 0 ? 'M' : 'F';
          int child = add(sex, surname, born + 2 * k, generation, c);
          couples_[static_cast<size_t>(c)].children.push_back(child);
          (sex == 'M' ? males : females).push_back(child);
        }
      }
      // Children were added family by family, so without the shuffles pairing by position would
      // mostly match neighbouring families, and often siblings.
      std::shuffle(males.begin(), males.end(), random_);
      std::shuffle(females.begin(), females.end(), random_);
      std::vector<int> next;
      size_t paired = std::min(males.size(), females.size());
      for (size_t k = 0; k < paired; ++k) next.push_back(marry(males[k], females[k]));
      for (size_t k = paired; k < std::max(males.size(), females.size()) && !full(); ++k) {
        if (pick(2) != 0) continue;
        // Past the paired part only the longer list has entries, so this one test tells which list
        // k belongs to.
        bool male = k < males.size();
        int single = male ? males[k] : females[k];
        const Person& p = people_[static_cast<size_t>(single)];
        // p.born is passed by value, and p must not be used after this call, which may move
        // people_.
        int spouse = add(male ? 'F' : 'M', pick(kSurnames), p.born, generation, -1);
        next.push_back(male ? marry(single, spouse) : marry(spouse, single));
      }
      couples = std::move(next);
    }
    return shuffled(generation);
  }

 private:
  int pick(int below) { return static_cast<int>(random_() % static_cast<unsigned>(below)); }
  bool full() const { return static_cast<int>(people_.size()) >= kPeople; }

  int add(char sex, int surname, int born, int generation, int parents) {
    Person p;
    p.sex = sex;
    p.surname = surname;
    p.given = pick(kGivenNames);
    p.born = born;
    p.generation = generation;
    p.parents = parents;
    people_.push_back(p);
    return static_cast<int>(people_.size()) - 1;
  }

  int marry(int husband, int wife) {
    couples_.push_back({husband, wife, {}});
    int c = static_cast<int>(couples_.size()) - 1;
    people_[static_cast<size_t>(husband)].couple = c;
    people_[static_cast<size_t>(wife)].couple = c;
    return c;
  }

  // The people and the marriages each in a shuffled order.
  JoinedFamilies shuffled(int generations) {
    std::vector<int> order(people_.size());
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), random_);
    std::vector<int> rin(people_.size());
    // Inverts order: with order {2, 0, 1}, rin becomes {2, 3, 1}, so person 0 is record 2.
    for (size_t k = 0; k < order.size(); ++k) rin[static_cast<size_t>(order[k])] = int(k) + 1;
    JoinedFamilies family;
    family.generations = generations;
    for (int person : order) {
      const Person& p = people_[static_cast<size_t>(person)];
      paf::NewIndividual record;
      record.sex = p.sex;
      record.surname = syllableWord(p.surname);
      // Surnames use words 0 to 399, men's given names 400 to 699 and women's 700 to 999, so no
      // number serves two kinds of name.
      record.given1 = syllableWord(kSurnames + (p.sex == 'M' ? 0 : kGivenNames) + p.given);
      record.birthDate = paf::encodeDate(std::to_string(p.born));
      family.data.individuals.push_back(std::move(record));
    }
    std::vector<int> couples(couples_.size());
    std::iota(couples.begin(), couples.end(), 0);
    std::shuffle(couples.begin(), couples.end(), random_);
    for (int c : couples) {
      const Couple& couple = couples_[static_cast<size_t>(c)];
      paf::NewMarriage m;
      m.husband = rin[static_cast<size_t>(couple.husband)];
      m.wife = rin[static_cast<size_t>(couple.wife)];
      for (int child : couple.children) m.children.push_back(rin[static_cast<size_t>(child)]);
      family.data.marriages.push_back(std::move(m));
    }
    // Takes the first match in order of creation; middleRin remains 0 if nobody qualifies.
    for (size_t k = 0; k < people_.size() && family.middleRin == 0; ++k) {
      const Person& p = people_[k];
      if (p.generation == generations / 2 && p.parents >= 0 && p.couple >= 0 &&
          !couples_[static_cast<size_t>(p.couple)].children.empty()) {
        family.middleRin = rin[k];
      }
    }
    return family;
  }

  std::mt19937 random_{1616};
  std::vector<Person> people_;
  std::vector<Couple> couples_;
};

}  // namespace

JoinedFamilies buildJoinedFamilies() { return Builder().build(); }

}  // namespace bench_support
