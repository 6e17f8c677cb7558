#include "platform/store/Store.h"

#include "platform/store/SaveFiles.h"

#include "platform/log/Log.h"
#include "platform/log/Printable.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <iterator>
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
#include <sys/stat.h>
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


namespace fs = std::filesystem;

// Only these say the bytes themselves are wrong; every other code (I/O error, full
// disk, permission, busy) is about the machine, and passes.
bool IsDamage(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Codes whose cause is best told by the system's own error.
bool HasSystemCause(int code) {
  switch (code & 0xff) {
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_FULL:
    case SQLITE_PERM:
    case SQLITE_READONLY:
      return true;
    default:
      return false;
  }
}

bool Finished(int code) { return code == SQLITE_DONE || code == SQLITE_OK; }

// Runs `sql`, giving each result row to `row` until it returns false. The code is
// SQLITE_DONE when every row was seen or `row` stopped early.
template <typename Row>
int EachRow(sqlite3* db, const char* sql, Row&& row) {
  sqlite3_stmt* statement = nullptr;
  int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (code != SQLITE_OK) return code;
  while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
    if (!row(statement)) {
      code = SQLITE_DONE;
      break;
    }
  }
  sqlite3_finalize(statement);
  return code;
}

int Execute(sqlite3* db, const char* sql) {
  return EachRow(db, sql, [](sqlite3_stmt*) { return true; });
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const unsigned char* chars = sqlite3_column_text(statement, column);
  return std::string(chars ? reinterpret_cast<const char*>(chars) : "",
                     static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

const char* Described(int columnType) {
  switch (columnType) {
    case SQLITE_TEXT: return "text";
    case SQLITE_BLOB: return "a blob";
    case SQLITE_NULL: return "no value";
    default: return "a number";
  }
}

// Reads an int row's value. An exact whole number is accepted however it is
// stored, so a hand edit such as "value=5" or "value=5.0" keeps its meaning.
// Returns why it cannot be read, or empty.
std::string IntValue(sqlite3_stmt* row, int column, int* out) {
  switch (sqlite3_column_type(row, column)) {
    case SQLITE_INTEGER: {
      const sqlite3_int64 i = sqlite3_column_int64(row, column);
      if (i < INT_MIN || i > INT_MAX) return fmt::format("{} is out of range for an int", i);
      *out = static_cast<int>(i);
      return {};
    }
    case SQLITE_FLOAT: {
      const double d = sqlite3_column_double(row, column);
      if (d != std::trunc(d)) return fmt::format("{} is not a whole number", d);
      if (d < INT_MIN || d > INT_MAX) return fmt::format("{} is out of range for an int", d);
      *out = static_cast<int>(d);
      return {};
    }
    default:
      return fmt::format("{} where an int is kept", Described(sqlite3_column_type(row, column)));
  }
}

// Reads a float row's value: a real (NULL stands for NaN, which SQLite cannot
// hold), or an integer that a float holds exactly.
std::string FloatValue(sqlite3_stmt* row, int column, float* out) {
  switch (sqlite3_column_type(row, column)) {
    case SQLITE_NULL:
      *out = std::numeric_limits<float>::quiet_NaN();
      return {};
    case SQLITE_FLOAT: {
      const double d = sqlite3_column_double(row, column);
      if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max())
        return fmt::format("{} is out of range for a float", d);
      *out = static_cast<float>(d);
      return {};
    }
    case SQLITE_INTEGER: {
      const sqlite3_int64 i = sqlite3_column_int64(row, column);
      // 2^63 as a float: beyond it the float cannot be converted back to check.
      constexpr float kInt64Bound = 9223372036854775808.0f;
      const float f = static_cast<float>(i);
      if (std::fabs(f) >= kInt64Bound || static_cast<sqlite3_int64>(f) != i)
        return fmt::format("{} has no exact float", i);
      *out = f;
      return {};
    }
    default:
      return fmt::format("{} where a float is kept", Described(sqlite3_column_type(row, column)));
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

// A path as a message shows it: one line, however it was typed.
std::string Shown(const fs::path& path) { return log::Printable(path.string()); }

bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// Renames the save and its companions to "<save>.corrupt-<time>" (+ "-wal", ...),
// so that the moved copy still opens as the database it was.
// Returns the new name of the save, or empty when it could not be moved.
fs::path MoveAside(const fs::path& save, std::string* reason) {
  const std::string base = save.string() + ".corrupt-" + Timestamp();
  auto taken = [](const std::string& name) {
    if (Exists(name)) return true;
    for (const char* suffix : kSaveCompanionSuffixes)
      if (Exists(name + suffix)) return true;
    return false;
  };
  std::string target = base;
  for (int n = 2; taken(target); ++n) target = fmt::format("{}-{}", base, n);

  auto move = [&](const std::string& suffix) {
    const fs::path from = save.string() + suffix;
    if (!Exists(from)) return true;
    std::error_code ec;
    fs::rename(from, target + suffix, ec);
    if (ec) *reason = fmt::format("cannot rename {}: {}", Shown(from), ec.message());
    return !ec;
  };
  if (!move("")) return {};
  for (const char* suffix : kSaveCompanionSuffixes)
    if (!move(suffix)) return {};
  return target;
}

const char* KindOfFile(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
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

std::unique_ptr<Store> Store::Open(const std::filesystem::path& path, std::string* error, OpenFailure* failure) {
  std::unique_ptr<Store> store(new Store);
  store->path_ = path;
  store->log_ = WriteLog::FromEnvironment(path);
  if (store->log_) store->log_->Opening();
  OpenFailure kind = OpenFailure::Unavailable;

  Problem problem = store->Claim(path, &kind);
  if (problem.fault == Fault::None) problem = store->Load();
  if (problem.fault == Fault::Damaged) problem = store->StartAfresh(problem.reason, &kind);
  if (failure) *failure = problem.fault == Fault::None      ? OpenFailure::None
                          : problem.fault == Fault::Foreign ? OpenFailure::Foreign
                                                            : kind;
  if (problem.fault == Fault::None) {
    if (WriteLog* log = store->log_.get()) {
      for (const auto& [key, value] : store->values_) {
        if (value.is_float)
          log->Load(key, value.f);
        else
          log->Load(key, value.i);
      }
      log->Loaded(store->values_.size());
    }
    return store;
  }

  // A start that failed leaves no trace: not even the empty file it made.
  store->CloseDatabase();
  if (store->created_) ::unlink(store->file_.c_str());
  if (error) *error = std::move(problem.reason);
  return nullptr;
}

Store::~Store() {
  CloseDatabase();
  // Released only after SQLite has finished with the file.
  Release();
}

Store::Problem Store::Fatal(std::string line) { return {Fault::Fatal, std::move(line)}; }

Store::Problem Store::Claim(const std::filesystem::path& name, OpenFailure* failure) {
  const std::string shown = Shown(path_);
  created_ = false;
  struct stat found {};
  Problem problem;
  if (::lstat(name.c_str(), &found) == 0) {
    problem = OpenFound(name, found);
  } else if (errno == ENOENT) {
    problem = Create(name);
  } else {
    problem = Fatal(fmt::format("cannot reach the save {}: {}", shown, std::strerror(errno)));
  }
  if (problem.fault != Fault::None) return problem;

  std::error_code ec;
  file_ = fs::canonical(name, ec);
  if (ec) return Fatal(fmt::format("cannot resolve the save {}: {}", shown, ec.message()));
  // SQLite keeps its -wal and -shm beside the file: without a writable folder the
  // save opens but cannot be written, and SQLite would only say "readonly database".
  if (const std::string folder = file_.parent_path().string(); ::access(folder.c_str(), W_OK | X_OK) != 0) {
    return Fatal(fmt::format("cannot write in the folder {} of the save {}: {}", folder, shown, std::strerror(errno)));
  }

  int locked;
  do {
    locked = ::flock(lockFd_, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked == 0) return {};
  // The file is the other copy's now, even when this open made it.
  created_ = false;
  if (errno != EWOULDBLOCK) return Fatal(fmt::format("cannot lock the save {}: {}", shown, std::strerror(errno)));
  *failure = OpenFailure::InUse;
  return Fatal(fmt::format("the save {} is in use by another running copy of the game", shown));
}

Store::Problem Store::Create(const std::filesystem::path& name) {
  // O_EXCL: whatever appeared at this name since, even a dangling link, is not
  // opened or written through.
  lockFd_ = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (lockFd_ < 0 && errno == ENOENT) {
    return Fatal(fmt::format("cannot create the save {}: its folder {} does not exist", Shown(path_),
                             Shown(name.parent_path())));
  }
  if (lockFd_ < 0) return Fatal(fmt::format("cannot create the save {}: {}", Shown(path_), std::strerror(errno)));
  created_ = true;
  return {};
}

Store::Problem Store::OpenFound(const std::filesystem::path& name, struct stat found) {
  const std::string shown = Shown(path_);
  if (S_ISLNK(found.st_mode) && ::stat(name.c_str(), &found) != 0) {
    const int err = errno;
    std::error_code ec;
    const fs::path target = fs::read_symlink(name, ec);
    if (err == ENOENT) {
      return Fatal(fmt::format("the save {} is a link to {}, which does not exist", shown, Shown(target)));
    }
    return Fatal(fmt::format("cannot follow the save {} to {}: {}", shown, Shown(target), std::strerror(err)));
  }
  // Checked before opening: opening a FIFO waits for a writer, and a device may act.
  if (!S_ISREG(found.st_mode)) {
    return Fatal(fmt::format("the save {} is {}, not a save file", shown, KindOfFile(found.st_mode)));
  }
  lockFd_ = ::open(name.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (lockFd_ < 0) {
    const int err = errno;
    // The player fixes an unreadable save differently from a read-only one.
    const char* doing = ::access(name.c_str(), R_OK) == 0 ? "write" : "read";
    return Fatal(fmt::format("cannot {} the save {}: {}", doing, shown, std::strerror(err)));
  }
  // The name may have changed hands between the check and the open.
  if (::fstat(lockFd_, &found) != 0 || !S_ISREG(found.st_mode)) {
    return Fatal(fmt::format("the save {} is not a regular file", shown));
  }
  return {};
}

void Store::Release() {
  if (lockFd_ >= 0) ::close(lockFd_);
  lockFd_ = -1;
}

Store::Problem Store::StartAfresh(const std::string& cause, OpenFailure* failure) {
  std::string why;
  const fs::path moved = MoveAside(file_, &why);
  if (moved.empty()) {
    return Fatal(fmt::format("the save {} cannot be read ({}) and {}", Shown(path_), cause, why));
  }
  // The lock went with the moved file; the fresh one needs its own.
  Release();
  Problem problem = Claim(file_, failure);
  if (problem.fault == Fault::None) problem = Load();
  if (problem.fault == Fault::Damaged) {
    problem = Fatal(fmt::format("the fresh save {} cannot be read: {}", Shown(path_), problem.reason));
  }
  if (problem.fault == Fault::None) {
    log::Warning("the save {} cannot be read ({}); moved it to {} and starting with an empty save", Shown(path_),
                 cause, Shown(moved));
  }
  return problem;
}

void Store::CloseDatabase() {
  for (sqlite3_stmt** statement : {&upsert_, &delete_, &deleteAll_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

Store::Problem Store::Load() {
  values_.clear();
  // A failed load leaves the folder as it found it: a log left by a copy that was
  // killed holds progress and stays unmerged, and companions this load made go.
  bool found[std::size(kSaveCompanionSuffixes)];
  for (size_t n = 0; n < std::size(kSaveCompanionSuffixes); ++n) found[n] = Exists(file_.string() + kSaveCompanionSuffixes[n]);

  bool hasTable = false;
  Problem problem = OpenDatabase();
  if (problem.fault == Fault::None) problem = Check(&hasTable);
  if (problem.fault == Fault::None && hasTable) problem = ReadValues();
  if (problem.fault == Fault::None) problem = Prepare();
  if (problem.fault == Fault::None) return problem;

  if (db_) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  CloseDatabase();
  values_.clear();
  for (size_t n = 0; n < std::size(kSaveCompanionSuffixes); ++n)
    if (!found[n]) ::unlink((file_.string() + kSaveCompanionSuffixes[n]).c_str());
  return problem;
}

Store::Problem Store::OpenDatabase() {
  // No SQLITE_OPEN_CREATE: the file exists by now, found or made by Claim.
  const int code = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
  if (code != SQLITE_OK) return SqliteProblem(code, "open");
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  if (sqlite3_db_readonly(db_, "main") == 1) {
    return Fatal(fmt::format("cannot write the save {}: the file is read-only", Shown(path_)));
  }
  return {};
}

// Everything is checked and read before the first write, so a save found damaged
// is moved aside exactly as it was, and one that is refused is left so.
Store::Problem Store::Check(bool* hasTable) {
  std::string verdict;
  int code = EachRow(db_, "PRAGMA integrity_check(1)", [&](sqlite3_stmt* row) {
    verdict = ColumnText(row, 0);
    return false;
  });
  if (!Finished(code)) return SqliteProblem(code, "read");
  if (verdict != "ok") return {Fault::Damaged, "integrity check: " + verdict};

  static constexpr const char* kColumns[] = {"key", "type", "value"};
  size_t columns = 0;
  bool shaped = true;
  code = EachRow(db_, "PRAGMA table_info(kv)", [&](sqlite3_stmt* row) {
    const bool primary = sqlite3_column_int(row, 5) != 0;
    shaped = columns < std::size(kColumns) && ColumnText(row, 1) == kColumns[columns] && primary == (columns == 0);
    ++columns;
    return shaped;
  });
  if (!Finished(code)) return SqliteProblem(code, "read");
  *hasTable = columns != 0;
  if (*hasTable) {
    if (!shaped || columns != std::size(kColumns)) return {Fault::Damaged, "the table kv has an unexpected shape"};
    return {};
  }

  // No kv table: an empty database is a new save, anything else is not ours.
  std::string names;
  code = EachRow(db_, "SELECT name FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name",
                 [&](sqlite3_stmt* row) {
                   names += (names.empty() ? "" : ", ") + ColumnText(row, 0);
                   return true;
                 });
  if (!Finished(code)) return SqliteProblem(code, "read");
  if (!names.empty()) {
    return {Fault::Foreign, fmt::format("the save {} is another program's database (it holds {}); left it as it is",
                                        Shown(path_), log::Printable(names))};
  }
  return {};
}

Store::Problem Store::ReadValues() {
  const int code = EachRow(db_, "SELECT key, type, value FROM kv", [this](sqlite3_stmt* row) {
    ReadRow(row);
    return true;
  });
  if (!Finished(code)) return SqliteProblem(code, "read");
  return {};
}

// A row that cannot be read costs only its own key: the rest of the progress loads,
// and the row stays in the file for whoever looks at it, until the key is written.
void Store::ReadRow(sqlite3_stmt* row) {
  const std::string key = ColumnText(row, 0);
  const std::string type = ColumnText(row, 1);
  Value value;
  std::string why;
  if (type == kTypeInt) {
    why = IntValue(row, 2, &value.i);
  } else if (type == kTypeFloat) {
    value.is_float = true;
    why = FloatValue(row, 2, &value.f);
  } else {
    why = fmt::format("unknown type \"{}\"", log::Printable(type));
  }
  if (!why.empty()) {
    log::Warning("the save {}: skipped the value under \"{}\" ({}); it reads as its default until it is saved again",
                 Shown(path_), log::Printable(key), why);
    return;
  }
  values_.insert_or_assign(key, value);
}

// The save has been read in full by now: a failure from here on is not damage, but for
// a write that finds a page damaged.
Store::Problem Store::Prepare() {
  auto fatal = [this](int code) { return Fatal(fmt::format("cannot write the save {}: {}", Shown(path_), Cause(code))); };
  // WAL: a write is one append to the log. With synchronous=NORMAL a killed process
  // loses nothing that was written; only a power cut can drop the last writes,
  // and never leaves the file damaged.
  std::string mode;
  int code = EachRow(db_, "PRAGMA journal_mode=WAL", [&](sqlite3_stmt* row) {
    mode = ColumnText(row, 0);
    return true;
  });
  if (!Finished(code)) return fatal(code);
  if (mode != "wal") {
    return Fatal(fmt::format("cannot write the save {}: it cannot be switched to WAL mode", Shown(path_)));
  }
  if (code = Execute(db_, "PRAGMA synchronous=NORMAL"); !Finished(code)) return fatal(code);
  if (code = Execute(db_, kCreateTable); !Finished(code)) return fatal(code);

  struct {
    sqlite3_stmt** statement;
    const char* sql;
  } const statements[] = {
      {&upsert_, "INSERT OR REPLACE INTO kv(key, type, value) VALUES(?1, ?2, ?3)"},
      {&delete_, "DELETE FROM kv WHERE key = ?1"},
      {&deleteAll_, "DELETE FROM kv"},
  };
  for (const auto& [statement, sql] : statements) {
    code = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
    if (code != SQLITE_OK) return fatal(code);
  }
  return ProbeWrite();
}

// A file SQLite opens for writing may still refuse every write (a header that asks for a
// newer writer than this SQLite, a page that breaks only when written): the game would
// play on and save nothing. One write, rolled back, finds out.
Store::Problem Store::ProbeWrite() {
  int code = Execute(db_, "BEGIN IMMEDIATE");
  if (!Finished(code)) return Fatal(fmt::format("cannot write the save {}: {}", Shown(path_), Cause(code)));
  sqlite3_bind_text(upsert_, 1, "", 0, SQLITE_STATIC);
  sqlite3_bind_text(upsert_, 2, kTypeInt, -1, SQLITE_STATIC);
  sqlite3_bind_int(upsert_, 3, 0);
  code = sqlite3_step(upsert_);
  const Problem problem = code == SQLITE_DONE ? Problem{} : SqliteProblem(code, "write");
  sqlite3_reset(upsert_);
  sqlite3_clear_bindings(upsert_);
  Execute(db_, "ROLLBACK");
  return problem;
}

Store::Problem Store::SqliteProblem(int code, const char* doing) const {
  if (IsDamage(code)) return {Fault::Damaged, Cause(code)};
  return Fatal(fmt::format("cannot {} the save {}: {}", doing, Shown(path_), Cause(code)));
}

std::string Store::Cause(int code) const {
  std::string cause = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
  const int system = db_ ? sqlite3_system_errno(db_) : 0;
  if (HasSystemCause(code) && system != 0) cause += fmt::format(" ({})", std::strerror(system));
  return cause;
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
  if (const auto found = values_.find(key); found != values_.end()) values_.erase(found);
  // Even when absent from memory: a row skipped as unreadable goes too.
  if (!db_) return;
  const uint64_t seq = log_ ? log_->Delete(key) : 0;
  sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  Confirm(seq, Run(delete_, "delete a value"));
}

void Store::DeleteAll() {
  values_.clear();
  if (!db_) return;
  const uint64_t seq = log_ ? log_->Erase() : 0;
  Confirm(seq, Run(deleteAll_, "erase the values"));
}

void Store::DeleteAllExcept(const std::vector<std::string_view>& kept) {
  if (kept.empty()) {
    DeleteAll();
    return;
  }
  auto isKept = [&](std::string_view key) { return std::find(kept.begin(), kept.end(), key) != kept.end(); };
  for (auto it = values_.begin(); it != values_.end();) it = isKept(it->first) ? std::next(it) : values_.erase(it);
  if (!db_) return;
  // Rarely run (an erase by the player): prepared for this call only.
  std::string sql = "DELETE FROM kv WHERE key NOT IN (";
  for (size_t i = 0; i < kept.size(); ++i) sql += i ? ",?" : "?";
  sql += ")";
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
    log::Warning("cannot erase the values in the save {}: {}", Shown(path_), sqlite3_errmsg(db_));
    sqlite3_finalize(statement);
    return;
  }
  for (size_t i = 0; i < kept.size(); ++i)
    sqlite3_bind_text(statement, static_cast<int>(i + 1), kept[i].data(), static_cast<int>(kept[i].size()),
                      SQLITE_STATIC);
  Run(statement, "erase the values");
  sqlite3_finalize(statement);
}

void Store::Write(std::string_view key, const Value& value) {
  if (!db_) return;
  uint64_t seq = 0;
  if (log_) seq = value.is_float ? log_->Write(key, value.f) : log_->Write(key, value.i);
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_text(upsert_, 2, value.is_float ? kTypeFloat : kTypeInt, -1, SQLITE_STATIC);
  if (!value.is_float) {
    sqlite3_bind_int(upsert_, 3, value.i);
  } else if (std::isnan(value.f)) {
    sqlite3_bind_null(upsert_, 3);
  } else {
    sqlite3_bind_double(upsert_, 3, value.f);
  }
  Confirm(seq, Run(upsert_, "save a value"));
}

void Store::Confirm(uint64_t seq, bool committed) {
  if (!log_) return;
  if (committed)
    log_->Done(seq);
  else
    log_->Failed(seq);
}

bool Store::Run(sqlite3_stmt* statement, const char* what) {
  const int rc = sqlite3_step(statement);
  // Read the message before reset, which may replace it.
  const std::string message = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(db_);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (rc == SQLITE_DONE) {
    writeFailing_ = false;
    return true;
  }
  // The game goes on with the value in memory; a full disk must not spam the log.
  if (!writeFailing_) log::Warning("cannot {} in the save {}: {}", what, Shown(path_), message);
  writeFailing_ = true;
  return false;
}

}  // namespace platform
