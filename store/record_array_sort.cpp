#include "store/record_array_sort.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "store/array_layout.h"
#include "store/store.h"

namespace store {

namespace {

constexpr int kRefused = -1;
constexpr int kMapFailed = -3;
constexpr int kBadRange = -4;
constexpr int kStackOverflow = 1;  // internal: the partition stack is full

constexpr std::uint16_t kTextKey = 2;
constexpr std::uint16_t kRealKey = 1;

// An element reached by index, with its page and byte offset kept up to date
// as the index moves by one, so the scans need no division per step.
struct Cursor {
  std::uint32_t index = 0;
  std::uint32_t page = 0;
  std::uint32_t offset = 0;
};

class Layout {
 public:
  explicit Layout(const ArraySlot& array)
      : array_(array),
        size_(array.elementSize),
        pageEnd_(std::uint32_t{array.elementsPerPage} * array.elementSize) {}

  Cursor At(std::uint32_t index) const {
    const ElementPlace place = PlaceOf(array_, index);
    return {index, place.page, place.offset};
  }
  void Next(Cursor& c) const {
    ++c.index;
    c.offset += size_;
    if (c.offset == pageEnd_) {
      ++c.page;
      c.offset = 0;
    }
  }
  void Prev(Cursor& c) const {
    --c.index;
    if (c.offset == 0) {
      --c.page;
      c.offset = pageEnd_ - size_;
    } else {
      c.offset -= size_;
    }
  }
  std::uint32_t elementSize() const { return size_; }

 private:
  const ArraySlot& array_;
  std::uint32_t size_;
  std::uint32_t pageEnd_;
};

// Conventional memory: every element is addressed directly in the block.
class ConventionalAccess {
 public:
  explicit ConventionalAccess(std::uint8_t* block) : block_(block) {}
  bool Reach(const Cursor& a, const Cursor& b, std::uint8_t*& pa, std::uint8_t*& pb) {
    pa = Address(a);
    pb = Address(b);
    return true;
  }
  bool ReachOne(const Cursor& c, std::uint32_t /*keep*/, std::uint8_t*& pc) {
    pc = Address(c);
    return true;
  }

 private:
  std::uint8_t* Address(const Cursor& c) const {
    return block_ + std::size_t{c.page} * kConventionalPageSize + c.offset;
  }
  std::uint8_t* block_;
};

// Expanded memory: the two elements are seen through the two physical pages
// of the frame. The pages the sort has mapped are remembered, and an element
// whose page is already in either physical page is reached there, so a scan
// maps each page once per run over it, however the two scans alternate; a
// page is mapped only into the physical page the other element does not
// need.
class ExpandedAccess {
 public:
  ExpandedAccess(Store& store, std::uint16_t handle) : store_(store), handle_(handle) {}

  // One element, for a comparison with the split's pivot key: reached where
  // its page is already mapped, otherwise mapped into the physical page that
  // does not hold `keep` (the other scan's page), so that the two scans of a
  // split each keep their page mapped.
  [[gnu::always_inline]] bool ReachOne(const Cursor& c, std::uint32_t keep, std::uint8_t*& pc) {
    int w = WindowOf(c.page);
    if (w < 0) {
      w = mapped_[0] == keep ? 1 : 0;
      if (!Map(c.page, static_cast<std::uint8_t>(w))) return false;
    }
    pc = frame_[w] + c.offset;
    return true;
  }

  [[gnu::always_inline]] bool Reach(const Cursor& a, const Cursor& b, std::uint8_t*& pa,
                                    std::uint8_t*& pb) {
    int wa = WindowOf(a.page);
    if (b.page == a.page) {
      if (wa < 0 && !Map(a.page, 0)) return false;
      if (wa < 0) wa = 0;
      pa = frame_[wa] + a.offset;
      pb = frame_[wa] + b.offset;
      return true;
    }
    int wb = WindowOf(b.page);
    if (wa < 0) {
      wa = wb == 0 ? 1 : 0;
      if (!Map(a.page, static_cast<std::uint8_t>(wa))) return false;
    }
    if (wb < 0) {
      wb = 1 - wa;
      if (!Map(b.page, static_cast<std::uint8_t>(wb))) return false;
    }
    pa = frame_[wa] + a.offset;
    pb = frame_[wb] + b.offset;
    return true;
  }

