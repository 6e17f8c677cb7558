#pragma once
// SaveCopy: the save a recording starts from, kept beside the recording so that
// anyone can replay it, and a digest of a save's values by which a replay knows
// that it starts where the recording did.
#include <filesystem>
#include <string>

namespace platform {

class Store;

// Copies the SQLite database at `from` to `to` with SQLite's online backup, which reads
// a consistent picture even while this process holds the save open and has written to
// it. The copy is made beside `to` and renamed over it, so `to` is either as it was or
// a whole copy; SQLite's files beside an older `to` go with it. False with one line
// naming the cause in `error`.
bool CopySave(const std::filesystem::path& from, const std::filesystem::path& to, std::string* error);

// 16 hex digits over every key the store holds with its type and value, in key order:
// two saves with the same digest read the same to the game.
std::string SaveDigest(const Store& store);

}  // namespace platform
