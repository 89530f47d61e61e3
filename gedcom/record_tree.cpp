/*
 * Turns GEDCOM text into one flat vector of nodes, linked into trees by index, in a single pass
 * over the lines. Each line goes through parseLine, gets its code from tagCode, and is checked
 * against the level of the line before. A table of the newest node at each level then gives its
 * parent, while continuation lines are joined into that parent's value instead of becoming nodes.
 * Ids, tags and unjoined values stay views into the caller's text, which must outlive the tree.
 * The first malformed line ends the parse, leaving the nodes read so far beside the error status.
 */
#include "gedcom/record_tree.h"

#include "text/text.h"

namespace gedcom {
namespace {

// The largest level two digits can write. parseLine refuses a third digit, so a parsed level can
// index the table sized from this.
constexpr int kMaxLevel = 99;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isTagCharacter(char c) {
  return isDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

struct ParsedLine {
  int level = 0;
  std::string_view xref;
  std::string_view tag;
  std::string_view value;
};

std::string lineError(int number, const std::string& why) {
  return "line " + std::to_string(number) + ": " + why;
}

// One line into its parts; an error text when it is not of GEDCOM form.
bool parseLine(std::string_view line, ParsedLine& parsed, std::string& why) {
  std::size_t at = 0;
  std::size_t digits = 0;
  int level = 0;
  while (at < line.size() && isDigit(line[at])) {
    // Digits are counted, not the value: "07" is read as 7, while "100" stops at its third digit.
    if (++digits > 2) {
      why = "a level above 99";
      return false;
    }
    level = level * 10 + (line[at++] - '0');
  }
  if (digits == 0) {
    why = "a line must begin with its level number";
    return false;
  }
  parsed.level = level;
  if (at >= line.size() || (line[at] != ' ' && line[at] != '\t')) {
    why = "a blank must follow the level number";
    return false;
  }
  while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
  if (at < line.size() && line[at] == '@') {
    std::size_t end = line.find('@', at + 1);
    if (end == std::string_view::npos || end == at + 1) {
      why = "a cross-reference id must be written @ID@";
      return false;
    }
    // For "0 @I1@ INDI" the first @ is at 2 and the closing one at 5, so this takes the two
    // characters from 3, "I1".
    parsed.xref = line.substr(at + 1, end - at - 1);
    at = end + 1;
    if (at >= line.size() || line[at] != ' ') {
      why = "a blank must follow the cross-reference id";
      return false;
    }
    while (at < line.size() && line[at] == ' ') ++at;
  }
  std::size_t tagStart = at;
  while (at < line.size() && isTagCharacter(line[at])) ++at;
  parsed.tag = line.substr(tagStart, at - tagStart);
  if (parsed.tag.empty() || (at < line.size() && line[at] != ' ' && line[at] != '\t')) {
    why = "no tag where the tag should be";
    return false;
  }
  // One blank separates tag and value; further blanks belong to the value, so the spacing between
  // words survives when CONC lines are joined.
  parsed.value = at < line.size() ? line.substr(at + 1) : std::string_view();
  return true;
}

bool isUserTag(std::string_view tag) { return !tag.empty() && tag.front() == '_'; }

struct NamedTag {
  std::string_view name;
  Tag code;
};

constexpr NamedTag kTags[] = {
    {"HEAD", Tag::Head}, {"TRLR", Tag::Trlr}, {"CONC", Tag::Conc}, {"CONT", Tag::Cont},
    {"INDI", Tag::Indi}, {"FAM", Tag::Fam},   {"RIN", Tag::Rin},   {"NAME", Tag::Name},
    {"GIVN", Tag::Givn}, {"SURN", Tag::Surn}, {"NSFX", Tag::Nsfx}, {"NPFX", Tag::Npfx},
    {"TITL", Tag::Titl}, {"SEX", Tag::Sex},   {"BIRT", Tag::Birt}, {"CHR", Tag::Chr},
    {"BAPM", Tag::Bapm}, {"DEAT", Tag::Deat}, {"BURI", Tag::Buri}, {"DATE", Tag::Date},
    {"PLAC", Tag::Plac}, {"REFN", Tag::Refn}, {"FAMS", Tag::Fams}, {"FAMC", Tag::Famc},
    {"PEDI", Tag::Pedi}, {"HUSB", Tag::Husb}, {"WIFE", Tag::Wife}, {"CHIL", Tag::Chil},
};

}  // namespace

Tag tagCode(std::string_view tag) {
  // Each name in kTags has three or four characters; a longer or shorter one added there needs
  // these bounds widened, or it is never found.
  if (tag.size() < 3 || tag.size() > 4) return Tag::Other;
  for (const NamedTag& named : kTags) {
    if (named.name.size() == tag.size() && named.name[0] == tag[0] && named.name == tag) {
      return named.code;
    }
  }
  return Tag::Other;
}

RecordTree parseRecords(std::string_view utf8) {
  RecordTree tree;
  tree.nodes.reserve(utf8.size() / 16);
  // The node each level's newest line became; kNoNode for a line left out.
  std::vector<std::int32_t> open(kMaxLevel + 2, kNoNode);
  int previousLevel = -1;
  int skipAbove = -1;  // lines deeper than this belong to a line left out
  int number = 0;
  bool trailer = false;
  text::LineReader lines(utf8);
  std::string_view raw;
  while (lines.next(raw)) {
    ++number;
    std::size_t start = 0;
    while (start < raw.size() && (raw[start] == ' ' || raw[start] == '\t')) ++start;
    if (start == raw.size()) continue;
    ParsedLine line;
    std::string why;
    if (!parseLine(raw.substr(start), line, why)) {
      tree.status = host::Status::corrupt(lineError(number, why));
      return tree;
    }
    Tag code = tagCode(line.tag);
    if (previousLevel < 0 && (line.level != 0 || code != Tag::Head)) {
      tree.status = host::Status::corrupt(lineError(number, "a GEDCOM file begins with 0 HEAD"));
      return tree;
    }
    // A level may fall back by any amount but rise by one only: after level 1, 2 is accepted and 3
    // refused. This makes the newest line one level up the true parent.
    if (line.level > previousLevel + 1) {
      tree.status = host::Status::corrupt(lineError(
          number, "level " + std::to_string(line.level) + " after level " +
                      std::to_string(previousLevel) + " (a level may go one deeper at most)"));
      return tree;
    }
    previousLevel = line.level;
    // Stands after the checks above, so lines under a left-out line must still be well formed.
    // After a left-out level 1 line, levels 2 and deeper are dropped until a line of level 1 or 0.
    if (skipAbove >= 0 && line.level > skipAbove) continue;
    skipAbove = -1;
    if (line.level == 0 && code == Tag::Trlr) {
      trailer = true;
      break;
    }

    bool continuation = code == Tag::Conc || code == Tag::Cont;
    std::int32_t parent =
        line.level == 0 ? kNoNode : open[static_cast<std::size_t>(line.level - 1)];
    if (continuation) {
      if (parent == kNoNode) {
        tree.status =
            host::Status::corrupt(lineError(number, std::string(line.tag) + " continues no line"));
        return tree;
      }
      Node& owner = tree.nodes[static_cast<std::size_t>(parent)];
      // The first continuation copies the value into the deque; later ones append to that copy. If
      // a child's value was joined in between, the last string is not this owner's, and its text
      // so far is copied into a new one.
      if (owner.value.data() == nullptr || tree.joinedValues.empty() ||
          owner.value.data() != tree.joinedValues.back().data()) {
        tree.joinedValues.emplace_back(owner.value);
      }
      std::string& joined = tree.joinedValues.back();
      if (code == Tag::Cont) joined += '\n';
      joined.append(line.value);
      // Appending may move the characters, so the view is set again. The deque keeps its older
      // strings in place as it grows, so views of other nodes stay valid.
      owner.value = joined;
      open[static_cast<std::size_t>(line.level)] = kNoNode;
      skipAbove = line.level;
      continue;
    }
    if (isUserTag(line.tag) || (line.level > 0 && parent == kNoNode)) {
      open[static_cast<std::size_t>(line.level)] = kNoNode;
      skipAbove = line.level;
      continue;
    }

    Node node;
    node.level = line.level;
    node.line = number;
    node.xref = line.xref;
    node.tag = line.tag;
    node.code = code;
    node.value = line.value;
    auto index = static_cast<std::int32_t>(tree.nodes.size());
    tree.nodes.push_back(node);
    if (parent == kNoNode) {
      tree.records.push_back(index);
    } else {
      // Looked up only after push_back, which may move the nodes and would leave an earlier
      // reference dangling.
      Node& owner = tree.nodes[static_cast<std::size_t>(parent)];
      if (owner.lastChild == kNoNode)
        owner.firstChild = index;
      else
        tree.nodes[static_cast<std::size_t>(owner.lastChild)].nextSibling = index;
      owner.lastChild = index;
    }
    open[static_cast<std::size_t>(line.level)] = index;
  }
  if (!trailer) {
    tree.status = host::Status::corrupt(
        previousLevel < 0
            ? std::string("the file is empty: a GEDCOM file begins with 0 HEAD")
            : lineError(number, "the file ends without its 0 TRLR line: it may be cut short"));
  }
  return tree;
}

// Walks the siblings in file order. The node must be a valid index, not kNoNode, and Tag::Other
// finds the first child whose tag is not in kTags.
const Node* firstChildTagged(const RecordTree& tree, std::int32_t node, Tag tag) {
  for (std::int32_t child = tree.nodes[static_cast<std::size_t>(node)].firstChild; child != kNoNode;
       child = tree.nodes[static_cast<std::size_t>(child)].nextSibling) {
    if (tree.nodes[static_cast<std::size_t>(child)].code == tag) {
      return &tree.nodes[static_cast<std::size_t>(child)];
    }
  }
  return nullptr;
}

}  // namespace gedcom
