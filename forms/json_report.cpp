/*
 * Gathers one report into a JSON document as its events arrive and writes it as a single line of
 * text once the report has ended whole. start() empties the document, so it has to come before the
 * sections, people and index lines of its report. People and counts go to the section opened last.
 * Names and headings are turned from code page 437 into UTF-8 on the way in.
 */
#include "forms/json_report.h"

#include "paf/name_table.h"
#include "report/relationship_words.h"
#include "report/report_line_writer.h"
#include "text/cp437.h"
#include "text/text.h"

namespace forms {
namespace {

std::string Utf8(std::string_view cp437) { return text::cp437ToUtf8(cp437); }

// " (1851-1921)" as "1851-1921"; "" stays "".
std::string YearsText(const paf::IndividualRecord& person) {
  std::string years = report::LifeYears(person);
  // Twelve characters in give substr(2, 9). The length test keeps the subtraction from wrapping
  // round on an empty string.
  return years.size() >= 3 ? years.substr(2, years.size() - 3) : "";
}

}  // namespace

// ordered_json keeps insertion order, so the keys are written in the order set here.
void JsonReport::clear() {
  document_ = {{"heading", ""},
               {"start", nullptr},
               {"sections", nlohmann::ordered_json::array()},
               {"index", nlohmann::ordered_json::array()}};
}

nlohmann::ordered_json JsonPerson(const paf::Database& db, std::int32_t rin,
                                  const paf::IndividualRecord& person) {
  nlohmann::ordered_json given = nlohmann::ordered_json::array();
  for (std::int32_t number : {person.given1, person.given2, person.given3}) {
    std::string_view name = paf::nameView(db, number);
    // Empty names are left out, so a place in the array does not tell which given name field it
    // came from.
    if (!name.empty()) given.push_back(Utf8(name));
  }
  return {{"rin", rin},
          {"surname", Utf8(paf::nameView(db, person.surname))},
          {"given", std::move(given)},
          {"title", person.title != 0 ? Utf8(paf::nameView(db, person.title)) : ""},
          {"years", YearsText(person)}};
}

nlohmann::ordered_json JsonReport::personObject(std::int32_t rin,
                                                const paf::IndividualRecord& person,
                                                std::string_view code, report::PersonMark mark,
                                                const report::Kinship* spouse) const {
  nlohmann::ordered_json object = JsonPerson(db_, rin, person);
  // " - 1c1r" gives "1c1r"; the min keeps substr from throwing on a code shorter than three
  // characters.
  std::string_view codeText = code.substr(std::min<size_t>(code.size(), 3));  // after " - "
  object["code"] = std::string(codeText);
  object["half"] = mark == report::PersonMark::Half;
  object["spouse"] = mark == report::PersonMark::Spouse;
  if (words_)
    object["words"] = report::ListedWords(db_, paf::personNames(person), person.sex, code, spouse);
  return object;
}

void JsonReport::start(std::int32_t rin, const paf::IndividualRecord& person,
                       std::string_view heading) {
  clear();
  document_["heading"] = Utf8(text::withoutLeadingBlanks(heading));
  document_["start"] = personObject(rin, person, " - i", report::PersonMark::None);
}

void JsonReport::section(std::string_view name) {
  document_["sections"].push_back({{"heading", Utf8(text::withoutLeadingBlanks(name))},
                                   {"people", nlohmann::ordered_json::array()},
                                   {"count", 0},
                                   {"half", 0}});
}

void JsonReport::person(const report::ListedPerson& person) {
  // back() on an empty array is undefined, so a person told before any section gets one with an
  // empty heading.
  if (document_["sections"].empty()) section("");
  paf::readIndividual(db_, person.rin, record_);
  document_["sections"].back()["people"].push_back(
      personObject(person.rin, record_, person.code, person.mark, person.spouse));
}

void JsonReport::count(std::string_view, int people, int half) {
  if (document_["sections"].empty()) section("");
  nlohmann::ordered_json& last = document_["sections"].back();
  last["count"] = people;
  last["half"] = half;
}

void JsonReport::indexLine(const report::IndexLine& line) {
  std::string_view text = line.text;
  std::int32_t rin = line.who.rin;
  // The last separator counts, as a name may hold one too: "Al - Bo - 1c" gives "1c".
  std::size_t dash = text.rfind(" - ");
  std::string_view code = dash == std::string_view::npos ? "" : text.substr(dash + 3);
  nlohmann::ordered_json item = {{"rin", rin}, {"code", std::string(code)}, {"text", Utf8(text)}};
  // The worded line is the line, a blank and the words.
  if (words_) {
    std::string_view worded = line.worded;
    item["words"] = worded.size() > text.size() ? Utf8(worded.substr(text.size() + 1)) : "";
  }
  document_["index"].push_back(std::move(item));
}

void JsonReport::finish(bool whole) {
  // Nothing is written for a dropped report; its document stays until the next start() clears it.
  if (!whole) return;
  // Indent -1 keeps the document on one line, and breaks inside strings are escaped. With replace,
  // invalid UTF-8 becomes U+FFFD instead of making dump() throw.
  std::string line =
      document_.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  line += '\n';
  noteFailure(output_.write(line));
  noteFailure(output_.end(true));
}

}  // namespace forms
