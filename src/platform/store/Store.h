#pragma once
// Store: the persistent key-value store that holds the player's progress.
//
// Every value is loaded into memory when the store opens, so reads are a map
// lookup and never touch the disk (several displays read every frame). Every
// write goes to the database at once, in its own statement, so a process that
// is killed right after a write loses nothing. Values keep their type: an int
// stays an int, a float comes back bit for bit.
//
// A save that cannot be read is moved aside (never deleted) and the store
// starts empty. A save held by another running copy of the game is refused.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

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

  // ---- opening ---------------------------------------------------------------------
  // Opens (or creates) the save at `path`, creating missing parent folders.
  // Null when the save is in use by another copy of the game or cannot be created;
  // `error` (may be null) then gets one line for the player.
  static std::unique_ptr<Store> Open(const std::filesystem::path& path, std::string* error);
  // A store that lives only in memory and is gone with the object.
  static std::unique_ptr<Store> OpenMemory();
  // $XDG_DATA_HOME/cakeshop/save.db, else ~/.local/share/cakeshop/save.db.
  static std::filesystem::path DefaultSavePath();

  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // ---- reads (memory only) ---------------------------------------------------------
  // The int under `key`; `def` when absent or stored as a float.
  int GetInt(std::string_view key, int def = 0) const;
  // The float under `key`; `def` when absent or stored as an int.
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
  // Removes `key`; nothing happens when it is absent.
  void DeleteKey(std::string_view key);
  // Removes every key.
  void DeleteAll();

  // The file behind the store; empty for a memory store.
  const std::filesystem::path& Path() const { return path_; }

 private:
  struct Value {
    bool is_float = false;
    int i = 0;
    float f = 0;
  };

  // How a failed load is handled: a damaged save is moved aside and replaced; any
  // other failure (disk full, read-only file) refuses to open, so that a sound save
  // is never set aside for a passing problem.
  enum class LoadError { None, Damaged, Fatal };

  Store() = default;
  LoadError Load(std::string* reason);
  void CloseDatabase();
  void Write(std::string_view key, const Value& value);
  void Run(sqlite3_stmt* statement, const char* what);

  std::map<std::string, Value, std::less<>> values_;
  std::filesystem::path path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  int lockFd_ = -1;
  bool writeFailing_ = false;  // warn once per run of failures, not per write
};

}  // namespace platform