 private:
  int WindowOf(std::uint32_t page) const {
    if (mapped_[0] == page) return 0;
    if (mapped_[1] == page) return 1;
    return -1;
  }

  static constexpr std::uint32_t kNothingMapped = 0xFFFFFFFF;

  // Out of line: the scans reach their elements through a page already
  // mapped almost every time, and that path stays small enough to inline.
  [[gnu::noinline]] bool Map(std::uint32_t page, std::uint8_t physical) {
    mapped_[physical] = kNothingMapped;
    if (!store_.MapExpandedPage(handle_, static_cast<std::uint16_t>(page), physical)) {
      return false;
    }
    mapped_[physical] = page;
    frame_[physical] =
        store_.expanded().frameAddress(static_cast<std::uint16_t>(physical * kEmsPageSize));
    return true;
  }

  Store& store_;
  std::uint16_t handle_;
  std::uint32_t mapped_[2] = {kNothingMapped, kNothingMapped};
  std::uint8_t* frame_[2] = {nullptr, nullptr};
};

// An integer stored at `bytes`, which need not be aligned.
template <typename Integer>
Integer Load(const std::uint8_t* bytes) {
  Integer value;
  std::memcpy(&value, bytes, sizeof value);  // little-endian host
  return value;
}

// Key comparisons: negative, zero or positive as key a is below, equal to or
// above key b. Both pointers are at the key's first byte.
// Byte for byte as unsigned values, as memcmp, eight bytes at a time: the
// first differing word decides, read most significant byte first. Short
// keys and the tail go byte by byte.
struct TextKey {
  std::uint32_t length;
  int operator()(const std::uint8_t* a, const std::uint8_t* b) const {
    std::uint32_t k = 0;
    for (; k + 8 <= length; k += 8) {
      const auto x = Load<std::uint64_t>(a + k);
      const auto y = Load<std::uint64_t>(b + k);
      if (x != y) {
        // Little-endian host: the first byte to the top.
        return __builtin_bswap64(x) < __builtin_bswap64(y) ? -1 : 1;
      }
    }
    for (; k < length; ++k) {
      if (a[k] != b[k]) return a[k] < b[k] ? -1 : 1;
    }
    return 0;
  }
};

// A text key of a length known when the program is built: the compare
// loop is unrolled (the index of names sorts on its whole 80-byte element).
template <std::uint32_t kLength>
struct FixedTextKey {
  int operator()(const std::uint8_t* a, const std::uint8_t* b) const {
    return TextKey{kLength}(a, b);
  }
};

struct FoldedTextKey {
  std::uint32_t length;
  static std::uint8_t Fold(std::uint8_t c) {
    return c >= 'A' && c <= 'Z' ? static_cast<std::uint8_t>(c + ('a' - 'A')) : c;
  }
  int operator()(const std::uint8_t* a, const std::uint8_t* b) const {
    for (std::uint32_t k = 0; k < length; ++k) {
      const std::uint8_t x = Fold(a[k]);
      const std::uint8_t y = Fold(b[k]);
      if (x != y) return x < y ? -1 : 1;
    }
    return 0;
  }
};

template <typename Integer>
struct IntegerKey {
  int operator()(const std::uint8_t* a, const std::uint8_t* b) const {
    const Integer x = Load<Integer>(a);
    const Integer y = Load<Integer>(b);
    return (x > y) - (x < y);
  }
};

// IEEE values compared as signed integers of the same width: right for all
// pairs except two negative values, whose order is the reverse.
template <typename Integer>
struct RealKey {
  int operator()(const std::uint8_t* a, const std::uint8_t* b) const {
    const Integer x = Load<Integer>(a);
    const Integer y = Load<Integer>(b);
    const int result = (x > y) - (x < y);
    return x < 0 && y < 0 ? -result : result;
  }
};

// Swaps two elements in place, eight bytes at a time and the rest byte by
// byte, without a scratch element.
void SwapBytes(std::uint8_t* a, std::uint8_t* b, std::uint32_t size) {
  std::uint32_t k = 0;
  for (; k + 8 <= size; k += 8) {
    const auto x = Load<std::uint64_t>(a + k);
    const auto y = Load<std::uint64_t>(b + k);
    std::memcpy(a + k, &y, 8);
    std::memcpy(b + k, &x, 8);
  }
  for (; k < size; ++k) std::swap(a[k], b[k]);
}

// The same for a size known when the program is built, through a scratch
// copy the compiler keeps in registers: the index of names exchanges whole
// 80-byte elements.
template <std::uint32_t kSize>
void SwapFixed(std::uint8_t* a, std::uint8_t* b) {
  std::uint8_t x[kSize];
  std::uint8_t y[kSize];
  std::memcpy(x, a, kSize);
  std::memcpy(y, b, kSize);
  std::memcpy(a, y, kSize);
  std::memcpy(b, x, kSize);
}

void SwapElements(std::uint8_t* a, std::uint8_t* b, std::uint32_t size) {
  if (size == 80) {
    SwapFixed<80>(a, b);
  } else {
    SwapBytes(a, b, size);
  }
}

// The partition stack: 32-bit element indexes in a conventional block.
class PartitionStack {
 public:
  PartitionStack(std::uint8_t* bytes, std::uint32_t capacity)
      : bytes_(bytes), capacity_(capacity) {}
  bool Push(std::uint32_t value) {
    if (size_ == capacity_) return false;
    std::memcpy(bytes_ + std::size_t{size_} * 4, &value, 4);
    ++size_;
    return true;
  }
  std::uint32_t Top() const {
    std::uint32_t value;
    std::memcpy(&value, bytes_ + std::size_t{size_ - 1} * 4, 4);
    return value;
  }
  std::uint32_t Pop() {
    const std::uint32_t value = Top();
    --size_;
    return value;
  }
  bool empty() const { return size_ == 0; }

