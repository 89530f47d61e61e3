#include "gedcom/draft_stream.h"

#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <limits>
#include <thread>

namespace gedcom {
namespace {

// Reads at the file's start and in the parts, at most.
constexpr std::size_t kReadSize = std::size_t{64} << 10;
constexpr std::size_t kMostThreads = 4;
constexpr std::size_t kThreadStack = std::size_t{1} << 20;

// The bytes already read from a file, then the rest of it: the file as
// opened first. Opened again, the file is opened anew.
class ReplayedFile : public host::InputFile {
 public:
  ReplayedFile(std::string bytes, std::unique_ptr<host::InputFile> rest)
      : bytes_(std::move(bytes)), rest_(std::move(rest)) {}
  host::Status read(std::string& piece, std::size_t limit) override {
    if (at_ < bytes_.size()) {
      std::size_t take = std::min(limit, bytes_.size() - at_);
      piece.assign(bytes_, at_, take);
      at_ += take;
      return host::Status::success();
    }
    return rest_->read(piece, limit);
  }

 private:
  std::string bytes_;
  std::size_t at_ = 0;
  std::unique_ptr<host::InputFile> rest_;
};

// Line `line` of a part that begins after `before` lines of the file; a
// line number stays at the largest an int holds, as the reader's do.
int lineAfter(int before, int line) {
  return line > std::numeric_limits<int>::max() - before ? std::numeric_limits<int>::max()
                                                         : before + line;
}

void addCount(LineCount& total, const LineCount& part, int before) {
  if (part.count == 0) return;
  if (total.count == 0) total.firstLine = lineAfter(before, part.firstLine);
  total.count += part.count;
}

bool isUtf16(CharacterSet set) {
  return set == CharacterSet::Utf16Le || set == CharacterSet::Utf16Be;
}

// Threads take no signal: an interruption is the program's to handle, in
// the thread that runs it.
template <typename Start>
void withSignalsBlocked(Start start) {
  sigset_t all, before;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &before);
  try {
    start();
  } catch (...) {
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    throw;
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

// Whether the process may take as much address space as it likes: each
// thread's pool of memory reserves a large range of it, so a process held
// to little reads with no thread.
bool addressSpaceUnlimited() {
  struct rlimit limit {};
  return getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur == RLIM_INFINITY;
}

}  // namespace

DraftStream::DraftStream(const FileLines::Opener& open, ReadAhead ahead)
    : open_(open), ahead_(ahead) {
  ahead_.part = std::max<std::size_t>(ahead_.part, 1);
  ahead_.draftsInBatch = std::max<std::size_t>(ahead_.draftsInBatch, 1);
  record_.reserve(64);
}

DraftStream::~DraftStream() { stopThreads(); }

void DraftStream::stopThreads() {
  if (threads_.empty()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  toReadAdded_.notify_all();
  for (pthread_t thread : threads_) pthread_join(thread, nullptr);
  threads_.clear();
}

// Reads ahead_.start bytes of the file, and on to what decides its set.
bool DraftStream::readStart(std::string& bytes) {
  std::string piece;
  std::size_t header = PieceSizes{}.header;
  while (!endOfFile_ &&
         (bytes.size() < ahead_.start || (bytes.size() < header && !startDecidesSet(bytes)))) {
    if (!readOnto(bytes, ahead_.start, piece)) return false;
  }
  return true;
}

// The file's next bytes, at most `size` (and a read's worth), added to
// `bytes` through `piece`; false when the read fails (status_ says why).
bool DraftStream::readOnto(std::string& bytes, std::size_t size, std::string& piece) {
  host::Status read = file_->read(piece, std::min(kReadSize, size));
  if (!read.ok) {
    status_ = read;
    return false;
  }
  if (piece.empty()) endOfFile_ = true;
  bytes.append(piece);
  return true;
}

bool DraftStream::begin() {
  begun_ = true;
  if (ahead_.start == ReadAhead::asItComes().start) {
    lines_ = std::make_unique<FileLines>(open_);
    reader_ = std::make_unique<RecordReader>(*lines_);
    return true;
  }
  host::OpenInputResult opened = open_();
  if (!opened.status.ok) {
    status_ = opened.status;
    return false;
  }
  file_ = std::move(opened.file);
  std::string start;
  if (!readStart(start)) return false;
  // The set is chosen as FileLines chooses it, from the start of the file;
  // a start that does not decide it, a set chosen from the whole file and
  // a set whose line ends are not their own byte are read here, and so is
  // every file in a process held to little address space.
  bool parts = !endOfFile_ && addressSpaceUnlimited();
  SetChoice choice;
  if (parts) {
    std::string_view header = std::string_view(start).substr(0, PieceSizes{}.header);
    parts = startDecidesSet(header);
    if (parts) choice = chooseCharacterSet(header, std::nullopt);
    parts = parts && choice.status.ok && !choice.needsWholeFile && !isUtf16(choice.set) &&
            PieceDecoder(choice.set).status().ok;
  }
  if (!parts) {
    auto first = std::make_shared<std::unique_ptr<host::InputFile>>(
        std::make_unique<ReplayedFile>(std::move(start), std::move(file_)));
    FileLines::Opener open = open_;
    lines_ = std::make_unique<FileLines>([first, open] {
      if (*first) return host::OpenInputResult{host::Status::success(), std::move(*first)};
      return open();
    });
    reader_ = std::make_unique<RecordReader>(*lines_);
    return true;
  }
  set_ = choice.set;
  guessed_ = choice.guessed;
  waiting_ = std::move(start);
  waitingAt_ = std::min(choice.skip, waiting_.size());
  std::size_t threads = ahead_.threads;
  if (threads == 0) {
    threads = std::thread::hardware_concurrency();
    threads = std::clamp<std::size_t>(threads > 1 ? threads - 1 : 1, 1, kMostThreads);
  }
  // Two parts for each thread to read, and the one being taken.
  parts_.resize(threads == ReadAhead::kNoThread ? 1 : 2 * threads + 1);
  for (auto& part : parts_) part = std::make_unique<Part>();
  held_ = std::make_unique<Part>();
  if (threads != ReadAhead::kNoThread) startThreads(threads);
  cutParts();
  return true;
}

// Parts cut into every place of the ring whose part was given and is done
// with: part n takes the place of part n - parts_.size().
void DraftStream::cutParts() {
  while (cutParts_ < takenParts_ + parts_.size() && cutPart(*parts_[cutParts_ % parts_.size()])) {
  }
}

// Waits for the part to be read by the threads, or reads it here.
void DraftStream::awaitPart(Part& part) {
  if (threads_.empty()) {
    if (part.read) return;
    try {
      readPart(part);
    } catch (...) {
      part.failure = std::current_exception();
    }
    part.read = true;
  } else {
    std::unique_lock<std::mutex> lock(mutex_);
    partRead_.wait(lock, [&] { return part.read; });
  }
}

// Takes the parts after the part just taken that give no record (lines
// that are not GEDCOM, between records), their counts and lines, so that
// whether it holds the file's last record is known. It leaves the ring for
// as long as its drafts are given, however many parts follow. Stops at a
// part that gives a record, ends the file or fails, leaving it to be taken.
void DraftStream::takePartsWithoutRecords() {
  std::swap(parts_[(takenParts_ - 1) % parts_.size()], held_);
  for (;;) {
    cutParts();
    if (takenParts_ == cutParts_) return;
    Part& part = *parts_[takenParts_ % parts_.size()];
    awaitPart(part);
    if (part.failure || !part.status.ok || part.trailer || !part.drafts.drafts.empty()) return;
    ++takenParts_;
    takeCounts(part);
    linesBefore_ = lineAfter(linesBefore_, part.lines);
  }
}

// The next part of the file into `part`, given to the threads to read:
// from the bytes waiting up to the first line at level 0 a part's size on,
// or to the end of the file. False when no bytes are left, or at an error
// of the file (then status_ tells it).
bool DraftStream::cutPart(Part& part) {
  // Once a rest is to be read as it comes, no part is cut from it.
  if (!status_.ok || restWaits_) return false;
  // The bytes left over from the part before, then the file's next bytes
  // read into the part itself.
  std::string& bytes = part.bytes;
  bytes.assign(waiting_, waitingAt_, std::string::npos);
  waiting_.clear();
  waitingAt_ = 0;
  std::size_t from = ahead_.part;
  // The first part holds the file's first line that is not blank, so that
  // every later part begins after it.
  if (cutParts_ == 0) {
    std::size_t first = bytes.find_first_not_of(" \t\r\n");
    if (first != std::string::npos) from = std::max(from, first);
  }
  std::size_t cut = std::string::npos;
  std::string& piece = read_;
  while (true) {
    if (bytes.size() > from) {
      std::size_t at = bytes.find("\n0 ", from);
      if (at != std::string::npos) {
        cut = at + 1;
        break;
      }
      from = bytes.size() - std::min<std::size_t>(bytes.size(), 2);
    }
    if (endOfFile_) break;
    if (!readOnto(bytes, ahead_.part, piece)) return false;
    if (bytes.size() >= 16 * ahead_.part && bytes.find("\n0 ", from) == std::string::npos) {
      // No record begins for many parts' worth of bytes: the rest of the
      // file is read as it comes, so that one record of any length costs
      // no more memory than it does so.
      waiting_.swap(bytes);
      bytes.clear();
      restWaits_ = true;
      return false;
    }
  }
  if (bytes.empty()) return false;
  if (cut != std::string::npos) {
    waiting_.assign(bytes, cut, std::string::npos);
    bytes.resize(cut);
  }
  part.kind = cutParts_ == 0 ? FilePart::First : FilePart::Later;
  part.read = false;
  ++cutParts_;
  if (threads_.empty()) return true;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    toRead_.push_back(&part);
  }
  toReadAdded_.notify_one();
  return true;
}

// As many of the threads as can be had; with none, the parts are read
// where they are taken. Their stacks are small, since the reading nests no
// calls deeply, so that a process with little address space has room for
// them.
void DraftStream::startThreads(std::size_t threads) {
  threads_.reserve(threads);
  withSignalsBlocked([&] {
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return;
    pthread_attr_setstacksize(&attributes, kThreadStack);
    auto run = [](void* stream) -> void* {
      static_cast<DraftStream*>(stream)->work();
      return nullptr;
    };
    for (std::size_t i = 0; i < threads; ++i) {
      pthread_t thread;
      if (pthread_create(&thread, &attributes, run, this) != 0) break;
      threads_.push_back(thread);
    }
    pthread_attr_destroy(&attributes);
  });
}

void DraftStream::work() {
  for (;;) {
    Part* part = nullptr;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      toReadAdded_.wait(lock, [&] { return stopping_ || !toRead_.empty(); });
      if (stopping_) return;
      part = toRead_.front();
      toRead_.pop_front();
    }
    try {
      readPart(*part);
    } catch (...) {
      part->failure = std::current_exception();
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      part->read = true;
    }
    partRead_.notify_one();
  }
}

void DraftStream::readPart(Part& part) {
  part.drafts.clear();
  part.failure = nullptr;
  FileLines lines(openBytes(part.bytes), set_);
  RecordReader reader(lines, RecordLimits{}, part.kind);
  DraftMaker maker(true);
  Record record;
  record.reserve(64);
  while (reader.next(record)) maker.make(record, part.drafts);
  part.status = reader.status();
  part.counts = reader.counts();
  part.cut = {reader.cutLines(), reader.firstCutLine()};
  part.lines = reader.linesRead();
  part.trailer = reader.sawTrailer();
}

// The reader's counts of a part, its lines numbered in the file.
void DraftStream::takeCounts(const Part& part) {
  if (part.kind == FilePart::First) counts_.noHeader = part.counts.noHeader;
  addCount(counts_.malformedLines, part.counts.malformedLines, linesBefore_);
  addCount(counts_.levelJumps, part.counts.levelJumps, linesBefore_);
  addCount(cut_, part.cut, linesBefore_);
}

const DraftBatch* DraftStream::nextPart() {
  // Parts without a record (lines not of GEDCOM form) give nothing: the
  // next part is taken, in a loop however many there are.
  for (;;) {
    // The part given last is done with.
    if (!ended_) cutParts();
    if (!ended_ && takenParts_ == cutParts_ && restWaits_ && status_.ok) {
      readRest();
      return nextHere();
    }
    if (ended_ || takenParts_ == cutParts_) {
      stopThreads();
      if (!ended_ && status_.ok) status_ = endsWithoutTrailer(linesBefore_);
      ended_ = true;
      return nullptr;
    }
    Part& part = *parts_[takenParts_ % parts_.size()];
    awaitPart(part);
    ++takenParts_;
    if (part.failure) {
      stopThreads();
      ended_ = true;
      std::rethrow_exception(part.failure);
    }
    takeCounts(part);
    if (!part.status.ok) {
      status_ = part.status;
      ended_ = true;
      stopThreads();
      return nullptr;
    }
    if (linesBefore_ > 0) {
      for (RecordDraft& draft : part.drafts.drafts)
        draft.line = lineAfter(linesBefore_, draft.line);
      for (CountEvent& count : part.drafts.counts) {
        if (count.lines != nullptr) count.value = lineAfter(linesBefore_, count.value);
      }
      for (DraftPointer& pointer : part.drafts.pointers) {
        pointer.line = lineAfter(linesBefore_, pointer.line);
      }
    }
    linesBefore_ = lineAfter(linesBefore_, part.lines);
    // A file that ends without 0 TRLR fails as its last record is read,
    // though parts with no record follow the part that holds it, or the
    // rest after it, read as it comes, holds none.
    bool lastBeforeRest = false;
    if (!part.trailer && !part.drafts.drafts.empty()) {
      takePartsWithoutRecords();
      if (takenParts_ == cutParts_ && restWaits_ && status_.ok) lastBeforeRest = !restHoldsRecord();
    }
    bool last = (takenParts_ == cutParts_ && endOfFile_ && waiting_.empty()) || lastBeforeRest;
    if (last && !part.trailer && !part.drafts.drafts.empty()) part.drafts.drafts.pop_back();
    if (part.trailer) {
      // Nothing after 0 TRLR is read.
      ended_ = true;
      stopThreads();
    }
    if (!part.drafts.drafts.empty()) return &part.drafts;
  }
}

// The rest of the file, from the bytes waiting on, read as it comes after
// the parts given.
void DraftStream::readRest() {
  stopThreads();
  restWaits_ = false;
  rest_ = true;
  auto first = std::make_shared<std::unique_ptr<host::InputFile>>(
      std::make_unique<ReplayedFile>(waiting_.substr(waitingAt_), std::move(file_)));
  lines_ = std::make_unique<FileLines>(
      [first] {
        if (!*first)
          return host::OpenInputResult{
              host::Status::ioError("the rest of the file is read once only"), nullptr};
        return host::OpenInputResult{host::Status::success(), std::move(*first)};
      },
      set_, linesBefore_);
  reader_ = std::make_unique<RecordReader>(
      *lines_, RecordLimits{}, cutParts_ == 0 ? FilePart::Whole : FilePart::Rest, linesBefore_);
}

// Begins the rest of the file and reads its first record, kept for
// nextHere(): false when the rest ends or fails before a record or 0 TRLR
// (a record the reader holds back as the file's last is a record).
bool DraftStream::restHoldsRecord() {
  readRest();
  restRecordWaits_ = reader_->next(record_);
  if (restRecordWaits_) return true;
  bool heldBack = !record_.empty();
  finishHere();
  return heldBack || status_.ok;
}

// The reader's findings, after those of the parts read before it.
void DraftStream::finishHere() {
  ended_ = true;
  status_ = reader_->status();
  const ReaderCounts& read = reader_->counts();
  counts_.noHeader = counts_.noHeader || read.noHeader;
  addCount(counts_.malformedLines, read.malformedLines, 0);
  addCount(counts_.levelJumps, read.levelJumps, 0);
  addCount(cut_, LineCount{reader_->cutLines(), reader_->firstCutLine()}, 0);
  if (!rest_) {
    set_ = lines_->set();
    guessed_ = lines_->guessed();
  }
}

const DraftBatch* DraftStream::nextHere() {
  here_.clear();
  std::size_t i = 0;
  if (restRecordWaits_) {
    restRecordWaits_ = false;
    maker_.make(record_, here_);
    ++i;
  }
  for (; i < ahead_.draftsInBatch; ++i) {
    if (!reader_->next(record_)) {
      finishHere();
      break;
    }
    maker_.make(record_, here_);
  }
  return here_.drafts.empty() ? nullptr : &here_;
}

const DraftBatch* DraftStream::next() {
  if (!begun_ && !begin()) {
    ended_ = true;
    return nullptr;
  }
  if (ended_) return nullptr;
  if (reader_ != nullptr) return nextHere();
  return nextPart();
}

}  // namespace gedcom
