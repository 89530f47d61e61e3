#include "gedcom/file_lines.h"

#include <algorithm>

namespace gedcom {
namespace {

// Whether the first line that is not blank may be a level-0 line ("0" or
// "00", then a blank), or no such line is in `start`. A file that begins
// otherwise is refused at that line, so its set need not be chosen from
// all of it: an endless stream of something else is refused at once.
bool mayBeginAsGedcom(std::string_view start) {
  std::size_t at = start.find_first_not_of(" \t\r\n");
  if (at == std::string_view::npos) return true;
  std::size_t zeros = 0;
  while (zeros < 2 && at + zeros < start.size() && start[at + zeros] == '0') ++zeros;
  at += zeros;
  return zeros > 0 && (at == start.size() || start[at] == ' ' || start[at] == '\t');
}

// Bytes in memory, read in pieces as a file is.
class ViewInputFile : public host::InputFile {
 public:
  explicit ViewInputFile(std::string_view bytes) : bytes_(bytes) {}
  host::Status read(std::string& piece, std::size_t limit) override {
    std::string_view next = bytes_.substr(0, limit);
    piece.assign(next);
    bytes_.remove_prefix(next.size());
    return host::Status::success();
  }

 private:
  std::string_view bytes_;
};

}  // namespace

FileLines::Opener openBytes(std::string_view bytes) {
  return [bytes] {
    return host::OpenInputResult{host::Status::success(), std::make_unique<ViewInputFile>(bytes)};
  };
}

FileLines::FileLines(Opener open, PieceSizes sizes) : open_(std::move(open)), sizes_(sizes) {
  sizes_.piece = std::max<std::size_t>(sizes_.piece, 1);
}

FileLines::FileLines(Opener open, CharacterSet set, int linesBefore, PieceSizes sizes)
    : FileLines(std::move(open), sizes) {
  set_ = set;
  setKnown_ = true;
  number_ = linesBefore;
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
// The bytes already decoded are let go only when more must be read, so that
// what waits is moved to the front once per read at most; a read into an
// empty buffer is taken as it is, not copied.
bool FileLines::readMore(std::size_t wanted) {
  if (endOfFile_ || raw_.size() - rawUsed_ >= wanted) return true;
  raw_.erase(0, rawUsed_);
  rawUsed_ = 0;
  while (!endOfFile_ && raw_.size() < wanted) {
    host::Status read = file_->read(read_, sizes_.piece);
    if (!read.ok) return fail(read);
    if (read_.empty()) {
      endOfFile_ = true;
    } else if (raw_.empty()) {
      raw_.swap(read_);
    } else {
      raw_.append(read_);
    }
  }
  return true;
}

// Reads the file's start a piece at a time until it decides the character
// set, or up to the most the choice looks at.
bool FileLines::readStart() {
  while (readMore(std::min(raw_.size() + sizes_.piece, sizes_.header))) {
    if (endOfFile_ || raw_.size() >= sizes_.header || startDecidesSet(raw_)) return true;
  }
  return false;
}

// Reads on until the bytes waiting hold a piece `decoder` can cut off, and
// gives its size: 0 at the end of the file, or after a failed read. Only a
// run of bytes that no cut may split (ANSEL accents) is taken whole past a
// few bytes more than a piece.
std::size_t FileLines::nextPiece(const PieceDecoder& decoder) {
  constexpr std::size_t kLongestCharacter = 64;
  std::size_t wanted = sizes_.piece;
  while (readMore(wanted)) {
    std::string_view waiting = std::string_view(raw_).substr(rawUsed_);
    if (waiting.empty() && endOfFile_) return 0;
    std::size_t size = decoder.wholePiece(waiting, endOfFile_);
    if (size > 0) return size;
    if (waiting.size() >= sizes_.piece + kLongestCharacter) return waiting.size();
    wanted = waiting.size() + 1;
  }
  return 0;
}

// Looks at every byte of the file once for what the choice of its set needs.
bool FileLines::gatherWholeFile(WholeFile& whole) {
  PieceDecoder utf8(CharacterSet::Utf8);
  while (std::size_t size = nextPiece(utf8)) {
    whole.add(std::string_view(raw_).substr(rawUsed_, size));
    rawUsed_ += size;
  }
  return status_.ok;
}

bool FileLines::begin() {
  begun_ = true;
  if (setKnown_) {
    if (!open()) return false;
    decoder_.emplace(set_);
    return decoder_->status().ok || fail(decoder_->status());
  }
  if (!open() || !readStart()) return false;
  SetChoice choice = chooseCharacterSet(raw_, std::nullopt);
  if (choice.needsWholeFile && !mayBeginAsGedcom(raw_)) {
    choice = chooseCharacterSet(raw_, WholeFile{});
  } else if (choice.needsWholeFile) {
    WholeFile whole;
    if (!gatherWholeFile(whole) || !open() || !readStart()) return false;
    choice = chooseCharacterSet(raw_, whole);
  }
  set_ = choice.set;
  guessed_ = choice.guessed;
  if (!choice.status.ok) return fail(choice.status);
  decoder_.emplace(choice.set);
  if (!decoder_->status().ok) return fail(decoder_->status());
  rawUsed_ = std::min(choice.skip, raw_.size());
  return true;
}

bool FileLines::decodeNextPiece() {
  linesGo();
  std::size_t size = nextPiece(*decoder_);
  if (size == 0) {
    done_ = true;
    return false;
  }
  text_ = decoder_->decode(std::string_view(raw_).substr(rawUsed_, size));
  rawUsed_ += size;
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
    cut_.add(nextLineNumber(number_));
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
        linesGo();
        carried_.clear();
        lineCut_ = false;
        carrying_ = true;
      }
      carry(got);
      if (runsOn) continue;
      carrying_ = false;
      got = carried_;
    }
    number_ = nextLineNumber(number_);
    line = got;
    return true;
  }
  if (carrying_ && status_.ok) {  // the file ends in a line that ran over pieces
    carrying_ = false;
    number_ = nextLineNumber(number_);
    line = carried_;
    return true;
  }
  return false;
}

}  // namespace gedcom
