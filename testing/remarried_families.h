#pragma once

// Families that the tests of several folders report on: a man's second
// marriages with step-relatives, in-laws of two marriages, spouses of every
// kind of relative.

#include "testing/family_builder.h"

namespace testing_support {

// Dad and Mum have Me. Dad married Stepmum too: their child Half is my
// half-sister. Stepmum had Stepbrother by her first husband Ex. Mum
// married Stepdad after Dad, with Stepsis from his first marriage to
// Other; and Cousin, Dad's niece, married Dad at last.
struct StepFamily {
  FamilyBuilder f;
  int grandpa = f.man("Grandpa");
  int dad = f.man("Dad");
  int aunt = f.woman("Aunt");
  int mum = f.woman("Mum");
  int me = f.man("Me");
  int stepmum = f.woman("Stepmum");
  int half = f.woman("Half");
  int ex = f.man("Ex");
  int stepbrother = f.man("Stepbrother");
  int stepdad = f.man("Stepdad");
  int other = f.woman("Other");
  int stepsis = f.woman("Stepsis");
  int cousin = f.woman("Cousin");
  StepFamily() {
    f.marry(grandpa, 0, {dad, aunt});
    f.marry(0, aunt, {cousin});
    f.at(dad).marriageOrder = {3, 4, 10};
    f.marry(dad, mum, {me});
    f.at(stepmum).marriageOrder = {5, 4};
    f.marry(dad, stepmum, {half});
    f.marry(ex, stepmum, {stepbrother});
    f.at(stepdad).marriageOrder = {7, 6};
    f.at(mum).marriageOrder = {3, 6};
    f.marry(stepdad, mum, {});
    f.marry(stepdad, other, {stepsis});
    f.marry(0, 0, {});
    f.marry(0, 0, {});
    f.marry(dad, cousin, {});
  }
};

// Me married my first cousin Wife (Aunt's daughter, with her brother
// Cousinbro), who had Cousinkid by Ex; then Wifetwo, whose parents are
// Wtfather and Wtmother, whose sister is Wtsister, and who had Stepkid by
// Extwo.
struct InLawFamily {
  FamilyBuilder f;
  int grandpa = f.man("Grandpa");
  int dad = f.man("Dad");
  int aunt = f.woman("Aunt");
  int unclebymarriage = f.man("Unclebym");
  int me = f.man("Me");
  int wife = f.woman("Wife");
  int cousinbro = f.man("Cousinbro");
  int ex = f.man("Ex");
  int cousinkid = f.man("Cousinkid");
  int wtfather = f.man("Wtfather");
  int wtmother = f.woman("Wtmother");
  int wifetwo = f.woman("Wifetwo");
  int wtsister = f.woman("Wtsister");
  int extwo = f.man("Extwo");
  int stepkid = f.person("Stepkid", ' ');
  InLawFamily() {
    f.marry(grandpa, 0, {dad, aunt});
    f.marry(dad, 0, {me});
    f.marry(unclebymarriage, aunt, {wife, cousinbro});
    f.at(wife).marriageOrder = {4, 5};
    f.marry(me, wife, {});
    f.marry(ex, wife, {cousinkid});
    f.at(wifetwo).marriageOrder = {6, 8};
    f.marry(me, wifetwo, {});
    f.marry(wtfather, wtmother, {wifetwo, wtsister});
    f.marry(extwo, wifetwo, {stepkid});
  }
};

// Me with two wives (the first a half-cousin), a son and his wife, a
// stepmother, a brother married to a stranger and to a first cousin, and a
// widow who married the brother and then an uncle; a grandfather's second
// wife.
struct SpouseFamily {
  FamilyBuilder f;
  int grandpa = f.man("Grandpa");
  int grandma = f.woman("Grandma");
  int second = f.woman("Second");
  int halfaunt = f.woman("Halfaunt");
  int dad = f.man("Dad");
  int uncle = f.man("Uncle");
  int mum = f.woman("Mum");
  int stepmum = f.woman("Stepmum");
  int me = f.man("Me");
  int brother = f.man("Brother");
  int wife = f.woman("Wife");
  int wife2 = f.woman("Wifetwo");
  int son = f.man("Son");
  int daughterinlaw = f.woman("Daughterinlaw");
  int widow = f.woman("Widow");
  int cousin = f.woman("Cousin");
  int auntbymarriage = f.woman("Auntbymarriage");
  SpouseFamily() {
    f.marry(grandpa, grandma, {dad, uncle});
    f.marry(grandpa, second, {halfaunt});
    f.marry(0, halfaunt, {wife});
    f.marry(dad, mum, {me, brother});
    f.marry(dad, stepmum, {});
    f.marry(me, wife, {son});
    f.marry(me, wife2, {});
    f.marry(son, daughterinlaw, {});
    f.marry(brother, widow, {});
    f.marry(brother, cousin, {});
    f.marry(uncle, auntbymarriage, {cousin});
    f.marry(uncle, widow, {});
  }
};

}  // namespace testing_support
