#include "testing/realistic_gedcom.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

#include "testing/syllable_words.h"

namespace testing_support {
namespace {

constexpr int kSurnames = 300;
constexpr int kNone = -1;
// What the text is handed on in, so that a large file is written as it goes.
constexpr std::size_t kChunk = 1 << 20;

struct Person {
  int surname = 0;
  int given = 0;
  int middle = kNone;
  bool male = true;
  int born = 0;
  int parents = kNone;
  std::vector<int> families;
  int rin = 0;
};

struct Family {
  int husband = kNone;
  int wife = kNone;
  std::vector<int> children;
  int number = 0;
};

class Generator {
 public:
  using Sink = std::function<bool(const std::string&)>;

  Generator(int people, unsigned seed) : target_(people), random_(seed) {}

  bool run(const Sink& sink) {
    grow();
    type();
    return write(sink);
  }

 private:
  int pick(int below) { return static_cast<int>(random_() % static_cast<unsigned>(below)); }
  bool chance(int percent) { return pick(100) < percent; }

  int newPerson(bool male, int surname, int born) {
    Person p;
    p.male = male;
    p.surname = surname;
    p.given = pick(400);
    if (chance(60)) p.middle = pick(400);
    p.born = born;
    people_.push_back(p);
    return static_cast<int>(people_.size()) - 1;
  }

  // One to twelve children, most families four or fewer.
  int childCount() {
    static constexpr int kWeights[12] = {14, 18, 17, 14, 10, 8, 6, 5, 3, 2, 2, 1};
    int roll = pick(100);
    for (int n = 0; n < 12; ++n) {
      if ((roll -= kWeights[n]) < 0) return n + 1;
    }
    return 1;
  }

  int marry(int husband, int wife) {
    Family f;
    f.husband = husband;
    f.wife = wife;
    families_.push_back(f);
    int index = static_cast<int>(families_.size()) - 1;
    people_[static_cast<std::size_t>(husband)].families.push_back(index);
    people_[static_cast<std::size_t>(wife)].families.push_back(index);
    return index;
  }

  bool full() const { return static_cast<int>(people_.size()) >= target_; }

  void haveChildren(int family) {
    Family& f = families_[static_cast<std::size_t>(family)];
    int born = std::max(people_[static_cast<std::size_t>(f.husband)].born,
                        people_[static_cast<std::size_t>(f.wife)].born) +
               22;
    int surname = people_[static_cast<std::size_t>(f.husband)].surname;
    for (int n = childCount(); n > 0 && !full(); --n) {
      int child = newPerson(chance(51), surname, born);
      born += 1 + pick(3);
      people_[static_cast<std::size_t>(child)].parents = family;
      families_[static_cast<std::size_t>(family)].children.push_back(child);
    }
  }

  // The grandparents' family of a person, or kNone.
  int grandFamily(int person, bool fatherSide) const {
    int parents = people_[static_cast<std::size_t>(person)].parents;
    if (parents == kNone) return kNone;
    const Family& f = families_[static_cast<std::size_t>(parents)];
    int parent = fatherSide ? f.husband : f.wife;
    return people_[static_cast<std::size_t>(parent)].parents;
  }

  // An unmarried first cousin of the other sex, or kNone.
  int cousinOf(int person) {
    const Person& self = people_[static_cast<std::size_t>(person)];
    int grand = grandFamily(person, true);
    if (grand == kNone) return kNone;
    for (int uncle : families_[static_cast<std::size_t>(grand)].children) {
      for (int family : people_[static_cast<std::size_t>(uncle)].families) {
        if (family == self.parents) continue;
        for (int cousin : families_[static_cast<std::size_t>(family)].children) {
          const Person& c = people_[static_cast<std::size_t>(cousin)];
          if (c.male != self.male && c.families.empty()) return cousin;
        }
      }
    }
    return kNone;
  }

  // An unmarried person of the other sex from the pool, not of the same
  // parents, or kNone after a few tries.
  int fromAnotherFamily(int person, const std::vector<int>& pool) {
    const Person& self = people_[static_cast<std::size_t>(person)];
    for (int tries = 0; tries < 4 && !pool.empty(); ++tries) {
      int other = pool[static_cast<std::size_t>(pick(static_cast<int>(pool.size())))];
      const Person& o = people_[static_cast<std::size_t>(other)];
      if (o.male != self.male && o.families.empty() && o.parents != self.parents) return other;
    }
    return kNone;
  }

