#include "bench/entry_order_family.h"

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "paf/packed_date.h"

namespace bench_support {
namespace {

// The family is grown generation by generation, then typed in the way a
// researcher enters it:
// - two founding couples; every couple has 1 to 12 children (small families
//   far more often than large ones, about four on average);
// - about two children in three marry: one in ten of those marries someone
//   of the same generation who is not a sibling (by then everyone of a
//   generation is a cousin of some degree, so lines meet again: pedigree
//   collapse), the others someone from outside the family, who has no
//   parents in the database; one in twelve marries a second time, again to
//   someone from outside, with children of that marriage too;
// - children carry their father's surname; people from outside bring one of
//   300 surnames and all take given names from 150 for men and 150 for
//   women, drawn with weight 1 / rank, so a few surnames are shared by
//   thousands and the index holds long runs of equal names and codes;
// - birth years follow the generations, with a few missing and most people
//   given a death year;
// - the RINs are then given in the order the people are typed in: starting
//   from someone of the youngest generation, each next person is linked to
//   someone entered before (parent, sibling, spouse, child), most often to
//   the one entered last, sometimes to anyone entered so far; marriages are
//   numbered when first met. So a family's members lie far apart in
//   INDIV2.DAT, as in a database built up over years.
// Growth stops at 32,767 people, the most PAF 2 can hold; the seed is fixed,
// so every run builds the same database.
constexpr int kPeople = 32767;
constexpr int kSurnames = 300;
constexpr int kGivenNames = 150;
constexpr int kFounderCouples = 2;

struct Person {
  char sex = 'M';
  int surname = 0;
  int given1 = 0;
  int given2 = -1;  // none
  int generation = 0;
  int parents = -1;  // the couple the person is a child of
  std::vector<int> couples;
  int born = 0;  // 0: not known
  int died = 0;
};

struct Couple {
  int husband = 0;
  int wife = 0;
  int generation = 0;
  std::vector<int> children;  // eldest first
};

std::discrete_distribution<int> byRank(int count) {
  std::vector<double> weights;
  for (int rank = 1; rank <= count; ++rank) weights.push_back(1.0 / rank);
  return std::discrete_distribution<int>(weights.begin(), weights.end());
}

class Generator {
 public:
  EntryOrderFamily build() {
    for (int c = 0; c < kFounderCouples; ++c) {
      int husband = newPerson('M', 0, -1);
      marry(husband, outsider('F', 0), 0);
    }
    for (int generation = 0; people_.size() < kPeople; ++generation) {
      std::vector<int> children = bearChildren(generation);
      if (children.empty()) break;
      marryOff(children, generation + 1);
    }
    return typedIn();
  }

 private:
  bool full() const { return people_.size() >= kPeople; }

  int newPerson(char sex, int generation, int parents) {
    Person p;
    p.sex = sex;
    p.surname = surnames_(random_);
    p.given1 = given_(random_);
    if (random_() % 5 < 2) p.given2 = given_(random_);
    p.generation = generation;
    p.parents = parents;
    if (random_() % 12 != 0) {
      p.born = 1620 + 27 * generation + static_cast<int>(random_() % 13) - 6;
      if (random_() % 5 != 0) p.died = p.born + 20 + static_cast<int>(random_() % 70);
    }
    people_.push_back(p);
    return static_cast<int>(people_.size()) - 1;
  }

  int outsider(char sex, int generation) { return newPerson(sex, generation, -1); }

  void marry(int a, int b, int generation) {
    Couple c;
    c.husband = people_[static_cast<size_t>(a)].sex == 'M' ? a : b;
    c.wife = c.husband == a ? b : a;
    c.generation = generation;
    couples_.push_back(c);
    int number = static_cast<int>(couples_.size()) - 1;
    people_[static_cast<size_t>(a)].couples.push_back(number);
    people_[static_cast<size_t>(b)].couples.push_back(number);
  }

  // The children of every couple of the generation, eldest first, with the
  // father's surname and birth years a couple of years apart.
  std::vector<int> bearChildren(int generation) {
    std::vector<int> born;
    for (size_t k = 0; k < couples_.size() && !full(); ++k) {
      if (couples_[k].generation != generation) continue;
      int count = childCount_(random_) + 1;
      for (int i = 0; i < count && !full(); ++i) {
        int child = newPerson(random_() % 2 == 0 ? 'M' : 'F', generation + 1, static_cast<int>(k));
        Person& p = people_[static_cast<size_t>(child)];
        p.surname = people_[static_cast<size_t>(couples_[k].husband)].surname;
        if (p.born != 0) p.born += 2 * i;
        if (p.died != 0) p.died += 2 * i;
        couples_[k].children.push_back(child);
        born.push_back(child);
      }
    }
    return born;
  }

  bool unmarried(int rin) const { return people_[static_cast<size_t>(rin)].couples.empty(); }

  // A partner of the same generation for `child`: of the other sex, not
  // married yet, not a sibling; -1 when a few tries find none.
  int cousinFor(int child, const std::vector<int>& generation) {
    const Person& p = people_[static_cast<size_t>(child)];
    for (int tries = 0; tries < 20; ++tries) {
      int other = generation[random_() % generation.size()];
      const Person& q = people_[static_cast<size_t>(other)];
      if (q.sex != p.sex && unmarried(other) && q.parents != p.parents) return other;
    }
    return -1;
  }

