#pragma once

#include <optional>
#include <string>

#include "report/kinship.h"
#include "report/report_run.h"

namespace report {

// Starts the section `name`, whose people are related as `kinship` says
// when it is given; its heading is told once someone is printed in it.
void StartSection(ReportRun& run, std::string name,
                  std::optional<Kinship> kinship = std::nullopt);

// The pending section heading, once per section.
void PrintSectionHeading(ReportRun& run);
// The count of the section printed (`count` people, its half relatives
// among them). A section of blood relatives (`mark` not Spouse) is
// followed by the spouses of its people when the report lists spouses.
void PrintSectionCount(ReportRun& run, int count, PersonMark mark = PersonMark::None);

}  // namespace report
