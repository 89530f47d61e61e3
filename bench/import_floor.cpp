// The floor a whole GEDCOM import is measured against: a process that reads
// the file and splits every line into its level, cross-reference id, tag and
// value, as any import must, and nothing more. The lines (ended by LF or
// CR LF) are found in one buffer: nothing is allocated per line.
//   import_floor FILE [OUTPUT BYTES]
// prints the number of lines and a sum over their parts, so that no part of
// the work can be left out. With OUTPUT it then writes BYTES bytes there as
// a report to a file is written (beside it, forced to the disk, renamed in,
// the directory forced too): the floor of reading a .ged file and writing a
// report of that size.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Totals {
  unsigned long lines = 0;
  unsigned long sum = 0;
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// One line without its end: LEVEL [@XREF@] TAG [VALUE].
void splitLine(std::string_view line, Totals& totals) {
  std::size_t at = 0;
  while (at < line.size() && isBlank(line[at])) ++at;
  if (at == line.size()) return;
  unsigned level = 0;
  while (at < line.size() && line[at] >= '0' && line[at] <= '9')
    level = level * 10 + (line[at++] - '0');
  while (at < line.size() && isBlank(line[at])) ++at;
  std::string_view xref;
  if (at < line.size() && line[at] == '@') {
    std::size_t end = line.find('@', at + 1);
    if (end == std::string_view::npos) end = line.size();
    xref = line.substr(at + 1, end - at - 1);
    at = end + 1;
    while (at < line.size() && isBlank(line[at])) ++at;
  }
  std::size_t tagStart = at;
  while (at < line.size() && !isBlank(line[at])) ++at;
  std::string_view tag = line.substr(tagStart, at - tagStart);
  std::string_view value = at < line.size() ? line.substr(at + 1) : std::string_view();
  ++totals.lines;
  totals.sum +=
      level + xref.size() + (tag.empty() ? 0u : static_cast<unsigned char>(tag[0])) + value.size();
}

// BYTES bytes written durably in place of OUTPUT.
bool writeDurably(const char* output, std::size_t bytes) {
  std::string target = output;
  std::string written = target + ".new";
  int out = open(written.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out < 0) return false;
  std::vector<char> block(64 << 10, 'x');
  for (std::size_t left = bytes; left > 0;) {
    std::size_t piece = std::min(left, block.size());
    if (write(out, block.data(), piece) != static_cast<ssize_t>(piece)) return false;
    left -= piece;
  }
  if (fsync(out) != 0 || close(out) != 0) return false;
  if (rename(written.c_str(), target.c_str()) != 0) return false;
  std::size_t slash = target.find_last_of('/');
  std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
  int directory = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  bool synced = directory >= 0 && fsync(directory) == 0;
  if (directory >= 0) close(directory);
  return synced;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 4) return 2;
  int fd = open(argv[1], O_RDONLY);
  if (fd < 0) return 1;
  std::vector<char> buffer(256 << 10);
  std::size_t held = 0;  // bytes of a line begun in the last read
  Totals totals;
  while (true) {
    if (held == buffer.size()) buffer.resize(buffer.size() * 2);  // a line longer than the buffer
    ssize_t got = read(fd, buffer.data() + held, buffer.size() - held);
    if (got < 0) return 1;
    std::size_t size = held + static_cast<std::size_t>(got);
    std::string_view text(buffer.data(), size);
    std::size_t start = 0;
    while (const void* found = std::memchr(text.data() + start, '\n', size - start)) {
      std::size_t end = static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
      std::size_t length = end - start;
      if (length > 0 && text[end - 1] == '\r') --length;  // a CR LF line end
      splitLine(text.substr(start, length), totals);
      start = end + 1;
    }
    if (got == 0) {
      splitLine(text.substr(start), totals);
      break;
    }
    held = size - start;
    std::memmove(buffer.data(), buffer.data() + start, held);
  }
  close(fd);
  std::printf("%lu lines, %lu\n", totals.lines, totals.sum);
  if (argc == 4 && !writeDurably(argv[2], std::strtoul(argv[3], nullptr, 10))) return 1;
  return totals.lines > 0 ? 0 : 1;
}
