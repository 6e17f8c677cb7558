#include "platform/store/Store.h"

#include "platform/log/Log.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

namespace {

// The type column keeps int and float apart, so reading one as the other is
// detectable. Floats are stored as REAL in an untyped column: float -> double ->
// float is exact, and with no column affinity SQLite keeps -0.0 as it is. NaN is
// the one value SQLite cannot hold; it is stored as NULL and read back as NaN.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)"
    " WITHOUT ROWID";
constexpr const char* kTypeInt = "int";
constexpr const char* kTypeFloat = "float";

// Another program (a database browser) may hold SQLite's own lock for a moment.
constexpr int kBusyTimeoutMs = 500;

bool IsDamage(int code) {
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_READONLY:
    case SQLITE_INTERRUPT:
      return false;
    default:
      return true;
  }
}

std::string Timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%SZ", &utc);
  return text;
}

bool Exists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// Renames the save and its -wal and -shm companions to "<save>.corrupt-<time>"
// (+ "-wal", "-shm"), so that the moved copy still opens as the database it was.
// Returns the new name of the save, or empty when it could not be moved.
std::filesystem::path MoveAside(const std::filesystem::path& save, std::string* reason) {
  const std::string base = save.string() + ".corrupt-" + Timestamp();
  std::string target = base;
  for (int n = 2; Exists(target) || Exists(target + "-wal") || Exists(target + "-shm"); ++n) {
    target = fmt::format("{}-{}", base, n);
  }
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const std::filesystem::path from = save.string() + suffix;
    if (!Exists(from)) continue;
    std::error_code ec;
    std::filesystem::rename(from, target + suffix, ec);
    if (ec) {
      *reason = fmt::format("cannot rename {}: {}", from.string(), ec.message());
      return {};
    }
  }
  return target;
}

}  // namespace

std::unique_ptr<Store> Store::OpenMemory() { return std::unique_ptr<Store>(new Store); }

std::filesystem::path Store::DefaultSavePath() {
  const std::filesystem::path tail = std::filesystem::path("cakeshop") / "save.db";
  // XDG: a relative or empty XDG_DATA_HOME is to be ignored.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') {
    return std::filesystem::path(data) / tail;
  }
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    const passwd* user = getpwuid(getuid());
    home = user ? user->pw_dir : nullptr;
  }
  if (!home || !*home) return tail.filename();
  return std::filesystem::path(home) / ".local" / "share" / tail;
}

