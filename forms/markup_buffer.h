#pragma once

#include <cstddef>
#include <string_view>

namespace forms {

// A growing block of page bytes. Unlike a string it never fills the room it
// makes with zeros before the markup is written over them, and a block of
// kLargeBlock bytes or more is aligned to it and offered to the system for
// large pages, so that a page of megabytes costs a few page faults (and a
// few unmappings when it goes) instead of one for every four kilobytes.
class MarkupBuffer {
 public:
  static constexpr size_t kLargeBlock = size_t{2} << 20;

  MarkupBuffer() = default;
  explicit MarkupBuffer(size_t capacity) { reserve(capacity); }
  ~MarkupBuffer() { release(); }
  MarkupBuffer(MarkupBuffer&& other) noexcept;
  MarkupBuffer& operator=(MarkupBuffer&& other) noexcept;
  MarkupBuffer(const MarkupBuffer&) = delete;
  MarkupBuffer& operator=(const MarkupBuffer&) = delete;

  size_t size() const { return size_; }
  size_t capacity() const { return capacity_; }
  std::string_view view() const { return {data_, size_}; }

  void append(std::string_view bytes);
  MarkupBuffer& operator+=(std::string_view bytes) {
    append(bytes);
    return *this;
  }
  // Room for `bytes` more at the end, not yet counted in size(): gives where
  // they go. Only the room last made may be written, and only until the
  // next call that changes the buffer.
  char* room(size_t bytes);
  // What was written into the room up to `end` now belongs to the buffer.
  void wrote(const char* end) { size_ = static_cast<size_t>(end - data_); }
  void reserve(size_t capacity);

 private:
  void release();

  char* data_ = nullptr;
  size_t size_ = 0;
  size_t capacity_ = 0;
  size_t alignment_ = 0;  // what the block was taken with, to give it back
};

}  // namespace forms
