/*
 * Passes file operations on to the real file system after noting the path and applying the faults
 * a test has set. Read-only mode stops a change before the real file system is reached. The space
 * limit works later, in the wrapper put round each opened file, which draws on the one spaceLeft
 * counter. The wrappers hold a reference to the FaultFileSystem, so it must outlive them.
 */
#include "testing/fault_file_system.h"

namespace testing_support {

namespace {

host::Status readOnlyRefusal(const std::string& what, const std::string& path) {
  return host::Status::ioError("cannot " + what + " " + path + ": Read-only file system");
}

}  // namespace

host::Status FaultFileSystem::change(const std::string& what, const std::string& path,
                                     const std::function<host::Status()>& make) {
  // Noted before the check, so refused changes are listed too.
  changes.push_back(path);
  if (readOnly) return readOnlyRefusal(what, path);
  return make();
}

// Passes writes on while the shared space lasts; the write that does not fit
// fails, and so does every later one, as on a full disk.
class LimitedOutputFile : public host::OutputFile {
 public:
  LimitedOutputFile(FaultFileSystem& owner, std::unique_ptr<host::OutputFile> file,
                    std::string path)
      : owner_(owner), file_(std::move(file)), path_(std::move(path)) {}

  host::Status write(std::string_view bytes) override {
    // The first failure sticks to this file: raising spaceLeft afterwards does not revive it.
    if (!failure_.ok) return failure_;
    if (owner_.spaceLeft >= 0) {
      // With 100 bytes left, a write of 60 passes and leaves 40; a following write of 50 is
      // refused whole, with no part of it passed on, and the space drops to 0 for the other files
      // too.
      if (static_cast<long long>(bytes.size()) > owner_.spaceLeft) {
        failure_ = host::Status::ioError("cannot write " + path_ + ": No space left on device");
        owner_.spaceLeft = 0;
        return failure_;
      }
      owner_.spaceLeft -= static_cast<long long>(bytes.size());
    }
    return file_->write(bytes);
  }
  host::Status flush() override {
    // The real file is flushed even after a refused write, but the caller is told of the earlier
    // failure.
    host::Status flushed = file_->flush();
    return failure_.ok ? flushed : failure_;
  }
  host::Status close() override {
    host::Status closed = file_->close();
    return failure_.ok ? closed : failure_;
  }
  // Gives no space back to spaceLeft and does not clear a remembered failure.
  host::Status discardWrites() override { return file_->discardWrites(); }

 private:
  FaultFileSystem& owner_;
  std::unique_ptr<host::OutputFile> file_;
  std::string path_;
  host::Status failure_;
};

host::Status FaultFileSystem::readFile(const std::string& path, std::string& bytes) {
  ++reads[path];
  return real_.readFile(path, bytes);
}

host::OpenResult FaultFileSystem::openForWriting(const std::string& path, host::WriteMode mode,
                                                 host::LinkPolicy links) {
  changes.push_back(path);
  // The refusal comes before the real open, so an existing file is not touched.
  if (readOnly) return {readOnlyRefusal("create", path), nullptr};
  host::OpenResult opened = real_.openForWriting(path, mode, links);
  if (!opened.status.ok) return opened;
  return {host::Status::success(),
          std::make_unique<LimitedOutputFile>(*this, std::move(opened.file), path)};
}

host::Status FaultFileSystem::removeFile(const std::string& path) {
  return change("delete", path, [&] { return real_.removeFile(path); });
}

// Only the old name goes into the changes list.
host::Status FaultFileSystem::renameFile(const std::string& from, const std::string& to) {
  return change("rename", from, [&] { return real_.renameFile(from, to); });
}

host::Status FaultFileSystem::createDirectory(const std::string& path) {
  return change("create directory", path, [&] { return real_.createDirectory(path); });
}

host::Status FaultFileSystem::removeDirectory(const std::string& path) {
  return change("remove directory", path, [&] { return real_.removeDirectory(path); });
}

host::Status FaultFileSystem::moveIntoPlace(const std::string& from, const std::string& to) {
  return change("rename", from, [&] { return real_.moveIntoPlace(from, to); });
}

host::Status FaultFileSystem::syncToDisk(const std::string& path) {
  // Kept apart from changes, and not refused in read-only mode.
  synced.push_back(path);
  return real_.syncToDisk(path);
}

host::Status FaultFileSystem::copyOwnerAndMode(const std::string& model, const std::string& path) {
  return change("change the mode of", path, [&] { return real_.copyOwnerAndMode(model, path); });
}

}  // namespace testing_support
