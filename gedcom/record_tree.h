#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "host/status.h"

namespace gedcom {

inline constexpr std::int32_t kNoNode = -1;

// The tags the import reads, as small numbers so that finding one among a
// record's lines compares one byte; every other tag is Other.
enum class Tag : std::uint8_t {
  Other,
  Head,
  Trlr,
  Conc,
  Cont,
  Indi,
  Fam,
  Rin,
  Name,
  Givn,
  Surn,
  Nsfx,
  Npfx,
  Titl,
  Sex,
  Birt,
  Chr,
  Bapm,
  Deat,
  Buri,
  Date,
  Plac,
  Refn,
  Fams,
  Famc,
  Pedi,
  Husb,
  Wife,
  Chil,
  Count
};

// The tag's number (tags are case-sensitive: "Name" is Other).
Tag tagCode(std::string_view tag);

// One GEDCOM line with its CONC and CONT lines joined into its value (CONT
// as a line feed). Views point into the text given to parseRecords or into
// the tree's own joined values.
struct Node {
  int level = 0;
  int line = 0;           // line number in the file, from 1
  std::string_view xref;  // "I1" for "@I1@"; empty when there is none
  std::string_view tag;
  std::string_view value;  // as written ("@@" still doubled)
  std::int32_t firstChild = kNoNode;
  std::int32_t nextSibling = kNoNode;
  std::int32_t lastChild = kNoNode;
  Tag code = Tag::Other;  // tag as a number
};

struct RecordTree {
  host::Status status;  // "line N: why" for a file that is not well formed
  std::vector<Node> nodes;
  std::vector<std::int32_t> records;  // the level-0 nodes, in file order
  std::deque<std::string> joinedValues;
};

// Parses GEDCOM 5.5 / 5.5.1 line syntax: "LEVEL [@XREF@] TAG [VALUE]", any
// line end, blanks before the level allowed, empty lines passed over. User
// tags (a leading underscore) are left out with everything under them, and
// so is everything after the 0 TRLR line. Errors: a file that does not
// begin with 0 HEAD, a line that is not of that form, a level more than one
// deeper than the line before, a CONC or CONT with nothing to continue, and a
// file that ends without 0 TRLR (cut short).
RecordTree parseRecords(std::string_view utf8);

// Visits the node's children in order.
template <typename Visit>
void forEachChild(const RecordTree& tree, std::int32_t node, Visit visit) {
  for (std::int32_t child = tree.nodes[static_cast<std::size_t>(node)].firstChild; child != kNoNode;
       child = tree.nodes[static_cast<std::size_t>(child)].nextSibling) {
    visit(tree.nodes[static_cast<std::size_t>(child)]);
  }
}

// The first child with the tag, or nullptr.
const Node* firstChildTagged(const RecordTree& tree, std::int32_t node, Tag tag);

// The index of a node (for walking its children).
inline std::int32_t indexOf(const RecordTree& tree, const Node& node) {
  return static_cast<std::int32_t>(&node - tree.nodes.data());
}

}  // namespace gedcom
