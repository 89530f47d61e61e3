/*
 * Grows a block of raw bytes by taking a larger one, copying over the bytes in use and giving the
 * old one back. Appending goes through room(), which calls reserve() when too little is free. The
 * alignment is kept with the block because the aligned delete must be given the same one as the
 * new.
 */
#include "forms/markup_buffer.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace forms {
namespace {

constexpr size_t kSmallAlignment = 64;

size_t RoundUp(size_t n, size_t to) { return (n + to - 1) / to * to; }

}  // namespace

MarkupBuffer::MarkupBuffer(MarkupBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)),
      alignment_(std::exchange(other.alignment_, 0)) {}

MarkupBuffer& MarkupBuffer::operator=(MarkupBuffer&& other) noexcept {
  if (this != &other) {
    release();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
    alignment_ = std::exchange(other.alignment_, 0);
  }
  return *this;
}

void MarkupBuffer::release() {
  if (data_ != nullptr) ::operator delete(data_, std::align_val_t{alignment_});
  data_ = nullptr;
  size_ = capacity_ = alignment_ = 0;
}

void MarkupBuffer::reserve(size_t capacity) {
  if (capacity <= capacity_) return;
  size_t alignment = capacity >= kLargeBlock ? kLargeBlock : kSmallAlignment;
  capacity = RoundUp(capacity, alignment);
  auto* data = static_cast<char*>(::operator new(capacity, std::align_val_t{alignment}));
  // Only advice: where the system keeps no large pages the block is used as
  // it is.
  if (alignment == kLargeBlock) static_cast<void>(::madvise(data, capacity, MADV_HUGEPAGE));
  if (size_ > 0) std::memcpy(data, data_, size_);
  // release() sets size_ to zero, so it is saved first. The old block must last until the copy
  // above is done.
  size_t size = size_;
  release();
  data_ = data;
  size_ = size;
  capacity_ = capacity;
  alignment_ = alignment;
}

char* MarkupBuffer::room(size_t bytes) {
  // Doubling keeps repeated small appends from copying everything each time: a full block of 64
  // bytes asked for one more grows to 128.
  if (capacity_ - size_ < bytes) reserve(std::max(size_ + bytes, capacity_ * 2));
  return data_ + size_;
}

void MarkupBuffer::append(std::string_view bytes) {
  if (bytes.empty()) return;
  char* at = room(bytes.size());
  std::memcpy(at, bytes.data(), bytes.size());
  size_ += bytes.size();
}

}  // namespace forms
