#pragma once

#include <cstdint>

namespace store {

// A handle naming one of the store's ten slots: slot k gives k * 256 + (256 - k)
// (slot 1 gives 511). Always positive; every error code is negative.
using RecordArray = std::int16_t;

// The request record for CreateArray and SortArray; a caller fills it anew
// before each call.
struct ArrayRequest {
  // CreateArray
  std::uint32_t elementSize = 0;  // bytes per element, 1 to 32768
  std::uint32_t count = 0;        // number of elements
  std::int16_t memoryKind = 0;    // < 0 expanded memory, > 0 conventional
  // SortArray
  RecordArray array = 0;
  std::int32_t first = 0;           // a negative value counts as 0
  std::uint32_t last = 0;           // at or beyond the count: count - 1
  std::uint16_t keyPosition = 0;    // first key byte, from 1; 0 counts as 1
  std::uint16_t keyLength = 0;      // 0: to the end (text) / element size
  std::uint16_t keyType = 0;        // 2 text, 1 IEEE real, other integer
  std::uint16_t descending = 0;     // 0 ascending
  std::uint16_t caseSensitive = 0;  // text keys: 0 folds A to Z onto a to z
};

class Store;  // the ten slots and the memory layers below them (store.h)

// Results: a handle, or -1 to -4 (see the implementation for each case).
// The template's elementSize bytes are copied into every element; without a
// template (nullptr) the elements start as zero bytes.
[[nodiscard]] int CreateArray(Store& store, const ArrayRequest& request,
                              const void* templateElement);
[[nodiscard]] int PutElement(Store& store, RecordArray array, std::uint32_t index,
                             const void* buffer);
[[nodiscard]] int GetElement(Store& store, RecordArray array, std::uint32_t index, void* buffer);
[[nodiscard]] int FreeArray(Store& store, RecordArray array);
[[nodiscard]] int SortArray(Store& store, const ArrayRequest& request);

}  // namespace store
