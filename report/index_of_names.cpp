#include "report/index_of_names.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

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

// An index element and, for a listener told whom each line names, the
// number of the entry it was made of: four bytes after the element, outside
// the sort's key, so the array sorts exactly as without them and the sorted
// lines name their people with no second sort.
constexpr std::uint32_t kNumberedElementSize = kIndexElementSize + 4;
using NumberedElement = std::array<char, kNumberedElementSize>;

// The element of entry k (from 0), numbered k. Every counted line has its
// entry; one missing would be a blank entry, with a number beyond them.
NumberedElement ElementOf(const IndexEntries& entries, std::uint32_t k) {
  NumberedElement numbered;
  IndexEntry element = MakeIndexElement(k < entries.size() ? entries.text(k) : "");
  std::copy(element.begin(), element.end(), numbered.begin());
  std::memcpy(numbered.data() + kIndexElementSize, &k, sizeof k);
  return numbered;
}

std::uint32_t NumberOf(const NumberedElement& numbered) {
  std::uint32_t k;
  std::memcpy(&k, numbered.data() + kIndexElementSize, sizeof k);
  return k;
}

bool SameElement(const NumberedElement& a, const NumberedElement& b) {
  return std::memcmp(a.data(), b.data(), kIndexElementSize) == 0;
}

// Tells the listener the sorted lines of one element: one, or a run of
// equal lines when whom they name is asked for (their entries' numbers).
// The array's sort keeps no order among equal elements; their entries are
// named in the order they were added.
void TellLines(const IndexEntries& entries, ReportListener& listener, const IndexEntry& element,
               std::vector<std::uint32_t>* numbers, bool words) {
  std::string_view text = IndexElementText(element);
  std::string plain;
  std::string worded;
  IndexLine line{text, text, {}};
  if (words) {
    // The entries carry the sex mark: a line without it, and one worded.
    plain = IndexLineText(text, false);
    worded = IndexLineText(text, true);
    line.text = plain;
    line.worded = worded;
  }
  if (numbers == nullptr) {
    listener.indexLine(line);
    return;
  }
  std::sort(numbers->begin(), numbers->end());
  for (std::uint32_t k : *numbers) {
    if (listener.failed()) break;
    line.who = {};
    if (k < entries.size()) line.who = {entries.rin(k), static_cast<std::int32_t>(k)};
    listener.indexLine(line);
  }
  numbers->clear();
}

// Index lines read from the array at a time when whom they name is asked:
// the listener learns whom the next lines name before it is told them, so
// that it can look them all up at once.
constexpr std::uint32_t kLinesAhead = 64;

// Tells the sorted lines to the listener, and whom each names when it asks;
// `element` is left holding the last line's element. A line that cannot be
// read stops the index after the lines before it.
ReportOutcome TellIndexLines(const IndexEntries& entries, ReportListener& listener,
                             store::Store& store, store::RecordArray array, std::uint32_t count,
                             bool words, IndexEntry& element) {
  bool named = listener.wantsIndexPeople();
  listener.indexTitle();
  std::vector<NumberedElement> block(named ? kLinesAhead : 1);
  std::vector<IndexedPerson> ahead;
  NumberedElement run{};
  std::vector<std::uint32_t> numbers;
  for (std::uint32_t first = 1; first <= count && !listener.failed();) {
    auto size = static_cast<std::uint32_t>(std::min<std::size_t>(block.size(), count - first + 1));
    std::uint32_t read = 0;
    int got = 0;
    ahead.clear();
    for (; read < size; ++read) {
      got = store::GetElement(store, array, first + read, block[read].data());
      if (got < 0) break;
      std::uint32_t k = NumberOf(block[read]);
      ahead.push_back(named && k < entries.size()
                          ? IndexedPerson{entries.rin(k), static_cast<std::int32_t>(k)}
                          : IndexedPerson{});
    }
    if (named) listener.expectIndexLines(ahead);
    for (std::uint32_t i = 0; i < read && !listener.failed(); ++i) {
      if (!named) {
        std::copy_n(block[i].begin(), kIndexElementSize, element.begin());
        TellLines(entries, listener, element, nullptr, words);
        continue;
      }
      if (!numbers.empty() && !SameElement(block[i], run)) {
        TellLines(entries, listener, element, &numbers, words);
      }
      run = block[i];
      std::copy_n(block[i].begin(), kIndexElementSize, element.begin());
      numbers.push_back(NumberOf(block[i]));
    }
    if (got < 0 && !listener.failed()) {
      if (!numbers.empty()) TellLines(entries, listener, element, &numbers, words);
      return ElementFailure(store, array, "read back", got);
    }
    first += size;
  }
  if (!numbers.empty()) TellLines(entries, listener, element, &numbers, words);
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
  request.elementSize = listener.wantsIndexPeople() ? kNumberedElementSize : kIndexElementSize;
  request.count = count + 1;
  request.memoryKind = -1;
  // Every element starts blank, naming no entry.
  NumberedElement blank = ElementOf(IndexEntries{}, ~std::uint32_t{0});
  int handle = store::CreateArray(store, request, blank.data());
  if (handle < 0) {
    request.memoryKind = 1;
    handle = store::CreateArray(store, request, blank.data());
  }
  if (handle < 0) return ArrayCreateFailure(listener, handle);
  auto array = static_cast<store::RecordArray>(handle);

  for (std::uint32_t k = 1; k <= count; ++k) {
    NumberedElement numbered = ElementOf(entries, k - 1);
    int put = store::PutElement(store, array, k, numbered.data());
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