  void marryOff(std::vector<int> children, int generation) {
    std::vector<int> order = children;
    std::shuffle(order.begin(), order.end(), random_);
    for (int child : order) {
      if (full()) return;
      if (!unmarried(child)) continue;
      unsigned roll = random_() % 30;
      if (roll < 10) continue;  // stays single, or no marriage is recorded
      char other = people_[static_cast<size_t>(child)].sex == 'M' ? 'F' : 'M';
      int spouse = roll < 12 ? cousinFor(child, children) : -1;
      if (spouse < 0) spouse = outsider(other, generation);
      marry(child, spouse, generation);
      if (random_() % 12 == 0 && !full()) marry(child, outsider(other, generation), generation);
    }
  }

  // The people of a person's records: parents, siblings, spouses, children.
  void linksOf(int person, std::vector<int>& out) const {
    const Person& p = people_[static_cast<size_t>(person)];
    if (p.parents >= 0) {
      const Couple& c = couples_[static_cast<size_t>(p.parents)];
      out.push_back(c.husband);
      out.push_back(c.wife);
      out.insert(out.end(), c.children.begin(), c.children.end());
    }
    for (int number : p.couples) {
      const Couple& c = couples_[static_cast<size_t>(number)];
      out.push_back(c.husband == person ? c.wife : c.husband);
      out.insert(out.end(), c.children.begin(), c.children.end());
    }
  }

  // The order of entry: see the comment at the top.
  std::vector<int> entryOrder() {
    std::vector<int> order;
    std::vector<char> entered(people_.size(), 0);
    std::vector<int> waiting;
    int start = static_cast<int>(people_.size()) - 1;
    while (people_[static_cast<size_t>(start)].parents < 0) --start;
    waiting.push_back(start);
    size_t scan = 0;  // for people no link reaches
    while (order.size() < people_.size()) {
      if (waiting.empty()) {
        while (entered[scan]) ++scan;
        waiting.push_back(static_cast<int>(scan));
      }
      if (random_() % 5 < 2) std::swap(waiting[random_() % waiting.size()], waiting.back());
      int next = waiting.back();
      waiting.pop_back();
      if (entered[static_cast<size_t>(next)]) continue;
      entered[static_cast<size_t>(next)] = 1;
      order.push_back(next);
      std::vector<int> links;
      linksOf(next, links);
      std::shuffle(links.begin(), links.end(), random_);
      for (int link : links) {
        if (!entered[static_cast<size_t>(link)]) waiting.push_back(link);
      }
    }
    return order;
  }

  static std::string dateText(int year, unsigned day) {
    if (year == 0) return "";
    return std::to_string(1 + day % 28) + " MAR " + std::to_string(year);
  }

  EntryOrderFamily typedIn() {
    std::vector<int> order = entryOrder();
    std::vector<int> rin(people_.size());
    for (size_t k = 0; k < order.size(); ++k) rin[static_cast<size_t>(order[k])] = int(k) + 1;
    std::vector<int> number(couples_.size(), 0);
    std::vector<int> numbered;
    auto touch = [&](int couple) {
      if (couple >= 0 && number[static_cast<size_t>(couple)] == 0) {
        numbered.push_back(couple);
        number[static_cast<size_t>(couple)] = static_cast<int>(numbered.size());
      }
    };
    EntryOrderFamily family;
    for (int person : order) {
      const Person& p = people_[static_cast<size_t>(person)];
      touch(p.parents);
      for (int couple : p.couples) touch(couple);
      paf::NewIndividual record;
      record.sex = p.sex;
      record.surname = syllableWord(p.surname);
      record.given1 = syllableWord(kSurnames + (p.sex == 'M' ? 0 : kGivenNames) + p.given1);
      if (p.given2 >= 0) {
        record.given2 = syllableWord(kSurnames + (p.sex == 'M' ? 0 : kGivenNames) + p.given2);
      }
      record.birthDate = paf::encodeDate(dateText(p.born, random_()));
      record.deathDate = paf::encodeDate(dateText(p.died, random_()));
      family.data.individuals.push_back(std::move(record));
    }
    for (int couple : numbered) {
      const Couple& c = couples_[static_cast<size_t>(couple)];
      paf::NewMarriage m;
      m.husband = rin[static_cast<size_t>(c.husband)];
      m.wife = rin[static_cast<size_t>(c.wife)];
      for (int child : c.children) m.children.push_back(rin[static_cast<size_t>(child)]);
      family.data.marriages.push_back(std::move(m));
    }
    family.middleRin = middlePerson(rin);
    return family;
  }

  // Of the people of the middle generation who have parents and children,
  // the one whose RIN is nearest the middle of the file.
  int middlePerson(const std::vector<int>& rin) const {
    int deepest = people_.back().generation;
    int best = 0;
    for (size_t k = 0; k < people_.size(); ++k) {
      const Person& p = people_[k];
      if (p.generation != deepest / 2 || p.parents < 0 || p.couples.empty()) continue;
      if (couples_[static_cast<size_t>(p.couples.front())].children.empty()) continue;
      if (best == 0 || std::abs(rin[k] - kPeople / 2) < std::abs(best - kPeople / 2)) best = rin[k];
    }
    return best;
  }

  std::mt19937 random_{1989};
  std::discrete_distribution<int> surnames_ = byRank(kSurnames);
  std::discrete_distribution<int> given_ = byRank(kGivenNames);
  // 1 to 12 children, small families far more often.
  std::discrete_distribution<int> childCount_{22, 18, 14, 11, 9, 7, 6, 4, 3, 3, 2, 1};
  std::vector<Person> people_;
  std::vector<Couple> couples_;
};

}  // namespace

EntryOrderFamily buildEntryOrderFamily() { return Generator().build(); }

}  // namespace bench_support
