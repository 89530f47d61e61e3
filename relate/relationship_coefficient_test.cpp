#include "relate/relationship_coefficient.h"

#include <gtest/gtest.h>

#include <cmath>

#include "testing/family_builder.h"

namespace relate {
namespace {

using testing_support::FamilyBuilder;

// Two families that married twice: double first cousins; a grandfather's
// second wife, whose daughter is a half-aunt; an uncle who married his
// brother's daughter by another marriage, so that he is both father and
// great-uncle of their son.
struct Family {
  FamilyBuilder f{"Hale"};
  int grandpa = f.man("Grandpa");
  int grandma = f.woman("Grandma");
  int second = f.woman("Second");
  int otherGrandpa = f.man("Othergrandpa");
  int otherGrandma = f.woman("Othergrandma");
  int dad = f.man("Dad");
  int uncle = f.man("Uncle");
  int halfAunt = f.woman("Halfaunt");
  int mum = f.woman("Mum");
  int aunt = f.woman("Aunt");
  int me = f.man("Me");
  int sister = f.woman("Sister");
  int doubleCousin = f.woman("Doublecousin");
  int niece = f.woman("Niece");
  int nieceSon = f.man("Nieceson");
  Family() {
    f.marry(grandpa, grandma, {dad, uncle});
    f.marry(grandpa, second, {halfAunt});
    f.marry(otherGrandpa, otherGrandma, {mum, aunt});
    f.marry(dad, mum, {me, sister});
    f.marry(uncle, aunt, {doubleCousin});
    f.marry(dad, 0, {niece});
    f.marry(uncle, niece, {nieceSon});
  }
};

TEST(RelationshipCoefficient, SumsEveryWayThroughACoupleTwice) {
  Family x;
  paf::Database db = x.f.database("/db/");
  const struct {
    int Family::*first;
    int Family::*second;
    const char* fraction;
  } table[] = {
      {&Family::me, &Family::dad, "1/2"},
      {&Family::me, &Family::grandpa, "1/4"},
      {&Family::me, &Family::sister, "1/2"},
      {&Family::dad, &Family::halfAunt, "1/4"},  // half-sister
      {&Family::me, &Family::halfAunt, "1/8"},   // half-aunt
      {&Family::me, &Family::uncle, "1/4"},
      {&Family::me, &Family::doubleCousin, "1/4"},  // first cousin twice over
      {&Family::me, &Family::niece, "1/4"},         // half-sister
      // Uncle's son by Dad's daughter: first cousin through the
      // grandparents (1/8) and half-nephew through Dad (1/8); his line
      // through Niece to the grandparents passes Dad, whom Me's line holds.
      {&Family::me, &Family::nieceSon, "1/4"},
      {&Family::nieceSon, &Family::uncle, "5/8"},  // father 1/2, great-uncle 1/8
      {&Family::me, &Family::otherGrandpa, "1/4"},
  };
  for (const auto& c : table) {
    std::vector<Relationship> ways = FindRelationships(db, x.*c.first, x.*c.second);
    RelationshipCoefficient coefficient = CoefficientOf(ways);
    EXPECT_EQ(coefficient.fraction, c.fraction) << x.*c.first << " -> " << x.*c.second;
    // The same from either side.
    EXPECT_EQ(CoefficientOf(FindRelationships(db, x.*c.second, x.*c.first)).fraction, c.fraction)
        << x.*c.second << " -> " << x.*c.first;
  }
  EXPECT_EQ(CoefficientOf(FindRelationships(db, x.me, x.second)).fraction, "0");
}

TEST(RelationshipCoefficient, AFarAncestorHasAValueButNoFraction) {
  FamilyBuilder f;
  int child = f.man("Child0");
  int founder = child;
  for (int g = 1; g <= 70; ++g) {
    int parent = f.man("Father" + std::to_string(g));
    f.marry(parent, 0, {child});
    child = parent;
  }
  founder = child;
  paf::Database db = f.database("/db/");
  RelationshipCoefficient coefficient = CoefficientOf(FindRelationships(db, 1, founder));
  EXPECT_EQ(coefficient.fraction, "");
  EXPECT_DOUBLE_EQ(coefficient.value, std::ldexp(1.0, -70));
}

TEST(RelationshipCoefficient, SentenceSaysAtLeastWhenTheSearchStoppedShort) {
  RelationshipCoefficient eighth{0.125, "1/8"};
  EXPECT_EQ(CoefficientSentence(eighth, true),
            "Coefficient of relationship 1/8 (0.125): they are expected to share 12.5% of their "
            "DNA.");
  EXPECT_EQ(CoefficientSentence(eighth, false),
            "Coefficient of relationship at least 1/8 (0.125): they are expected to share at "
            "least 12.5% of their DNA.");
  const struct {
    double value;
    const char* share;
  } shares[] = {{0.5, "50%"},
                {0.078125, "7.81%"},
                {0.03071, "3.07%"},
                {0.0078125, "0.781%"},
                {1.0 / 1024, "0.0977%"}};
  for (const auto& c : shares) {
    std::string sentence = CoefficientSentence({c.value, ""}, true);
    EXPECT_NE(sentence.find(std::string("share ") + c.share + " of their DNA."), std::string::npos)
        << sentence;
  }
}

}  // namespace
}  // namespace relate
