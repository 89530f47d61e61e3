#pragma once

// Texts copied into chunks of memory that never move, so that a copy's view
// stays valid while more are made: one allocation per chunk, not per text.

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace text {

class TextChunks {
 public:
  // A copy of the text, valid until clear().
  std::string_view copy(std::string_view text) {
    if (text.size() > left_) nextChunk(text.size());
    if (!text.empty()) std::memcpy(free_, text.data(), text.size());
    std::string_view stored(free_, text.size());
    free_ += text.size();
    left_ -= text.size();
    return stored;
  }

  // Forgets every copy; their chunks hold the next ones.
  void clear() {
    current_ = 0;
    free_ = chunks_.empty() ? nullptr : chunks_[0].bytes.get();
    left_ = chunks_.empty() ? 0 : chunks_[0].size;
  }

 private:
  static constexpr std::size_t kChunkSize = 64 * 1024;

  struct Chunk {
    std::unique_ptr<char[]> bytes;
    std::size_t size = 0;
  };

  // Moves on to a chunk with room for `size` bytes: the next one kept from
  // before clear() when it is large enough, else a new one.
  void nextChunk(std::size_t size) {
    std::size_t next = chunks_.empty() ? 0 : current_ + 1;
    if (next >= chunks_.size() || chunks_[next].size < size) {
      Chunk chunk{nullptr, std::max(kChunkSize, size)};
      chunk.bytes =
          std::unique_ptr<char[]>(new char[chunk.size]);  // left unset: never read before written
      next = std::min(next, chunks_.size());
      chunks_.insert(chunks_.begin() + static_cast<std::ptrdiff_t>(next), std::move(chunk));
    }
    current_ = next;
    free_ = chunks_[next].bytes.get();
    left_ = chunks_[next].size;
  }

  std::vector<Chunk> chunks_;
  std::size_t current_ = 0;
  char* free_ = nullptr;
  std::size_t left_ = 0;
};

}  // namespace text