  // Generation by generation: most children marry (now and then a cousin,
  // often a child of another family of the file, else someone from
  // outside), some marry a second time, and
  // each couple has children, until the file has its people.
  void grow() {
    std::vector<int> generation;
    // About one founding couple for every 800 people, at least 40: a large
    // file holds many families that marriages join, not one line grown deep.
    int founders = std::max(40, target_ / 800);
    for (int i = 0; i < founders; ++i) {
      int husband = newPerson(true, pick(kSurnames), 1700 + pick(20));
      int wife = newPerson(false, pick(kSurnames), 1700 + pick(20));
      generation.push_back(marry(husband, wife));
    }
    while (!full() && !generation.empty()) {
      for (int family : generation) haveChildren(family);
      // The generation's children, of every family: a spouse found among
      // them joins two families' lines, as marriages in one region do.
      std::vector<int> pool;
      for (int family : generation) {
        const std::vector<int>& children = families_[static_cast<std::size_t>(family)].children;
        pool.insert(pool.end(), children.begin(), children.end());
      }
      std::vector<int> next;
      for (int family : generation) {
        for (std::size_t k = 0; k < families_[static_cast<std::size_t>(family)].children.size();
             ++k) {
          int child = families_[static_cast<std::size_t>(family)].children[k];
          if (full()) break;
          if (!people_[static_cast<std::size_t>(child)].families.empty() || !chance(80)) continue;
          // Copied: a new person may move every person in memory.
          const bool male = people_[static_cast<std::size_t>(child)].male;
          const int born = people_[static_cast<std::size_t>(child)].born;
          int spouse = chance(3) ? cousinOf(child) : kNone;
          if (spouse == kNone && chance(40)) spouse = fromAnotherFamily(child, pool);
          if (spouse == kNone) spouse = newPerson(!male, pick(kSurnames), born + pick(7) - 3);
          next.push_back(male ? marry(child, spouse) : marry(spouse, child));
          if (chance(10) && !full()) {
            int second = newPerson(!male, pick(kSurnames), born + pick(15));
            next.push_back(male ? marry(child, second) : marry(second, child));
          }
        }
      }
      generation = std::move(next);
    }
  }

  void typeFamily(int family) {
    Family& f = families_[static_cast<std::size_t>(family)];
    if (f.number != 0) return;
    f.number = ++familyNumbers_;
    for (int person : {f.husband, f.wife}) typePerson(person);
    for (int child : f.children) typePerson(child);
    for (int child : f.children) {
      for (int own : people_[static_cast<std::size_t>(child)].families) typeFamily(own);
    }
  }

  void typePerson(int person) {
    int& rin = people_[static_cast<std::size_t>(person)].rin;
    if (rin == 0) rin = ++rins_;
  }

  // RINs as a typist gives them: a family at a time, its spouses and
  // children as they are met, then down each child's own families.
  void type() {
    for (std::size_t f = 0; f < families_.size(); ++f) {
      if (people_[static_cast<std::size_t>(families_[f].husband)].parents == kNone &&
          people_[static_cast<std::size_t>(families_[f].wife)].parents == kNone) {
        typeFamily(static_cast<int>(f));
      }
    }
    for (std::size_t f = 0; f < families_.size(); ++f) typeFamily(static_cast<int>(f));
  }

  std::string date(int year) {
    static constexpr const char* kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                              "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    int form = pick(10);
    if (form == 0) return "ABT " + std::to_string(year);
    if (form == 1) return std::to_string(year);
    if (form == 2) return std::string(kMonths[pick(12)]) + " " + std::to_string(year);
    return std::to_string(1 + pick(28)) + " " + kMonths[pick(12)] + " " + std::to_string(year);
  }

  // The year of the latest child's birth, of every marriage; 0 for none.
  int lastChildBorn(const Person& p) const {
    int last = 0;
    for (int f : p.families) {
      for (int child : families_[static_cast<std::size_t>(f)].children) {
        last = std::max(last, people_[static_cast<std::size_t>(child)].born);
      }
    }
    return last;
  }

  // Dying at twenty to eighty-nine, never before the children's births:
  // where there are children, no sooner than two years past the last birth
  // for a mother and one year past it for a father. Whole years are kept
  // clear because the dates take random months, and a child's christening,
  // the year after the birth, stands in for a birth without a date.
  int deathYear(const Person& p) {
    int earliest = p.born + 20;
    int last = lastChildBorn(p);
    if (last != 0) earliest = std::max(earliest, last + (p.male ? 1 : 2));
    int latest = std::max(earliest, p.born + 89);
    return earliest + pick(latest - earliest + 1);
  }

  std::string place() {
    return syllableWord(3000 + pick(900)) + ", " + syllableWord(5000 + pick(60)) + ", " +
           syllableWord(6000 + pick(12)) + ", England";
  }

