/*
 * Runs the emulated memory blocks on small budgets, checking error codes and free byte counts as
 * memory passes between blocks, heap and system.
 */
#include "store/memory_blocks.h"

#include <gtest/gtest.h>

namespace store {
namespace {

TEST(EmulatedConventionalMemoryTest, AllocatesWithinTheLimit) {
  ConventionalMemorySettings settings;
  settings.freeBytes = 100 * kParagraphSize;
  EmulatedConventionalMemory memory(settings);
  std::uint32_t first = 0;
  std::uint32_t second = 0;
  ASSERT_EQ(memory.allocate(60, first), kDosOk);
  EXPECT_NE(first, 0u);
  ASSERT_NE(memory.address(first), nullptr);
  memory.address(first)[60 * kParagraphSize - 1] = 7;  // the block's last byte
  // With 60 of 100 paragraphs taken, 41 is one too many; the refusal must cost nothing, since the
  // next request needs all 40 left.
  EXPECT_EQ(memory.allocate(41, second), kDosInsufficientMemory);
  ASSERT_EQ(memory.allocate(40, second), kDosOk);
  EXPECT_NE(first, second);

  ASSERT_EQ(memory.release(first), kDosOk);
  EXPECT_EQ(memory.release(first), kDosInvalidBlock);
  EXPECT_EQ(memory.address(first), nullptr);
  // The second block is still held, and the repeated release must not credit the 60 paragraphs
  // twice.
  EXPECT_EQ(memory.freeBytes(), 60 * kParagraphSize);
}

TEST(EmulatedConventionalMemoryTest, DamagedRecordsRefuseEverything) {
  ConventionalMemorySettings settings;
  settings.damaged = true;
  EmulatedConventionalMemory memory(settings);
  std::uint32_t segment = 0;
  EXPECT_EQ(memory.allocate(1, segment), kDosMemoryDamaged);
  // No block exists here, yet damage is reported ahead of an invalid segment.
  EXPECT_EQ(memory.release(0x1000), kDosMemoryDamaged);
}

TEST(EmulatedConventionalMemoryTest, HeapGivesBackAndTakesUpAgain) {
  ConventionalMemorySettings settings;
  settings.freeBytes = 0;
  settings.heapFreeBytes = 1000;
  EmulatedConventionalMemory memory(settings);
  memory.heapGiveBack(400);
  EXPECT_EQ(memory.heapFreeBytes(), 600u);
  EXPECT_EQ(memory.freeBytes(), 400u);

  std::uint32_t segment = 0;
  ASSERT_EQ(memory.allocate(20, segment), kDosOk);  // 320 bytes
  // The release brings the free 80 bytes back to 400, all of which the heap takes up: 600 + 400 =
  // 1000.
  ASSERT_EQ(memory.release(segment), kDosOk);
  EXPECT_EQ(memory.heapFreeBytes(), 1000u);
  EXPECT_EQ(memory.freeBytes(), 0u);

  memory.heapGiveBack(5000);  // no more than the heap holds
  EXPECT_EQ(memory.heapFreeBytes(), 0u);
  EXPECT_EQ(memory.freeBytes(), 1000u);
}

}  // namespace
}  // namespace store
