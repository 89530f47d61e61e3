#pragma once

#include <cstdint>

#include "store/expanded_memory.h"
#include "store/store.h"

namespace store {

// Where element `index` of an array lies: its page and its byte offset in
// that page. No element straddles a page; the tail of each page past the
// last whole element stays unused.
struct ElementPlace {
  std::uint32_t page = 0;
  std::uint32_t offset = 0;
};

inline ElementPlace PlaceOf(const ArraySlot& array, std::uint32_t index) {
  return {index / array.elementsPerPage, index % array.elementsPerPage * array.elementSize};
}

// 65536 div size would give 65536 for one-byte elements, which does not fit
// the 16-bit field: such arrays leave the last byte of each page unused.
inline std::uint16_t ConventionalElementsPerPage(std::uint32_t elementSize) {
  return static_cast<std::uint16_t>(elementSize == 1 ? 65535 : kConventionalPageSize / elementSize);
}

inline std::uint16_t ExpandedElementsPerPage(std::uint32_t elementSize) {
  return static_cast<std::uint16_t>(kEmsPageSize / elementSize);
}

// Paragraphs of a conventional array: 4096 for each full 64 KB page and the
// bytes of the last page's elements rounded up to whole paragraphs.
inline std::uint64_t ConventionalParagraphs(std::uint32_t count, std::uint32_t elementSize) {
  const std::uint16_t perPage = ConventionalElementsPerPage(elementSize);
  const std::uint64_t fullPages = count / perPage;
  const std::uint64_t lastBytes = std::uint64_t{count % perPage} * elementSize;
  return fullPages * (kConventionalPageSize / kParagraphSize) +
         (lastBytes + kParagraphSize - 1) / kParagraphSize;
}

inline std::uint64_t ExpandedPages(std::uint32_t count, std::uint32_t elementSize) {
  const std::uint16_t perPage = ExpandedElementsPerPage(elementSize);
  return count / perPage + (count % perPage != 0 ? 1 : 0);
}

}  // namespace store
