/*
 * Turns the Markdown text of a README into a LayerTable. The table's lines are picked out first,
 * each row is split into cells, and each "may use" cell is read into a UseCell. Resolver expands
 * these cells only after the last row is read, since a row may name a folder listed further down.
 * Problems are appended to the table's errors while reading goes on with the next row, so row
 * errors come before those about unknown layers and layers that use each other.
 */
#include "tools/layer_table.h"

#include <cctype>
#include <optional>

namespace layers {
namespace {

// The carriage return counts as blank, so headings and cells of a README with CRLF line ends still
// compare equal.
std::string trimmed(std::string_view text) {
  std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return "";
  std::size_t last = text.find_last_not_of(" \t\r");
  return std::string(text.substr(first, last - first + 1));
}

std::string lowered(std::string text) {
  // std::tolower is undefined for negative values other than EOF, and bytes of non-ASCII text are
  // negative where char is signed.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The cells of one table line ("| a | b |" -> {"a", "b"}).
std::vector<std::string> cellsOf(std::string_view line) {
  std::vector<std::string> cells;
  // Text after the last bar is dropped, so a row needs its closing bar: "| `a/` | x |" gives two
  // cells, and a final "| |" gives an empty one.
  std::string_view rest = line.substr(line.find('|') + 1);
  for (std::size_t bar = rest.find('|'); bar != std::string_view::npos; bar = rest.find('|')) {
    cells.push_back(trimmed(rest.substr(0, bar)));
    rest = rest.substr(bar + 1);
  }
  return cells;
}

// The lines of the first table after the "## Layout" heading.
std::vector<std::string_view> layoutTableLines(std::string_view readme) {
  // These views point into the caller's text, which must outlive them.
  std::vector<std::string_view> lines;
  bool inLayout = false;
  while (!readme.empty()) {
    std::size_t end = readme.find('\n');
    std::string_view line = readme.substr(0, end);
    readme = end == std::string_view::npos ? std::string_view() : readme.substr(end + 1);
    if (line.starts_with("#")) {
      // A heading of any level ends a table already begun. Before that it decides anew whether
      // this is Layout, so a subheading leaves the section too.
      if (!lines.empty()) break;
      inLayout = trimmed(line) == "## Layout";
    } else if (inLayout && line.starts_with("|")) {
      lines.push_back(line);
    } else if (!lines.empty()) {
      break;
    }
  }
  return lines;
}

// A folder cell as written, "`text/`", as the folder's name, "text".
std::optional<std::string> folderName(const std::string& cell) {
  if (cell.size() < 4 || cell.front() != '`' || cell.back() != '`') return std::nullopt;
  std::string name = cell.substr(1, cell.size() - 2);
  if (!name.ends_with('/')) return std::nullopt;
  name.pop_back();
  // One path level only: "`a/b/`" is refused, and so is a name with a space or an inner backquote.
  if (name.empty() || name.find_first_of("/` ") != std::string::npos) return std::nullopt;
  return name;
}

// One "may use" cell read as words: the folders named, and whether all they
// may use comes with them.
struct UseCell {
  std::vector<std::string> named;
  bool andBelow = false;
  bool everything = false;
  bool nothing = false;
  // Starts true and is only ever cleared, so one unreadable part spoils the whole cell.
  bool understood = true;
};

// Takes the folders in backquotes out of the cell into `use`; returns the
// words left between them.
std::string takeFolders(const std::string& cell, UseCell& use) {
  std::string words;
  std::size_t at = 0;
  while (at < cell.size()) {
    std::size_t open = cell.find('`', at);
    std::size_t close = open == std::string::npos ? open : cell.find('`', open + 1);
    // With no full pair left, the rest counts as words. A lone backquote stays in its word, which
    // takeWord then refuses.
    if (close == std::string::npos) return words + cell.substr(at);
    // The added space keeps the words on both sides of a folder from running together.
    words += cell.substr(at, open - at) + " ";
    std::optional<std::string> name = folderName(cell.substr(open, close - open + 1));
    if (name) use.named.push_back(*name);
    use.understood = use.understood && name.has_value();
    at = close + 1;
  }
  return words;
}

void takeWord(const std::string& word, UseCell& use) {
  std::string w = lowered(word);
  if (w.empty() || w == "and") return;
  if (w == "below") {
    use.andBelow = true;
  } else if (w == "everything") {
    use.everything = true;
  } else if (w == "nothing") {
    use.nothing = true;
  } else {
    use.understood = false;
  }
}

UseCell readUseCell(const std::string& cell) {
  UseCell use;
  std::string word;
  // takeFolders fills use.named before the loop starts; the extra space ends the last word, which
  // would otherwise never reach takeWord.
  for (char c : takeFolders(cell, use) + " ") {
    if (c == ' ' || c == ',' || c == '\t') {
      takeWord(word, use);
      word.clear();
    } else {
      word += c;
    }
  }
  // Exactly one form may be used: "nothing everything" counts 2 and "and below" alone counts 0, so
  // both are refused. "everything and below" counts 1 but fails for want of a named folder.
  int forms = (use.everything ? 1 : 0) + (use.nothing ? 1 : 0) + (use.named.empty() ? 0 : 1);
  if (forms != 1 || (use.andBelow && use.named.empty())) use.understood = false;
  return use;
}

// Walks the layers depth first, so that a layer's set is finished before another layer takes it
// over. inProgress_ holds the layers on the current path, resolved_ those that are done.
class Resolver {
 public:
  Resolver(std::map<std::string, UseCell> cells, LayerTable& table)
      : cells_(std::move(cells)), table_(table) {}

  void resolveAll() {
    for (const auto& [folder, cell] : cells_) resolve(folder);
    for (const auto& [layer, uses] : table_.mayUse) {
      for (const std::string& other : uses) {
        auto back = table_.mayUse.find(other);
        // Finds pairs that name each other without "and below", which the walk does not follow.
        // The order test reports a pair once, not from both sides.
        if (layer < other && back != table_.mayUse.end() && back->second.count(layer) != 0) {
          table_.errors.push_back(layer + "/ and " + other + "/ may use each other");
        }
      }
    }
  }

 private:
  const std::set<std::string>& resolve(const std::string& folder) {
    // Creates the entry even for "nothing", which makes the folder a layer with an empty set. The
    // reference stays good while deeper calls add entries, as std::map does not move its elements.
    std::set<std::string>& uses = table_.mayUse[folder];
    if (resolved_.count(folder) != 0 || !inProgress_.insert(folder).second) return uses;
    const UseCell& cell = cells_.at(folder);
    if (cell.everything) {
      for (const auto& [other, ignored] : cells_) uses.insert(other);
    }
    for (const std::string& named : cell.named) addNamed(folder, named, cell.andBelow, uses);
    // "everything" puts the folder into its own set, and so can a circle of "and below".
    uses.erase(folder);
    inProgress_.erase(folder);
    resolved_.insert(folder);
    return uses;
  }

  void addNamed(const std::string& folder, const std::string& named, bool andBelow,
                std::set<std::string>& uses) {
    if (cells_.count(named) == 0) {
      table_.errors.push_back(folder + "/ may use " + named +
                              "/, which is not a layer of the table");
      return;
    }
    uses.insert(named);
    if (!andBelow) return;
    // A layer still in progress has an unfinished set, so the circle is reported instead of
    // merged. If a has "`b/` and below" and b has "`a/` and below", resolving a enters b, which
    // reports "b/ and a/".
    if (inProgress_.count(named)) {
      table_.errors.push_back(folder + "/ and " + named + "/ may use each other");
      return;
    }
    for (const std::string& below : resolve(named)) uses.insert(below);
  }

  std::map<std::string, UseCell> cells_;
  LayerTable& table_;
  std::set<std::string> inProgress_;
  std::set<std::string> resolved_;
};

}  // namespace

LayerTable parseLayerTable(std::string_view readme) {
  LayerTable table;
  std::vector<std::string_view> lines = layoutTableLines(readme);
  if (lines.size() < 2) {
    table.errors.push_back("no table under the \"## Layout\" heading");
    return table;
  }
  std::vector<std::string> header = cellsOf(lines[0]);
  // The header's size stands for "column not found".
  std::size_t folderColumn = header.size();
  std::size_t useColumn = header.size();
  for (std::size_t i = 0; i < header.size(); ++i) {
    if (lowered(header[i]) == "folder") folderColumn = i;
    if (lowered(header[i]) == "may use") useColumn = i;
  }
  if (folderColumn == header.size() || useColumn == header.size()) {
    table.errors.push_back("the Layout table has no \"folder\" or no \"may use\" column");
    return table;
  }
  std::map<std::string, UseCell> cells;
  for (std::size_t row = 2; row < lines.size(); ++row) {
    std::vector<std::string> line = cellsOf(lines[row]);
    if (line.size() <= folderColumn || line.size() <= useColumn) {
      table.errors.push_back("a Layout row has too few cells: " + std::string(lines[row]));
      continue;
    }
    std::optional<std::string> folder = folderName(line[folderColumn]);
    if (!folder) {
      table.errors.push_back("a Layout row names no folder: " + line[folderColumn]);
      continue;
    }
    // Done before the use cell is judged, so a folder with an empty or unreadable cell is still
    // listed.
    table.folders.insert(*folder);
    if (line[useColumn].empty()) continue;
    UseCell use = readUseCell(line[useColumn]);
    if (!use.understood) {
      table.errors.push_back(*folder + "/: cannot read \"" + line[useColumn] + "\"");
      continue;
    }
    // A later row for the same folder replaces the earlier one.
    cells[*folder] = std::move(use);
  }
  Resolver(std::move(cells), table).resolveAll();
  return table;
}

}  // namespace layers