  void writePerson(std::string& out, const Person& p) {
    std::string rin = std::to_string(p.rin);
    out += "0 @I" + rin + "@ INDI\n1 NAME " + syllableWord(1000 + p.given);
    if (p.middle != kNone) out += " " + syllableWord(1000 + p.middle);
    if (chance(3)) out += "\xC3\xA9";  // an accented letter now and then
    out += " /" + syllableWord(p.surname) + "/\n";
    out += std::string("1 SEX ") + (p.male ? "M" : "F") + "\n";
    // Some births not found at all, some found without their date.
    if (!chance(6)) {
      out += "1 BIRT\n";
      if (!chance(8)) out += "2 DATE " + date(p.born) + "\n";
      out += "2 PLAC " + place() + "\n";
    }
    // Christened the year after birth, as parish registers show it (a
    // date of the birth's own year could fall before the birth).
    if (chance(40)) out += "1 CHR\n2 DATE " + date(p.born + 1) + "\n";
    if (chance(70)) out += "1 DEAT\n2 DATE " + date(deathYear(p)) + "\n";
    if (chance(30)) out += "1 BURI\n2 PLAC " + place() + "\n";
    if (chance(10)) {
      out += "1 NOTE Came over with the family in the spring and settled near the mill;\n";
      out += "2 CONT the parish register gives the name as written above.\n";
    }
    if (chance(15)) out += "1 SOUR @S1@\n2 PAGE Register of baptisms, page " + rin + "\n";
    if (p.parents != kNone) {
      out += "1 FAMC @F" + std::to_string(families_[static_cast<std::size_t>(p.parents)].number) +
             "@\n";
    }
    for (int f : p.families) {
      out += "1 FAMS @F" + std::to_string(families_[static_cast<std::size_t>(f)].number) + "@\n";
    }
    out += "1 RIN " + rin + "\n";
  }

  void writeFamily(std::string& out, const Family& f) {
    out += "0 @F" + std::to_string(f.number) + "@ FAM\n";
    out += "1 HUSB @I" + std::to_string(people_[static_cast<std::size_t>(f.husband)].rin) + "@\n";
    out += "1 WIFE @I" + std::to_string(people_[static_cast<std::size_t>(f.wife)].rin) + "@\n";
    if (chance(50)) out += "1 MARR\n2 DATE " + date(1750 + pick(200)) + "\n";
    for (int child : f.children) {
      out += "1 CHIL @I" + std::to_string(people_[static_cast<std::size_t>(child)].rin) + "@\n";
    }
    out += "1 RIN " + std::to_string(f.number) + "\n";
  }

  // The people in RIN order and the families in number order, as a program
  // exporting the database writes them, handed to `sink` a piece at a time.
  bool write(const Sink& sink) {
    std::string out =
        "0 HEAD\n1 SOUR BENCH\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n1 CHAR UTF-8\n";
    auto handOn = [&](bool last) {
      if (!last && out.size() < kChunk) return true;
      bool ok = sink(out);
      out.clear();
      return ok;
    };
    std::vector<int> byRin(people_.size());
    for (std::size_t p = 0; p < people_.size(); ++p) {
      byRin[static_cast<std::size_t>(people_[p].rin - 1)] = static_cast<int>(p);
    }
    for (int p : byRin) {
      writePerson(out, people_[static_cast<std::size_t>(p)]);
      if (!handOn(false)) return false;
    }
    std::vector<int> byNumber(families_.size());
    for (std::size_t f = 0; f < families_.size(); ++f) {
      byNumber[static_cast<std::size_t>(families_[f].number - 1)] = static_cast<int>(f);
    }
    for (int f : byNumber) {
      writeFamily(out, families_[static_cast<std::size_t>(f)]);
      if (!handOn(false)) return false;
    }
    out += "0 @S1@ SOUR\n1 TITL Parish registers\n0 TRLR\n";
    return handOn(true);
  }

  int target_;
  std::mt19937 random_;
  std::vector<Person> people_;
  std::vector<Family> families_;
  int rins_ = 0;
  int familyNumbers_ = 0;
};

}  // namespace

std::string realisticGedcom(int people, unsigned seed) {
  std::string text;
  Generator(people, seed).run([&](const std::string& piece) {
    text += piece;
    return true;
  });
  return text;
}

bool writeRealisticGedcom(const std::string& path, int people, unsigned seed) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  bool written = Generator(people, seed).run([&](const std::string& piece) {
    return std::fwrite(piece.data(), 1, piece.size(), file) == piece.size();
  });
  return std::fclose(file) == 0 && written;
}

}  // namespace testing_support
