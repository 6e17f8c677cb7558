#include "platform/app/OutputFile.h"

#include "platform/log/Printable.h"
#include "platform/store/SaveFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace platform {

namespace fs = std::filesystem;

bool CanWriteOutput(const std::string& path, const std::string& savePath, std::string* error) {
  const std::string shown = log::Printable(path);
  auto fail = [&](const std::string& reason) {
    *error = reason;
    return false;
  };
  if (IsSaveFile(path, savePath)) return fail(shown + " is the save or one of its files; it would be overwritten");
  std::error_code ec;
  const fs::path folder = fs::path(path).parent_path().empty() ? fs::path(".") : fs::path(path).parent_path();
  if (!fs::is_directory(folder, ec))
    return fail("cannot write " + shown + ": the folder " + log::Printable(folder.string()) + " does not exist");
  if (fs::is_directory(path, ec)) return fail("cannot write " + shown + ": it is a folder");
  // Root passes every permission check on paper, and /proc refuses new files whoever
  // asks: only opening the file tells. Non-blocking, so a FIFO without a reader cannot hang us.
  const bool existed = fs::exists(fs::symlink_status(path, ec));
  const int fd = existed ? ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)
                         : ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) return fail("cannot write " + shown + " (" + std::strerror(errno) + ")");
  ::close(fd);
  if (!existed) ::unlink(path.c_str());
  return true;
}

}  // namespace platform
