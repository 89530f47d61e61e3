#include "report/index_of_names.h"

#include <algorithm>
#include <vector>

#include "console/keyboard.h"
#include "report/index_order.h"
#include "store/store.h"
#include "text/text.h"

namespace report {

namespace {

// The maker's contact lines shown when the index cannot be built.
constexpr const char* kContactLines[] = {
    "Kinfolio",
    "Report the problem with the size of your database,",
    "the amount of free memory and the steps that led to it",
    "to whoever supplied your copy of the program.",
};

ReportOutcome ArrayCreateFailure(console::Console& screen, int result) {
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
  return {ReportEnd::EndProgram,
          "the array for the index could not be created (error " + std::to_string(result) + ")"};
}

const char* SortFailureText(int result) {
  switch (result) {
    case -1:
      return "Array unsuitable for sorting.";
    case -2:
      return "Not enough memory.";
    case -3:
      return "Insufficient workspace allocated.";
    case -4:
      return "Arrary bounds error.";
    default:
      return "Unidentified error in sorting.";
  }
}

ReportOutcome SortFailure(console::Console& screen, int result) {
  screen.clearScreen();
  screen.writeLine(SortFailureText(result));
  screen.writeLine("");
  screen.writeLine("Hit any key to continue.");
  console::waitKey(screen);
  return {ReportEnd::EndProgram,
          std::string("the index could not be sorted: ") + SortFailureText(result)};
}

// The array's memory goes back to the store; a refusal there changes
// nothing the user can see (the store gives everything back at its end).
void ReleaseArray(store::Store& store, store::RecordArray array) {
  static_cast<void>(store::FreeArray(store, array));
}

// An entry that cannot be put into or taken from the array: the index would
// print a wrong name, so the report stops instead, saying why.
ReportOutcome ElementFailure(ReportSink& sink, store::Store& store, store::RecordArray array,
                             const char* what, int code) {
  ReleaseArray(store, array);
  sink.noteFailure(host::Status::ioError(std::string("an index entry could not be ") + what +
                                         " (error" + text::standardNumberForm(code) + ")"));
  return {ReportEnd::Failed, sink.failure().message};
}

// The element of entry k (from 0). Every counted line has its entry; one
// missing would be a blank entry.
IndexEntry ElementOf(const ReportSink& sink, std::uint32_t k) {
  return MakeIndexElement(k < sink.indexEntryCount() ? sink.indexEntry(k) : "");
}

}  // namespace

ReportOutcome PrintIndexOfNames(ReportSink& sink, store::Store& store,
                                const OutputSettings& settings, std::int32_t indexCount,
                                IndexEntry& element, store::ArrayRequest& request) {
  sink.compressionCodes(settings.compressOffCodes, settings.compressOffCount);
  // Without entries (a deleted starting record) there is nothing to load or
  // sort: sorting the empty range would only report a bounds error.
  if (indexCount <= 0) return {};
  if (sink.failed()) return {ReportEnd::Failed, sink.failure().message};
  std::uint32_t count = static_cast<std::uint32_t>(indexCount);

  request = store::ArrayRequest();
  request.elementSize = kIndexElementSize;
  request.count = count + 1;
  request.memoryKind = -1;
  element = MakeIndexElement("");
  int handle = store::CreateArray(store, request, element.data());
  if (handle < 0) {
    request.memoryKind = 1;
    handle = store::CreateArray(store, request, element.data());
  }
  if (handle < 0) return ArrayCreateFailure(sink.screen(), handle);
  auto array = static_cast<store::RecordArray>(handle);

  for (std::uint32_t k = 1; k <= count; ++k) {
    element = ElementOf(sink, k - 1);
    int put = store::PutElement(store, array, k, element.data());
    if (put < 0) return ElementFailure(sink, store, array, "stored", put);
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
  int sorted = store::SortArray(store, request);
  if (sorted < 0) {
    ReleaseArray(store, array);
    return SortFailure(sink.screen(), sorted);
  }

  // An observer is told whom each line names.
  IndexOrder order;
  if (sink.observed())
    order = IndexOrder(count, [&](std::uint32_t k) { return ElementOf(sink, k); });
  sink.indexTitle();
  for (std::uint32_t k = 1; k <= count && !sink.failed(); ++k) {
    int got = store::GetElement(store, array, k, element.data());
    if (got < 0) return ElementFailure(sink, store, array, "read back", got);
    sink.indexLine(IndexElementText(element), order.entryOf(k - 1, element));
  }
  ReleaseArray(store, array);
  if (sink.failed()) return {ReportEnd::Failed, sink.failure().message};
  return {};
}

}  // namespace report
