/*
 * Turns store events into text lines and appends them to a file named by an environment variable.
 * The event methods format their text and hand it to Line, which does the writing. Those that
 * announce a change take the next number from seq_ and return it, so that the caller can pass it
 * to Done or Failed once the outcome is known. After the first failed append, events are still
 * numbered but no longer written.
 */
#include "platform/store/WriteLog.h"

#include "platform/store/SaveFiles.h"

#include "platform/compat/Compat.h"
#include "platform/log/Log.h"
#include "platform/log/Printable.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

// "int 5" or "float 0x40a00000 5": the bits say the value exactly, the number is for people.
std::string Typed(int value) { return fmt::format("int {}", value); }
std::string Typed(float value) {
  // The width 10 counts the 0x prefix, so the bits take eight zero-padded digits: 0.0f gives
  // 0x00000000.
  return fmt::format("float {:#010x} {}", BitCast<uint32_t>(value), value);
}

}  // namespace

std::unique_ptr<WriteLog> WriteLog::FromEnvironment(const std::filesystem::path& savePath) {
  const char* named = std::getenv(kVariable);
  if (!named || !*named) return nullptr;
  const std::string shown = log::Printable(named);
  // Must come before the open, because O_CREAT could already create a file under that name.
  if (IsSaveFile(named, savePath)) {
    log::Warning("{} names the save {} or a file beside it; not logging the writes", kVariable, shown);
    return nullptr;
  }
  // O_NONBLOCK: a named pipe without a reader fails here instead of hanging the start.
  const int fd = ::open(named, O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) {
    log::Warning("cannot open the write log {}: {}; not logging the writes", shown, std::strerror(errno));
    return nullptr;
  }
  return std::unique_ptr<WriteLog>(new WriteLog(fd));
}

WriteLog::~WriteLog() {
  if (fd_ >= 0) ::close(fd_);
}

void WriteLog::Opening() { Line("opening"); }

void WriteLog::Load(std::string_view key, int value) { Line(fmt::format("load {} {}", key, Typed(value))); }

void WriteLog::Load(std::string_view key, float value) { Line(fmt::format("load {} {}", key, Typed(value))); }

void WriteLog::Loaded(size_t count) { Line(fmt::format("loaded {}", count)); }

uint64_t WriteLog::Write(std::string_view key, int value) {
  Line(fmt::format("write {} {} {}", ++seq_, key, Typed(value)));
  return seq_;
}

uint64_t WriteLog::Write(std::string_view key, float value) {
  Line(fmt::format("write {} {} {}", ++seq_, key, Typed(value)));
  return seq_;
}

uint64_t WriteLog::Delete(std::string_view key) {
  Line(fmt::format("delete {} {}", ++seq_, key));
  return seq_;
}

uint64_t WriteLog::Erase() {
  Line(fmt::format("erase {}", ++seq_));
  return seq_;
}

void WriteLog::Done(uint64_t seq) { Line(fmt::format("done {}", seq)); }

void WriteLog::Failed(uint64_t seq) { Line(fmt::format("failed {}", seq)); }

void WriteLog::Line(std::string_view text) {
  if (fd_ < 0) return;
  std::string line(text);
  line += '\n';
  ssize_t written;
  do {
    // Only an interrupted call that wrote nothing is repeated, so a retry cannot duplicate text; a
    // full pipe fails with EAGAIN and ends the log.
    written = ::write(fd_, line.data(), line.size());
  } while (written < 0 && errno == EINTR);
  if (written == static_cast<ssize_t>(line.size())) return;
  // A log with a hole would make the check report losses that did not happen.
  log::Warning("cannot append to the write log: {}; not logging the writes from here on",
               written < 0 ? std::strerror(errno) : "short write");
  ::close(fd_);
  // Makes later Line calls return at once and keeps the destructor from closing the descriptor
  // again.
  fd_ = -1;
}

}  // namespace platform
