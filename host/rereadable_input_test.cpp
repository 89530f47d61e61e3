/*
 * Checks that a source which can be opened once is read in full by every opening, and that a
 * failed opening passes on its reason. Stream holds the bytes and counts outside the input under
 * test, so the test can see how often the source was opened and how much of it was consumed.
 */
#include "host/rereadable_input.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "testing/temp_dir.h"

namespace host {
namespace {

// A stream that can be read once: a second opening fails, and it counts
// what was read of it.
struct Stream {
  std::string bytes;
  int openings = 0;
  std::size_t read = 0;
};

class StreamFile : public InputFile {
 public:
  explicit StreamFile(Stream& stream) : stream_(stream) {}
  Status read(std::string& piece, std::size_t limit) override {
    // Gives at most 5 bytes whatever the limit, so callers must cope with short pieces; at the
    // end, substr from the full size yields an empty string.
    piece = stream_.bytes.substr(stream_.read, std::min<std::size_t>(limit, 5));
    stream_.read += piece.size();
    return Status::success();
  }

 private:
  Stream& stream_;
};

// The size is checked after each piece is added, so the result can exceed `most` by part of a
// piece. With pieces of 7 and `most` 20, StreamFile gives 5 bytes four times and reading stops at
// 20.
std::string readAll(InputFile& file, std::size_t pieces, std::size_t most = std::string::npos) {
  std::string all, piece;
  do {
    EXPECT_TRUE(file.read(piece, pieces).ok);
    all += piece;
  } while (!piece.empty() && all.size() < most);
  return all;
}

TEST(RereadableInput, EachOpeningReadsTheWholeInputFromItsStartAndLeavesNoFile) {
  testing_support::TempDir temporary;
  ASSERT_EQ(setenv("TMPDIR", temporary.path().c_str(), 1), 0);
  Stream stream{"0 HEAD\n1 CHAR ANSEL\n" + std::string(3000, 'x') + "\n0 TRLR\n"};
  {
    RereadableInput input([&stream] {
      ++stream.openings;
      return OpenInputResult{stream.openings == 1 ? Status::success()
                                                  : Status::ioError("read once only"),
                             std::make_unique<StreamFile>(stream)};
    });
    OpenInputResult first = input.open();
    ASSERT_TRUE(first.status.ok) << first.status.message;
    // Read only partly: the rest is taken into the copy at the next opening.
    std::string start = readAll(*first.file, 7, 20);
    EXPECT_EQ(start, stream.bytes.substr(0, start.size()));
    // open() requires earlier readers to be gone.
    first.file.reset();
    // The input is 3028 bytes: a limit of 1 takes it byte by byte, while 4096 has room for all of
    // it at once.
    for (std::size_t pieces : {1, 4096}) {
      OpenInputResult again = input.open();
      ASSERT_TRUE(again.status.ok) << again.status.message;
      EXPECT_EQ(readAll(*again.file, pieces), stream.bytes);
    }
    EXPECT_EQ(stream.openings, 1);
    EXPECT_EQ(stream.read, stream.bytes.size());
    // The copy has no name.
    EXPECT_TRUE(std::filesystem::is_empty(temporary.path()));
  }
  unsetenv("TMPDIR");
}

TEST(RereadableInput, AnInputThatCannotBeOpenedSaysWhy) {
  RereadableInput input(
      [] { return OpenInputResult{Status::ioError("no standard input here"), nullptr}; });
  OpenInputResult opened = input.open();
  EXPECT_FALSE(opened.status.ok);
  EXPECT_EQ(opened.status.message, "no standard input here");
}

}  // namespace
}  // namespace host
