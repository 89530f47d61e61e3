#pragma once

// A hash table from texts to small values for lookups in bulk (every id of a
// large file, every name of a database): open addressing over one array, the
// keys views the caller keeps alive, no node allocated per entry.

#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

namespace text {

namespace view_table_detail {

inline std::uint64_t load(const char* at, std::size_t size) {
  std::uint64_t bytes = 0;
  std::memcpy(&bytes, at, size);
  return bytes;
}

// The first and the last (up to) eight bytes of a text of 1 to 16 bytes,
// overlapping when it is shorter than 16; with the length they tell the text.
inline std::pair<std::uint64_t, std::uint64_t> ends(std::string_view key) {
  std::size_t n = key.size();
  const char* at = key.data();
  if (n >= 8) return {load(at, 8), load(at + n - 8, 8)};
  if (n >= 4) return {load(at, 4), load(at + n - 4, 4)};
  // 1 to 3 bytes: the first, the middle and the last.
  auto byte = [&](std::size_t i) -> std::uint64_t { return static_cast<unsigned char>(at[i]); };
  return {byte(0) | byte(n / 2) << 8 | byte(n - 1) << 16, 0};
}

}  // namespace view_table_detail

// A hash of the text's bytes: a short text (names, ids) from its two ends
// in two loads; a longer one eight bytes at a time.
inline std::uint64_t viewHash(std::string_view key) {
  constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15;
  std::uint64_t hash = key.size() * kMultiplier;
  if (key.empty()) return hash;
  if (key.size() <= 16) {
    auto [first, last] = view_table_detail::ends(key);
    hash = (hash ^ first) * kMultiplier;
    hash = (hash ^ (hash >> 29) ^ last) * kMultiplier;
  } else {
    const char* at = key.data();
    std::size_t left = key.size();
    for (; left >= 8; left -= 8, at += 8) {
      hash = (hash ^ view_table_detail::load(at, 8)) * kMultiplier;
      hash ^= hash >> 29;
    }
    if (left > 0) hash = (hash ^ view_table_detail::load(at, left)) * kMultiplier;
  }
  hash ^= hash >> 32;
  hash *= 0xD6E8FEB86659FD93;
  return hash ^ (hash >> 32);
}

// Whether two texts are the same; texts of up to 16 bytes compared in two
// loads each.
inline bool sameView(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  if (a.empty()) return true;
  if (a.size() <= 16) return view_table_detail::ends(a) == view_table_detail::ends(b);
  return a == b;
}

// The entries stand in one array in the order they were stored; the hash
// slots hold only part of each hash and the entry's index, eight bytes, so
// that the slots of a large table stay in the cache.
template <typename Value>
class ViewTable {
 public:
  struct Entry {
    std::string_view key;
    Value value{};
  };

  // Room for `expected` keys before the table first grows.
  explicit ViewTable(std::size_t expected = 0) {
    entries_.reserve(expected);
    resize(capacityFor(expected));
  }

  // The value stored under the key, after storing `value` there when the key
  // was not in the table; and whether it was not.
  std::pair<Value*, bool> insert(std::string_view key, const Value& value) {
    if ((entries_.size() + 1) * 4 > slots_.size() * 3) resize(slots_.size() * 2);
    std::uint64_t hash = viewHash(key);
    std::uint64_t& slot = slotFor(key, hash);
    if (slot != 0) return {&entries_[(slot & kIndexBits) - 1].value, false};
    entries_.push_back(Entry{key, value});
    slot = (hash & ~kIndexBits) | entries_.size();
    return {&entries_.back().value, true};
  }

  // The value stored under the key, or nullptr.
  const Value* find(std::string_view key) const {
    std::uint64_t slot = const_cast<ViewTable*>(this)->slotFor(key, viewHash(key));
    return slot != 0 ? &entries_[(slot & kIndexBits) - 1].value : nullptr;
  }

  std::size_t size() const { return entries_.size(); }

  // Every entry, in the order stored.
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  // A slot: the hash's high half, and below it the entry's index plus one;
  // 0 for an empty slot.
  static constexpr std::uint64_t kIndexBits = 0xFFFFFFFF;

  static std::size_t capacityFor(std::size_t expected) {
    std::size_t capacity = 16;
    while (capacity * 3 < expected * 4) capacity *= 2;
    return capacity;
  }

  // The key's slot, or the empty slot where it would go.
  std::uint64_t& slotFor(std::string_view key, std::uint64_t hash) {
    std::uint64_t check = hash & ~kIndexBits;
    std::size_t mask = slots_.size() - 1;
    for (std::size_t at = static_cast<std::size_t>(hash) & mask;; at = (at + 1) & mask) {
      std::uint64_t& slot = slots_[at];
      if (slot == 0) return slot;
      if ((slot & ~kIndexBits) == check && sameView(entries_[(slot & kIndexBits) - 1].key, key)) {
        return slot;
      }
    }
  }

  void resize(std::size_t capacity) {
    slots_.assign(capacity, 0);
    std::size_t mask = capacity - 1;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      std::uint64_t hash = viewHash(entries_[i].key);
      std::size_t at = static_cast<std::size_t>(hash) & mask;
      while (slots_[at] != 0) at = (at + 1) & mask;
      slots_[at] = (hash & ~kIndexBits) | (i + 1);
    }
  }

  std::vector<std::uint64_t> slots_;
  std::vector<Entry> entries_;
};

}  // namespace text
