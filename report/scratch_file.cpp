/*
 * Passes lists of RINs between the steps of a walk through small text files. A step reads one
 * list, writes the next through ScratchWriter, and then either rotates the written file into the
 * read one's place or deletes both. Errors are noted on the run, and once it has failed, opening,
 * reading and rotating are skipped, while deleting still goes ahead.
 */
#include "report/scratch_file.h"

#include "text/text.h"
#include "report/report_output.h"

namespace report {

std::string ScratchLine(std::int32_t rin) { return text::standardNumberForm(rin) + "\r\n"; }

std::vector<std::int32_t> ParseScratchLines(std::string_view bytes) {
  std::vector<std::int32_t> rins;
  for (std::string_view line : text::splitLines(bytes)) {
    size_t i = 0;
    while (i < line.size() && line[i] == ' ') ++i;
    bool negative = i < line.size() && line[i] == '-';
    if (negative) ++i;
    std::int64_t value = 0;
    // Stops at the first value of 2^31 or more, so value cannot overflow its 64 bits however many
    // digits follow: 2147483647 is kept, 2147483648 becomes 0 below.
    while (i < line.size() && line[i] >= '0' && line[i] <= '9' && value < (1LL << 31)) {
      value = value * 10 + (line[i] - '0');
      ++i;
    }
    if (value >= (1LL << 31)) value = 0;
    rins.push_back(static_cast<std::int32_t>(negative ? -value : value));
  }
  return rins;
}

ScratchWriter::ScratchWriter(ReportRun& run, const char* name) : run_(run) {
  if (!run_.failure.ok) return;
  host::OpenResult opened = run_.env.files.openForWriting(
      run_.directory + name, host::WriteMode::Truncate, host::LinkPolicy::RefuseSymlink);
  NoteFailure(run_, opened.status);
  file_ = std::move(opened.file);
}

ScratchWriter::~ScratchWriter() { close(); }

void ScratchWriter::add(std::int32_t rin) {
  if (file_) NoteFailure(run_, file_->write(ScratchLine(rin)));
}

// May be called twice: the reset makes the destructor's call after an explicit close do nothing.
void ScratchWriter::close() {
  if (file_) NoteFailure(run_, file_->close());
  file_.reset();
}

void WriteSingleRin(ReportRun& run, const char* name, std::int32_t rin) {
  ScratchWriter writer(run, name);
  writer.add(rin);
  writer.close();
}

// A failed read returns an empty list, just as an empty file does; only run.failure tells them
// apart.
std::vector<std::int32_t> ReadScratchFile(ReportRun& run, const char* name) {
  if (!run.failure.ok) return {};
  std::string bytes;
  host::Status status = run.env.files.readFile(run.directory + name, bytes);
  NoteFailure(run, status);
  return status.ok ? ParseScratchLines(bytes) : std::vector<std::int32_t>();
}

void DeleteScratchFile(ReportRun& run, const char* name) {
  std::string path = run.directory + name;
  if (run.env.files.fileExists(path)) NoteFailure(run, run.env.files.removeFile(path));
}

void RotateScratchFiles(ReportRun& run, const char* written, const char* read) {
  if (!run.failure.ok) return;
  // The list just read is deleted first rather than replaced by the rename:
  // renaming over an existing file makes some file systems (ext4) write the
  // new file out to disk at once, which costs a wait on every step.
  DeleteScratchFile(run, read);
  NoteFailure(run, run.env.files.renameFile(run.directory + written, run.directory + read));
}

// Takes the read list first, the reverse of RotateScratchFiles.
void EndScratchFiles(ReportRun& run, const char* read, const char* written) {
  DeleteScratchFile(run, read);
  DeleteScratchFile(run, written);
}

}  // namespace report