 private:
  std::uint8_t* bytes_;
  std::uint32_t capacity_;
  std::uint32_t size_ = 0;
};

// The first sixteen bytes of a text key as two integers, the first byte most
// significant: compared as integers they order as the bytes do, so most
// comparisons of long keys are decided here, in ordinary memory, without
// reaching the elements; only keys whose first sixteen bytes tie are
// compared whole.
struct KeyPrefix {
  std::uint64_t high = 0;
  std::uint64_t low = 0;

  static KeyPrefix Of(const std::uint8_t* key) {
    KeyPrefix prefix;
    std::memcpy(&prefix.high, key, 8);
    std::memcpy(&prefix.low, key + 8, 8);
    prefix.high = __builtin_bswap64(prefix.high);  // little-endian host
    prefix.low = __builtin_bswap64(prefix.low);
    return prefix;
  }
  // Negative, zero or positive as memcmp of the sixteen bytes.
  int Compare(const KeyPrefix& other) const {
    if (high != other.high) return high < other.high ? -1 : 1;
    if (low != other.low) return low < other.low ? -1 : 1;
    return 0;
  }
};

inline constexpr std::uint32_t kPrefixLength = sizeof(KeyPrefix);

template <typename Access, typename Key>
class Sorter {
 public:
  Sorter(Access access, Key key, const Layout& layout, std::uint32_t keyOffset,
         std::uint32_t keyLength, bool descending)
      : access_(access),
        key_(key),
        layout_(layout),
        keyOffset_(keyOffset),
        descending_(descending),
        pivotKey_(keyLength) {}

  // Takes the key prefix of every element of the range, so that comparisons
  // begin with them (the key must be text of more than kPrefixLength bytes,
  // compared byte by byte). False when a page could not be mapped; nothing
  // has moved then.
  bool LoadPrefixes(std::uint32_t first, std::uint32_t last) {
    prefixFirst_ = first;
    prefixes_.resize(std::size_t{last - first} + 1);
    Cursor c = layout_.At(first);
    for (KeyPrefix& prefix : prefixes_) {
      std::uint8_t* pc = nullptr;
      if (!access_.ReachOne(c, kNoPage, pc)) return false;
      prefix = KeyPrefix::Of(pc + keyOffset_);
      layout_.Next(c);
    }
    return true;
  }

  // 0 sorted, kMapFailed, or kStackOverflow (the range is left for the comb
  // sort, every element still present).
  int PartitionSort(std::uint32_t first, std::uint32_t last, PartitionStack& stack) {
    stack.Push(last + 1);
    std::uint32_t left = first;
    std::uint32_t right = last + 1;
    for (;;) {
      const std::uint32_t size = right - left;
      if (size >= 3) {
        std::uint32_t pivot = 0;
        const int split = Split(left, right, pivot);
        if (split != 0) return split;
        if (!stack.Push(pivot)) return kStackOverflow;
        right = pivot;
        continue;
      }
      if (size == 2) {
        Cursor a = layout_.At(left);
        Cursor b = a;
        layout_.Next(b);
        if (!OrderPair(a, b)) return kMapFailed;
      }
      left = stack.Pop() + 1;
      if (stack.empty()) return 0;
      right = stack.Top();
    }
  }

