#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "report/report_run.h"

namespace report {

// The generation lists of the walks, one RIN per line (" 1234 " and CR LF),
// in the database directory. They are opened so that a symbolic link planted
// under their names is refused, never followed.
inline constexpr const char* kParentsFile = "PARENTS.DAT";
inline constexpr const char* kChildrenFile = "CHILDREN.DAT";
inline constexpr const char* kAuntsFile = "AUNTS.DAT";
inline constexpr const char* kCousinsFile = "COUSINS.DAT";
inline constexpr const char* kIndexFile = "ZR.IDX";

// The line of one RIN: the number with a blank before and after it.
std::string ScratchLine(std::int32_t rin);

// The RINs of the lines of a scratch file's bytes, in order. A line that holds
// no number reads as 0, which no walk takes as a RIN.
std::vector<std::int32_t> ParseScratchLines(std::string_view bytes);

// A scratch file being written for one step. Opening truncates it.
class ScratchWriter {
 public:
  ScratchWriter(ReportRun& run, const char* name);
  ~ScratchWriter();
  void add(std::int32_t rin);
  void close();

 private:
  ReportRun& run_;
  std::unique_ptr<host::OutputFile> file_;
};

// Creates a scratch file holding one RIN.
void WriteSingleRin(ReportRun& run, const char* name, std::int32_t rin);

// Reads a scratch file of the database directory; a failure stops the run.
std::vector<std::int32_t> ReadScratchFile(ReportRun& run, const char* name);

// Deletes a scratch file when it exists.
void DeleteScratchFile(ReportRun& run, const char* name);

// The end of a step that found someone: the list just written becomes the
// list the next step reads, in place of the one just read.
void RotateScratchFiles(ReportRun& run, const char* written, const char* read);

// The end of a walk: the step found nobody, so both of its lists go.
void EndScratchFiles(ReportRun& run, const char* read, const char* written);

}  // namespace report
