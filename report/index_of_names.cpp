#include "report/index_of_names.h"

#include <algorithm>
#include <vector>

#include "console/keyboard.h"
#include "text/text.h"
#include "report/report_line_writer.h"
#include "report/report_output.h"
#include "store/store.h"

namespace report {

using report::OutputDestination;

namespace {

// The maker's contact lines shown when the index cannot be built.
constexpr const char* kContactLines[] = {
    "Kinfolio",
    "Report the problem with the size of your database,",
    "the amount of free memory and the steps that led to it",
    "to whoever supplied your copy of the program.",
};

ReportOutcome ArrayCreateFailure(ReportRun& run, int result) {
  console::Console& screen = run.env.screen;
  screen.clearScreen();
  screen.writeLine("An error occurred while creating the array for the index.");
  if (result == -1) {
    screen.writeLine("Error was lack of memory, both EMS and RAM.");
    screen.writeLine("");
    screen.writeLine("You did not have sufficient memory to load all your names.");
  } else {
    screen.writeLine("Error was" + text::standardNumberForm(result));
  }
  screen.writeLine("");
  screen.writeLine("Contact the author for help:");
  screen.writeLine("");
  for (const char* line : kContactLines) screen.writeLine(line);
  return {ReportEnd::EndProgram, "the array for the index could not be created (error " +
                                     std::to_string(result) + ")"};
}

const char* SortFailureText(int result) {
  switch (result) {
    case -1: return "Array unsuitable for sorting.";
    case -2: return "Not enough memory.";
    case -3: return "Insufficient workspace allocated.";
    case -4: return "Arrary bounds error.";
    default: return "Unidentified error in sorting.";
  }
}

ReportOutcome SortFailure(ReportRun& run, int result) {
  console::Console& screen = run.env.screen;
  screen.clearScreen();
  screen.writeLine(SortFailureText(result));
  screen.writeLine("");
  screen.writeLine("Hit any key to continue.");
  console::waitKey(screen);
  return {ReportEnd::EndProgram,
          std::string("the index could not be sorted: ") + SortFailureText(result)};
}

void PrintTitle(ReportRun& run, std::int16_t& pageLines) {
  const char* title = "                                  Index of Names";
  run.env.screen.writeLine("");
  run.env.screen.writeLine(title);
  run.env.screen.writeLine("");
  if (run.settings.destination == OutputDestination::Printer) {
    EjectPage(run, pageLines);
  } else if (run.settings.destination == OutputDestination::File) {
    AppendToOutputFile(run, std::string("\r\n") + title + "\r\n\r\n");
  }
}

// The array's memory goes back to the store; a refusal there changes
// nothing the user can see (the store gives everything back at its end).
void ReleaseArray(ReportRun& run, store::RecordArray array) {
  static_cast<void>(store::FreeArray(run.env.store, array));
}

// An entry that cannot be put into or taken from the array: the index would
// print a wrong name, so the report stops instead, saying why.
ReportOutcome ElementFailure(ReportRun& run, store::RecordArray array, const char* what,
                             int code) {
  ReleaseArray(run, array);
  NoteFailure(run, host::Status::ioError(std::string("an index entry could not be ") + what +
                                         " (error" + text::standardNumberForm(code) + ")"));
  return {ReportEnd::Failed, run.failure.message};
}

void PrintEntry(ReportRun& run, std::string_view text, std::int16_t& pageLines) {
  run.env.screen.writeLine(text);
  SendToDestination(run, text, pageLines);
}

}  // namespace

ReportOutcome PrintIndexOfNames(ReportRun& run, IndexEntry& element,
                                store::ArrayRequest& request) {
  SendCompressionCodes(run, run.settings.compressOffCodes, run.settings.compressOffCount);
  // Without entries (a deleted starting record) there is nothing to load or
  // sort: sorting the empty range would only report a bounds error.
  if (run.indexCount <= 0) return {};

  if (!run.failure.ok) return {ReportEnd::Failed, run.failure.message};
  const std::vector<IndexEntry>& entries = run.indexEntries;
  std::uint32_t count = static_cast<std::uint32_t>(run.indexCount);

  request = store::ArrayRequest();
  request.elementSize = kIndexElementSize;
  request.count = count + 1;
  request.memoryKind = -1;
  element = MakeIndexElement("");
  int handle = store::CreateArray(run.env.store, request, element.data());
  if (handle < 0) {
    request.memoryKind = 1;
    handle = store::CreateArray(run.env.store, request, element.data());
  }
  if (handle < 0) return ArrayCreateFailure(run, handle);
  auto array = static_cast<store::RecordArray>(handle);

  for (std::uint32_t k = 1; k <= count; ++k) {
    // Every counted line has its entry; one missing would be a blank entry.
    element = k <= entries.size() ? entries[k - 1] : MakeIndexElement("");
    int put = store::PutElement(run.env.store, array, k, element.data());
    if (put < 0) return ElementFailure(run, array, "stored", put);
  }

  request = store::ArrayRequest();
  request.array = array;
  request.first = 1;
  request.last = count;
  request.keyPosition = 0;
  request.keyLength = kIndexElementSize;
  request.keyType = 2;
  request.descending = 0;
  request.caseSensitive = 1;
  int sorted = store::SortArray(run.env.store, request);
  if (sorted < 0) {
    ReleaseArray(run, array);
    return SortFailure(run, sorted);
  }

  std::int16_t pageLines = 0;
  PrintTitle(run, pageLines);
  for (std::uint32_t k = 1; k <= count && run.failure.ok; ++k) {
    int got = store::GetElement(run.env.store, array, k, element.data());
    if (got < 0) return ElementFailure(run, array, "read back", got);
    PrintEntry(run, IndexElementText(element), pageLines);
  }
  ReleaseArray(run, array);
  if (!run.failure.ok) return {ReportEnd::Failed, run.failure.message};
  return {};
}

}  // namespace report
