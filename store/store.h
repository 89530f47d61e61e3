#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "store/expanded_memory.h"
#include "store/memory_blocks.h"
#include "store/record_array.h"

namespace store {

inline constexpr int kSlotCount = 10;
inline constexpr int kEmsHandleListSize = 30;
inline constexpr int kBlockListSize = 50;
inline constexpr std::uint32_t kConventionalPageSize = 65536;
inline constexpr std::uint32_t kLargestElement = 32768;

inline constexpr std::int16_t kFreeSlot = 0;
inline constexpr std::int16_t kConventional = 1;
inline constexpr std::int16_t kExpanded = -1;

// One of the store's ten arrays. A free slot is all zero. The memory and
// size fields are 32 bits wide: an array of 32,768 elements of 80 bytes in
// conventional memory needs more than 65,535 paragraphs.
struct ArraySlot {
  std::uint32_t memory = 0;       // block segment, or EMS handle; 0: none
  std::uint32_t sizeInPages = 0;  // paragraphs, or 16 KB EMS pages
  std::int16_t kind = kFreeSlot;  // kFreeSlot, kConventional, kExpanded
  std::uint16_t elementSize = 0;  // 1 to 32768
  std::uint32_t count = 0;        // valid indexes are 0 to count - 1
  std::uint16_t elementsPerPage = 0;
};

// Handle of slot k (1 to 10): k in the high byte, its two's complement in the
// low byte.
RecordArray HandleOfSlot(int slot);
// The slot a handle names (1 to 10), or 0 when the handle is not valid.
int SlotOfHandle(RecordArray handle);

// The ten slots, the lists of EMS handles and memory blocks the store holds,
// and the two memory layers below them. A default Store owns an expanded
// memory manager large enough for any index and generous conventional memory.
class Store {
 public:
  Store();
  Store(ExpandedMemorySettings expanded, ConventionalMemorySettings conventional);
  // Works on layers the caller owns; they must outlive the store.
  Store(ExpandedMemoryManager& expanded, MemoryBlocks& conventional);
  // Gives back every EMS handle still held (ReleaseExpandedMemory).
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  ArraySlot& slot(int k) { return slots_[k - 1]; }  // k from 1 to 10
  ExpandedMemoryManager& expanded() { return expanded_; }
  MemoryBlocks& conventional() { return conventional_; }

  // The page frame segment, looking for the manager on the first call only;
  // 0 when there is no usable manager.
  std::uint16_t PageFrame();

  // Expanded memory pages: allocation lists the handle; false when there is
  // no manager, the manager refuses, or the list of handles is full.
  bool AllocateExpandedPages(std::uint16_t pages, std::uint16_t& handle);
  bool MapExpandedPage(std::uint16_t handle, std::uint16_t logicalPage, std::uint8_t physicalPage);
  void ReleaseExpandedPages(std::uint16_t handle);
  int ExpandedHandlesHeld() const;

  // Conventional blocks: allocation lists the block; false when the list is
  // full or the operating system has too little memory even after the heap
  // has given some back.
  bool AllocateBlock(std::uint32_t paragraphs, std::uint32_t& segment);
  void ReleaseBlock(std::uint32_t segment);
  int BlocksHeld() const;

  // The clean-up at program end: gives every listed EMS handle back to the
  // manager, stopping at the first handle for which the manager reports a
  // malfunction of its own and passing over handles it refuses otherwise.
  // Slots whose handle was given back or passed over become free.
  void ReleaseExpandedMemory();

 private:
  std::unique_ptr<ExpandedMemoryManager> ownedExpanded_;
  std::unique_ptr<MemoryBlocks> ownedConventional_;
  ExpandedMemoryManager& expanded_;
  MemoryBlocks& conventional_;

  std::array<ArraySlot, kSlotCount> slots_{};
  bool managerLookedFor_ = false;
  std::uint16_t pageFrame_ = 0;
  std::array<std::uint16_t, kEmsHandleListSize> emsHandles_{};  // 0: unused
  std::array<std::uint32_t, kBlockListSize> blocks_{};          // 0: unused
};

}  // namespace store
