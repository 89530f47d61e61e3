/*
 * Keeps the forms a report can take in one constant table, each row pairing its option and
 * permitted destinations with a function that builds its listener from the parts of a run.
 */
#include "cli/report_formats.h"

#include "forms/csv_report.h"
#include "forms/html_report.h"
#include "forms/json_report.h"
#include "kinfolio_version.h"

namespace cli {
namespace {

// Destinations a row leaves out stay false, so `{}` permits none of the four. The lambdas capture
// nothing, which lets them convert to the plain function pointer in each row.
constexpr ReportFormat kFormats[] = {
    {"text",
     nullptr,
     "",
     {.screen = true, .printer = true, .append = true, .encoding = true},
     [](const FormatParts& p) -> std::unique_ptr<report::ReportListener> {
       return std::make_unique<report::TextReport>(p.db, p.screen, p.printer, p.files, p.settings,
                                                   p.fileForm, p.lists.words);
     }},
    {"json",
     "--json",
     "Write the report as JSON instead of text: one document per starting\n"
     "individual, one line each, on standard output or to the --output file.",
     {.append = true},
     [](const FormatParts& p) -> std::unique_ptr<report::ReportListener> {
       return std::make_unique<forms::JsonReport>(p.db, p.lists.words, p.output);
     }},
    {"html",
     "--html",
     "Write the reports as one web page instead of text, on standard output\n"
     "or to the --output file: UTF-8 HTML with a table of contents, links\n"
     "from the index to each person and the codes spelled out.",
     {},
     [](const FormatParts& p) -> std::unique_ptr<report::ReportListener> {
       // The version is joined to the name as adjacent literals, so KINFOLIO_VERSION must remain a
       // string literal macro.
       return std::make_unique<forms::HtmlReport>(p.db, p.output, "kinfolio " KINFOLIO_VERSION,
                                                  p.date, p.chartGenerations);
     }},
    {"csv",
     "--csv",
     "Write the reports as comma-separated values instead of text, on\n"
     "standard output or to the --output file: one row per person listed\n"
     "(report, section, RIN, names, years, code, words), in UTF-8.",
     {},
     [](const FormatParts& p) -> std::unique_ptr<report::ReportListener> {
       return std::make_unique<forms::CsvReport>(p.db, p.output);
     }},
};

}  // namespace

// The span views a static array, so it stays valid for the whole run.
std::span<const ReportFormat> reportFormats() { return kFormats; }

const ReportFormat& reportFormatNamed(std::string_view name) {
  for (const ReportFormat& format : kFormats) {
    // Compares the text exactly: "json" finds its row, "--json" or "JSON" does not.
    if (name == format.name) return format;
  }
  // Relies on the text row staying first; reordering the table would change this fallback.
  return kFormats[0];
}

}  // namespace cli
