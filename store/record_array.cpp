#include "store/record_array.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "store/array_layout.h"
#include "store/store.h"

namespace store {

namespace {

constexpr int kNoMemory = -1;
constexpr int kBadRequest = -2;
constexpr int kMapFailed = -3;
constexpr int kNoFreeSlot = -4;

int LowestFreeSlot(Store& store) {
  for (int k = 1; k <= kSlotCount; ++k) {
    if (store.slot(k).kind == kFreeSlot) return k;
  }
  return 0;
}

// Copies the template into `elements` consecutive elements from `page`; a
// missing template leaves zero bytes.
void FillPage(std::uint8_t* page, std::uint32_t elements, std::uint32_t elementSize,
              const void* templateElement) {
  for (std::uint32_t e = 0; e < elements; ++e) {
    std::uint8_t* element = page + std::size_t{e} * elementSize;
    if (templateElement != nullptr) {
      std::memcpy(element, templateElement, elementSize);
    } else {
      std::memset(element, 0, elementSize);
    }
  }
}

std::uint32_t ElementsOnPage(const ArraySlot& array, std::uint32_t page) {
  const std::uint64_t before = std::uint64_t{page} * array.elementsPerPage;
  return static_cast<std::uint32_t>(
      std::min<std::uint64_t>(array.elementsPerPage, array.count - before));
}

int CreateConventional(Store& store, ArraySlot& array, const void* templateElement) {
  array.kind = kConventional;
  array.elementsPerPage = ConventionalElementsPerPage(array.elementSize);
  const std::uint64_t paragraphs = ConventionalParagraphs(array.count, array.elementSize);
  // One paragraph more than the elements need; never beyond 32 bits, as the
  // elements take at most 4 GB plus 16 unused bytes per page.
  array.sizeInPages = static_cast<std::uint32_t>(paragraphs);
  std::uint32_t segment = 0;
  if (!store.AllocateBlock(static_cast<std::uint32_t>(paragraphs + 1), segment)) {
    return kNoMemory;
  }
  array.memory = segment;
  std::uint8_t* block = store.conventional().address(segment);
  const std::uint32_t pages =
      array.count / array.elementsPerPage + (array.count % array.elementsPerPage != 0 ? 1 : 0);
  for (std::uint32_t p = 0; p < pages; ++p) {
    FillPage(block + std::size_t{p} * kConventionalPageSize, ElementsOnPage(array, p),
             array.elementSize, templateElement);
  }
  return 0;
}

int CreateExpanded(Store& store, ArraySlot& array, const void* templateElement) {
  // A larger element leaves no whole element on a 16 KB page.
  if (array.elementSize > kEmsPageSize) return kBadRequest;
  array.kind = kExpanded;
  array.elementsPerPage = ExpandedElementsPerPage(array.elementSize);
  const std::uint64_t pages = ExpandedPages(array.count, array.elementSize);
  // The manager counts pages in 16 bits.
  if (pages > std::numeric_limits<std::uint16_t>::max()) return kNoMemory;
  array.sizeInPages = static_cast<std::uint32_t>(pages);
  std::uint16_t handle = 0;
  if (!store.AllocateExpandedPages(static_cast<std::uint16_t>(pages), handle)) {
    return kNoMemory;
  }
  array.memory = handle;
  for (std::uint32_t p = 0; p < pages; ++p) {
    if (!store.MapExpandedPage(handle, static_cast<std::uint16_t>(p), 0)) {
      store.ReleaseExpandedPages(handle);
      return kMapFailed;
    }
    FillPage(store.expanded().frameAddress(0), ElementsOnPage(array, p), array.elementSize,
             templateElement);
  }
  return 0;
}

// The element's bytes, mapping its page into physical page 0 for expanded
// memory; nullptr when the page cannot be mapped.
std::uint8_t* ElementAddress(Store& store, const ArraySlot& array, std::uint32_t index) {
  const ElementPlace place = PlaceOf(array, index);
  if (array.kind == kConventional) {
    std::uint8_t* block = store.conventional().address(array.memory);
    if (block == nullptr) return nullptr;
    return block + std::size_t{place.page} * kConventionalPageSize + place.offset;
  }
  if (!store.MapExpandedPage(static_cast<std::uint16_t>(array.memory),
                             static_cast<std::uint16_t>(place.page), 0)) {
    return nullptr;
  }
  return store.expanded().frameAddress(0) + place.offset;
}

// Finds element `index` of the array a handle names: 0 and its address, or
// an error code.
int LocateElement(Store& store, RecordArray handle, std::uint32_t index, std::uint8_t*& element,
                  std::uint32_t& elementSize) {
  const int k = SlotOfHandle(handle);
  if (k == 0) return kNoMemory;
  const ArraySlot& array = store.slot(k);
  // A free slot has count 0, so every index is refused here.
  if (index >= array.count) return kBadRequest;
  element = ElementAddress(store, array, index);
  if (element == nullptr) return kMapFailed;
  elementSize = array.elementSize;
  return 0;
}

}  // namespace

// Element size 0 is refused with -2, like sizes above 32768: it would put an
// unbounded number of elements on a page. A count of 0 makes a valid empty
// array: it holds a minimal block (or an EMS handle with no pages), can be
// freed, and refuses every put and get with -2.
int CreateArray(Store& store, const ArrayRequest& request, const void* templateElement) {
  const int k = LowestFreeSlot(store);
  if (k == 0) return kNoFreeSlot;
  store.slot(k) = {};
  if (request.elementSize == 0 || request.elementSize > kLargestElement) {
    return kBadRequest;
  }
  ArraySlot array;
  array.elementSize = static_cast<std::uint16_t>(request.elementSize);
  array.count = request.count;
  if (std::uint64_t{request.count} * request.elementSize >
      std::numeric_limits<std::uint32_t>::max()) {
    return kNoMemory;
  }
  if (request.memoryKind == 0) return kBadRequest;
  const int result = request.memoryKind > 0 ? CreateConventional(store, array, templateElement)
                                            : CreateExpanded(store, array, templateElement);
  if (result != 0) return result;
  store.slot(k) = array;
  return HandleOfSlot(k);
}

int PutElement(Store& store, RecordArray array, std::uint32_t index, const void* buffer) {
  std::uint8_t* element = nullptr;
  std::uint32_t size = 0;
  const int result = LocateElement(store, array, index, element, size);
  if (result == 0) std::memcpy(element, buffer, size);
  return result;
}

int GetElement(Store& store, RecordArray array, std::uint32_t index, void* buffer) {
  std::uint8_t* element = nullptr;
  std::uint32_t size = 0;
  const int result = LocateElement(store, array, index, element, size);
  if (result == 0) std::memcpy(buffer, element, size);
  return result;
}

int FreeArray(Store& store, RecordArray handle) {
  const int k = SlotOfHandle(handle);
  if (k == 0) return kNoMemory;
  ArraySlot& array = store.slot(k);
  if (array.memory == 0 || array.kind == kFreeSlot) return kNoMemory;
  if (array.kind == kConventional) {
    store.ReleaseBlock(array.memory);
  } else {
    store.ReleaseExpandedPages(static_cast<std::uint16_t>(array.memory));
  }
  array = {};
  return 0;
}

}  // namespace store
