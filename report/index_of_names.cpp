#include "report/index_of_names.h"

#include <algorithm>
#include <string>
#include <vector>

#include "report/index_order.h"
#include "report/relationship_words.h"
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

ReportOutcome ArrayCreateFailure(ReportListener& listener, int result) {
  std::vector<std::string> lines = {"An error occurred while creating the array for the index."};
  if (result == -1) {
    lines.insert(lines.end(), {"Error was lack of memory, both EMS and RAM.", "",
                               "You did not have sufficient memory to load all your names."});
  } else {
    lines.push_back("Error was" + text::standardNumberForm(result));
  }
  lines.insert(lines.end(), {"", "Contact the author for help:", ""});
  lines.insert(lines.end(), std::begin(kContactLines), std::end(kContactLines));
  listener.indexFailure(lines, false);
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

ReportOutcome SortFailure(ReportListener& listener, int result) {
  listener.indexFailure({SortFailureText(result), "", "Hit any key to continue."}, true);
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
ReportOutcome ElementFailure(store::Store& store, store::RecordArray array, const char* what,
                             int code) {
  ReleaseArray(store, array);
  return {ReportEnd::Failed, std::string("an index entry could not be ") + what + " (error" +
                                 text::standardNumberForm(code) + ")"};
}

// The element of entry k (from 0). Every counted line has its entry; one
// missing would be a blank entry.
IndexEntry ElementOf(const IndexEntries& entries, std::uint32_t k) {
  return MakeIndexElement(k < entries.size() ? entries.text(k) : "");
}

// Tells the sorted lines to the listener, and whom each names when it asks.
ReportOutcome TellIndexLines(const IndexEntries& entries, ReportListener& listener,
                             store::Store& store, store::RecordArray array, std::uint32_t count,
                             bool words, IndexEntry& element) {
  IndexOrder order;
  if (listener.wantsIndexPeople()) {
    order = IndexOrder(count, [&](std::uint32_t k) { return ElementOf(entries, k); });
  }
  listener.indexTitle();
  for (std::uint32_t k = 1; k <= count && !listener.failed(); ++k) {
    int got = store::GetElement(store, array, k, element.data());
    if (got < 0) return ElementFailure(store, array, "read back", got);
    std::string_view text = IndexElementText(element);
    IndexLine line{text, text, {}};
    std::int32_t entry = order.entryOf(k - 1, element);
    if (entry >= 0 && static_cast<std::size_t>(entry) < entries.size()) {
      line.who = {entries.rin(static_cast<std::size_t>(entry)), entry};
    }
    std::string plain;
    std::string worded;
    if (words) {
      // The entries carry the sex mark: a line without it, and one worded.
      plain = IndexLineText(text, false);
      worded = IndexLineText(text, true);
      line.text = plain;
      line.worded = worded;
    }
    listener.indexLine(line);
  }
  return {};
}

}  // namespace

ReportOutcome PrintIndexOfNames(const IndexEntries& entries, ReportListener& listener,
                                store::Store& store, std::int32_t indexCount, bool words,
                                IndexEntry& element, store::ArrayRequest& request) {
  listener.sectionsEnd();
  // Without entries (a deleted starting record) there is nothing to load or
  // sort: sorting the empty range would only report a bounds error.
  if (indexCount <= 0) return {};
  if (listener.failed()) return {ReportEnd::Failed, listener.status().message};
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
  if (handle < 0) return ArrayCreateFailure(listener, handle);
  auto array = static_cast<store::RecordArray>(handle);

  for (std::uint32_t k = 1; k <= count; ++k) {
    element = ElementOf(entries, k - 1);
    int put = store::PutElement(store, array, k, element.data());
    if (put < 0) return ElementFailure(store, array, "stored", put);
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
    return SortFailure(listener, sorted);
  }

  ReportOutcome told = TellIndexLines(entries, listener, store, array, count, words, element);
  if (told.end != ReportEnd::Completed) return told;
  ReleaseArray(store, array);
  if (listener.failed()) return {ReportEnd::Failed, listener.status().message};
  return {};
}

}  // namespace report
