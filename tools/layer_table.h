#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace layers {

// The project's folders as the README's Layout table lists them. A folder
// whose "may use" cell is filled is a layer: its code may include its own
// headers and those of the folders it may use, nothing else. A folder with
// an empty cell (samples, bench, tools ...) is listed but not a layer.
struct LayerTable {
  std::set<std::string> folders;                        // every folder of the table
  std::map<std::string, std::set<std::string>> mayUse;  // layer -> folders beneath it
  std::vector<std::string> errors;                      // what could not be read as a rule

  bool isLayer(const std::string& folder) const { return mayUse.count(folder) != 0; }
};

// Reads the first table under the "## Layout" heading of a README: its
// "folder" and "may use" columns. A cell is "nothing", "everything" (every
// other layer), or folders in backquotes (`paf/`, `store/`), optionally
// followed by "and below" (those folders and all that they may use). Any
// other wording, a folder the table does not list, or two layers that may
// use each other is an error, so that the table and the checks cannot drift.
LayerTable parseLayerTable(std::string_view readme);

}  // namespace layers
