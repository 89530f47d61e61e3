/*
 * Runs record arrays through creation, template fill, put, get and free, in expanded memory (kind
 * -1) and conventional memory (kind 1). Apart from the last test, which uses a default Store, the
 * tests work on a fresh Layers, so its call counters start at zero and the first array gets slot
 * 1, handle 511. Creation returns a positive handle or a negative code; the other calls return 0
 * or a negative code. Because the emulated layers stay reachable below the store, the tests can
 * compare what the store reports with the memory really held.
 */
#include "store/record_array.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "store/store.h"
#include "store/test_layers.h"

namespace store {
namespace {

// The bytes depend on seed and position, so data from a neighbouring element or a shifted offset
// shows up in a comparison. Sums are cut to 8 bits, so two seeds give the same bytes exactly when
// they differ by a multiple of 256.
std::vector<std::uint8_t> Pattern(std::uint32_t size, std::uint32_t seed) {
  std::vector<std::uint8_t> bytes(size);
  for (std::uint32_t k = 0; k < size; ++k) {
    bytes[k] = static_cast<std::uint8_t>(seed * 31 + k * 7 + 1);
  }
  return bytes;
}

TEST(CreateArrayTest, RefusalsLeaveNothingHeld) {
  struct Case {
    const char* name;
    std::uint32_t size;
    std::uint32_t count;
    std::int16_t kind;
    int expected;
    bool noManager = false;
    int failMapCall = 0;
    std::uint64_t conventionalBytes = std::uint64_t{1} << 30;
    bool damaged = false;
  };
  // The table also fixes the order of the checks: 2 x 0x80000000 is 2^32 and gives -1 although
  // kind 0 is wrong too, while 1 x 0xFFFFFFFF fits and gets as far as the kind, -2. With kind -1
  // that size needs 262144 EMS pages, more than 65535. In the case with 80000 bytes free, 1000
  // elements of 80 bytes take 5001 paragraphs, and the extra one makes 80032 bytes.
  const Case cases[] = {
      {"element size 0", 0, 10, 1, -2},
      {"element size 32769", 32769, 1, 1, -2},
      {"memory kind 0", 80, 10, 0, -2},
      {"size above an EMS page", 16385, 1, -1, -2},
      {"count x size over 32 bits, before the kind", 2, 0x80000000u, 0, -1},
      {"count x size just fits 32 bits", 1, 0xFFFFFFFFu, 0, -2},
      {"more EMS pages than 16 bits count", 1, 0xFFFFFFFFu, -1, -1},
      {"manager refuses the pages", 16384, 2049, -1, -1},
      {"no manager", 80, 10, -1, -1, true},
      {"a page cannot be mapped while filling", 80, 1000, -1, -3, false, 3},
      {"too little conventional memory", 80, 1000, 1, -1, false, 0, 80000},
      {"damaged memory records", 80, 10, 1, -1, false, 0, 1 << 20, true},
  };
  for (const Case& c : cases) {
    ExpandedMemorySettings expanded;
    expanded.present = !c.noManager;
    ConventionalMemorySettings conventional;
    conventional.freeBytes = c.conventionalBytes;
    conventional.damaged = c.damaged;
    Layers layers(expanded, conventional);
    // With 0 no call fails, since the counter already stands at 1 when it is first compared. With
    // 3 the pages are allocated and two mappings have succeeded, so the refusal has something to
    // undo.
    layers.ems.failMapCall = c.failMapCall;
    EXPECT_EQ(layers.Create(c.size, c.count, c.kind), c.expected) << c.name;
    layers.ExpectNothingHeld(c.name);
  }
}

TEST(CreateArrayTest, LaysOutElementsInWholePages) {
  struct Case {
    std::uint32_t size;
    std::uint32_t count;
    std::int16_t kind;
    std::uint32_t perPage;
    std::uint32_t sizeInPages;  // paragraphs or EMS pages
  };
  // An element never crosses a page, so the page count is rounded up from whole elements per page:
  // 16384 / 80 gives 204, and 32768 / 204 gives 161 pages. A conventional array counts its last
  // page only as far as it is used: 40 pages of 819 leave 8 elements, 640 bytes or 40 paragraphs.
  // One-byte elements stop at 65535 per page because that field has 16 bits; the other 4465 of
  // 70000 round up to 280 paragraphs.
  const Case cases[] = {
      {80, 32768, -1, 204, 161},
      {80, 32768, 1, 819, 40 * 4096 + 40},
      {32768, 3, 1, 2, 4096 + 2048},
      {1, 70000, 1, 65535, 4096 + 280},
      {100, 1, 1, 655, 7},
      {16384, 3, -1, 1, 3},
      {80, 0, 1, 819, 0},
      {80, 0, -1, 204, 0},
  };
  for (const Case& c : cases) {
    Layers layers;
    const int handle = layers.Create(c.size, c.count, c.kind);
    ASSERT_EQ(handle, 511) << c.size << " x " << c.count;
    const ArraySlot& array = layers.st.slot(1);
    EXPECT_EQ(array.kind, c.kind);
    EXPECT_EQ(array.elementSize, c.size);
    EXPECT_EQ(array.count, c.count);
    EXPECT_EQ(array.elementsPerPage, c.perPage) << c.size;
    EXPECT_EQ(array.sizeInPages, c.sizeInPages) << c.size << " x " << c.count;
    // This holds for the empty arrays too: they take no pages for elements, yet own memory that
    // FreeArray can give back.
    EXPECT_NE(array.memory, 0u);
    if (c.kind > 0) {
      // One paragraph more than the elements need.
      ASSERT_EQ(layers.blocks.requests.size(), 1u);
      EXPECT_EQ(layers.blocks.requests[0], c.sizeInPages + 1);
    }
  }
}

// Where an element lies, read straight from the memory layer.
TEST(PutElementTest, ElementsLieWhereTheLayoutPutsThem) {
  struct Case {
    std::int16_t kind;
    std::uint32_t index;
    std::uint32_t page;
    std::uint32_t offset;
  };
  // The page is index / elements per page, and the offset is the remainder times 80. Index 409 is
  // 2 x 204 + 1, so it lies in page 2 at byte 80. Each kind is tried on the last element of page
  // 0, the first of page 1 and the second of page 2.
  const Case cases[] = {
      {-1, 203, 0, 203 * 80}, {-1, 204, 1, 0}, {-1, 409, 2, 80},
      {1, 818, 0, 818 * 80},  {1, 819, 1, 0},  {1, 1639, 2, 80},
  };
  for (const Case& c : cases) {
    Layers layers;
    const auto handle = static_cast<RecordArray>(layers.Create(80, 2000, c.kind));
    ASSERT_GT(handle, 0);
    const std::vector<std::uint8_t> bytes = Pattern(80, c.index);
    ASSERT_EQ(PutElement(layers.st, handle, c.index, bytes.data()), 0);
    const std::uint8_t* stored = nullptr;
    if (c.kind < 0) {
      // Away from physical page 0, which the store used.
      ASSERT_EQ(layers.ems.inner.mapPage(static_cast<std::uint16_t>(layers.st.slot(1).memory),
                                         static_cast<std::uint16_t>(c.page), 2),
                kEmsOk);
      stored =
          layers.ems.inner.frameAddress(static_cast<std::uint16_t>(2 * kEmsPageSize + c.offset));
    } else {
      // Pages start 65536 bytes apart even where elements do not fill them: 819 x 80 is 65520,
      // which leaves 16 bytes unused before the next page.
      stored = layers.blocks.inner.address(layers.st.slot(1).memory) + c.page * 65536 + c.offset;
    }
    EXPECT_EQ(std::memcmp(stored, bytes.data(), 80), 0)
        << "kind " << c.kind << " index " << c.index;
  }
}

TEST(PutElementTest, TemplateFillsEveryElementAndPutsComeBack) {
  for (std::int16_t kind : {std::int16_t{-1}, std::int16_t{1}}) {
    Layers layers;
    const std::uint32_t size = 700;  // 23 per EMS page, 93 per 64 KB page
    const std::uint32_t count = 500;
    // Seed 999 equals 231 modulo 256, an odd number, so the fill differs from each pattern put
    // below, whose seeds are even.
    const std::vector<std::uint8_t> fill = Pattern(size, 999);
    const auto handle = static_cast<RecordArray>(layers.Create(size, count, kind, fill.data()));
    ASSERT_GT(handle, 0);
    std::vector<std::uint8_t> buffer(size);
    for (std::uint32_t i = 0; i < count; ++i) {
      ASSERT_EQ(GetElement(layers.st, handle, i, buffer.data()), 0);
      ASSERT_EQ(buffer, fill) << "kind " << kind << " element " << i;
    }
    for (std::uint32_t i = 0; i < count; i += 2) {
      ASSERT_EQ(PutElement(layers.st, handle, i, Pattern(size, i).data()), 0);
    }
    // The odd elements are read again because a put that ran past its element would damage a
    // neighbour still holding the fill.
    for (std::uint32_t i = 0; i < count; ++i) {
      ASSERT_EQ(GetElement(layers.st, handle, i, buffer.data()), 0);
      ASSERT_EQ(buffer, i % 2 == 0 ? Pattern(size, i) : fill)
          << "kind " << kind << " element " << i;
    }
  }
}

TEST(PutElementTest, IndexAndHandleChecks) {
  Layers layers;
  const auto handle = static_cast<RecordArray>(layers.Create(10, 5, 1));
  const auto empty = static_cast<RecordArray>(layers.Create(10, 0, -1));
  ASSERT_EQ(handle, 511);
  ASSERT_EQ(empty, 766);
  // A well-formed handle, 3 x 256 + 253 = 1021, for a slot that no array was created in.
  const RecordArray freeSlot = HandleOfSlot(3);
  std::uint8_t buffer[10] = {};
  struct Case {
    const char* name;
    RecordArray array;
    std::uint32_t index;
    int expected;
  };
  // A malformed handle gives -1 and an index outside the array gives -2. The empty array and the
  // free slot both have a count of 0, so even index 0 is outside them.
  const Case cases[] = {
      {"last index", handle, 4, 0},
      {"index equal to count", handle, 5, -2},
      {"largest index", handle, 0xFFFFFFFFu, -2},
      {"wrong low byte", 512, 0, -1},
      {"slot 11", 11 * 256 + 245, 0, -1},
      {"empty array", empty, 0, -2},
      {"free slot", freeSlot, 0, -2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PutElement(layers.st, c.array, c.index, buffer), c.expected) << c.name;
    EXPECT_EQ(GetElement(layers.st, c.array, c.index, buffer), c.expected) << c.name;
  }
}

TEST(PutElementTest, FailedMappingChangesNeitherElementNorBuffer) {
  Layers layers;
  const std::vector<std::uint8_t> fill = Pattern(80, 1);
  const auto handle = static_cast<RecordArray>(layers.Create(80, 300, -1, fill.data()));
  ASSERT_GT(handle, 0);
  // Counting from the calls already made lets the template fill succeed and makes the next
  // mapping, and those after it, fail.
  layers.ems.failMapsFrom = layers.ems.mapCalls + 1;
  std::vector<std::uint8_t> buffer = Pattern(80, 2);
  // Index 250 lies in the second EMS page, as the first holds 0 to 203.
  EXPECT_EQ(PutElement(layers.st, handle, 250, buffer.data()), -3);
  EXPECT_EQ(GetElement(layers.st, handle, 250, buffer.data()), -3);
  EXPECT_EQ(buffer, Pattern(80, 2));
  // Mapping must work again before the element can be read to prove that the refused put left the
  // fill in place.
  layers.ems.failMapsFrom = 0;
  ASSERT_EQ(GetElement(layers.st, handle, 250, buffer.data()), 0);
  EXPECT_EQ(buffer, fill);
}

TEST(FreeArrayTest, SlotsAreReusedAfterFree) {
  Layers layers;
  // Odd slots get expanded memory and even slots conventional memory, which gives the five of each
  // counted below.
  for (int k = 1; k <= kSlotCount; ++k) {
    EXPECT_EQ(layers.Create(16, 100, k % 2 == 0 ? 1 : -1), HandleOfSlot(k));
  }
  EXPECT_EQ(layers.Create(16, 100, 1), -4);
  EXPECT_EQ(layers.st.BlocksHeld(), 5);
  EXPECT_EQ(layers.st.ExpandedHandlesHeld(), 5);

  ASSERT_EQ(FreeArray(layers.st, HandleOfSlot(4)), 0);
  ASSERT_EQ(FreeArray(layers.st, HandleOfSlot(7)), 0);
  EXPECT_EQ(layers.st.BlocksHeld(), 4);
  EXPECT_EQ(layers.st.ExpandedHandlesHeld(), 4);
  // The lowest free slot is taken first. The kinds are swapped on purpose: slot 4 held a block and
  // now takes EMS pages, slot 7 the reverse, so nothing of the former array may linger in a slot.
  EXPECT_EQ(layers.Create(16, 100, -1), HandleOfSlot(4));
  EXPECT_EQ(layers.Create(16, 100, 1), HandleOfSlot(7));
  EXPECT_EQ(layers.Create(16, 100, 1), -4);

  for (int k = 1; k <= kSlotCount; ++k) {
    EXPECT_EQ(FreeArray(layers.st, HandleOfSlot(k)), 0);
  }
  layers.ExpectNothingHeld("all freed");
}

TEST(FreeArrayTest, RefusesHandlesWithoutMemory) {
  Layers layers;
  const int handle = layers.Create(80, 0, 1);  // an empty array can be freed
  ASSERT_EQ(handle, 511);
  EXPECT_EQ(FreeArray(layers.st, 511), 0);
  // The first call cleared the slot, so the handle is still well formed but no longer has memory
  // behind it.
  EXPECT_EQ(FreeArray(layers.st, 511), -1);  // twice
  EXPECT_EQ(FreeArray(layers.st, 766), -1);  // never used
  EXPECT_EQ(FreeArray(layers.st, 512), -1);  // not a handle
  layers.ExpectNothingHeld("freed");
}

TEST(CreateArrayTest, WithoutManagerConventionalMemoryStillWorks) {
  ExpandedMemorySettings none;
  none.present = false;
  Layers layers(none);
  EXPECT_EQ(layers.Create(80, 100, -1), -1);
  EXPECT_EQ(layers.Create(80, 100, -1), -1);
  const int handle = layers.Create(80, 100, 1);
  ASSERT_EQ(handle, 511);
  const std::vector<std::uint8_t> bytes = Pattern(80, 5);
  std::vector<std::uint8_t> back(80);
  ASSERT_EQ(PutElement(layers.st, 511, 99, bytes.data()), 0);
  ASSERT_EQ(GetElement(layers.st, 511, 99, back.data()), 0);
  EXPECT_EQ(back, bytes);
  // Two creations asked for expanded memory, but the store remembers that the first look found no
  // manager.
  EXPECT_EQ(layers.ems.deviceChecks, 1);
}

TEST(CreateArrayTest, DefaultStoreHoldsTheLargestIndexInExpandedMemory) {
  Store st;
  ArrayRequest request;
  request.elementSize = 80;
  // This makes 32768 the last valid index, one more than a signed 16-bit number can hold.
  request.count = 32769;
  request.memoryKind = -1;
  const std::vector<std::uint8_t> blank(80, ' ');
  const int handle = CreateArray(st, request, blank.data());
  ASSERT_EQ(handle, 511);
  const std::vector<std::uint8_t> bytes = Pattern(80, 3);
  std::vector<std::uint8_t> back(80);
  ASSERT_EQ(PutElement(st, 511, 32768, bytes.data()), 0);
  ASSERT_EQ(GetElement(st, 511, 32768, back.data()), 0);
  EXPECT_EQ(back, bytes);
  EXPECT_EQ(FreeArray(st, 511), 0);
}

}  // namespace
}  // namespace store
