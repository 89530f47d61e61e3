#include "report/report_sink.h"

#include <algorithm>

#include "console/cp437.h"
#include "report/relationship_words.h"
#include "report/report_observer.h"
#include "text/text.h"

namespace report {

ReportSink::ReportSink(console::Console& screen, console::Printer* printer, host::FileSystem& files,
                       OutputSettings& settings, bool utf8OutputFile, bool lfLineEnds)
    : screen_(screen),
      printer_(printer),
      files_(files),
      settings_(settings),
      utf8OutputFile_(utf8OutputFile),
      lfLineEnds_(lfLineEnds) {
  // Room for everyone the report can print, at a typical entry's length, so
  // the entries are seldom moved; pages that are not used are never touched.
  std::size_t people = static_cast<size_t>(std::max(settings.individualCount, 0)) + 1;
  entryEnds_.reserve(people);
  entryTexts_.reserve(people * 32);
}

// A sink left without finish() (a report that returned early) still closes
// its file; there is nobody left to tell of a failure.
ReportSink::~ReportSink() {
  if (outputFile_) static_cast<void>(outputFile_->close());
}

void ReportSink::heading(std::string_view line) {
  screen_.clearScreen();
  screen_.moveTo(25, 25);
  screen_.write("Hit any key to quit");
  screen_.moveTo(1, 1);
  screen_.writeLine(line);
  if (settings_.destination == OutputDestination::Printer) {
    // The switch-on codes go out at the start of each report's heading, so
    // that the compressed setting compresses the report; the index switches
    // it off again.
    compressionCodes(settings_.compressOnCodes, settings_.compressOnCount);
    bytes_.clear();
    for (int i = 0; i < settings_.topMargin; ++i) bytes_ += "\r\n";
    bytes_ += text::blanks(settings_.leftMargin);
    bytes_ += line;
    bytes_ += "\r\n";
    toPrinter(bytes_);
    settings_.lineCount = static_cast<std::int16_t>(settings_.topMargin + 1);
  } else if (settings_.destination == OutputDestination::File) {
    fileLine(line);
  }
}

void ReportSink::block(std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) screen_.writeLine(line);
  switch (settings_.destination) {
    case OutputDestination::Printer:
      for (std::string_view line : lines) {
        bytes_.clear();
        if (!line.empty()) bytes_ += text::blanks(settings_.leftMargin);
        bytes_ += line;
        bytes_ += "\r\n";
        toPrinter(bytes_);
      }
      settings_.lineCount = static_cast<std::int16_t>(settings_.lineCount + lines.size());
      break;
    case OutputDestination::File:
      for (std::string_view line : lines) fileLine(line);
      break;
    case OutputDestination::Screen:
      break;
  }
}

void ReportSink::personLine(std::string_view line) {
  screen_.writeLine(line);
  toDestination(line, settings_.lineCount);
}

void ReportSink::indexTitle() {
  const char* title = "                                  Index of Names";
  screen_.writeLine("");
  screen_.writeLine(title);
  screen_.writeLine("");
  if (settings_.destination == OutputDestination::Printer) {
    ejectPage(indexPageLines_);
  } else if (settings_.destination == OutputDestination::File) {
    toFile("\r\n");
    toFile(title);
    toFile("\r\n\r\n");
  }
}

void ReportSink::indexLine(std::string_view text, std::int32_t entry) {
  IndexedPerson who;
  if (entry >= 0 && static_cast<std::size_t>(entry) < entryRins_.size()) {
    who = {entryRins_[static_cast<std::size_t>(entry)], entry};
  }
  if (wordsInIndex_) {
    if (observer_ != nullptr) observer_->indexLine(IndexLineText(text, false), who);
    std::string worded = IndexLineText(text, true);
    screen_.writeLine(worded);
    toDestination(worded, indexPageLines_);
    return;
  }
  if (observer_ != nullptr) observer_->indexLine(text, who);
  screen_.writeLine(text);
  toDestination(text, indexPageLines_);
}