  int CombSort(std::uint32_t first, std::uint32_t last) {
    std::uint64_t gap = std::uint64_t{last - first} + 1;
    for (;;) {
      gap = NextCombGap(gap);
      bool exchanged = false;
      if (gap <= last - first) {
        Cursor a = layout_.At(first);
        Cursor b = layout_.At(static_cast<std::uint32_t>(first + gap));
        for (std::uint64_t pairs = last - first - gap + 1; pairs > 0; --pairs) {
          bool inOrder = true;
          if (!InOrder(a, b, inOrder)) return kMapFailed;
          if (!inOrder) {
            if (!Exchange(a, b)) return kMapFailed;
            exchanged = true;
          }
          layout_.Next(a);
          layout_.Next(b);
        }
      }
      if (gap == 1 && !exchanged) return 0;
    }
  }

 private:
  // Splits [left, right) around its middle element; on return `at` is the
  // pivot's final place, everything before it not greater and everything
  // after it not smaller.
  //
  // The pivot's element never moves while the scans run: an exchange needs
  // element i out of order with it and element j likewise, and the pivot's
  // own index counts as equal to it. So its key is read once, and each scan
  // compares against that copy, reaching only its own element.
  int Split(std::uint32_t left, std::uint32_t right, std::uint32_t& at) {
    const auto p = static_cast<std::uint32_t>((std::uint64_t{left} + right - 1) / 2);
    const Cursor pivot = layout_.At(p);
    Cursor i = layout_.At(left);       // the upward scan's element
    Cursor j = layout_.At(right - 1);  // the next element of the downward scan
    std::uint32_t jIndex = right;      // the downward scan's position
    if (!CopyPivotKey(pivot, j.page)) return kMapFailed;
    bool inOrder = true;
    while (i.index != jIndex) {
      if (!InOrderWithPivot(i, p, j.page, inOrder)) return kMapFailed;
      if (!inOrder) {
        // Look downwards for an element smaller than the pivot.
        for (;;) {
          --jIndex;
          if (jIndex == i.index) break;
          if (!PivotInOrderWith(j, p, i.page, inOrder)) return kMapFailed;
          if (inOrder) {
            layout_.Prev(j);
            continue;
          }
          if (!Exchange(i, j)) return kMapFailed;
          layout_.Prev(j);
          break;
        }
        if (jIndex == i.index) break;
      }
      layout_.Next(i);
    }
    // The scans met at m = i.index.
    Cursor k = i;
    if (p < i.index) layout_.Prev(k);
    if (p != i.index && !Exchange(pivot, k)) return kMapFailed;
    at = k.index;
    return 0;
  }

  bool CopyPivotKey(const Cursor& pivot, std::uint32_t keep) {
    std::uint8_t* pp = nullptr;
    if (!access_.ReachOne(pivot, keep, pp)) return false;
    std::memcpy(pivotKey_.data(), pp + keyOffset_, pivotKey_.size());
    if (!prefixes_.empty()) pivotPrefix_ = PrefixOf(pivot);
    return true;
  }

  // Element c's key against the pivot's copied key: whether c is not greater
  // than the pivot (InOrder(c, pivot)).
  bool InOrderWithPivot(const Cursor& c, std::uint32_t p, std::uint32_t keep, bool& inOrder) {
    int result = 0;
    if (!CompareWithPivot(c, p, keep, result)) return false;
    inOrder = descending_ ? result >= 0 : result <= 0;
    return true;
  }

  // Whether the pivot is not greater than element c (InOrder(pivot, c)).
  bool PivotInOrderWith(const Cursor& c, std::uint32_t p, std::uint32_t keep, bool& inOrder) {
    int result = 0;
    if (!CompareWithPivot(c, p, keep, result)) return false;
    inOrder = descending_ ? result <= 0 : result >= 0;
    return true;
  }

