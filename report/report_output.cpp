#include "report/report_output.h"

#include <algorithm>

#include "console/cp437.h"
#include "text/text.h"

namespace report {

using report::OutputDestination;

void SendToPrinter(ReportRun& run, std::string_view bytes) {
  if (!run.failure.ok) return;
  if (run.env.printer == nullptr) {
    NoteFailure(run, host::Status::invalid("no printer is set up"));
    return;
  }
  NoteFailure(run, run.env.printer->send(bytes));
}

void SendCompressionCodes(ReportRun& run, const std::array<std::uint8_t, 5>& codes,
                          std::int16_t count) {
  if (run.settings.destination != OutputDestination::Printer || run.settings.compressed == 0 ||
      count <= 0) {
    return;
  }
  SendToPrinter(run, std::string(codes.begin(), codes.begin() + std::min<int>(count, 5)));
}

void AppendToOutputFile(ReportRun& run, std::string_view bytes) {
  if (!run.failure.ok) return;
  if (!run.outputFile) {
    host::OpenResult opened = run.env.files.openForWriting(
        run.settings.outputFileName, host::WriteMode::Append, host::LinkPolicy::Follow);
    if (!opened.status.ok) {
      NoteFailure(run, opened.status);
      return;
    }
    run.outputFile = std::move(opened.file);
  }
  if (run.env.utf8OutputFile) {
    NoteFailure(run, run.outputFile->write(
                         console::cp437ToUtf8(bytes, console::ControlBytes::LineBreaks)));
  } else {
    NoteFailure(run, run.outputFile->write(bytes));
  }
}

void StartSection(ReportRun& run, std::string name) {
  run.outputLine = text::centred(name);
  run.sectionName = std::move(name);
  run.headingPending = true;
}

namespace {

// Writes the lines of a heading or count block: "" stands for an empty line.
void PrintBlock(ReportRun& run, std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) run.env.screen.writeLine(line);
  switch (run.settings.destination) {
    case OutputDestination::Printer:
      for (std::string_view line : lines) {
        std::string bytes = line.empty() ? std::string() : text::blanks(run.settings.leftMargin);
        bytes += line;
        bytes += "\r\n";
        SendToPrinter(run, bytes);
      }
      run.settings.lineCount = static_cast<std::int16_t>(run.settings.lineCount + lines.size());
      break;
    case OutputDestination::File:
      for (std::string_view line : lines) {
        std::string bytes(line);
        bytes += "\r\n";
        AppendToOutputFile(run, bytes);
      }
      break;
    case OutputDestination::Screen:
      break;
  }
}

}  // namespace

void PrintSectionHeading(ReportRun& run) {
  if (!run.headingPending) return;
  run.headingPending = false;
  PrintBlock(run, {"", run.outputLine, ""});
}

void PrintCountLine(ReportRun& run) { PrintBlock(run, {"", run.outputLine}); }

void PrintSectionCount(ReportRun& run, int count) {
  run.outputLine = "There are " + std::to_string(count);
  if (run.sectionName.empty() || run.sectionName[0] != ' ') run.outputLine += ' ';
  run.outputLine += run.sectionName;
  PrintCountLine(run);
}

void CloseRunFiles(ReportRun& run) {
  if (run.outputFile) {
    NoteFailure(run, run.outputFile->close());
    run.outputFile.reset();
  }
}

}  // namespace report
