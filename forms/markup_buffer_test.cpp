#include "forms/markup_buffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

namespace forms {
namespace {

// Bytes that differ from place to place, so that a piece copied to the
// wrong place or lost in a growth shows.
std::string Pattern(size_t size, char seed) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(seed + i % 61);
  return bytes;
}

// Appends and writes into the room made keep every byte in order, across
// the growths of a block that starts empty, small or large, and across
// the step from a small block to a large one.
TEST(MarkupBuffer, KeepsEveryByteInOrderAsItGrows) {
  struct Case {
    const char* name;
    size_t reserved;
    size_t piece;
    int pieces;
  } cases[] = {
      {"empty, single bytes", 0, 1, 300},
      {"small, pieces crossing into a large block", 100, 70'001, 40},
      {"large, outgrown", MarkupBuffer::kLargeBlock, 300'007, 9},
  };
  for (const Case& c : cases) {
    MarkupBuffer buffer(c.reserved);
    std::string expected;
    for (int i = 0; i < c.pieces; ++i) {
      std::string piece = Pattern(c.piece, static_cast<char>('A' + i % 26));
      if (i % 2 == 0) {
        buffer += piece;
      } else {
        // More room than is written, as a row's writer makes it.
        char* at = buffer.room(piece.size() + 500);
        std::memcpy(at, piece.data(), piece.size());
        buffer.wrote(at + piece.size());
      }
      expected += piece;
    }
    EXPECT_EQ(buffer.size(), expected.size()) << c.name;
    EXPECT_TRUE(buffer.view() == expected) << c.name;
    EXPECT_GE(buffer.capacity(), buffer.size()) << c.name;
  }
}

// A block that may take large pages starts at a large page's boundary and
// fills whole ones; a small block stays small.
TEST(MarkupBuffer, TakesLargeBlocksOnTheirBoundary) {
  MarkupBuffer large(MarkupBuffer::kLargeBlock + 1);
  large += "x";
  auto address = reinterpret_cast<std::uintptr_t>(large.view().data());
  EXPECT_EQ(address % MarkupBuffer::kLargeBlock, 0u);
  EXPECT_EQ(large.capacity(), 2 * MarkupBuffer::kLargeBlock);

  MarkupBuffer small(1000);
  EXPECT_GE(small.capacity(), 1000u);
  EXPECT_LT(small.capacity(), MarkupBuffer::kLargeBlock);
}

// A block that was moved from is empty and usable again; the block moved
// to has the bytes, and one assigned over gives its own back first (the
// sanitizer build sees a leak or a double release).
TEST(MarkupBuffer, MovesItsBlock) {
  MarkupBuffer first(64);
  first += "first";
  MarkupBuffer second(std::move(first));
  EXPECT_EQ(second.view(), "first");
  EXPECT_EQ(first.size(), 0u);  // NOLINT(bugprone-use-after-move)
  first += "again";
  EXPECT_EQ(first.view(), "again");

  MarkupBuffer third(MarkupBuffer::kLargeBlock);
  third += "third";
  third = std::move(second);
  EXPECT_EQ(third.view(), "first");
  EXPECT_EQ(second.capacity(), 0u);  // NOLINT(bugprone-use-after-move)
}

}  // namespace
}  // namespace forms
