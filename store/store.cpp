/*
 * Keeps account of the memory that arrays use: it turns slot numbers into checked handles, obtains
 * EMS pages and conventional blocks from the two layers below, and lists what it received. In the
 * lists a zero entry is unused, so adding, removing and counting all rest on looking for zeros.
 * Expanded memory is allocated only after PageFrame has found a usable manager, and that answer is
 * kept for the life of the store. The destructor runs ReleaseExpandedMemory, which works through
 * the same list of EMS handles.
 */
#include "store/store.h"

#include <algorithm>

namespace store {

namespace {

// The lowest version whose page frame and mapping the store relies on.
constexpr std::uint8_t kLowestVersion = 0x32;

// Fills the first unused entry and returns false when there is none; the list never grows.
template <typename List, typename Value>
bool AddToList(List& list, Value value) {
  auto free = std::find(list.begin(), list.end(), Value{0});
  if (free == list.end()) return false;
  *free = value;
  return true;
}

// A value that is not listed changes nothing, and only the first match is cleared.
template <typename List, typename Value>
void RemoveFromList(List& list, Value value) {
  auto found = std::find(list.begin(), list.end(), value);
  if (found != list.end()) *found = Value{0};
}

template <typename List>
int CountListed(const List& list) {
  return static_cast<int>(list.size()) - static_cast<int>(std::count(list.begin(), list.end(), 0));
}

}  // namespace

RecordArray HandleOfSlot(int slot) { return static_cast<RecordArray>(slot * 256 + (256 - slot)); }

int SlotOfHandle(RecordArray handle) {
  // Without the unsigned cast a negative handle would keep its sign through the shift. As it is,
  // -511 becomes 0xFE01, whose high byte 254 is refused.
  const auto bits = static_cast<std::uint16_t>(handle);
  const int high = bits >> 8;
  const int low = bits & 0xFF;
  if (high < 1 || high > kSlotCount) return 0;
  // The two bytes of a valid handle add up to 256: 511 is 1 and 255. For 512 they are 2 and 0, so
  // it names no slot.
  if (((high + low) & 0xFF) != 0) return 0;
  return high;
}

Store::Store() : Store(ExpandedMemorySettings{}, ConventionalMemorySettings{}) {}

// The references bind to the owned layers, so the owning pointers must stay declared before them
// in the class.
Store::Store(ExpandedMemorySettings expanded, ConventionalMemorySettings conventional)
    : ownedExpanded_(std::make_unique<EmulatedExpandedMemory>(expanded)),
      ownedConventional_(std::make_unique<EmulatedConventionalMemory>(conventional)),
      expanded_(*ownedExpanded_),
      conventional_(*ownedConventional_) {}

Store::Store(ExpandedMemoryManager& expanded, MemoryBlocks& conventional)
    : expanded_(expanded), conventional_(conventional) {}

Store::~Store() { ReleaseExpandedMemory(); }

std::uint16_t Store::PageFrame() {
  if (managerLookedFor_) return pageFrame_;
  // Set before the checks, so a failed search is remembered as well and later calls return 0
  // without asking again.
  managerLookedFor_ = true;
  if (!expanded_.deviceReady()) return 0;
  std::uint8_t version = 0;
  if (expanded_.getVersion(version) != kEmsOk || version < kLowestVersion) {
    return 0;
  }
  std::uint16_t segment = 0;
  if (expanded_.getPageFrame(segment) != kEmsOk) return 0;
  pageFrame_ = segment;
  return pageFrame_;
}

bool Store::AllocateExpandedPages(std::uint16_t pages, std::uint16_t& handle) {
  if (PageFrame() == 0) return false;
  std::uint16_t received = 0;
  if (expanded_.allocatePages(pages, received) != kEmsOk) return false;
  // The pages are already allocated here. Unless they went back at once, no list entry would lead
  // to them and the clean-up could not release them.
  if (!AddToList(emsHandles_, received)) {
    expanded_.deallocatePages(received);
    return false;
  }
  handle = received;
  return true;
}

bool Store::MapExpandedPage(std::uint16_t handle, std::uint16_t logicalPage,
                            std::uint8_t physicalPage) {
  return expanded_.mapPage(handle, logicalPage, physicalPage) == kEmsOk;
}

void Store::ReleaseExpandedPages(std::uint16_t handle) {
  RemoveFromList(emsHandles_, handle);
  expanded_.deallocatePages(handle);
}

int Store::ExpandedHandlesHeld() const { return CountListed(emsHandles_); }

// When the operating system is short of memory, the heap is asked to give
// back the request plus one paragraph, and the request is made once more.
bool Store::AllocateBlock(std::uint32_t paragraphs, std::uint32_t& segment) {
  // Room in the list is sought before the request, so a full list needs nothing undone.
  auto free = std::find(blocks_.begin(), blocks_.end(), 0u);
  if (free == blocks_.end()) return false;
  std::uint32_t received = 0;
  DosError error = conventional_.allocate(paragraphs, received);
  if (error == kDosInsufficientMemory) {
    // Computed in 64 bits because a 32-bit paragraph count times 16 can overflow. For 10
    // paragraphs it is 160 + 16 = 176 bytes.
    const std::uint64_t wanted = std::uint64_t{paragraphs} * kParagraphSize + kParagraphSize;
    if (conventional_.heapFreeBytes() < wanted) return false;
    conventional_.heapGiveBack(wanted);
    error = conventional_.allocate(paragraphs, received);
  }
  if (error != kDosOk) return false;
  *free = received;
  segment = received;
  return true;
}

void Store::ReleaseBlock(std::uint32_t segment) {
  RemoveFromList(blocks_, segment);
  conventional_.release(segment);
}

int Store::BlocksHeld() const { return CountListed(blocks_); }

void Store::ReleaseExpandedMemory() {
  for (std::uint16_t& handle : emsHandles_) {
    if (handle == 0) continue;
    const EmsStatus status = expanded_.deallocatePages(handle);
    // Returning before the entry is cleared keeps this handle and the later ones listed, so
    // another call starts again from here.
    if (status == kEmsSoftwareMalfunction || status == kEmsHardwareMalfunction) {
      return;
    }
    for (ArraySlot& array : slots_) {
      // The kind is compared too, since a conventional segment may have the same number as an EMS
      // handle.
      if (array.kind == kExpanded && array.memory == handle) array = {};
    }
    handle = 0;
  }
}

}  // namespace store
