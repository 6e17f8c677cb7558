#include "platform/store/SaveFiles.h"

#include <sys/stat.h>

#include <string>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

namespace {

// Links followed before giving up; the kernel's own limit for a path is 40.
constexpr int kMaxLinks = 40;

// The path with its folder's links resolved and its own name kept.
fs::path InRealFolder(const fs::path& path) {
  std::error_code ec;
  const fs::path normal = fs::absolute(path, ec).lexically_normal();
  fs::path folder = fs::weakly_canonical(normal.parent_path(), ec);
  if (ec) folder = normal.parent_path();
  return folder / normal.filename();
}

// Where a write to `path` lands: each link followed (a dangling one too, since a write
// creates its target).
fs::path WrittenAt(fs::path path) {
  std::error_code ec;
  path = fs::absolute(path, ec);
  for (int i = 0; i < kMaxLinks && fs::is_symlink(path, ec); ++i) {
    fs::path target = fs::read_symlink(path, ec);
    if (ec) break;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return InRealFolder(path);
}

bool SameFile(const fs::path& a, const fs::path& b) {
  struct stat sa {}, sb {};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

}  // namespace

bool IsSaveFile(const fs::path& path, const fs::path& savePath) {
  if (path.empty() || savePath.empty()) return false;
  // The save under the name it was given and under the one its link leads to: SQLite
  // names the companions after the file it finally opens.
  std::vector<fs::path> saveFiles;
  for (const fs::path& save : {WrittenAt(savePath), InRealFolder(savePath)}) {
    saveFiles.push_back(save);
    for (const char* suffix : kSaveCompanionSuffixes) saveFiles.emplace_back(save.string() + suffix);
  }
  const fs::path written = WrittenAt(path);
  for (const fs::path& file : saveFiles)
    if (written == file || SameFile(path, file)) return true;
  return false;
}

}  // namespace platform
