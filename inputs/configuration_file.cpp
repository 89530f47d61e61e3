#include "inputs/configuration_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "text/text.h"

namespace inputs {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kCodeSlots = 5;
constexpr std::size_t kGroupWidth = 4;  // a backslash and three digits
constexpr int kMaxCount = static_cast<int>(kCodeSlots);
constexpr int kMaxCode = 255;
constexpr int kMaxMeasure = 999;

// Lines 6 to 11, in file order.
constexpr std::array<std::int16_t OutputSettings::*, 6> kMeasures = {
    &OutputSettings::topMargin,   &OutputSettings::bottomMargin, &OutputSettings::leftMargin,
    &OutputSettings::rightMargin, &OutputSettings::paperHeight,  &OutputSettings::paperWidth,
};
constexpr std::size_t kFirstMeasureLine = 5;  // 0-based
constexpr std::size_t kLineCount = kFirstMeasureLine + kMeasures.size();

using Codes = std::array<std::uint8_t, kCodeSlots>;

// The whole number that is the first word of the line: leading blanks are
// skipped and the word ends at a blank or a comma.
std::optional<int> firstNumber(std::string_view line) {
  std::size_t start = line.find_first_not_of(' ');
  if (start == std::string_view::npos) return std::nullopt;
  std::string_view word = line.substr(start);
  word = word.substr(0, word.find_first_of(" ,"));
  int value = 0;
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

// Three characters of a code group: digits, with blanks read as nothing.
std::optional<int> groupValue(std::string_view digits) {
  int value = 0;
  for (char c : digits) {
    if (c == ' ') continue;
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

void readCompressed(std::string_view line, OutputSettings& settings) {
  if (line == "C") settings.compressed = -1;
  if (line == "N") settings.compressed = 0;
}

void readCount(std::string_view line, std::int16_t& count) {
  std::optional<int> value = firstNumber(line);
  if (value) count = static_cast<std::int16_t>(std::clamp(*value, 0, kMaxCount));
}

void readCodes(std::string_view line, Codes& codes) {
  for (std::size_t slot = 0; slot < kCodeSlots; ++slot) {
    std::size_t groupEnd = (slot + 1) * kGroupWidth;
    if (line.size() < groupEnd) return;
    std::optional<int> value = groupValue(line.substr(groupEnd - 3, 3));
    if (value && *value <= kMaxCode) codes[slot] = static_cast<std::uint8_t>(*value);
  }
}

void readMeasure(std::string_view line, std::int16_t& field) {
  std::optional<int> value = firstNumber(line);
  if (value && *value >= 0 && *value <= kMaxMeasure) {
    field = static_cast<std::int16_t>(*value);
  }
}

void readLine(std::size_t index, std::string_view line, OutputSettings& settings) {
  switch (index) {
    case 0:
      return readCompressed(line, settings);
    case 1:
      return readCount(line, settings.compressOnCount);
    case 2:
      return readCodes(line, settings.compressOnCodes);
    case 3:
      return readCount(line, settings.compressOffCount);
    case 4:
      return readCodes(line, settings.compressOffCodes);
    default:
      return readMeasure(line, settings.*kMeasures[index - kFirstMeasureLine]);
  }
}

std::size_t countInRange(std::int16_t count) {
  return static_cast<std::size_t>(std::clamp<int>(count, 0, kMaxCount));
}

std::string codeLine(const Codes& codes, std::size_t count) {
  std::string line;
  for (std::size_t slot = 0; slot < kCodeSlots; ++slot) {
    line += '\\';
    if (slot < count) {
      std::string digits = std::to_string(codes[slot]);
      line += std::string(3 - digits.size(), '0') + digits;
    } else {
      line += "   ";
    }
  }
  return line;
}

std::string configurationText(const OutputSettings& settings) {
  std::size_t onCount = countInRange(settings.compressOnCount);
  std::size_t offCount = countInRange(settings.compressOffCount);
  std::vector<std::string> lines = {
      settings.compressed != 0 ? "C" : "N",
      text::standardNumberForm(static_cast<int>(onCount)),
      codeLine(settings.compressOnCodes, onCount),
      text::standardNumberForm(static_cast<int>(offCount)),
      codeLine(settings.compressOffCodes, offCount),
  };
  for (auto field : kMeasures) lines.push_back(text::standardNumberForm(settings.*field));
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += kLineEnd;
  }
  return text;
}

}  // namespace

host::Status loadConfiguration(host::FileSystem& files, const std::string& path,
                               OutputSettings& settings) {
  // Eleven short lines: what lies beyond the first few kilobytes is never
  // read, however large the file.
  constexpr std::size_t kMostBytes = 4096;
  std::string bytes;
  host::Status read = files.readFileStart(path, bytes, kMostBytes);
  if (!read.ok) return read;
  std::vector<std::string_view> lines = text::splitLines(bytes);
  for (std::size_t i = 0; i < lines.size() && i < kLineCount; ++i) {
    readLine(i, lines[i], settings);
  }
  return host::Status::success();
}

// The new file is written beside the old one and renamed over it, so a
// save that fails (a full disk, a read-only medium) leaves the old file as
// it was and no half-written one. The database directory may be shared, so
// a symbolic link planted at the new file's name is refused, not followed.
host::Status saveConfiguration(host::FileSystem& files, const std::string& path,
                               const OutputSettings& settings) {
  std::string fresh = path + kNewFileSuffix;
  host::OpenResult opened =
      files.openForWriting(fresh, host::WriteMode::Truncate, host::LinkPolicy::RefuseSymlink);
  host::Status saved = opened.status;
  if (saved.ok) {
    host::Status written = opened.file->write(configurationText(settings));
    host::Status closed = opened.file->close();
    saved = !written.ok ? written : !closed.ok ? closed : files.renameFile(fresh, path);
    if (!saved.ok) {
      host::Status removed = files.removeFile(fresh);
      (void)removed;  // the failure to report is the save's
    }
  }
  if (!saved.ok) saved.message = "cannot save " + path + ": " + saved.message;
  return saved;
}

}  // namespace inputs