std::unique_ptr<Store> Store::Open(const std::filesystem::path& path, std::string* error) {
  auto fail = [error](std::string message) -> std::unique_ptr<Store> {
    if (error) *error = std::move(message);
    return nullptr;
  };

  if (const std::filesystem::path parent = path.parent_path(); !parent.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(parent, ec);
    if (ec) return fail(fmt::format("cannot create the save folder {}: {}", parent.string(), ec.message()));
  }

  std::unique_ptr<Store> store(new Store);
  store->path_ = path;

  // Two copies of the game writing one save would undo each other's progress. The
  // lock is taken on a side file with flock: POSIX record locks on the database
  // itself belong to SQLite and are dropped when any descriptor of it is closed.
  const std::string lockPath = path.string() + ".lock";
  store->lockFd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (store->lockFd_ < 0) {
    return fail(fmt::format("cannot open the save lock {}: {}", lockPath, std::strerror(errno)));
  }
  int locked;
  do {
    locked = ::flock(store->lockFd_, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    if (errno == EWOULDBLOCK) {
      return fail(fmt::format("the save {} is in use by another running copy of the game", path.string()));
    }
    return fail(fmt::format("cannot lock the save {}: {}", path.string(), std::strerror(errno)));
  }

  std::string reason;
  LoadError result = store->Load(&reason);
  if (result == LoadError::Damaged && Exists(path)) {
    std::string moveReason;
    const std::filesystem::path moved = MoveAside(path, &moveReason);
    if (moved.empty()) {
      return fail(fmt::format("the save {} cannot be read ({}) and {}", path.string(), reason, moveReason));
    }
    log::Warning("the save {} cannot be read ({}); moved it to {} and starting with an empty save",
                 path.string(), reason, moved.string());
    result = store->Load(&reason);
  }
  if (result != LoadError::None) return fail(fmt::format("cannot open the save {}: {}", path.string(), reason));
  return store;
}

Store::~Store() {
  CloseDatabase();
  // Released only after SQLite has finished with the file.
  if (lockFd_ >= 0) ::close(lockFd_);
}

void Store::CloseDatabase() {
  for (sqlite3_stmt** statement : {&upsert_, &delete_, &deleteAll_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

Store::LoadError Store::Load(std::string* reason) {
  CloseDatabase();
  values_.clear();

  auto damaged = [&](std::string why) {
    *reason = std::move(why);
    // Leave the files exactly as found for whoever looks at them later.
    if (db_) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    CloseDatabase();
    return LoadError::Damaged;
  };
  auto sqliteFailure = [&](int code) {
    std::string why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    if (IsDamage(code)) return damaged(std::move(why));
    *reason = std::move(why);
    CloseDatabase();
    return LoadError::Fatal;
  };

  int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return sqliteFailure(rc);
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  if (sqlite3_db_readonly(db_, "main") == 1) {
    *reason = "the file is read-only";
    CloseDatabase();
    return LoadError::Fatal;
  }

  // Runs one statement; `row` sees each result row and may reject it with a reason.
  auto run = [&](const char* sql, auto&& row) -> LoadError {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
    if (code != SQLITE_OK) return sqliteFailure(code);
    std::string rejected;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
      if (!row(statement, &rejected)) break;
    }
    sqlite3_finalize(statement);
    if (!rejected.empty()) return damaged(std::move(rejected));
    if (code != SQLITE_DONE && code != SQLITE_ROW) return sqliteFailure(code);
    return LoadError::None;
  };
  auto noRows = [](sqlite3_stmt*, std::string*) { return true; };
  auto text = [](sqlite3_stmt* statement, int column) {
    const unsigned char* chars = sqlite3_column_text(statement, column);
    return std::string(chars ? reinterpret_cast<const char*>(chars) : "",
                       static_cast<size_t>(sqlite3_column_bytes(statement, column)));
  };

  // Everything is checked and read before the first write, so a save found damaged
  // is moved aside exactly as it was.
  LoadError step = run("PRAGMA integrity_check(1)", [&](sqlite3_stmt* s, std::string* why) {
    if (std::string verdict = text(s, 0); verdict != "ok") *why = "integrity check: " + verdict;
    return false;
  });
  if (step != LoadError::None) return step;

  int columns = 0;  // 0: no table yet, a new save
  step = run("PRAGMA table_info(kv)", [&](sqlite3_stmt* s, std::string* why) {
    static constexpr const char* kColumns[] = {"key", "type", "value"};
    const bool primary = sqlite3_column_int(s, 5) != 0;
    if (columns >= 3 || text(s, 1) != kColumns[columns] || primary != (columns == 0)) {
      *why = "the table kv has an unexpected shape";
    }
    ++columns;
    return why->empty();
  });
  if (step != LoadError::None) return step;
  if (columns != 0 && columns != 3) return damaged("the table kv has an unexpected shape");

  auto readRow = [&](sqlite3_stmt* s, std::string* why) {
    const std::string key = text(s, 0);
    const std::string type = text(s, 1);
    const int stored = sqlite3_column_type(s, 2);
    Value value;
    if (type == kTypeInt && stored == SQLITE_INTEGER) {
      const sqlite3_int64 i = sqlite3_column_int64(s, 2);
      if (i < INT_MIN || i > INT_MAX) {
        *why = fmt::format("the int under \"{}\" is out of range", key);
        return false;
      }
      value.i = static_cast<int>(i);
    } else if (type == kTypeFloat && (stored == SQLITE_FLOAT || stored == SQLITE_NULL)) {
      value.is_float = true;
      value.f = stored == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                      : static_cast<float>(sqlite3_column_double(s, 2));
    } else {
      *why = fmt::format("the value under \"{}\" has an unknown type", key);
      return false;
    }
    values_.insert_or_assign(key, value);
    return true;
  };
  if (columns != 0) step = run("SELECT key, type, value FROM kv", readRow);
  if (step != LoadError::None) {
    values_.clear();
    return step;
  }

  // WAL: a write is one append to the log. With synchronous=NORMAL a killed process
  // loses nothing that was written; only a power cut can drop the last writes,
  // and never leaves the file damaged.
  // The save has been read in full by now: a failure from here on is not damage.
  std::string mode;
  step = run("PRAGMA journal_mode=WAL", [&](sqlite3_stmt* s, std::string*) {
    mode = text(s, 0);
    return true;
  });
  if (step == LoadError::None && mode != "wal") {
    *reason = "cannot switch the file to WAL mode";
    step = LoadError::Fatal;
  }
  if (step == LoadError::None) step = run("PRAGMA synchronous=NORMAL", noRows);
  if (step == LoadError::None) step = run(kCreateTable, noRows);
  if (step != LoadError::None) {
    CloseDatabase();
    values_.clear();
    return LoadError::Fatal;
  }

  struct {
    sqlite3_stmt** statement;
    const char* sql;
  } const statements[] = {
      {&upsert_, "INSERT OR REPLACE INTO kv(key, type, value) VALUES(?1, ?2, ?3)"},
      {&delete_, "DELETE FROM kv WHERE key = ?1"},
      {&deleteAll_, "DELETE FROM kv"},
  };
  for (const auto& [statement, sql] : statements) {
    rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
    if (rc != SQLITE_OK) {
      *reason = sqlite3_errmsg(db_);
      CloseDatabase();
      values_.clear();
      return LoadError::Fatal;
    }
  }
  return LoadError::None;
}

int Store::GetInt(std::string_view key, int def) const {
  const auto found = values_.find(key);
  return found != values_.end() && !found->second.is_float ? found->second.i : def;
}

float Store::GetFloat(std::string_view key, float def) const {
  const auto found = values_.find(key);
  return found != values_.end() && found->second.is_float ? found->second.f : def;
}

bool Store::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::vector<Store::Entry> Store::Entries() const {
  std::vector<Entry> entries;
  entries.reserve(values_.size());
  for (const auto& [key, value] : values_) {
    entries.push_back({key, value.is_float, value.is_float ? 0 : value.i, value.is_float ? value.f : 0});
  }
  return entries;
}

void Store::SetInt(std::string_view key, int value) {
  const Value stored{false, value, 0};
  values_.insert_or_assign(std::string(key), stored);
  Write(key, stored);
}

void Store::SetFloat(std::string_view key, float value) {
  const Value stored{true, 0, value};
  values_.insert_or_assign(std::string(key), stored);
  Write(key, stored);
}

void Store::DeleteKey(std::string_view key) {
  const auto found = values_.find(key);
  if (found == values_.end()) return;
  values_.erase(found);
  if (!db_) return;
  sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  Run(delete_, "delete a value");
}

void Store::DeleteAll() {
  values_.clear();
  if (db_) Run(deleteAll_, "erase the values");
}

void Store::Write(std::string_view key, const Value& value) {
  if (!db_) return;
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_text(upsert_, 2, value.is_float ? kTypeFloat : kTypeInt, -1, SQLITE_STATIC);
  if (!value.is_float) {
    sqlite3_bind_int(upsert_, 3, value.i);
  } else if (std::isnan(value.f)) {
    sqlite3_bind_null(upsert_, 3);
  } else {
    sqlite3_bind_double(upsert_, 3, value.f);
  }
  Run(upsert_, "save a value");
}

void Store::Run(sqlite3_stmt* statement, const char* what) {
  const int rc = sqlite3_step(statement);
  // Read the message before reset, which may replace it.
  const std::string message = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(db_);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (rc == SQLITE_DONE) {
    writeFailing_ = false;
    return;
  }
  // The game goes on with the value in memory; a full disk must not spam the log.
  if (!writeFailing_) log::Warning("cannot {} in the save {}: {}", what, path_.string(), message);
  writeFailing_ = true;
}

}  // namespace platform
