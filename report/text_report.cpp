#include "report/text_report.h"

#include <algorithm>

#include "console/keyboard.h"
#include "report/report_line_writer.h"
#include "text/cp437.h"
#include "text/text.h"

namespace report {
namespace {

constexpr console::Colours kNormalColours{7, 1};
constexpr console::Colours kAlertColours{14, 4};

}  // namespace

TextReport::TextReport(const paf::Database& db, console::Console& screen, console::Printer* printer,
                       host::FileSystem& files, OutputSettings& settings, TextFileForm form,
                       bool words)
    : db_(db),
      screen_(screen),
      printer_(printer),
      files_(files),
      settings_(settings),
      form_(form),
      words_(words) {}

// A report left without finish() (one that returned early) still closes its
// file; there is nobody left to tell of a failure.
TextReport::~TextReport() {
  if (outputFile_) static_cast<void>(outputFile_->close());
}

void TextReport::start(std::int32_t, const paf::IndividualRecord&, std::string_view line) {
  // A listener may hear several reports: each opens the file anew and
  // counts its index pages from the start.
  fileOpened_ = false;
  indexPageLines_ = 0;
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

void TextReport::deletedStart() {
  std::string blanks(60, ' ');
  screen_.setColours(kNormalColours);
  screen_.moveTo(23, 1);
  screen_.write(blanks);
  screen_.moveTo(23, 1);
  screen_.setColours(kAlertColours);
  screen_.write("Individual record is deleted.  Hit <Enter>");
  screen_.setColours(kNormalColours);
  console::waitKey(screen_);
  screen_.moveTo(23, 1);
  screen_.write(blanks);
}

void TextReport::section(std::string_view name) {
  std::string centred = text::centred(name);
  block({"", centred, ""});
}

// "There are 3 Children"; no blank is doubled when the name starts with
// one. With half relatives among them: "There are 7 Siblings, 3 of them
// half".
void TextReport::count(std::string_view name, int people, int half) {
  std::string line = "There are " + std::to_string(people);
  if (name.empty() || name[0] != ' ') line += ' ';
  line += name;
  if (half > 0) line += ", " + std::to_string(half) + " of them half";
  block({"", line});
}

void TextReport::block(std::initializer_list<std::string_view> lines) {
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

void TextReport::person(const ListedPerson& person) {
  line_.clear();
  AppendReportLine(db_, person.rin, person.facts, line_, person.mark);
  screen_.writeLine(line_);
  toDestination(line_, settings_.lineCount);
}

void TextReport::sectionsEnd() {
  compressionCodes(settings_.compressOffCodes, settings_.compressOffCount);
}

void TextReport::indexFailure(const std::vector<std::string>& lines, bool waitForKey) {
  screen_.clearScreen();
  for (const std::string& line : lines) screen_.writeLine(line);
  if (waitForKey) console::waitKey(screen_);
}

void TextReport::indexTitle() {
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

void TextReport::indexLine(const IndexLine& line) {
  std::string_view text = words_ ? line.worded : line.text;
  screen_.writeLine(text);
  toDestination(text, indexPageLines_);
}

bool TextReport::stopAsked() {
  noteFailure(screen_.outputStatus());
  return !failed() && console::pollKey(screen_) != 0;
}

void TextReport::compressionCodes(const std::array<std::uint8_t, 5>& codes, std::int16_t count) {
  if (settings_.destination != OutputDestination::Printer || settings_.compressed == 0 ||
      count <= 0) {
    return;
  }
  toPrinter(std::string_view(reinterpret_cast<const char*>(codes.data()),
                             static_cast<size_t>(std::min<int>(count, 5))));
}

void TextReport::finish(bool whole) {
  if (!whole) closeFile(false);
  // The buffered end of the report is written before it counts as done: a
  // write that fails here takes the report back as any other failure.
  closeFile(true);
  if (settings_.destination == OutputDestination::Printer && printer_ != nullptr) {
    noteFailure(printer_->send("\f\r\n"));
    noteFailure(printer_->flush());
  }
}

void TextReport::closeFile(bool keep) {
  if (!outputFile_) return;
  if (keep) noteFailure(outputFile_->flush());
  if (!keep || failed()) noteFailure(outputFile_->discardWrites());
  noteFailure(outputFile_->close());
  outputFile_.reset();
}

void TextReport::stoppedBy(std::string_view why) {
  screen_.writeLine("");
  screen_.writeLine("The report stopped: " + std::string(why));
}

void TextReport::toDestination(std::string_view line, std::int16_t& pageLines) {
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

void TextReport::fileLine(std::string_view line) {
  fileBytes_.assign(line);
  fileBytes_ += "\r\n";
  toFile(fileBytes_);
}

// A form feed and the next page's top margin; the page count becomes the
// top margin (the line end after the form feed is its first line).
void TextReport::ejectPage(std::int16_t& pageLines) {
  toPrinter("\f\r\n");
  for (int i = 1; i < settings_.topMargin; ++i) toPrinter("\r\n");
  pageLines = settings_.topMargin;
}

void TextReport::toPrinter(std::string_view bytes) {
  if (failed()) return;
  if (printer_ == nullptr) {
    noteFailure(host::Status::invalid("no printer is set up"));
    return;
  }
  noteFailure(printer_->send(bytes));
}

void TextReport::toFile(std::string_view bytes) {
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
  if (!form_.utf8 && !form_.lfLineEnds) {
    noteFailure(outputFile_->write(bytes));
    return;
  }
  std::string converted =
      form_.utf8 ? text::cp437ToUtf8(bytes, text::ControlBytes::LineBreaks) : std::string(bytes);
  if (form_.lfLineEnds) {
    // Every line end the report writes is CR LF; a CR of its own stays.
    std::size_t at = 0;
    while ((at = converted.find("\r\n", at)) != std::string::npos) converted.erase(at, 1);
  }
  noteFailure(outputFile_->write(converted));
}

}  // namespace report
