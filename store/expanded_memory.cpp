#include "store/expanded_memory.h"

#include <utility>

namespace store {

EmulatedExpandedMemory::EmulatedExpandedMemory(ExpandedMemorySettings settings)
    : settings_(settings), freePages_(settings.totalPages), emptyWindow_(kEmsPageSize, 0xFF) {
  for (Window& window : windows_) window.bytes = emptyWindow_.data();
}

bool EmulatedExpandedMemory::deviceReady() { return settings_.present; }

EmsStatus EmulatedExpandedMemory::getVersion(std::uint8_t& version) {
  version = settings_.version;
  return kEmsOk;
}

EmsStatus EmulatedExpandedMemory::getPageFrame(std::uint16_t& segment) {
  segment = settings_.frameSegment;
  return kEmsOk;
}

// Zero pages are allowed, as the 4.0 allocation of standard pages allows
// them: the handle then names no pages but can be given back like any other.
EmsStatus EmulatedExpandedMemory::allocatePages(std::uint16_t pages, std::uint16_t& handle) {
  if (pages > settings_.totalPages) return kEmsMoreThanTotalPages;
  if (pages > freePages_) return kEmsMoreThanFreePages;
  std::uint16_t number = 1;
  while (handles_.count(number) != 0) ++number;
  if (number > settings_.handleLimit) return kEmsNoFreeHandles;

  Allocation allocation;
  allocation.pages = pages;
  // Left uninitialised, as a manager's fresh pages are: the store writes
  // every element before it is read, and zeroing them first would only
  // touch every page twice.
  allocation.bytes =
      std::make_unique_for_overwrite<std::uint8_t[]>(std::size_t{pages} * kEmsPageSize);
  handles_.emplace(number, std::move(allocation));
  freePages_ -= pages;
  handle = number;
  return kEmsOk;
}

EmsStatus EmulatedExpandedMemory::mapPage(std::uint16_t handle, std::uint16_t logicalPage,
                                          std::uint8_t physicalPage) {
  auto found = handles_.find(handle);
  if (found == handles_.end()) return kEmsInvalidHandle;
  if (physicalPage >= kEmsPhysicalPages) return kEmsPhysicalPageOutOfRange;
  if (logicalPage >= found->second.pages) return kEmsLogicalPageOutOfRange;
  windows_[physicalPage] = {handle,
                            found->second.bytes.get() + std::size_t{logicalPage} * kEmsPageSize};
  return kEmsOk;
}

EmsStatus EmulatedExpandedMemory::deallocatePages(std::uint16_t handle) {
  auto found = handles_.find(handle);
  if (found == handles_.end()) return kEmsInvalidHandle;
  for (Window& window : windows_) {
    if (window.handle == handle) window = {0, emptyWindow_.data()};
  }
  freePages_ += found->second.pages;
  handles_.erase(found);
  return kEmsOk;
}

std::uint8_t* EmulatedExpandedMemory::frameAddress(std::uint16_t offset) {
  return windows_[offset / kEmsPageSize].bytes + offset % kEmsPageSize;
}

}  // namespace store
