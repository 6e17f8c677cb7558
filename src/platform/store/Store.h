#pragma once
// Store: the persistent key-value store that holds the player's progress.
//
// Every value is loaded into memory when the store opens, so reads are a map
// lookup and never touch the disk (several displays read every frame). Every
// write goes to the database at once, in its own statement, so a process that
// is killed right after a write loses nothing. Values keep their type: an int
// stays an int, a float comes back bit for bit.
//
// Only a damaged save is moved aside (never deleted), and the store then starts
// empty: a regular file that SQLite opened and found not to be a database,
// malformed, failing its integrity check, or holding a kv table of another shape.
// A sound database of another program is refused and left as it is. Any other
// failure (permission, disk full, I/O error, not a regular file, a second running
// copy) touches nothing: the cause may pass, and the progress must still be there.
// A single row that cannot be read is skipped with a warning and left in the file.
//
// With CAKESHOP_WRITE_LOG set, what the open read and every write after are also
// logged to that file (see WriteLog.h), for the test that kills the game.
#include "platform/store/WriteLog.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct stat;

namespace platform {

class Store {
 public:
  // One key with its typed value, as listed by Entries().
  struct Entry {
    std::string key;
    bool is_float = false;
    int int_value = 0;      // meaningful when !is_float
    float float_value = 0;  // meaningful when is_float
  };

  // Why Open returned null.
  enum class OpenFailure {
    None,         // it opened
    Foreign,      // a sound database of another program: a wrong path, not a fault
    InUse,        // another running copy of the game holds this file, under any name
    Unavailable,  // cannot be opened as it is now (permission, disk, not a file); untouched
  };

  // ---- opening ---------------------------------------------------------------------
  // Opens the save at `path`, creating the file (never its folder) when absent. A
  // symlink is followed; a dangling one is refused, not created through. Waits at
  // most 0.5 s, for another program's SQLite lock; a FIFO is refused, never opened.
  // Null on failure: `error` (may be null) gets one line for the player naming the
  // cause, `failure` (may be null) its kind.
  static std::unique_ptr<Store> Open(const std::filesystem::path& path, std::string* error,
                                     OpenFailure* failure = nullptr);
  // A store that lives only in memory and is gone with the object.
  static std::unique_ptr<Store> OpenMemory();
  // $XDG_DATA_HOME/cakeshop/save.db, else ~/.local/share/cakeshop/save.db.
  static std::filesystem::path DefaultSavePath();

  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // ---- reads (memory only) ---------------------------------------------------------
  // The int under `key`; `def` when absent or stored as a float. A whole number saved
  // as a real in an int row reads as that int.
  int GetInt(std::string_view key, int def = 0) const;
  // The float under `key`; `def` when absent or stored as an int. An integer saved
  // in a float row reads as that float when the float holds it exactly.
  float GetFloat(std::string_view key, float def = 0) const;
  // True when `key` holds a value of either type.
  bool HasKey(std::string_view key) const;
  // Every key with its value, sorted by key (byte order).
  std::vector<Entry> Entries() const;

  // ---- writes (written through at once) -------------------------------------------
  // Stores an int under `key`, replacing a value of either type.
  void SetInt(std::string_view key, int value);
  // Stores a float under `key`, replacing a value of either type.
  void SetFloat(std::string_view key, float value);
  // Removes `key`, including a row that was skipped as unreadable.
  void DeleteKey(std::string_view key);
  // Removes every key.
  void DeleteAll();
  // Removes every key but those in `kept` (kept ones stay as stored, absent ones stay
  // absent), in one statement: a kill halfway never leaves half the keys.
  void DeleteAllExcept(const std::vector<std::string_view>& kept);

  // The file behind the store; empty for a memory store.
  const std::filesystem::path& Path() const { return path_; }

 private:
  struct Value {
    bool is_float = false;
    int i = 0;
    float f = 0;
  };

  // What went wrong while loading, and how Open answers it: Damaged moves the file
  // aside and starts afresh; Foreign and Fatal refuse, leaving the file as found.
  enum class Fault { None, Damaged, Foreign, Fatal };
  struct Problem {
    Fault fault = Fault::None;
    std::string reason;  // Damaged: the cause, one clause; otherwise the whole line
  };

  Store() = default;
  static Problem Fatal(std::string line);
  // Opens our own descriptor of the file (creating it when absent) and locks it.
  Problem Claim(const std::filesystem::path& name, OpenFailure* failure);
  Problem Create(const std::filesystem::path& name);
  Problem OpenFound(const std::filesystem::path& name, struct stat found);
  void Release();
  // Moves a damaged save aside and loads a fresh one in its place.
  Problem StartAfresh(const std::string& cause, OpenFailure* failure);
  // open, check, read, prepare; leaves the database closed unless all succeed.
  Problem Load();
  Problem OpenDatabase();
  Problem Check(bool* hasTable);
  Problem ReadValues();
  Problem Prepare();
  Problem ProbeWrite();
  void ReadRow(sqlite3_stmt* row);
  // A failed SQLite call as a Problem: damage when SQLite says so, else fatal.
  Problem SqliteProblem(int code, const char* doing) const;
  std::string Cause(int code) const;
  void CloseDatabase();
  void Write(std::string_view key, const Value& value);
  // Steps `statement` and resets it; false when SQLite refused (warned once a run).
  bool Run(sqlite3_stmt* statement, const char* what);
  // The write `seq` reached the file, or not; for the write log, when there is one.
  void Confirm(uint64_t seq, bool committed);

  std::map<std::string, Value, std::less<>> values_;
  std::filesystem::path path_;
  std::filesystem::path file_;  // path_ with its links resolved: where SQLite and moving aside act
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  // A descriptor of the database file itself, held for flock: every name of the file
  // (symlink, hard link) reaches the same inode, and SQLite's own POSIX locks, which
  // drop when any of its descriptors closes, are a separate kind.
  int lockFd_ = -1;
  bool created_ = false;  // this open made the file, so a failed start removes it again
  bool writeFailing_ = false;  // warn once per run of failures, not per write
  std::unique_ptr<WriteLog> log_;  // null unless the environment asks for it
};

}  // namespace platform
