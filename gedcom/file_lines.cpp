#include "gedcom/file_lines.h"

#include <algorithm>

namespace gedcom {

FileLines::FileLines(Opener open, PieceSizes sizes)
    : open_(std::move(open)), sizes_(sizes) {
  sizes_.piece = std::max<std::size_t>(sizes_.piece, 1);
}

bool FileLines::fail(const host::Status& status) {
  status_ = status;
  done_ = true;
  return false;
}

bool FileLines::open() {
  host::OpenInputResult opened = open_();
  if (!opened.status.ok) return fail(opened.status);
  file_ = std::move(opened.file);
  raw_.clear();
  rawUsed_ = 0;
  endOfFile_ = false;
  return true;
}

// Reads until at least `wanted` bytes wait to be decoded, or the file ends.
bool FileLines::readMore(std::size_t wanted) {
  if (rawUsed_ > 0) {
    raw_.erase(0, rawUsed_);
    rawUsed_ = 0;
  }
  while (!endOfFile_ && raw_.size() < wanted) {
    host::Status read = file_->read(read_, sizes_.piece);
    if (!read.ok) return fail(read);
    if (read_.empty()) {
      endOfFile_ = true;
    } else {
      raw_.append(read_);
    }
  }
  return true;
}

// Looks at every byte of the file once for what the choice of its set needs.
bool FileLines::gatherWholeFile(WholeFile& whole) {
  PieceDecoder utf8(CharacterSet::Utf8);
  while (true) {
    if (!readMore(sizes_.piece)) return false;
    std::string_view waiting(raw_);
    std::size_t size = utf8.wholePiece(waiting, endOfFile_);
    if (size == 0) size = waiting.size();
    whole.add(waiting.substr(0, size));
    rawUsed_ = size;
    if (endOfFile_ && size == waiting.size()) return true;
  }
}

bool FileLines::begin() {
  begun_ = true;
  if (!open() || !readMore(sizes_.piece)) return false;
  SetChoice choice = chooseCharacterSet(raw_, std::nullopt);
  if (choice.needsWholeFile) {
    WholeFile whole;
    if (!gatherWholeFile(whole) || !open() || !readMore(sizes_.piece)) return false;
    choice = chooseCharacterSet(raw_, whole);
  }
  set_ = choice.set;
  if (!choice.status.ok) return fail(choice.status);
  decoder_.emplace(choice.set);
  if (!decoder_->status().ok) return fail(decoder_->status());
  rawUsed_ = std::min(choice.skip, raw_.size());
  return true;
}

bool FileLines::decodeNextPiece() {
  if (!readMore(sizes_.piece)) return false;
  std::string_view waiting = std::string_view(raw_).substr(rawUsed_);
  if (waiting.empty() && endOfFile_) {
    done_ = true;
    return false;
  }
  std::size_t size = decoder_->wholePiece(waiting, endOfFile_);
  if (size == 0) size = waiting.size();  // nowhere better to cut
  rawUsed_ += size;
  text_ = decoder_->decode(waiting.substr(0, size));
  if (!decoder_->status().ok) return fail(decoder_->status());
  lines_ = text::LineReader(text_);
  bool lastPiece = endOfFile_ && rawUsed_ == raw_.size();
  pieceEndsLine_ = lastPiece || text_.empty() || text_.back() == '\n' || text_.back() == '\r';
  return true;
}

// A part of a line longer than a piece, kept up to the longest line.
void FileLines::carry(std::string_view part) {
  std::size_t room = sizes_.longestLine - std::min(sizes_.longestLine, carried_.size());
  if (part.size() > room && !lineCut_) {
    lineCut_ = true;
    if (cutLines_++ == 0) firstCutLine_ = number_ + 1;
  }
  carried_.append(part.substr(0, std::min(room, part.size())));
}

bool FileLines::next(std::string_view& line) {
  if (!begun_ && !begin()) return false;
  while (!done_) {
    std::string_view got;
    if (!lines_.next(got)) {
      if (!decodeNextPiece()) break;
      continue;
    }
    bool runsOn = !pieceEndsLine_ && got.data() + got.size() == text_.data() + text_.size();
    if (runsOn || carrying_) {
      if (!carrying_) {
        carried_.clear();
        lineCut_ = false;
        carrying_ = true;
      }
      carry(got);
      if (runsOn) continue;
      carrying_ = false;
      got = carried_;
    }
    ++number_;
    line = got;
    return true;
  }
  if (carrying_) {  // only when reading failed within a long line
    carrying_ = false;
  }
  return false;
}

}  // namespace gedcom
