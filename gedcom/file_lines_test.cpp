#include "gedcom/file_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gedcom {
namespace {

// Bytes handed out in reads of at most the limit asked for.
class BytesFile : public host::InputFile {
 public:
  explicit BytesFile(std::string bytes) : bytes_(std::move(bytes)) {}
  host::Status read(std::string& piece, std::size_t limit) override {
    piece = bytes_.substr(at_, limit);
    at_ += piece.size();
    return host::Status::success();
  }

 private:
  std::string bytes_;
  std::size_t at_ = 0;
};

struct Read {
  std::vector<std::string> lines;
  CharacterSet set = CharacterSet::Utf8;
  long unreadable = 0;
  long cutLines = 0;
  int firstCutLine = 0;
  int opened = 0;
};

Read readLines(const std::string& bytes, PieceSizes sizes) {
  Read read;
  FileLines lines(
      [&] {
        ++read.opened;
        return host::OpenInputResult{host::Status::success(), std::make_unique<BytesFile>(bytes)};
      },
      sizes);
  std::string_view line;
  while (lines.next(line)) read.lines.emplace_back(line);
  EXPECT_TRUE(lines.status().ok) << lines.status().message;
  read.set = lines.set();
  read.unreadable = lines.unreadable();
  read.cutLines = lines.cutLines();
  read.firstCutLine = lines.firstCutLine();
  return read;
}

std::string utf16(const std::string& ascii, bool littleEndian) {
  std::string out;
  for (char c : ascii) {
    out += littleEndian ? std::string{c, '\0'} : std::string{'\0', c};
  }
  return out;
}

struct PieceCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;  // as UTF-8
  CharacterSet set;
  long unreadable;
};

// Each set's own ways of spreading a character or a line end over bytes, so
// that a cut between any two bytes would show.
std::vector<PieceCase> pieceCases() {
  std::string head = "0 HEAD\r\n1 CHAR ";
  return {
      {"utf8, CR LF and CR alone",
       head + "UTF-8\r\n0 @I1@ INDI\r1 NAME Jos\xC3\xA9 /M\xC3\xBCller/\r\n\r\n0 TRLR",
       {"0 HEAD", "1 CHAR UTF-8", "0 @I1@ INDI", "1 NAME Jos\xC3\xA9 /M\xC3\xBCller/", "",
        "0 TRLR"},
       CharacterSet::Utf8,
       0},
      {"utf8 with a malformed byte and a four-byte letter",
       head + "UTF-8\n1 NOTE a\xFF\xF0\x9F\x98\x80z\n0 TRLR\n",
       {"0 HEAD", "1 CHAR UTF-8", "1 NOTE a\xEF\xBF\xBD\xF0\x9F\x98\x80z", "0 TRLR"},
       CharacterSet::Utf8,
       1},
      {"ansel accents before their letters",
       head + "ANSEL\n1 NAME Jos\xE2"
              "e /M\xE8u"
              "ller/\n0 TRLR\n",
       {"0 HEAD", "1 CHAR ANSEL", "1 NAME Jose\xCC\x81 /Mu\xCC\x88ller/", "0 TRLR"},
       CharacterSet::Ansel,
       0},
      {"code page 437",
       head + "IBMPC\n1 NAME M\x81ller\n0 TRLR\n",
       {"0 HEAD", "1 CHAR IBMPC", "1 NAME M\xC3\xBCller", "0 TRLR"},
       CharacterSet::Cp437,
       0},
      {"utf16 little-endian with a surrogate pair",
       "\xFF\xFE" + utf16("0 HEAD\r\n1 NOTE ", true) + std::string("\x3D\xD8\x00\xDE", 4) +
           utf16("!\n0 TRLR\n", true),
       {"0 HEAD", "1 NOTE \xF0\x9F\x98\x80!", "0 TRLR"},
       CharacterSet::Utf16Le,
       0},
      {"utf16 big-endian without a byte order mark",
       utf16("0 HEAD\n1 NOTE \xE9\n0 TRLR\n", false),
       {"0 HEAD", "1 NOTE \xC3\xA9", "0 TRLR"},
       CharacterSet::Utf16Be,
       0},
  };
}

TEST(FileLines, PiecesOfAnySizeGiveTheLinesOfTheWholeFile) {
  for (const PieceCase& c : pieceCases()) {
    for (std::size_t piece : {1, 2, 3, 5, 8, 1 << 20}) {
      // The header's CHAR line lies within the first 32 bytes of each.
      Read read = readLines(c.bytes, {piece, std::size_t{1} << 20, 32});
      EXPECT_EQ(read.lines, c.lines) << c.name << ", pieces of " << piece;
      EXPECT_EQ(read.set, c.set) << c.name << ", pieces of " << piece;
      EXPECT_EQ(read.unreadable, c.unreadable) << c.name << ", pieces of " << piece;
      EXPECT_EQ(read.cutLines, 0) << c.name;
    }
  }
}

