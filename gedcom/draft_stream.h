#pragma once

#include <pthread.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "gedcom/file_lines.h"
#include "gedcom/record_draft.h"
#include "gedcom/record_reader.h"
#include "host/status.h"

namespace gedcom {

// How a stream reads: the start of the file it looks at before it decides
// to read in parts, how large a part is, and how many threads read parts.
// A file no larger than the start is read here, with no thread.
struct ReadAhead {
  std::size_t start = std::size_t{1} << 20;
  std::size_t part = std::size_t{128} << 10;
  // 0: one per core but one, at most 4; kNoThread: the parts are read
  // where they are taken, as when no thread can be started.
  std::size_t threads = 0;
  static constexpr std::size_t kNoThread = static_cast<std::size_t>(-1);
  std::size_t draftsInBatch = 32;  // drafts given at once by a file read here

  // Any file read as it comes.
  static ReadAhead asItComes() {
    ReadAhead ahead;
    ahead.start = static_cast<std::size_t>(-1);
    return ahead;
  }
};

// The drafts of a file's records (record_draft.h), a batch at a time and in
// file order. A large file in a set where a line end is its own byte is cut
// into parts at lines that begin a record ("\n0 "), and threads read the
// parts at once, each into a batch of drafts, while the batches read are
// taken in order; memory stays within a few parts. Every other file is read
// here as it comes. Either way the drafts, counts and failures are those of
// reading the file from its start to its end.
class DraftStream {
 public:
  explicit DraftStream(const FileLines::Opener& open, ReadAhead ahead = {});
  DraftStream(const DraftStream&) = delete;
  DraftStream& operator=(const DraftStream&) = delete;
  ~DraftStream();

  // The next drafts, valid until the next call; nullptr after the last one
  // and at an error (then status() tells it). An allocation that failed in
  // a thread fails here.
  const DraftBatch* next();

  // What the reading found; final once next() has given nullptr.
  const host::Status& status() const { return status_; }
  const ReaderCounts& counts() const { return counts_; }
  long cutLines() const { return cut_.count; }
  int firstCutLine() const { return cut_.firstLine; }
  CharacterSet set() const { return set_; }
  bool guessed() const { return guessed_; }
  // How many parts the file was cut into: 0 for a file read as it came;
  // and whether the rest after them was read as it came.
  std::size_t partsRead() const { return cutParts_; }
  bool restReadAsItCame() const { return rest_; }

 private:
  // A part of the file and what its reading gave.
  struct Part {
    std::string bytes;
    FilePart kind = FilePart::First;
    DraftBatch drafts;
    ReaderCounts counts;
    LineCount cut;
    int lines = 0;
    bool trailer = false;
    host::Status status;
    std::exception_ptr failure;
    bool read = false;
  };

  bool begin();
  const DraftBatch* nextHere();
  const DraftBatch* nextPart();
  bool readStart(std::string& bytes);
  bool readOnto(std::string& bytes, std::size_t size, std::string& piece);
  void cutParts();
  void awaitPart(Part& part);
  void takePartsWithoutRecords();
  bool cutPart(Part& part);
  void startThreads(std::size_t threads);
  void work();
  void readPart(Part& part);
  void stopThreads();
  void takeCounts(const Part& part);
  void readRest();
  bool restHoldsRecord();
  void finishHere();

  FileLines::Opener open_;
  ReadAhead ahead_;
  bool begun_ = false;
  bool ended_ = false;
  host::Status status_;
  ReaderCounts counts_;
  LineCount cut_;
  CharacterSet set_ = CharacterSet::Utf8;
  bool guessed_ = false;

  // A file read here, or the rest of one after its parts.
  std::unique_ptr<FileLines> lines_;
  std::unique_ptr<RecordReader> reader_;
  DraftMaker maker_;
  Record record_;
  DraftBatch here_;

  // A file read in parts: the file, the bytes read and not yet in a part,
  // and the parts in a ring, part n in parts_[n % size].
  std::unique_ptr<host::InputFile> file_;
  std::string waiting_;  // from waitingAt_ on
  std::size_t waitingAt_ = 0;
  std::string read_;  // one read's bytes
  bool endOfFile_ = false;
  std::vector<std::unique_ptr<Part>> parts_;
  std::unique_ptr<Part> held_;  // taken out of the ring while its drafts are given
  std::size_t cutParts_ = 0;    // parts made
  std::size_t takenParts_ = 0;  // parts whose drafts were given
  int linesBefore_ = 0;         // the lines of the parts given
  std::vector<pthread_t> threads_;
  std::mutex mutex_;
  std::condition_variable toReadAdded_;  // for the threads
  std::condition_variable partRead_;     // for the one that takes the parts
  std::deque<Part*> toRead_;
  bool stopping_ = false;
  bool restWaits_ = false;        // the bytes waiting begin a rest to read as it comes
  bool rest_ = false;             // the rest of the file is read as it comes
  bool restRecordWaits_ = false;  // record_ holds the rest's first record, not yet made
};

}  // namespace gedcom
