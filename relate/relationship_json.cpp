/*
 * Turns the result of a finished relationship search into one JSON document. No way is searched
 * for here: the ways, limits and marriage link come in from the caller, people are read from the
 * database by number, and the coefficient is worked out from the ways. The ordered JSON type keeps
 * keys in the order they are assigned, so the order of the statements is the order of the output.
 */
#include "relate/relationship_json.h"

#include "forms/json_report.h"
#include "relate/relationship_coefficient.h"
#include "report/relationship_words.h"
#include "text/text.h"

namespace relate {
namespace {

// " - 1c1r" as "1c1r".
std::string BareCode(const std::string& code) {
  // Only a prefix at the very front is dropped, so "sp" comes back unchanged.
  return code.size() >= 3 && code.compare(0, 3, " - ") == 0 ? code.substr(3) : code;
}

nlohmann::ordered_json People(const paf::Database& db, const std::vector<std::int32_t>& rins) {
  // Made an array explicitly, since a default JSON value is null and an empty list would then
  // print as null instead of [].
  nlohmann::ordered_json people = nlohmann::ordered_json::array();
  for (std::int32_t rin : rins) people.push_back(RelationshipPerson(db, rin));
  return people;
}

// A limit of the search, or null when every line was followed.
nlohmann::ordered_json Limit(int generations) {
  // Zero is a real limit and stays 0; only a negative number, such as -1, becomes null.
  return generations < 0 ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(generations);
}

}  // namespace

nlohmann::ordered_json RelationshipPerson(const paf::Database& db, std::int32_t rin) {
  paf::IndividualRecord record;
  paf::readIndividual(db, rin, record);
  return forms::JsonPerson(db, rin, record);
}

nlohmann::ordered_json RelationshipsJson(const paf::Database& db, std::int32_t first,
                                         std::int32_t second, const FoundWays& found,
                                         const std::optional<MarriageLink>& spouse,
                                         const std::vector<nlohmann::ordered_json>& byMarriage) {
  paf::IndividualRecord record;
  paf::readIndividual(db, second, record);
  // The words describe the second person, so it is their sex that goes with every code below.
  char sex = record.sex;
  nlohmann::ordered_json document;
  document["first"] = RelationshipPerson(db, first);
  document["second"] = RelationshipPerson(db, second);
  // A link of another kind gives null, just as no link does.
  if (spouse && spouse->kind == MarriageLink::Kind::Spouse) {
    document["spouse"] = {{"marriage", spouse->marriage},
                          {"section", spouse->section},
                          {"code", BareCode(spouse->code)},
                          {"words", report::RelationshipWords(spouse->code, sex)}};
  } else {
    document["spouse"] = nullptr;
  }
  nlohmann::ordered_json ways = nlohmann::ordered_json::array();
  for (const Relationship& r : found.ways) {
    // The words are looked up from the code as found, prefix included, while the JSON gets the
    // bare code. A marriage of 0 is written as null.
    ways.push_back({{"section", std::string(text::withoutLeadingBlanks(r.section))},
                    {"code", BareCode(r.code)},
                    {"words", report::RelationshipWords(r.code, sex)},
                    {"up", r.up},
                    {"down", r.down},
                    {"half", r.half},
                    {"ancestors", People(db, r.ancestors)},
                    {"marriage", r.marriage != 0 ? nlohmann::ordered_json(r.marriage)
                                                 : nlohmann::ordered_json(nullptr)},
                    {"up_path", People(db, r.upPath)},
                    {"down_path", People(db, r.downPath)},
                    {"reported", r.reported}});
  }
  document["ways"] = std::move(ways);
  document["searched_whole"] = {{"up", Limit(found.upLimit)},
                                {"down", Limit(found.downLimit)},
                                {"cut_at", Limit(found.cutAt)}};
  RelationshipCoefficient coefficient = CoefficientOf(found.ways);
  // An empty fraction becomes null, while the value is still written.
  document["coefficient"] = {
      {"value", coefficient.value},
      {"fraction", coefficient.fraction.empty() ? nlohmann::ordered_json(nullptr)
                                                : nlohmann::ordered_json(coefficient.fraction)},
      {"complete", found.complete()}};
  document["dna_share"] = coefficient.value;
  document["by_marriage"] = byMarriage;
  return document;
}

}  // namespace relate