  bool CompareWithPivot(const Cursor& c, std::uint32_t p, std::uint32_t keep, int& result) {
    if (c.index == p) {
      result = 0;
      return true;
    }
    if (!prefixes_.empty()) {
      result = PrefixOf(c).Compare(pivotPrefix_);
      if (result != 0) return true;
    }
    std::uint8_t* pc = nullptr;
    if (!access_.ReachOne(c, keep, pc)) return false;
    result = key_(pc + keyOffset_, pivotKey_.data());
    return true;
  }

  // Exchanges a and b unless they are in order; false when a page could not
  // be mapped.
  bool OrderPair(const Cursor& a, const Cursor& b) {
    bool inOrder = true;
    if (!InOrder(a, b, inOrder)) return false;
    return inOrder || Exchange(a, b);
  }

  // Whether element a's key is not greater than element b's (the same index
  // twice is equal); false when a page could not be mapped. Element a is
  // reached first, so in expanded memory it is the one in physical page 0.
  bool InOrder(const Cursor& a, const Cursor& b, bool& inOrder) {
    int result = 0;
    if (!Compare(a, b, result)) return false;
    inOrder = descending_ ? result >= 0 : result <= 0;
    return true;
  }

  // Key of a against key b, reaching a first.
  bool Compare(const Cursor& a, const Cursor& b, int& result) {
    if (a.index == b.index) {
      result = 0;
      return true;
    }
    if (!prefixes_.empty()) {
      result = PrefixOf(a).Compare(PrefixOf(b));
      if (result != 0) return true;
    }
    std::uint8_t* pa = nullptr;
    std::uint8_t* pb = nullptr;
    if (!access_.Reach(a, b, pa, pb)) return false;
    result = key_(pa + keyOffset_, pb + keyOffset_);
    return true;
  }

  bool Exchange(const Cursor& a, const Cursor& b) {
    if (a.index == b.index) return true;
    std::uint8_t* pa = nullptr;
    std::uint8_t* pb = nullptr;
    if (!access_.Reach(a, b, pa, pb)) return false;
    SwapElements(pa, pb, layout_.elementSize());
    if (!prefixes_.empty()) std::swap(PrefixOf(a), PrefixOf(b));
    return true;
  }

  KeyPrefix& PrefixOf(const Cursor& c) { return prefixes_[c.index - prefixFirst_]; }

  static constexpr std::uint32_t kNoPage = 0xFFFFFFFF;

