#pragma once
// SaveFiles: which files on disk belong to a save. The store is one SQLite file
// plus the files SQLite keeps beside it; an output written over any of them
// (a state dump, a screenshot, a recording) would destroy the player's progress.
#include <filesystem>

namespace platform {

// Suffixes of the files SQLite keeps next to a database: write-ahead log, its
// shared-memory index, and the rollback journal.
inline constexpr const char* kSaveCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

// Whether writing `path` would write the save at `savePath` or one of its companion
// files. Both are compared by folder (symbolic links resolved) and file name, a link
// at `path` followed to where it points, so a companion that does not exist yet is
// caught too; where both files exist, also by device and inode (hard links).
bool IsSaveFile(const std::filesystem::path& path, const std::filesystem::path& savePath);

}  // namespace platform
