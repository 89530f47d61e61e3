// The floor a whole GEDCOM import is measured against: a process that reads
// the file and splits every line into its level, cross-reference id, tag and
// value, as any import must, then writes three files of the database's sizes
// as durably as the import writes its database (into a directory beside
// their places, each forced to the disk, renamed in, the directory forced
// to the disk), and nothing more. The lines (ended by LF or CR LF) are found
// in one buffer: nothing is allocated per line.
//   import_floor FILE DIR SIZE SIZE SIZE
// creates DIR with NAME2.DAT, INDIV2.DAT and MARR2.DAT of the sizes given,
// and prints the number of lines and a sum over their parts, so that no part
// of the work can be left out.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

bool syncPath(const std::string& path, int flags) {
  int fd = open(path.c_str(), flags);
  if (fd < 0) return false;
  bool synced = fsync(fd) == 0;
  return close(fd) == 0 && synced;
}

// The three files written beside their places, each forced to the disk,
// then renamed in and the directory forced to the disk.
bool writeDatabaseFiles(const std::string& dir, const std::vector<std::size_t>& sizes,
                        unsigned long seed) {
  static const char* const kNames[] = {"NAME2.DAT", "INDIV2.DAT", "MARR2.DAT"};
  std::string scratch = dir + "/.floor-new";
  if (mkdir(dir.c_str(), 0755) != 0 || mkdir(scratch.c_str(), 0700) != 0) return false;
  std::vector<char> bytes(64 << 10, static_cast<char>(seed));
  for (std::size_t i = 0; i < 3; ++i) {
    std::string staged = scratch + "/" + kNames[i];
    int fd = open(staged.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    for (std::size_t left = sizes[i]; left > 0;) {
      std::size_t piece = left < bytes.size() ? left : bytes.size();
      ssize_t put = write(fd, bytes.data(), piece);
      if (put <= 0) return false;
      left -= static_cast<std::size_t>(put);
    }
    bool synced = fsync(fd) == 0;
    if (close(fd) != 0 || !synced) return false;
  }
  for (const char* name : kNames) {
    if (rename((scratch + "/" + name).c_str(), (dir + "/" + name).c_str()) != 0) return false;
  }
  return rmdir(scratch.c_str()) == 0 && syncPath(dir, O_RDONLY | O_DIRECTORY);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) return 2;
  std::vector<std::size_t> sizes;
  for (int i = 3; i < 6; ++i) sizes.push_back(std::strtoul(argv[i], nullptr, 10));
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
  if (!writeDatabaseFiles(argv[2], sizes, totals.sum)) return 1;
  std::printf("%lu lines, %lu\n", totals.lines, totals.sum);
  return totals.lines > 0 ? 0 : 1;
}
