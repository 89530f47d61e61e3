#include "inputs/rin_list.h"

#include "text/text.h"

namespace inputs {
namespace {

bool isSeparator(char c) { return c == ' ' || c == ',' || c == '\r' || c == '\n' || c == '\t'; }

// A sign and twelve digits are more than any RIN; an entry is kept up to
// this length for its message and counted on beyond it.
constexpr std::size_t kKeptText = 40;
constexpr std::size_t kPieceSize = 64 * 1024;

// Collects the bytes of one entry, however long, in bounded memory.
struct EntryText {
  std::string kept;
  std::size_t length = 0;

  void add(std::string_view bytes) {
    if (kept.size() < kKeptText) kept.append(bytes.substr(0, kKeptText - kept.size()));
    length += bytes.size();
  }
  RinEntry entry() const {
    if (length <= kKeptText) return parseRin(kept);
    RinEntry tooLong;
    tooLong.text = kept + "...";
    return tooLong;
  }
};

}  // namespace

RinEntry parseRin(std::string_view text) {
  RinEntry entry;
  entry.text = std::string(text);
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i == text.size() || text.size() - i > 12) return entry;
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return entry;
    value = value * 10 + (text[i] - '0');
  }
  entry.isNumber = true;
  entry.number = negative ? -value : value;
  return entry;
}

std::vector<RinEntry> parseRinList(std::string_view bytes) {
  std::vector<RinEntry> entries;
  size_t pos = 0;
  while (pos < bytes.size()) {
    while (pos < bytes.size() && isSeparator(bytes[pos])) ++pos;
    size_t end = pos;
    while (end < bytes.size() && !isSeparator(bytes[end])) ++end;
    if (end > pos) {
      EntryText text;
      text.add(bytes.substr(pos, end - pos));
      entries.push_back(text.entry());
    }
    pos = end;
  }
  return entries;
}

RinListReader::RinListReader(std::unique_ptr<host::InputFile> file) : file_(std::move(file)) {}

bool RinListReader::refill() {
  if (atEnd_) return false;
  position_ = 0;
  status_ = file_->read(piece_, kPieceSize);
  if (!status_.ok || piece_.empty()) {
    atEnd_ = true;
    piece_.clear();
    return false;
  }
  return true;
}

bool RinListReader::next(RinEntry& entry) {
  EntryText text;
  for (;;) {
    if (position_ == piece_.size() && !refill()) break;
    std::string_view rest = std::string_view(piece_).substr(position_);
    size_t skip = 0;
    if (text.length == 0) {
      while (skip < rest.size() && isSeparator(rest[skip])) ++skip;
    }
    size_t end = skip;
    while (end < rest.size() && !isSeparator(rest[end])) ++end;
    text.add(rest.substr(skip, end - skip));
    position_ += end;
    if (end < rest.size() && text.length > 0) break;  // a separator ends the entry
  }
  if (text.length == 0 || !status_.ok) return false;
  entry = text.entry();
  return true;
}

std::string rinRefusal(const RinEntry& entry, const paf::Database& db) {
  // The text may come from a file: shown escaped, never raw on a terminal.
  if (!entry.isNumber) return "'" + text::escapedForMessage(entry.text) + "' is not a RIN";
  switch (paf::checkRin(db, entry.number)) {
    case paf::RinCheck::Usable:
      return "";
    case paf::RinCheck::OutOfRange: {
      std::int32_t count = paf::usableIndividualCount(db);
      // "between 1 and 0" would say nothing to the user.
      if (count == 0) return "RIN " + entry.text + " is not in the database (it holds nobody)";
      return "RIN " + entry.text + " is not in the database (RINs must be between 1 and " +
             std::to_string(count) + ")";
    }
    case paf::RinCheck::Deleted:
      return "RIN " + entry.text + " is a deleted record";
  }
  return "";
}

}  // namespace inputs
