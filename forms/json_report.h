#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "forms/report_file.h"
#include "paf/database.h"
#include "report/report_listener.h"

namespace forms {

// The report as one JSON document, built while the report runs:
//   {"heading": "Relatives of ...", "start": PERSON,
//    "sections": [{"heading": "Siblings", "people": [PERSON, ...],
//                  "count": 7, "half": 3}, ...],
//    "index": [{"rin": 39, "code": "i", "text": "HARTWELL, Samuel - i"}, ...]}
// with PERSON {"rin", "surname", "given": [...], "title", "years", "code",
// "half", "spouse"}: the years as the line shows them in parentheses
// ("1851-1921", "1851-", "1921", "" for none), the code as in the index
// without its " - " ("hb", "sp"). An index entry is the line as the index
// prints it, its code, and the RIN of the person it names. Section headings lose the centring and a
// leading blank. Texts are UTF-8 (the database's code page 437 converted).
// A person as the document shows one, without the report's marks: {"rin",
// "surname", "given", "title", "years"}. Other listings of people use it too.
nlohmann::ordered_json JsonPerson(const paf::Database& db, std::int32_t rin,
                                  const paf::IndividualRecord& person);

class JsonReport : public report::ReportListener {
 public:
  // With `words`, each person also has "words": the relationship of its
  // code in words (report/relationship_words.h). With `output`, each report
  // that completes is written there as its document on one line.
  explicit JsonReport(const paf::Database& db, bool words = false, report::OpenOutput output = {})
      : db_(db), words_(words), output_(std::move(output)) {
    clear();
  }

  void start(std::int32_t rin, const paf::IndividualRecord& person,
             std::string_view heading) override;
  void section(std::string_view name) override;
  void person(const report::ListedPerson& person) override;
  void count(std::string_view name, int people, int half) override;
  void indexLine(const report::IndexLine& line) override;
  bool wantsIndexPeople() const override { return true; }
  void finish(bool whole) override;

  // The document of the report told last (each start() begins a new one).
  const nlohmann::ordered_json& document() const { return document_; }
  void clear();

 private:
  nlohmann::ordered_json personObject(std::int32_t rin, const paf::IndividualRecord& person,
                                      std::string_view code, report::PersonMark mark,
                                      const report::Kinship* spouse = nullptr) const;

  const paf::Database& db_;
  bool words_;
  ReportFile output_;
  paf::IndividualRecord record_;  // of the person being told
  nlohmann::ordered_json document_;
};

}  // namespace forms
