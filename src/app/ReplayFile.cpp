/*
 * Streams a replay file in two passes over one descriptor, so a long record is never held in
 * memory whole. open checks the form and place of each line, refuses at the first wrong one, then
 * rewinds and loads next_. From there playing works with one line of lookahead: takeInputs,
 * nextRun and inputsLeft decide by next_, and readNext replaces it. A Run line waiting in next_ is
 * the barrier that keeps the following run's inputs from being taken early.
 */
#include "app/ReplayFile.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "app/RunRecord.h"
#include "platform/log/Log.h"

namespace rc {

// No line a recording writes comes near this; a longer one is not a replay line.
constexpr std::size_t kMaxLineLength = 256;

// The lines of an open file, read through one fixed buffer.
class ReplayFile::Lines {
 public:
  // Takes over the descriptor; the destructor closes it.
  Lines(int fd, std::string path) : fd_(fd), path_(std::move(path)), buffer_(64 * 1024) {}
  ~Lines() { ::close(fd_); }

  /// The next line without its newline; nothing at the end or on an error (then `error` is set).
  std::optional<std::string_view> next() {
    // The returned view points into buffer_ and holds only until the next call, which may move the
    // bytes.
    for (;;) {
      const std::string_view pending(buffer_.data() + start_, end_ - start_);
      if (const std::size_t newline = pending.find('\n'); newline != std::string_view::npos) {
        start_ += newline + 1;
        return checked(pending.substr(0, newline));
      }
      // Stops a file without newlines before it fills the buffer. Exactly 256 pending characters
      // still pass, since the newline may be the next byte.
      if (pending.size() > kMaxLineLength) return fail(fmt::format("longer than {} characters", kMaxLineLength));
      // A last line without a newline still counts as a line; the call after it finds nothing
      // pending and ends.
      if (atEnd_) {
        start_ = end_;
        return pending.empty() ? std::nullopt : checked(pending);
      }
      refill();
    }
  }

  /// Back to the first line, for playing after the check.
  bool rewind() {
    // Buffered bytes belong to the old file position and must go. The line count restarts too, so
    // messages of the second pass name the same lines as the first.
    start_ = end_ = 0;
    atEnd_ = false;
    number_ = 0;
    return ::lseek(fd_, 0, SEEK_SET) == 0;
  }

  const std::string& error() const { return error_; }
  const std::string& path() const { return path_; }
  int number() const { return number_; }

 private:
  // "FILE: line N: what", for a line that is too long.
  std::optional<std::string_view> fail(const std::string& what) {
    // number_ counts accepted lines only, so the refused one is number_ + 1. Marking the end with
    // an empty buffer makes later calls return nothing.
    error_ = fmt::format("{}: line {}: {}", path_, number_ + 1, what);
    atEnd_ = true;
    start_ = end_;
    return std::nullopt;
  }

  std::optional<std::string_view> checked(std::string_view line) {
    if (line.size() > kMaxLineLength) return fail(fmt::format("longer than {} characters", kMaxLineLength));
    ++number_;
    return line;
  }

  void refill() {
    // Moves the unfinished line to the front to make room: with start_ 65500 and end_ 65536, 36
    // bytes move and 65500 are free. next() refills only with at most 256 bytes pending, so read
    // never gets a size of zero, whose result would look like the end of the file.
    std::memmove(buffer_.data(), buffer_.data() + start_, end_ - start_);
    end_ -= start_;
    start_ = 0;
    ssize_t n = 0;
    do {
      n = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
      error_ = fmt::format("{}: cannot be read: {}", path_, std::strerror(errno));
      // Drops the partial line, so that next() does not hand it out as a complete last one.
      start_ = end_ = 0;
    }
    if (n <= 0) atEnd_ = true;
    if (n > 0) end_ += static_cast<std::size_t>(n);
  }

