#pragma once

#include <cstdint>
#include <string_view>

#include "paf/records.h"
#include "report/report_run.h"

namespace report {

// Told of the report's structure as it is printed, for a form of the report
// other than its lines (report/json_report.h). Calls come in report order.
// Whom one line of the index of names stands for: the person's RIN and
// place among the people the observer was told of (0 the starting
// individual, then each person() call in turn); place -1 and RIN 0 for a
// line that stands for none of them.
struct IndexedPerson {
  std::int32_t rin = 0;
  std::int32_t place = -1;
};

class ReportObserver {
 public:
  virtual ~ReportObserver() = default;
  // The starting individual and the report's heading line, before any
  // section.
  virtual void start(std::int32_t rin, const paf::IndividualRecord& person,
                     std::string_view heading) = 0;
  // A section heading as printed; `name` without its centring.
  virtual void section(std::string_view name) = 0;
  // One person of the current section; `code` as in the index (" - hb").
  virtual void person(std::int32_t rin, const paf::IndividualRecord& person, std::string_view code,
                      PersonMark mark) = 0;
  // The count line of the current section: all its people, and how many of
  // them are half relatives.
  virtual void count(int people, int half) = 0;
  // One line of the index of names, in printed order, and whom it names.
  virtual void indexLine(std::string_view text, const IndexedPerson& who) = 0;
};

}  // namespace report
