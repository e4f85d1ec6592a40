#include "app/ReplayFile.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/log/Log.h"

namespace rc {

// No line a recording writes comes near this; a longer one is not a replay line.
constexpr std::size_t kMaxLineLength = 256;

// The lines of an open file, read through one fixed buffer.
class ReplayFile::Lines {
 public:
  Lines(int fd, std::string path) : fd_(fd), path_(std::move(path)), buffer_(64 * 1024) {}
  ~Lines() { ::close(fd_); }

  /// The next line without its newline; nothing at the end or on an error (then `error` is set).
  std::optional<std::string_view> next() {
    for (;;) {
      const std::string_view pending(buffer_.data() + start_, end_ - start_);
      if (const std::size_t newline = pending.find('\n'); newline != std::string_view::npos) {
        start_ += newline + 1;
        return checked(pending.substr(0, newline));
      }
      if (pending.size() > kMaxLineLength) return fail(fmt::format("longer than {} characters", kMaxLineLength));
      if (atEnd_) {
        start_ = end_;
        return pending.empty() ? std::nullopt : checked(pending);
      }
      refill();
    }
  }

  /// Back to the first line, for playing after the check.
  bool rewind() {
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
    std::memmove(buffer_.data(), buffer_.data() + start_, end_ - start_);
    end_ -= start_;
    start_ = 0;
    ssize_t n = 0;
    do {
      n = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
      error_ = fmt::format("{}: cannot be read: {}", path_, std::strerror(errno));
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

struct Parsed {
  bool blank = false;
  ReplayEvent event{};
};

// "down STEP" or "up STEP" between any spaces or tabs; blank lines and '#' comments are blank.
std::optional<Parsed> parseLine(std::string_view line) {
  std::vector<std::string_view> words;
  for (std::size_t at = 0; at < line.size();) {
    const std::size_t begin = line.find_first_not_of(" \t\r", at);
    if (begin == std::string_view::npos) break;
    const std::size_t end = std::min(line.find_first_of(" \t\r", begin), line.size());
    words.push_back(line.substr(begin, end - begin));
    at = end;
  }
  if (words.empty() || words[0][0] == '#') return Parsed{.blank = true};
  if (words.size() != 2 || (words[0] != "down" && words[0] != "up")) return std::nullopt;
  long step = -1;
  const auto [end, error] = std::from_chars(words[1].data(), words[1].data() + words[1].size(), step);
  if (error != std::errc{} || end != words[1].data() + words[1].size() || step < 0) return std::nullopt;
  return Parsed{.event = {words[0] == "down", step}};
}

// A regular file opened without waiting: opening a FIFO for reading blocks until a writer comes,
// and a device never ends.
int openRegular(const std::string& path, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = fmt::format("cannot read the replay file {}: {}", path, std::strerror(errno));
    return -1;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    error = fmt::format("cannot read the replay file {}: not a regular file", path);
    ::close(fd);
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

}  // namespace

Result<std::shared_ptr<ReplayFile>> ReplayFile::open(const std::string& path) {
  const auto refuse = [](std::string error) { return Result<std::shared_ptr<ReplayFile>>::failure(std::move(error)); };
  std::string error;
  const int fd = openRegular(path, error);
  if (fd < 0) return refuse(error);
  auto lines = std::make_unique<Lines>(fd, path);
  long previous = 0;
  while (const auto line = lines->next()) {
    const std::optional<Parsed> parsed = parseLine(*line);
    if (!parsed) {
      return refuse(
          fmt::format("{}: line {}: expected 'down STEP' or 'up STEP', got '{}'", path, lines->number(), *line));
    }
    if (parsed->blank) continue;
    if (parsed->event.step < previous) {
      return refuse(fmt::format("{}: line {}: step {} is earlier than the line before", path, lines->number(),
                                parsed->event.step));
    }
    previous = parsed->event.step;
  }
  if (!lines->error().empty()) return refuse(lines->error());
  if (!lines->rewind()) return refuse(fmt::format("cannot read the replay file {}: {}", path, std::strerror(errno)));
  std::shared_ptr<ReplayFile> replay(new ReplayFile(std::move(lines)));
  replay->readNext();
  return replay;
}

ReplayFile::ReplayFile(std::unique_ptr<Lines> lines) : lines_(std::move(lines)) {}

ReplayFile::~ReplayFile() = default;

void ReplayFile::takeUpTo(long step, const std::function<void(bool down)>& press) {
  while (hasNext_ && next_.step <= step) {
    press(next_.down);
    readNext();
  }
}

// The file was checked when it was opened; a line that fails now was changed since, and the
// replay ends there.
void ReplayFile::readNext() {
  hasNext_ = false;
  while (const auto line = lines_->next()) {
    const std::optional<Parsed> parsed = parseLine(*line);
    if (!parsed) {
      log::warn("Replay: {}: line {} changed since the start; the replay ends there", lines_->path(), lines_->number());
      return;
    }
    if (parsed->blank) continue;
    next_ = parsed->event;
    hasNext_ = true;
    return;
  }
  if (!lines_->error().empty()) log::warn("Replay: {}; the replay ends there", lines_->error());
}

}  // namespace rc
