#pragma once

#include <cstdint>
#include <map>
#include <memory>

namespace store {

// Error codes of the operating system's memory block functions.
using DosError = std::uint16_t;
inline constexpr DosError kDosOk = 0;
inline constexpr DosError kDosMemoryDamaged = 7;  // memory records destroyed
inline constexpr DosError kDosInsufficientMemory = 8;
inline constexpr DosError kDosInvalidBlock = 9;

inline constexpr std::uint32_t kParagraphSize = 16;

// Operating-system memory blocks, asked for by a number of 16-byte
// paragraphs and named by their segment, and the program's own heap, which
// can give memory back to the operating system.
class MemoryBlocks {
 public:
  virtual ~MemoryBlocks() = default;

  virtual DosError allocate(std::uint32_t paragraphs, std::uint32_t& segment) = 0;
  virtual DosError release(std::uint32_t segment) = 0;
  // The first byte of the block; the block is one run of bytes, so its 64 KB
  // page p begins 65536 × p bytes further on.
  virtual std::uint8_t* address(std::uint32_t segment) = 0;

  // Bytes the heap holds free and could give back.
  virtual std::uint64_t heapFreeBytes() = 0;
  // The heap gives that many of its free bytes back to the operating system.
  virtual void heapGiveBack(std::uint64_t bytes) = 0;
};

struct ConventionalMemorySettings {
  std::uint64_t freeBytes = std::uint64_t{1} << 30;  // for new blocks
  std::uint64_t heapFreeBytes = 0;                   // the heap's free bytes it can give back
  bool damaged = false;                              // every request reports damaged records
};

// Our own stand-in for the operating system's blocks. Segments are handed
// out upwards like paragraph addresses; each block has storage of its own,
// zero-filled. When a block is released the heap takes up again what it gave
// back earlier, as far as the freed memory allows.
class EmulatedConventionalMemory final : public MemoryBlocks {
 public:
  explicit EmulatedConventionalMemory(ConventionalMemorySettings settings = {});

  DosError allocate(std::uint32_t paragraphs, std::uint32_t& segment) override;
  DosError release(std::uint32_t segment) override;
  std::uint8_t* address(std::uint32_t segment) override;
  std::uint64_t heapFreeBytes() override { return heapFree_; }
  void heapGiveBack(std::uint64_t bytes) override;

  std::uint64_t freeBytes() const { return settings_.freeBytes; }
  std::size_t blocksHeld() const { return blocks_.size(); }

 private:
  struct Block {
    std::uint64_t bytes = 0;
    std::unique_ptr<std::uint8_t[]> storage;
  };

  ConventionalMemorySettings settings_;
  std::uint64_t heapFree_;
  std::uint64_t givenBack_ = 0;  // what the heap gave and has not taken up
  std::uint64_t nextSegment_ = 0x1000;
  std::map<std::uint32_t, Block> blocks_;
};

}  // namespace store