  int fd_;
  std::string path_;
  std::vector<char> buffer_;
  std::size_t start_ = 0;
  std::size_t end_ = 0;
  bool atEnd_ = false;
  int number_ = 0;
  std::string error_;
};

namespace {

// What the check pass knows of the lines so far.
struct Shape {
  bool versioned = false;
  bool inRun = false;
  // Step of the last input in the current run, 0 before its first; a negative step is therefore
  // refused.
  long previous = 0;
  int runs = 0;
  int simulation = 0;
};

// Why `line`, well formed by itself, cannot stand where it does; empty when it can.
std::string misplaced(const RecordLine& line, Shape& shape, bool first) {
  switch (line.kind) {
    case RecordLineKind::Blank: return {};
    case RecordLineKind::Header:
      if (!first) return "the 'record' line must come first";
      if (line.format != kRecordFormat) return fmt::format("record format {} is not one this game reads", line.format);
      shape.versioned = true;
      shape.simulation = line.simulation;
      return {};
    case RecordLineKind::Run:
      if (!shape.versioned) return "a 'run' line needs the 'record' line first";
      shape.inRun = true;
      // Each run counts its steps from its own start, so the order check starts again.
      shape.previous = 0;
      ++shape.runs;
      return {};
    default: break;
  }
  if (shape.versioned && !shape.inRun) return "an input before the first 'run' line";
  const bool pointer = line.kind == RecordLineKind::Down || line.kind == RecordLineKind::Up;
  if (!shape.versioned && !pointer) return "only 'down STEP' and 'up STEP' without the 'record' line first";
  // Equal steps are fine: down and up may share step 5, but step 4 after it is refused. takeInputs
  // relies on this order, as it stops at the first line not yet due.
  if (line.step < shape.previous) return fmt::format("step {} is earlier than the line before", line.step);
  shape.previous = line.step;
  return {};
}

// A regular file opened without waiting: opening a FIFO for reading blocks until a writer comes,
// and a device never ends.
int openRegular(const std::string& path, std::string& error, long maxBytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = fmt::format("cannot read the replay file {}: {}", path, std::strerror(errno));
    return -1;
  }
  struct stat info {};
  // Asks the open descriptor rather than the path, so the answer is about the very file that will
  // be read.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    error = fmt::format("cannot read the replay file {}: not a regular file", path);
    ::close(fd);
    return -1;
  }
  if (maxBytes > 0 && info.st_size > maxBytes) {
    error = fmt::format("the replay file {} is larger than {} bytes", path, maxBytes);
    ::close(fd);
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

}  // namespace

Result<std::shared_ptr<ReplayFile>> ReplayFile::open(const std::string& path, long maxBytes) {
  const auto refuse = [](std::string error) { return Result<std::shared_ptr<ReplayFile>>::failure(std::move(error)); };
  std::string error;
  const int fd = openRegular(path, error, maxBytes);
  if (fd < 0) return refuse(error);
  // Lines owns the descriptor from here on, so each early return below closes it.
  auto lines = std::make_unique<Lines>(fd, path);
  Shape shape;
  bool first = true;
  while (const auto text = lines->next()) {
    std::string why;
    const std::optional<RecordLine> line = parseRecordLine(*text, why);
    // A failed parse must leave a reason in why: the check below is what keeps the empty line from
    // being dereferenced after it.
    if (line) why = misplaced(*line, shape, first);
    if (!why.empty()) return refuse(fmt::format("{}: line {}: {}", path, lines->number(), why));
    // Blank lines do not use up the first place, so the header may follow them.
    first = first && line->kind == RecordLineKind::Blank;
  }
  if (!lines->error().empty()) return refuse(lines->error());
  if (!lines->rewind()) return refuse(fmt::format("cannot read the replay file {}: {}", path, std::strerror(errno)));
  std::shared_ptr<ReplayFile> replay(new ReplayFile(std::move(lines)));
  replay->versioned_ = shape.versioned;
  replay->simulation_ = shape.simulation;
  replay->runs_ = shape.runs;
  // Loads the lookahead. A versioned file now waits at its first Run line, so inputsLeft is false
  // until nextRun; one without a header has its first input ready.
  replay->readNext();
  return replay;
}

ReplayFile::ReplayFile(std::unique_ptr<Lines> lines) : lines_(std::move(lines)) {}

ReplayFile::~ReplayFile() = default;

void ReplayFile::takeUpTo(long step, const std::function<void(bool down)>& press) {
  takeInputs(step, [&press](const RecordLine& line) { press(line.kind == RecordLineKind::Down); });
}

void ReplayFile::takeInputs(long step, const std::function<void(const RecordLine& line)>& take) {
  // Takes overdue inputs along with those of this step: of steps 3, 3 and 7, a call with 5 takes
  // the first two. The callback gets a reference to next_, which readNext then overwrites, so it
  // must copy what it wants to keep.
  while (hasNext_ && next_.kind != RecordLineKind::Run && next_.step <= step) {
    take(next_);
    readNext();
  }
}

std::optional<RunStart> ReplayFile::nextRun() {
  // Counts only the inputs passed over by this call; they are counted even when no further run
  // follows.
  skipped_ = 0;
  while (hasNext_ && next_.kind != RecordLineKind::Run) {
    ++skipped_;
    readNext();
  }
  if (!hasNext_) return std::nullopt;
  // Copied out first, because readNext replaces next_ with the run's first input.
  const RunStart start = next_.start;
  readNext();
  return start;
}

bool ReplayFile::inputsLeft() const { return hasNext_ && next_.kind != RecordLineKind::Run; }

// The file was checked when it was opened; a line that fails now was changed since, and the
// replay ends there.
void ReplayFile::readNext() {
  // Cleared up front, so each way out without a new line leaves the replay ended.
  hasNext_ = false;
  while (const auto text = lines_->next()) {
    std::string why;
    std::optional<RecordLine> line = parseRecordLine(*text, why);
    if (!line) {
      log::warn("Replay: {}: line {} changed since the start; the replay ends there", lines_->path(), lines_->number());
      return;
    }
    // open already took the version from the header, so playing sees only runs and inputs.
    if (line->kind == RecordLineKind::Blank || line->kind == RecordLineKind::Header) continue;
    next_ = std::move(*line);
    hasNext_ = true;
    return;
  }
  if (!lines_->error().empty()) log::warn("Replay: {}; the replay ends there", lines_->error());
}

}  // namespace rc
