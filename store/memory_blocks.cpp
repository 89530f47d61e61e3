/*
 * Hands out zeroed blocks of paragraphs, each found again by its segment number, and keeps the
 * byte counts of block memory and heap in step. Bytes given back by the heap become available to
 * blocks, and releasing a block returns them to the heap first. These calls only move bytes
 * between the heap, free memory and blocks.
 */
#include "store/memory_blocks.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace store {

EmulatedConventionalMemory::EmulatedConventionalMemory(ConventionalMemorySettings settings)
    : settings_(settings), heapFree_(settings.heapFreeBytes) {}

DosError EmulatedConventionalMemory::allocate(std::uint32_t paragraphs, std::uint32_t& segment) {
  if (settings_.damaged) return kDosMemoryDamaged;
  const std::uint64_t bytes = std::uint64_t{paragraphs} * kParagraphSize;
  if (bytes > settings_.freeBytes) return kDosInsufficientMemory;
  // Each block is followed by one paragraph of bookkeeping, as the
  // operating system's own blocks are; segments must stay 32-bit.
  const std::uint64_t next = nextSegment_ + paragraphs + 1;
  // Checked before anything changes, so a refusal leaves the counts and the next segment as they
  // were.
  if (next > std::numeric_limits<std::uint32_t>::max()) {
    return kDosInsufficientMemory;
  }
  Block block;
  block.bytes = bytes;
  block.storage = std::make_unique<std::uint8_t[]>(bytes);
  segment = static_cast<std::uint32_t>(nextSegment_);
  blocks_.emplace(segment, std::move(block));
  nextSegment_ = next;
  settings_.freeBytes -= bytes;
  return kDosOk;
}

DosError EmulatedConventionalMemory::release(std::uint32_t segment) {
  if (settings_.damaged) return kDosMemoryDamaged;
  auto found = blocks_.find(segment);
  if (found == blocks_.end()) return kDosInvalidBlock;
  settings_.freeBytes += found->second.bytes;
  blocks_.erase(found);
  // With 500 bytes free and 800 more given back, releasing a 1024-byte block brings the free count
  // from 276 to 1300; 800 return to the heap and 500 remain.
  const std::uint64_t takenUp = std::min(givenBack_, settings_.freeBytes);
  settings_.freeBytes -= takenUp;
  givenBack_ -= takenUp;
  heapFree_ += takenUp;
  return kDosOk;
}

std::uint8_t* EmulatedConventionalMemory::address(std::uint32_t segment) {
  auto found = blocks_.find(segment);
  return found == blocks_.end() ? nullptr : found->second.storage.get();
}

void EmulatedConventionalMemory::heapGiveBack(std::uint64_t bytes) {
  // Capped at what the heap has free, so the unsigned count cannot wrap.
  const std::uint64_t given = std::min(bytes, heapFree_);
  heapFree_ -= given;
  givenBack_ += given;
  settings_.freeBytes += given;
}

}  // namespace store
