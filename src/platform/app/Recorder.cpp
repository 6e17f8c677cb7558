/*
 * Writes a window run to a locked file as script lines that ParseScript reads back. Observers set
 * by Attach and the calls to WindowState and Frame queue text through Line into one buffer, and
 * Flush moves that buffer to the descriptor when the next frame starts or the run finishes. Lines
 * take the time and screen size stored by the latest Frame, so Frame has to run before the input
 * it covers. The first write error is kept, stops further writing and is reported by Start or
 * Finish.
 */
#include "platform/app/Recorder.h"

#include "platform/input/PointerMapping.h"
#include "platform/log/Printable.h"
#include "platform/scene/World.h"
#include "platform/services/NetworkReachability.h"
#include "platform/ui/Screen.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// These names have to match the entries of kRecordedVerbs in Script.cpp, or the replay refuses the
// line as an unknown verb.
const char* VerbOf(InputEvent::Type type) {
  switch (type) {
    case InputEvent::Type::PointerDown: return "pointer-down";
    case InputEvent::Type::PointerUp: return "pointer-up";
    case InputEvent::Type::PointerMove: return "pointer-move";
    case InputEvent::Type::TouchDown: return "touch-down";
    case InputEvent::Type::TouchMove: return "touch-move";
    case InputEvent::Type::TouchUp: return "touch-up";
    case InputEvent::Type::KeyDown: return "key-down";
    case InputEvent::Type::KeyUp: return "key-up";
    case InputEvent::Type::Text: return "text";
  }
  return "";
}

}  // namespace

// O_NONBLOCK makes opening a pipe without a reader fail at once rather than hang. The lock lasts
// as long as the descriptor, which O_CLOEXEC keeps out of programs this process starts.
std::unique_ptr<Recorder> Recorder::Open(const std::string& path, std::string* error) {
  const std::string shown = log::Printable(path);
  // Not emptied here: if the lock is another copy's, its recording must stay whole.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0) {
    *error = "--record: cannot write " + shown + " (" + std::strerror(errno) + ")";
    return nullptr;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, because close may overwrite errno before the message is built.
    const int cause = errno;
    ::close(fd);
    *error = cause == EWOULDBLOCK ? "--record: another copy of the game is recording into " + shown
                                  : "--record: cannot lock " + shown + " (" + std::strerror(cause) + ")";
    return nullptr;
  }
  return std::unique_ptr<Recorder>(new Recorder(path, fd));
}

// Closes the file if Finish did not. Lines still queued are dropped, not written.
Recorder::~Recorder() {
  if (fd_ >= 0) ::close(fd_);
}

// Nothing has been written through this descriptor yet, so the header lands at offset 0 of the
// emptied file.
bool Recorder::Start(const RecordedRun& run, const std::string& replayCommand, std::string* error) {
  if (::ftruncate(fd_, 0) != 0) {
    *error = "--record: cannot write " + log::Printable(path_) + " (" + std::strerror(errno) + ")";
    return false;
  }
  pending_ += "# cakeshop: a recorded window run, frame by frame. Replay it with\n";
  pending_ += "#   " + replayCommand + "\n";
  pending_ += "# The replay plays on the save it is given, as the game does: keep a copy to replay again.\n";
  pending_ += "0 recorded " + RecordedRunFields(run) + "\n";
  // Written now rather than at the first frame, so a full disk is reported before play begins.
  Flush();
  if (writeError_ == 0) return true;
  *error = "--record: cannot write " + log::Printable(path_) + " (" + std::strerror(writeError_) + ")";
  return false;
}

// Both observers capture this, so the recorder must stay alive for as long as the world can call
// them.
void Recorder::Attach(World& world) {
  Input::Of(world).Observe([this](const InputEvent& e) { Event(e); });
  NetworkReachability::Of(world).Observe([this](NetStatus status, NetLink link) {
    Line(fmt::format("network {} {}", NetworkReachability::StatusName(status), NetworkReachability::LinkName(link)));
  });
}

// Only queues the line. Lines of one frame share its start time: 0.0166667 is written as 0.0167 on
// each.
void Recorder::Line(const std::string& text) { pending_ += fmt::format("{:.4f} {}\n", frameStart_, text); }

void Recorder::Event(const InputEvent& e) {
  const char* verb = VerbOf(e.type);
  switch (e.type) {
    case InputEvent::Type::PointerDown:
    case InputEvent::Type::PointerUp:
    case InputEvent::Type::PointerMove: {
      // Converted with the size from the last window line, the same size the replay knows. The
      // plain {} format prints the shortest digits that read back to the same double.
      const glm::dvec2 p = PointerMapping::ToRecorded(e.position, screen_);
      Line(fmt::format("{} {} {}", verb, p.x, p.y));
      break;
    }
    case InputEvent::Type::TouchDown:
    case InputEvent::Type::TouchMove:
    case InputEvent::Type::TouchUp: {
      const glm::dvec2 p = PointerMapping::ToRecorded(e.position, screen_);
      Line(fmt::format("{} {} {} {}", verb, e.finger, p.x, p.y));
      break;
    }
    case InputEvent::Type::KeyDown:
    case InputEvent::Type::KeyUp: Line(fmt::format("{} {}", verb, KeyNameOf(e.key))); break;
    case InputEvent::Type::Text: Line(fmt::format("{} {}", verb, QuotedText(e.text))); break;
  }
}

// Called before Frame, so a change is queued behind the previous frame's lines and carries that
// frame's time. The fields start as focused and not minimised, so a run that begins that way
// writes nothing here.
void Recorder::WindowState(bool focused, bool minimised) {
  if (focused != focused_) Line(fmt::format("focus {}", focused ? 1 : 0));
  if (minimised != minimised_) Line(fmt::format("minimised {}", minimised ? 1 : 0));
  focused_ = focused;
  minimised_ = minimised;
}

void Recorder::Frame(World& world, float dt) {
  Flush();
  // Set before the frame line is queued, so that line and the input after it carry the new time.
  frameStart_ = world.timeExact();
  Line(fmt::format("frame {}", dt));
  const Screen& screen = world.Static<Screen>();
  const glm::ivec2 size(screen.width, screen.height);
  // The stored size and density start at 0, so the first frame with a real drawable writes a
  // window line before any pointer input of that frame.
  if (size != screen_ || screen.dpiScale != density_) {
    screen_ = size;
    density_ = screen.dpiScale;
    Line(fmt::format("window {} {} {}", size.x, size.y, density_));
  }
}

// A write may take only part of the buffer, so the loop goes on from `done`; an interrupted call
// is tried again. After an error the queue is still cleared, so it cannot grow for the rest of the
// run.
void Recorder::Flush() {
  size_t done = 0;
  while (writeError_ == 0 && done < pending_.size()) {
    const ssize_t n = ::write(fd_, pending_.data() + done, pending_.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n == 0 || errno != EINTR) {
      writeError_ = n == 0 ? EIO : errno;
    }
  }
  pending_.clear();
}

bool Recorder::Finish(std::string* error) {
  Flush();
  // EINVAL means the target, such as a pipe, cannot be synced, which is no lost data.
  if (writeError_ == 0 && ::fsync(fd_) != 0 && errno != EINVAL) writeError_ = errno;
  ::close(fd_);
  // Keeps the destructor from closing the same descriptor number again.
  fd_ = -1;
  if (writeError_ == 0) return true;
  *error = "cannot write the recording " + log::Printable(path_) + " (" + std::strerror(writeError_) + ")";
  return false;
}

}  // namespace platform
