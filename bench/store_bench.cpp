// Times the record array sort against std::sort of the same 80-byte text
// elements held in a plain vector, measured in the same run.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "store/record_array.h"
#include "store/record_array_sort.h"
#include "store/store.h"

namespace {

constexpr std::uint32_t kElementSize = 80;
constexpr std::uint32_t kIndexElements = 32768;
constexpr std::uint32_t kLargeElements = 1000000;
constexpr int kRepeats = 5;

using Element = std::array<char, kElementSize>;

// The generator starts from the same fixed seed on each call, so a given count gives the same
// elements in every run, and the baseline and the store sort work on equal input.
std::vector<Element> RandomElements(std::uint32_t count) {
  std::mt19937 random(20240607);
  std::uniform_int_distribution<int> letter(0, 52);
  std::vector<Element> elements(count);
  for (Element& element : elements) {
    for (char& c : element) {
      // The 53 values map to capitals (0 to 25), small letters (26 to 51) and a space (52); 27,
      // for instance, gives 'a' + 27 - 26, which is 'b'.
      const int k = letter(random);
      c = static_cast<char>(k == 52 ? ' ' : k < 26 ? 'A' + k : 'a' + k - 26);
    }
  }
  return elements;
}

// Keeps the smallest of the times that `work` returns. The work reports its own seconds, so it can
// prepare and check around the timed part without that being counted.
template <typename Work>
double BestSeconds(int repeats, Work work) {
  double best = 1e300;
  for (int r = 0; r < repeats; ++r) {
    best = std::min(best, work());
  }
  return best;
}

// Uses the steady clock because it never runs backwards, even if the system time is set during a
// run.
template <typename Body>
double Seconds(Body body) {
  const auto start = std::chrono::steady_clock::now();
  body();
  const auto stop = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(stop - start).count();
}

double VectorSortSeconds(const std::vector<Element>& input, int repeats) {
  return BestSeconds(repeats, [&] {
    // Each repeat sorts a fresh copy, since a second sort of the same vector would meet elements
    // already in order. The copy is made outside the timed part.
    std::vector<Element> copy = input;
    return Seconds([&] {
      std::sort(copy.begin(), copy.end(), [](const Element& a, const Element& b) {
        return std::memcmp(a.data(), b.data(), kElementSize) < 0;
      });
    });
  });
}

// The request covers the elements 0 to count - 1, `last` being inclusive, so count must be at
// least 1: with 0 the unsigned subtraction would wrap to 4294967295. The key is as long as the
// element, which matches the memcmp of the baseline and of Sorted.
store::ArrayRequest TextSort(store::RecordArray array, std::uint32_t count) {
  store::ArrayRequest request;
  request.array = array;
  request.first = 0;
  request.last = count - 1;
  request.keyPosition = 1;
  request.keyLength = kElementSize;
  request.keyType = 2;
  request.caseSensitive = 1;
  return request;
}

struct StoreRun {
  double seconds = 0;
  bool sorted = false;
  store::SortMethod method = store::SortMethod::None;
};

// Reads the array back element by element and compares each with the one before. Equal neighbours
// pass; a failed read counts as not sorted.
bool Sorted(store::Store& st, store::RecordArray array, std::uint32_t count) {
  Element previous{};
  Element current{};
  for (std::uint32_t i = 0; i < count; ++i) {
    if (store::GetElement(st, array, i, current.data()) < 0) return false;
    if (i > 0 && std::memcmp(previous.data(), current.data(), kElementSize) > 0) {
      return false;
    }
    previous = current;
  }
  return true;
}

// Loads the elements into a new array of the given kind, sorts it (timed),
// checks the order and frees it; best of `repeats`.
StoreRun StoreSort(store::Store& st, std::int16_t memoryKind, const std::vector<Element>& input,
                   int repeats) {
  StoreRun run;
  run.sorted = true;
  // `sorted` gathers over the repeats, so one failure in any of them spoils the whole run, while
  // `method` is that of the last repeat.
  run.seconds = BestSeconds(repeats, [&] {
    store::ArrayRequest create;
    create.elementSize = kElementSize;
    create.count = static_cast<std::uint32_t>(input.size());
    create.memoryKind = memoryKind;
    // Taking input[0] means the input must not be empty.
    const int array = store::CreateArray(st, create, input[0].data());
    // A negative result is an error code, anything else the handle. The 0.0 returned here becomes
    // the best time, so callers must look at `sorted` before they believe the ratio.
    if (array < 0) {
      std::printf("cannot create the array: %d\n", array);
      run.sorted = false;
      return 0.0;
    }
    const auto handle = static_cast<store::RecordArray>(array);
    for (std::uint32_t i = 0; i < input.size(); ++i) {
      if (store::PutElement(st, handle, i, input[i].data()) < 0) run.sorted = false;
    }
    store::SortOutcome outcome;
    const double seconds =
        Seconds([&] { outcome = store::SortArrayReporting(st, TextSort(handle, create.count)); });
    run.method = outcome.method;
    run.sorted = run.sorted && outcome.result == 0 && Sorted(st, handle, create.count);
    // Freed in every repeat, so the arrays of earlier repeats do not pile up in the store.
    if (store::FreeArray(st, handle) < 0) run.sorted = false;
    return seconds;
  });
  return run;
}

// The verdict uses the unrounded ratio: 3.004 against a target of 3 prints as 3.00 and still
// fails.
void PrintTarget(const char* name, double ratio, double target, bool valid) {
  std::printf("%s: measured %.2f, target %.0f, %s\n", name, ratio, target,
              valid && ratio <= target ? "ok" : "FAIL");
}

void PrintRatio(const char* name, double ratio, bool valid) {
  if (valid) {
    std::printf("%s: measured %.2f\n", name, ratio);
  } else {
    std::printf("%s: measured FAIL (not sorted)\n", name);
  }
}

}  // namespace