  Access access_;
  Key key_;
  const Layout& layout_;
  std::uint32_t keyOffset_;
  bool descending_;
  std::vector<std::uint8_t> pivotKey_;  // the current split's pivot key
  // Each element's key prefix, by index from prefixFirst_ (empty: not used),
  // and the current split's pivot's.
  std::vector<KeyPrefix> prefixes_;
  std::uint32_t prefixFirst_ = 0;
  KeyPrefix pivotPrefix_;
};

enum class KeyKind { Text, FoldedText, Int16, Int32, Int64, Real32, Real64 };

struct KeySpec {
  KeyKind kind = KeyKind::Text;
  std::uint32_t offset = 0;
  std::uint32_t length = 0;
};

// The key's place and comparison, or false when the key description is
// refused.
bool DescribeKey(const ArrayRequest& request, std::uint32_t elementSize, KeySpec& key) {
  key.offset = request.keyPosition == 0 ? 0 : request.keyPosition - 1u;
  if (request.keyType == kTextKey) {
    if (request.keyLength == 0 && key.offset >= elementSize) return false;
    key.length = request.keyLength != 0 ? request.keyLength : elementSize - key.offset;
    key.kind = request.caseSensitive != 0 ? KeyKind::Text : KeyKind::FoldedText;
  } else {
    key.length = request.keyLength != 0 ? request.keyLength : elementSize;
    const bool real = request.keyType == kRealKey;
    switch (key.length) {
      case 2:
        if (real) return false;
        key.kind = KeyKind::Int16;
        break;
      case 4:
        key.kind = real ? KeyKind::Real32 : KeyKind::Int32;
        break;
      case 8:
        key.kind = real ? KeyKind::Real64 : KeyKind::Int64;
        break;
      default:
        return false;
    }
  }
  return std::uint64_t{key.offset} + key.length <= elementSize;
}

struct SortRange {
  std::uint32_t first = 0;
  std::uint32_t last = 0;
};

// Obtains the partition stack and runs the partition-exchange sort, or the
// comb sort when the range is too long for a stack, the stack cannot be had
// or it overflows.
template <typename Access, typename Key>
SortOutcome RunSort(Store& store, Access access, Key key, const Layout& layout,
                    std::uint32_t keyOffset, std::uint32_t keyLength, bool descending,
                    SortRange range, bool prefixed) {
  Sorter<Access, Key> sorter(access, key, layout, keyOffset, keyLength, descending);
  const std::uint32_t n = range.last - range.first;
  const std::uint32_t capacity = std::max<std::uint32_t>(n, 2080) / 4;
  std::uint32_t segment = 0;
  const bool haveStack =
      n / 4 <= 0xFFFF &&
      store.AllocateBlock((capacity * 4 + kParagraphSize - 1) / kParagraphSize, segment);
  SortOutcome outcome;
  int result = kStackOverflow;
  if (prefixed && !sorter.LoadPrefixes(range.first, range.last)) {
    result = kMapFailed;
  } else if (haveStack) {
    PartitionStack stack(store.conventional().address(segment), capacity);
    result = sorter.PartitionSort(range.first, range.last, stack);
    outcome.method = SortMethod::PartitionExchange;
  }
  if (result == kStackOverflow) {
    result = sorter.CombSort(range.first, range.last);
    outcome.method = SortMethod::Comb;
  }
  if (haveStack) store.ReleaseBlock(segment);
  outcome.result = result;
  return outcome;
}

template <typename Access>
SortOutcome SortWithKey(Store& store, Access access, const KeySpec& key, const Layout& layout,
                        bool descending, SortRange range) {
  auto run = [&](auto compare, bool prefixed = false) {
    return RunSort(store, access, compare, layout, key.offset, key.length, descending, range,
                   prefixed);
  };
  // Text keys longer than the prefix begin their comparisons with it.
  const bool prefixed = key.length > kPrefixLength;
  switch (key.kind) {
    case KeyKind::Text:
      if (key.length == 80) return run(FixedTextKey<80>{}, prefixed);
      return run(TextKey{key.length}, prefixed);
    case KeyKind::FoldedText:
      return run(FoldedTextKey{key.length});
    case KeyKind::Int16:
      return run(IntegerKey<std::int16_t>{});
    case KeyKind::Int32:
      return run(IntegerKey<std::int32_t>{});
    case KeyKind::Int64:
      return run(IntegerKey<std::int64_t>{});
    case KeyKind::Real32:
      return run(RealKey<std::int32_t>{});
    case KeyKind::Real64:
      return run(RealKey<std::int64_t>{});
  }
  return {kRefused, SortMethod::None};
}

}  // namespace

std::uint64_t NextCombGap(std::uint64_t gap) {
  gap = gap * 16 / 21;
  if (gap == 0) return 1;
  if (gap == 9 || gap == 10) return 11;
  return gap;
}

SortOutcome SortArrayReporting(Store& store, const ArrayRequest& request) {
  const int k = SlotOfHandle(request.array);
  if (k == 0) return {kRefused, SortMethod::None};
  const ArraySlot& array = store.slot(k);
  if (array.kind == kFreeSlot) return {kRefused, SortMethod::None};
  KeySpec key;
  if (!DescribeKey(request, array.elementSize, key)) {
    return {kRefused, SortMethod::None};
  }
  // In 64 bits, so that an empty array's last index is -1, below any first.
  const std::int64_t first = std::max<std::int32_t>(request.first, 0);
  const std::int64_t last =
      request.last >= array.count ? std::int64_t{array.count} - 1 : std::int64_t{request.last};
  if (last < first) return {kBadRange, SortMethod::None};
  if (last == first) return {0, SortMethod::None};
  const SortRange range{static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(last)};
  const Layout layout(array);
  const bool descending = request.descending != 0;
  if (array.kind == kConventional) {
    std::uint8_t* block = store.conventional().address(array.memory);
    if (block == nullptr) return {kRefused, SortMethod::None};
    return SortWithKey(store, ConventionalAccess(block), key, layout, descending, range);
  }
  if (store.PageFrame() == 0) return {kRefused, SortMethod::None};
  return SortWithKey(store, ExpandedAccess(store, static_cast<std::uint16_t>(array.memory)), key,
                     layout, descending, range);
}

int SortArray(Store& store, const ArrayRequest& request) {
  return SortArrayReporting(store, request).result;
}

}  // namespace store
