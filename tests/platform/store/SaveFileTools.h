#pragma once
// SaveFileTools: what the save tests do to and with save files from outside the game.
#include "platform/store/Store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace store_test {

// The whole file at `path`; empty when it cannot be read.
inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every entry under `dir` with its kind and its bytes (or where it links), so that
// "a failed start touched nothing" is one comparison.
inline std::map<std::string, std::string> FolderSnapshot(const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    const fs::file_status status = entry.symlink_status();
    std::string& seen = entries[fs::relative(entry.path(), dir).string()];
    if (fs::is_symlink(status)) {
      seen = "link to " + fs::read_symlink(entry.path()).string();
    } else if (fs::is_regular_file(status)) {
      std::ifstream in(entry.path(), std::ios::binary);
      seen = "file " + std::string(std::istreambuf_iterator<char>(in), {});
    } else if (fs::is_directory(status)) {
      seen = "folder";
    } else {
      seen = "other";
    }
  }
  return entries;
}

// Runs `sql` on the database at `path`, as another program would (creating it when
// absent). Returns SQLite's message, empty on success.
inline std::string ExecuteSql(const std::filesystem::path& path, const std::string& sql) {
  sqlite3* db = nullptr;
  std::string message;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
    message = sqlite3_errmsg(db);
  } else if (char* error = nullptr; sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    message = error ? error : "failed";
    sqlite3_free(error);
  }
  sqlite3_close(db);
  return message;
}

// The first column of the first row of `sql` as text; empty when there is none.
inline std::string QueryText(const std::filesystem::path& path, const std::string& sql) {
  sqlite3* db = nullptr;
  std::string text;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_exec(
        db, sql.c_str(),
        [](void* out, int, char** columns, char**) {
          *static_cast<std::string*>(out) = columns[0] ? columns[0] : "";
          return 1;  // the first row is all we want
        },
        &text, nullptr);
  }
  sqlite3_close(db);
  return text;
}

// Sets an environment variable for one scope; null unsets it.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// For the rest of this process, files grow no further than room for a save's -shm index
// and a few log frames, not for 200 more writes; a write past it fails instead of
// killing the process. Call it in a child process. False when the limit cannot be set.
inline bool LimitFileSizes() {
  constexpr rlim_t kLimit = 48 * 1024;
  const rlimit limit{kLimit, kLimit};
  signal(SIGXFSZ, SIG_IGN);
  return setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

// A fresh folder for each test with the path of a save in it (not yet made), removed after.
class SaveFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / "cakeshop-store-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    path_ = dir_ / "save.db";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // The save at path_, opened; a failure to open fails the test.
  std::unique_ptr<platform::Store> Open() {
    std::string error;
    auto store = platform::Store::Open(path_, &error);
    EXPECT_NE(store, nullptr) << error;
    return store;
  }

  std::filesystem::path dir_;
  std::filesystem::path path_;
};

}  // namespace store_test
