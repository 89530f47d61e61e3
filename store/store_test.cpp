/*
 * Tests the store below the level of arrays: handle arithmetic, the single search for the manager,
 * the two fixed-size lists, the retry for conventional memory and the final clean-up. Apart from
 * the handle test, each builds a Store on scripted layers declared before it, so the layers
 * outlive the store and can be examined afterwards. The store's own counts are checked against the
 * emulated layers, which would reveal memory that was held but not listed.
 */
#include "store/store.h"

#include <gtest/gtest.h>

#include <vector>

#include "store/test_layers.h"

namespace store {
namespace {

TEST(HandleTest, HandlesNameSlotsOneToTen) {
  EXPECT_EQ(HandleOfSlot(1), 511);
  EXPECT_EQ(HandleOfSlot(2), 766);
  EXPECT_EQ(HandleOfSlot(10), 2806);
  for (int k = 1; k <= kSlotCount; ++k) {
    EXPECT_EQ(SlotOfHandle(HandleOfSlot(k)), k);
  }
  // These break one of the two rules for a handle. In 0, 1, 255, 2816 + 245 and -511 the high byte
  // is outside 1 to 10. In the others the bytes do not add up to 256: 510 is 1 + 254 and 767 is 2
  // + 255.
  const RecordArray invalid[] = {0, 1, 255, 256, 512, 510, 767, 2807, 11 * 256 + 245, -511};
  for (RecordArray handle : invalid) {
    EXPECT_EQ(SlotOfHandle(handle), 0) << handle;
  }
}

TEST(PageFrameTest, ManagerIsLookedForOnce) {
  struct Case {
    const char* name;
    bool present;
    std::uint8_t version;
    EmsStatus frameStatus;
    std::uint16_t expected;
  };
  const Case cases[] = {
      {"4.0", true, 0x40, kEmsOk, 0xD000},
      {"3.2", true, 0x32, kEmsOk, 0xD000},
      {"3.1 is too old", true, 0x31, kEmsOk, 0},
      {"no device", false, 0x40, kEmsOk, 0},
      {"frame refused", true, 0x40, kEmsSoftwareMalfunction, 0},
  };
  for (const Case& c : cases) {
    ExpandedMemorySettings settings;
    settings.present = c.present;
    settings.version = c.version;
    ScriptedExpandedMemory ems(settings);
    ems.pageFrameStatus = c.frameStatus;
    ScriptedMemoryBlocks blocks;
    Store st(ems, blocks);
    EXPECT_EQ(st.PageFrame(), c.expected) << c.name;
    // The second call must repeat the first answer, also when that was 0, without another device
    // check.
    EXPECT_EQ(st.PageFrame(), c.expected) << c.name;
    EXPECT_EQ(ems.deviceChecks, 1) << c.name;
    std::uint16_t handle = 0;
    // Pages are refused whenever the frame is 0, even where the emulated manager is present and
    // able to allocate.
    EXPECT_EQ(st.AllocateExpandedPages(1, handle), c.expected != 0) << c.name;
  }
}

TEST(StoreListsTest, FullHandleListGivesThePagesStraightBack) {
  ScriptedExpandedMemory ems;
  ScriptedMemoryBlocks blocks;
  Store st(ems, blocks);
  std::uint16_t handle = 0;
  for (int k = 0; k < kEmsHandleListSize; ++k) {
    ASSERT_TRUE(st.AllocateExpandedPages(1, handle));
  }
  // The manager grants this 31st request, and only then does the store find its list full. That 30
  // handles remain open below shows that the new one was given back.
  EXPECT_FALSE(st.AllocateExpandedPages(1, handle));
  EXPECT_EQ(ems.inner.openHandles(), std::size_t{kEmsHandleListSize});
  EXPECT_EQ(st.ExpandedHandlesHeld(), kEmsHandleListSize);

  // The refused call did not write to handle, so it still names the thirtieth allocation.
  st.ReleaseExpandedPages(handle);
  EXPECT_EQ(st.ExpandedHandlesHeld(), kEmsHandleListSize - 1);
  EXPECT_TRUE(st.AllocateExpandedPages(1, handle));
}

TEST(StoreListsTest, FullBlockListRefusesWithoutAsking) {
  ScriptedExpandedMemory ems;
  ScriptedMemoryBlocks blocks;
  Store st(ems, blocks);
  std::uint32_t segment = 0;
  for (int k = 0; k < kBlockListSize; ++k) {
    ASSERT_TRUE(st.AllocateBlock(1, segment));
  }
  // Here the list is searched before the layer is asked, so the number of requests stays at 50.
  EXPECT_FALSE(st.AllocateBlock(1, segment));
  EXPECT_EQ(blocks.requests.size(), std::size_t{kBlockListSize});

  st.ReleaseBlock(segment);
  EXPECT_EQ(st.BlocksHeld(), kBlockListSize - 1);
  EXPECT_EQ(blocks.inner.blocksHeld(), std::size_t{kBlockListSize - 1});
  EXPECT_TRUE(st.AllocateBlock(1, segment));
}

TEST(StoreListsTest, ShortMemoryIsRetriedOnceAfterTheHeapGivesBack) {
  struct Case {
    const char* name;
    std::uint64_t heapFree;
    bool damaged;
    bool granted;
    std::size_t requests;
  };
  // 10 paragraphs asked with none free: the heap needs 176 bytes free.
  const Case cases[] = {
      {"heap has enough", 176, false, true, 2},
      {"heap one byte short", 175, false, false, 1},
      {"damaged records", 1000, true, false, 1},
  };
  for (const Case& c : cases) {
    ConventionalMemorySettings settings;
    settings.freeBytes = 0;
    settings.heapFreeBytes = c.heapFree;
    settings.damaged = c.damaged;
    ScriptedExpandedMemory ems;
    ScriptedMemoryBlocks blocks(settings);
    Store st(ems, blocks);
    std::uint32_t segment = 0;
    EXPECT_EQ(st.AllocateBlock(10, segment), c.granted) << c.name;
    EXPECT_EQ(blocks.requests.size(), c.requests) << c.name;
    EXPECT_EQ(st.BlocksHeld(), c.granted ? 1 : 0) << c.name;
  }
}

TEST(StoreCleanUpTest, GivesBackEveryHandleUntilAMalfunction) {
  ScriptedExpandedMemory ems;
  ScriptedMemoryBlocks blocks;
  std::vector<std::uint16_t> handles(5);
  {
    // The inner scope ends the store's life, so the clean-up under test is the one its destructor
    // runs.
    Store st(ems, blocks);
    for (std::uint16_t& handle : handles) {
      ASSERT_TRUE(st.AllocateExpandedPages(1, handle));
    }
    // The script is keyed by handle, so it can be written only once the handles are known.
    ems.deallocateStatus[handles[1]] = kEmsInvalidHandle;        // passed over
    ems.deallocateStatus[handles[3]] = kEmsHardwareMalfunction;  // stops
  }
  const std::vector<std::uint16_t> asked = {handles[0], handles[1], handles[2], handles[3]};
  EXPECT_EQ(ems.deallocated, asked);
  // handles[4] was never asked for, handles[1] and [3] were refused.
  EXPECT_EQ(ems.inner.openHandles(), 3u);
}

TEST(StoreCleanUpTest, SoftwareMalfunctionStopsTooAndCleanUpCanBeRepeated) {
  ScriptedExpandedMemory ems;
  ScriptedMemoryBlocks blocks;
  Store st(ems, blocks);
  std::uint16_t first = 0;
  std::uint16_t second = 0;
  ASSERT_TRUE(st.AllocateExpandedPages(1, first));
  ASSERT_TRUE(st.AllocateExpandedPages(1, second));
  ems.deallocateStatus[first] = kEmsSoftwareMalfunction;
  st.ReleaseExpandedMemory();
  // The malfunction comes on the first handle, so the second is not even asked for and both stay
  // listed.
  EXPECT_EQ(ems.deallocated, std::vector<std::uint16_t>{first});
  EXPECT_EQ(st.ExpandedHandlesHeld(), 2);

  ems.deallocateStatus.clear();
  // With the script cleared, the entries kept from the first run are enough to give both handles
  // back.
  st.ReleaseExpandedMemory();
  EXPECT_EQ(st.ExpandedHandlesHeld(), 0);
  EXPECT_EQ(ems.inner.openHandles(), 0u);
}

}  // namespace
}  // namespace store