void ReportSink::printerBytes(std::string_view bytes) {
  if (settings_.destination == OutputDestination::Printer) toPrinter(bytes);
}

void ReportSink::compressionCodes(const std::array<std::uint8_t, 5>& codes, std::int16_t count) {
  if (settings_.destination != OutputDestination::Printer || settings_.compressed == 0 ||
      count <= 0) {
    return;
  }
  toPrinter(std::string_view(reinterpret_cast<const char*>(codes.data()),
                             static_cast<size_t>(std::min<int>(count, 5))));
}

void ReportSink::finish() {
  if (outputFile_) {
    // The buffered end of the report is written before it counts as done:
    // a write that fails here takes the report back as any other failure.
    noteFailure(outputFile_->flush());
    if (failed()) noteFailure(outputFile_->discardWrites());
    noteFailure(outputFile_->close());
    outputFile_.reset();
  }
  if (settings_.destination == OutputDestination::Printer && printer_ != nullptr) {
    noteFailure(printer_->send("\f\r\n"));
    noteFailure(printer_->flush());
  }
}

void ReportSink::discardOutput() {
  if (!outputFile_) return;
  noteFailure(outputFile_->discardWrites());
  noteFailure(outputFile_->close());
  outputFile_.reset();
}

void ReportSink::toDestination(std::string_view line, std::int16_t& pageLines) {
  if (settings_.destination == OutputDestination::Printer) {
    bytes_.clear();
    bytes_ += text::blanks(settings_.leftMargin);
    bytes_ += line;
    bytes_ += "\r\n";
    toPrinter(bytes_);
    pageLines = static_cast<std::int16_t>(pageLines + 1);
    if (pageLines >= settings_.paperHeight - settings_.bottomMargin) ejectPage(pageLines);
  } else if (settings_.destination == OutputDestination::File) {
    fileLine(line);
  }
}

void ReportSink::fileLine(std::string_view line) {
  fileBytes_.assign(line);
  fileBytes_ += "\r\n";
  toFile(fileBytes_);
}

// A form feed and the next page's top margin; the page count becomes the
// top margin (the line end after the form feed is its first line).
void ReportSink::ejectPage(std::int16_t& pageLines) {
  toPrinter("\f\r\n");
  for (int i = 1; i < settings_.topMargin; ++i) toPrinter("\r\n");
  pageLines = settings_.topMargin;
}

void ReportSink::toPrinter(std::string_view bytes) {
  if (failed()) return;
  if (printer_ == nullptr) {
    noteFailure(host::Status::invalid("no printer is set up"));
    return;
  }
  noteFailure(printer_->send(bytes));
}

void ReportSink::toFile(std::string_view bytes) {
  if (failed()) return;
  if (!outputFile_) {
    // Opened once per report; a file that could not be opened is not tried
    // again for every line.
    if (fileOpened_) return;
    fileOpened_ = true;
    host::OpenResult opened = files_.openForWriting(
        settings_.outputFileName, host::WriteMode::Append, host::LinkPolicy::Follow);
    if (!opened.status.ok) {
      noteFailure(opened.status);
      return;
    }
    outputFile_ = std::move(opened.file);
  }
  if (!utf8OutputFile_ && !lfLineEnds_) {
    noteFailure(outputFile_->write(bytes));
    return;
  }
  std::string converted = utf8OutputFile_
                              ? console::cp437ToUtf8(bytes, console::ControlBytes::LineBreaks)
                              : std::string(bytes);
  if (lfLineEnds_) {
    // Every line end the report writes is CR LF; a CR of its own stays.
    std::size_t at = 0;
    while ((at = converted.find("\r\n", at)) != std::string::npos) converted.erase(at, 1);
  }
  noteFailure(outputFile_->write(converted));
}

}  // namespace report