int main() {
  const std::vector<Element> index = RandomElements(kIndexElements);
  const double baseline = VectorSortSeconds(index, kRepeats);

  store::Store st;
  // The memory kind is -1 for expanded and 1 for conventional memory. The method is checked along
  // with the order, so a fall back to another sort cannot pass as a partition exchange result.
  const StoreRun expanded = StoreSort(st, -1, index, kRepeats);
  PrintTarget("store sort expanded", expanded.seconds / baseline, 3,
              expanded.sorted && expanded.method == store::SortMethod::PartitionExchange);
  const StoreRun conventional = StoreSort(st, 1, index, kRepeats);
  PrintTarget("store sort conventional", conventional.seconds / baseline, 2,
              conventional.sorted && conventional.method == store::SortMethod::PartitionExchange);

  // With the block list full the partition stack cannot be had, so the same
  // elements go to the comb sort.
  store::Store full;
  std::uint32_t segment = 0;
  // Stops one entry short of the list size, which leaves room for the array that StoreSort has yet
  // to create.
  while (full.BlocksHeld() < store::kBlockListSize - 1) {
    full.AllocateBlock(1, segment);
  }
  const StoreRun comb = StoreSort(full, 1, index, kRepeats);
  PrintRatio("store comb sort 32768 conventional", comb.seconds / baseline,
             comb.sorted && comb.method == store::SortMethod::Comb);

  // A million elements are too many for the partition stack.
  const std::vector<Element> large = RandomElements(kLargeElements);
  // Two repeats here and in both large runs below, so each side of the ratio gets the same number
  // of tries.
  const double largeBaseline = VectorSortSeconds(large, 2);
  store::ExpandedMemorySettings bigExpanded;
  // At 128 MB for 8192 pages a page is 16 KB, and a million elements of 80 bytes need 4883 of
  // them.
  bigExpanded.totalPages = 8192;  // 128 MB
  store::Store big(bigExpanded, store::ConventionalMemorySettings{});
  const StoreRun largeConventional = StoreSort(big, 1, large, 2);
  PrintRatio("store comb sort 1000000 conventional", largeConventional.seconds / largeBaseline,
             largeConventional.sorted && largeConventional.method == store::SortMethod::Comb);
  const StoreRun largeExpanded = StoreSort(big, -1, large, 2);
  PrintRatio("store comb sort 1000000 expanded", largeExpanded.seconds / largeBaseline,
             largeExpanded.sorted && largeExpanded.method == store::SortMethod::Comb);
  return 0;
}
