#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace store {

// Status codes of a LIM expanded memory manager (the value it returns in AH).
using EmsStatus = std::uint8_t;
inline constexpr EmsStatus kEmsOk = 0x00;
inline constexpr EmsStatus kEmsSoftwareMalfunction = 0x80;
inline constexpr EmsStatus kEmsHardwareMalfunction = 0x81;
inline constexpr EmsStatus kEmsInvalidHandle = 0x83;
inline constexpr EmsStatus kEmsNoFreeHandles = 0x85;
inline constexpr EmsStatus kEmsMoreThanTotalPages = 0x87;
inline constexpr EmsStatus kEmsMoreThanFreePages = 0x88;
inline constexpr EmsStatus kEmsLogicalPageOutOfRange = 0x8A;
inline constexpr EmsStatus kEmsPhysicalPageOutOfRange = 0x8B;

inline constexpr std::uint32_t kEmsPageSize = 16384;
inline constexpr std::uint8_t kEmsPhysicalPages = 4;  // a 64 KB page frame

// The operations of an expanded memory manager that the store uses. The page
// frame is a 64 KB window of four physical pages of 16 KB each, physical
// page k lying 16 KB × k after the frame's start; a logical page of a handle
// becomes visible only by mapping it into one of them.
class ExpandedMemoryManager {
 public:
  virtual ~ExpandedMemoryManager() = default;

  // Whether the device "EMMXXXX0" opens and reports itself ready for output.
  virtual bool deviceReady() = 0;
  // The manager's version in BCD: 0x40 is 4.0.
  virtual EmsStatus getVersion(std::uint8_t& version) = 0;
  virtual EmsStatus getPageFrame(std::uint16_t& segment) = 0;
  virtual EmsStatus allocatePages(std::uint16_t pages, std::uint16_t& handle) = 0;
  virtual EmsStatus mapPage(std::uint16_t handle, std::uint16_t logicalPage,
                            std::uint8_t physicalPage) = 0;
  virtual EmsStatus deallocatePages(std::uint16_t handle) = 0;

  // The byte at `offset` within the page frame: what the physical page
  // holding it shows now. The pointer stays good up to the end of that
  // physical page until that physical page is mapped again or its handle is
  // deallocated.
  virtual std::uint8_t* frameAddress(std::uint16_t offset) = 0;
};

struct ExpandedMemorySettings {
  bool present = true;              // false: no manager is installed
  std::uint8_t version = 0x40;      // BCD
  std::uint16_t totalPages = 2048;  // 32 MB
  std::uint16_t handleLimit = 255;  // handles that can be open at once
  std::uint16_t frameSegment = 0xD000;
};

// Our own expanded memory manager. Each handle owns its pages in storage of
// its own; a physical page of the frame is a view of one mapped logical page,
// so bytes are reachable only through the page that is mapped. A physical
// page with nothing mapped shows a page of its own filled with 0xFF, as an
// empty window does. Storage is taken when pages are allocated, so a large
// total costs nothing until it is used.
class EmulatedExpandedMemory final : public ExpandedMemoryManager {
 public:
  explicit EmulatedExpandedMemory(ExpandedMemorySettings settings = {});

  bool deviceReady() override;
  EmsStatus getVersion(std::uint8_t& version) override;
  EmsStatus getPageFrame(std::uint16_t& segment) override;
  EmsStatus allocatePages(std::uint16_t pages, std::uint16_t& handle) override;
  EmsStatus mapPage(std::uint16_t handle, std::uint16_t logicalPage,
                    std::uint8_t physicalPage) override;
  EmsStatus deallocatePages(std::uint16_t handle) override;
  std::uint8_t* frameAddress(std::uint16_t offset) override;

  std::uint32_t freePages() const { return freePages_; }
  std::size_t openHandles() const { return handles_.size(); }

 private:
  struct Allocation {
    std::uint16_t pages = 0;
    std::unique_ptr<std::uint8_t[]> bytes;
  };
  struct Window {
    std::uint16_t handle = 0;  // 0: nothing mapped
    std::uint8_t* bytes = nullptr;
  };

  ExpandedMemorySettings settings_;
  std::uint32_t freePages_;
  std::map<std::uint16_t, Allocation> handles_;
  Window windows_[kEmsPhysicalPages];
  std::vector<std::uint8_t> emptyWindow_;
};

}  // namespace store
