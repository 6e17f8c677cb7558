#include "platform/app/SaveCopy.h"

#include "platform/log/Printable.h"
#include "platform/store/SaveFiles.h"
#include "platform/store/Store.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cstdint>
#include <cstring>

namespace platform {

namespace fs = std::filesystem;

namespace {

// Closes whatever was opened, even when the open itself failed (SQLite hands back a handle then too).
struct Connection {
  sqlite3* db = nullptr;
  Connection() = default;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { sqlite3_close(db); }
};

std::string Shown(const fs::path& path) { return log::Printable(path.string()); }

void RemoveCompanions(const fs::path& database) {
  std::error_code ec;
  for (const char* suffix : kSaveCompanionSuffixes) fs::remove(database.string() + suffix, ec);
}

// FNV-1a, 64 bits: a digest for telling saves apart, not for keeping secrets.
constexpr uint64_t kFnvOffset = 14695981039346656037ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

void Mix(uint64_t* hash, const void* bytes, size_t size) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  for (size_t i = 0; i < size; ++i) *hash = (*hash ^ p[i]) * kFnvPrime;
}

}  // namespace

bool CopySave(const fs::path& from, const fs::path& to, std::string* error) {
  const fs::path part = to.string() + ".part";
  auto fail = [&](const std::string& doing, sqlite3* db) {
    *error = fmt::format("cannot copy the save {} to {}: {} ({})", Shown(from), Shown(to), doing,
                         db ? sqlite3_errmsg(db) : "out of memory");
    return false;
  };
  std::error_code ec;
  fs::remove(part, ec);
  RemoveCompanions(part);
  {
    Connection source, copy;
    if (sqlite3_open_v2(from.c_str(), &source.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
      return fail("opening the save", source.db);
    if (sqlite3_open_v2(part.c_str(), &copy.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
      fail("creating the copy", copy.db);
      fs::remove(part, ec);
      return false;
    }
    sqlite3_backup* backup = sqlite3_backup_init(copy.db, "main", source.db, "main");
    if (!backup) {
      fail("starting the copy", copy.db);
      fs::remove(part, ec);
      return false;
    }
    const int stepped = sqlite3_backup_step(backup, -1);  // every page at once: the save is small
    const int finished = sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE || finished != SQLITE_OK) {
      fail("copying", copy.db);
      sqlite3_close(copy.db);
      copy.db = nullptr;
      fs::remove(part, ec);
      RemoveCompanions(part);
      return false;
    }
  }
  // An older copy's log beside the new file would be read as belonging to it.
  RemoveCompanions(to);
  fs::rename(part, to, ec);
  if (ec) {
    *error = fmt::format("cannot copy the save {} to {}: {}", Shown(from), Shown(to), ec.message());
    fs::remove(part, ec);
    return false;
  }
  return true;
}

std::string SaveDigest(const Store& store) {
  uint64_t hash = kFnvOffset;
  for (const Store::Entry& e : store.Entries()) {
    Mix(&hash, e.key.data(), e.key.size() + 1);  // with its terminator: "ab"+"c" is not "a"+"bc"
    const char type = e.is_float ? 'f' : 'i';
    Mix(&hash, &type, 1);
    if (e.is_float)
      Mix(&hash, &e.float_value, sizeof e.float_value);
    else
      Mix(&hash, &e.int_value, sizeof e.int_value);
  }
  return fmt::format("{:016x}", hash);
}

}  // namespace platform