TEST(FileLines, WithoutCharTheWholeFileDecidesBetweenUtf8AndAnsel) {
  std::string start = "0 HEAD\n0 @I1@ INDI\n1 NAME Ann\n";
  // A byte that cannot be UTF-8 long after the first piece.
  std::string ansel = start + std::string(200, ' ') +
                      "\n1 NOTE \xE2"
                      "e\n0 TRLR\n";
  Read read = readLines(ansel, {16, 1024, 16});
  EXPECT_EQ(read.set, CharacterSet::Ansel);
  EXPECT_EQ(read.lines[4], "1 NOTE e\xCC\x81");
  EXPECT_EQ(read.opened, 2);
  Read utf8 = readLines(start + "1 NOTE \xC3\xA9\n0 TRLR\n", {16, 1024, 16});
  EXPECT_EQ(utf8.set, CharacterSet::Utf8);
  EXPECT_EQ(utf8.lines[3], "1 NOTE \xC3\xA9");
  // A file that does not begin with a level-0 line is refused at its first
  // line: it is not read whole first (a stream without end would never be
  // refused), whatever follows.
  struct Begin {
    std::string first;
    int opened;
  } begins[] = {{"y\n", 1}, {"1 HEAD\n", 1}, {"0HEAD\n", 1}, {"  \r\n\t00 HEAD\n", 2},
                {"0\tHEAD\n", 2}};
  for (const Begin& b : begins) {
    EXPECT_EQ(readLines(b.first + std::string(200, 'y') + "\n\xE2", {16, 1024, 16}).opened,
              b.opened)
        << b.first;
  }
}

// The start is read a piece at a time until it holds the CHAR line or the
// header's end, and no further than the most the choice looks at.
TEST(FileLines, TheCharLineIsFoundWhereverItIsInTheHeadersStart) {
  std::string sources;
  for (int i = 0; i < 20; ++i) sources += "1 SOUR program " + std::to_string(i) + "\n";
  std::string file =
      "0 HEAD\n" + sources + "1 CHAR ANSEL\n0 @I1@ INDI\n1 NAME Jos\xE2" + "e\n0 TRLR\n";
  for (std::size_t piece : {1, 7, 16, 64, 1 << 20}) {
    Read read = readLines(file, {piece, 1024, 1024});
    EXPECT_EQ(read.set, CharacterSet::Ansel) << "pieces of " << piece;
    EXPECT_EQ(read.opened, 1) << "pieces of " << piece;  // named by CHAR, not guessed
    EXPECT_EQ(read.lines[read.lines.size() - 2], "1 NAME Jose\xCC\x81") << "pieces of " << piece;
    if (piece >= 100) continue;
    // A header start (100 bytes, and what the last read gave beyond) too
    // short to reach the CHAR line: the bytes decide.
    Read shortStart = readLines(file, {piece, 1024, 100});
    EXPECT_EQ(shortStart.set, CharacterSet::Ansel) << "pieces of " << piece;
    EXPECT_EQ(shortStart.opened, 2) << "pieces of " << piece;
  }
  // The end of the header decides as well: no CHAR, and the bytes are UTF-8.
  Read noChar = readLines("0 HEAD\n" + sources + "0 @I1@ INDI\n1 NAME Jos\xC3\xA9\n0 TRLR\n",
                          {16, 1024, 1024});
  EXPECT_EQ(noChar.set, CharacterSet::Utf8);
  EXPECT_EQ(noChar.opened, 2);
}

TEST(FileLines, ALineLongerThanTheLongestKeptIsCutAndCounted) {
  std::string bytes = "0 HEAD\n1 NOTE " + std::string(100, 'x') + "\n1 NOTE short\n" + "1 NOTE " +
                      std::string(50, 'y') + "\n0 TRLR\n";
  Read read = readLines(bytes, {8, 20, 8});
  ASSERT_EQ(read.lines.size(), 5u);
  EXPECT_EQ(read.lines[1], "1 NOTE " + std::string(13, 'x'));
  EXPECT_EQ(read.lines[2], "1 NOTE short");
  EXPECT_EQ(read.lines[3], "1 NOTE " + std::string(13, 'y'));
  EXPECT_EQ(read.lines[4], "0 TRLR");
  EXPECT_EQ(read.cutLines, 2);
  EXPECT_EQ(read.firstCutLine, 2);
}

TEST(FileLines, AFailedReadOrOpenIsTheStatus) {
  FileLines missing([] {
    return host::OpenInputResult{host::Status::notFound("no such file"), nullptr};
  });
  std::string_view line;
  EXPECT_FALSE(missing.next(line));
  EXPECT_EQ(missing.status().message, "no such file");
}

}  // namespace
}  // namespace gedcom
