/*
 * Exercises the emulated expanded memory manager through its public calls, with a fresh manager in
 * each test so that no handles or mappings carry over. Tests allocate pages, map them into the
 * frame and read through frameAddress, or check the status codes and counts that come back. ASSERT
 * guards the steps that later lines depend on, while EXPECT lets the test go on.
 */
#include "store/expanded_memory.h"

#include <gtest/gtest.h>

#include <cstring>

namespace store {
namespace {

TEST(EmulatedExpandedMemoryTest, ReportsVersionAndFrame) {
  EmulatedExpandedMemory ems;
  std::uint8_t version = 0;
  std::uint16_t segment = 0;
  EXPECT_TRUE(ems.deviceReady());
  EXPECT_EQ(ems.getVersion(version), kEmsOk);
  EXPECT_EQ(version, 0x40);
  EXPECT_EQ(ems.getPageFrame(segment), kEmsOk);
  EXPECT_EQ(segment, 0xD000);

  ExpandedMemorySettings absent;
  absent.present = false;
  EXPECT_FALSE(EmulatedExpandedMemory(absent).deviceReady());
}

TEST(EmulatedExpandedMemoryTest, BytesAreReachableOnlyThroughTheMappedPage) {
  EmulatedExpandedMemory ems;
  std::uint16_t handle = 0;
  ASSERT_EQ(ems.allocatePages(3, handle), kEmsOk);

  // Nothing mapped: the window shows an empty page.
  EXPECT_EQ(*ems.frameAddress(100), 0xFF);

  for (std::uint16_t page = 0; page < 3; ++page) {
    ASSERT_EQ(ems.mapPage(handle, page, 0), kEmsOk);
    // Fills exactly one physical page, so the write ends where physical page 1 begins. Remapping
    // changes only the view: the letters stay in the handle's storage.
    std::memset(ems.frameAddress(0), 'a' + page, kEmsPageSize);
  }
  // Page 2 is still in physical page 0; page 0 comes back through page 1,
  // which lies 16 KB after the frame's start.
  EXPECT_EQ(*ems.frameAddress(0), 'c');
  ASSERT_EQ(ems.mapPage(handle, 0, 1), kEmsOk);
  EXPECT_EQ(*ems.frameAddress(kEmsPageSize), 'a');
  // Offset 32767 divides into physical page 1, remainder 16383: its last byte.
  EXPECT_EQ(*ems.frameAddress(2 * kEmsPageSize - 1), 'a');
  EXPECT_EQ(*ems.frameAddress(0), 'c');
  ASSERT_EQ(ems.mapPage(handle, 1, 0), kEmsOk);
  EXPECT_EQ(*ems.frameAddress(kEmsPageSize - 1), 'b');

  // Deallocation empties the windows that showed the handle's pages.
  ASSERT_EQ(ems.deallocatePages(handle), kEmsOk);
  EXPECT_EQ(*ems.frameAddress(0), 0xFF);
  EXPECT_EQ(*ems.frameAddress(kEmsPageSize), 0xFF);
}

TEST(EmulatedExpandedMemoryTest, CountsPagesAndHandles) {
  ExpandedMemorySettings settings;
  settings.totalPages = 10;
  settings.handleLimit = 2;
  EmulatedExpandedMemory ems(settings);
  std::uint16_t first = 0;
  std::uint16_t second = 0;
  std::uint16_t third = 0;
  EXPECT_EQ(ems.allocatePages(11, first), kEmsMoreThanTotalPages);
  ASSERT_EQ(ems.allocatePages(6, first), kEmsOk);
  EXPECT_EQ(ems.allocatePages(5, second), kEmsMoreThanFreePages);
  // Takes no pages but uses up the second of two handles, so the next request fails on handles
  // although 4 pages are free.
  ASSERT_EQ(ems.allocatePages(0, second), kEmsOk);  // a handle with no pages
  EXPECT_NE(first, second);
  EXPECT_EQ(ems.allocatePages(1, third), kEmsNoFreeHandles);
  EXPECT_EQ(ems.freePages(), 4u);

  ASSERT_EQ(ems.deallocatePages(first), kEmsOk);
  EXPECT_EQ(ems.freePages(), 10u);
  // The first release erased the handle, so a repeat is refused and cannot add its 6 pages twice.
  EXPECT_EQ(ems.deallocatePages(first), kEmsInvalidHandle);
  EXPECT_EQ(ems.allocatePages(10, third), kEmsOk);
}

TEST(EmulatedExpandedMemoryTest, RefusesBadMappings) {
  EmulatedExpandedMemory ems;
  std::uint16_t handle = 0;
  ASSERT_EQ(ems.allocatePages(2, handle), kEmsOk);
  struct Case {
    std::uint16_t handle;
    std::uint16_t logical;
    std::uint8_t physical;
    EmsStatus status;
  };
  // Each failing case breaks a single rule, so the order of mapPage's checks doesn't matter. With
  // 2 pages allocated, logical page 2 is the first one out of range.
  const Case cases[] = {
      {handle, 1, 3, kEmsOk},
      {static_cast<std::uint16_t>(handle + 1), 0, 0, kEmsInvalidHandle},
      {handle, 2, 0, kEmsLogicalPageOutOfRange},
      {handle, 0, 4, kEmsPhysicalPageOutOfRange},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ems.mapPage(c.handle, c.logical, c.physical), c.status)
        << "logical " << c.logical << " physical " << int{c.physical};
  }
}

}  // namespace
}  // namespace store
