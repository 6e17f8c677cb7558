#include "platform/store/Store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Saves moved aside in `dir` (their -wal and -shm companions left out).
std::vector<fs::path> MovedSaves(const fs::path& dir) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    const bool companion = name.ends_with("-wal") || name.ends_with("-shm");
    if (name.starts_with("save.db.corrupt-") && !companion) found.push_back(entry.path());
  }
  return found;
}

// Runs `body` in a child process, which exits when it returns.
template <typename Body>
pid_t Spawn(Body&& body) {
  const pid_t pid = fork();
  if (pid == 0) {
    body();
    _exit(0);
  }
  return pid;
}

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::path(::testing::TempDir()) / "cakeshop-store-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    path_ = dir_ / "save.db";
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::unique_ptr<Store> Open() {
    std::string error;
    auto store = Store::Open(path_, &error);
    EXPECT_NE(store, nullptr) << error;
    return store;
  }

  fs::path dir_;
  fs::path path_;
};

TEST_F(StoreTest, ValuesSurviveReopenWithTheirTypes) {
  {
    auto store = Open();
    ASSERT_TRUE(store);
    store->SetInt("CurrLevel", 3);
    store->SetFloat("PlayerMoney", 1234.5f);
    store->SetInt("Table2", 1);
    store->SetInt("Table2", -7);        // overwritten
    store->SetFloat("Progress", 0.25f);
    store->SetInt("Progress", 2);       // overwritten with the other type
    store->SetInt("gone", 9);
    store->DeleteKey("gone");
    store->DeleteKey("never there");
    store->SetInt("min", std::numeric_limits<int>::min());
    store->SetInt("max", std::numeric_limits<int>::max());
  }
  auto store = Open();
  ASSERT_TRUE(store);
  const std::vector<Store::Entry> entries = store->Entries();
  struct Expected {
    const char* key;
    bool is_float;
    int i;
    float f;
  };
  const Expected expected[] = {
      {"CurrLevel", false, 3, 0},
      {"PlayerMoney", true, 0, 1234.5f},
      {"Progress", false, 2, 0},
      {"Table2", false, -7, 0},
      {"max", false, std::numeric_limits<int>::max(), 0},
      {"min", false, std::numeric_limits<int>::min(), 0},
  };
  ASSERT_EQ(entries.size(), std::size(expected));
  for (size_t n = 0; n < entries.size(); ++n) {
    SCOPED_TRACE(expected[n].key);
    EXPECT_EQ(entries[n].key, expected[n].key);
    EXPECT_EQ(entries[n].is_float, expected[n].is_float);
    EXPECT_EQ(entries[n].int_value, expected[n].i);
    EXPECT_EQ(entries[n].float_value, expected[n].f);
  }
  EXPECT_FALSE(store->HasKey("gone"));
}

TEST_F(StoreTest, FloatsComeBackBitForBit) {
  const float values[] = {0.1f,
                          4.4f,
                          1.0f / 3,
                          -0.0f,
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::lowest(),
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()};
  {
    auto store = Open();
    ASSERT_TRUE(store);
    for (size_t n = 0; n < std::size(values); ++n) store->SetFloat("f" + std::to_string(n), values[n]);
    store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  }
  auto store = Open();
  ASSERT_TRUE(store);
  for (size_t n = 0; n < std::size(values); ++n) {
    EXPECT_EQ(std::bit_cast<uint32_t>(store->GetFloat("f" + std::to_string(n), 99)),
              std::bit_cast<uint32_t>(values[n]))
        << values[n];
  }
  EXPECT_TRUE(std::isnan(store->GetFloat("nan", 0)));
}

TEST_F(StoreTest, ReadingTheOtherTypeGivesTheDefault) {
  auto memory = Store::OpenMemory();
  auto file = Open();
  ASSERT_TRUE(file);
  for (Store* store : {memory.get(), file.get()}) {
    store->SetFloat("money", 5.5f);
    store->SetInt("level", 4);
    EXPECT_EQ(store->GetInt("money", 7), 7);
    EXPECT_EQ(store->GetFloat("level", 2.5f), 2.5f);
    EXPECT_EQ(store->GetInt("missing", -3), -3);
    EXPECT_TRUE(store->HasKey("money"));
    EXPECT_TRUE(store->HasKey("level"));
    EXPECT_FALSE(store->HasKey("missing"));
  }
  EXPECT_TRUE(memory->Path().empty());
}

TEST_F(StoreTest, DeleteAllErasesTheSaveForGood) {
  {
    auto store = Open();
    ASSERT_TRUE(store);
    store->SetInt("CakePlate3", 1);
    store->SetFloat("PlayerMoney", 300);
    store->DeleteAll();
    EXPECT_TRUE(store->Entries().empty());
    EXPECT_EQ(store->GetInt("CakePlate3", 0), 0);
    store->SetInt("GuideStep", 2);  // the store goes on working after the erase
  }
  auto store = Open();
  ASSERT_TRUE(store);
  ASSERT_EQ(store->Entries().size(), 1u);
  EXPECT_EQ(store->GetInt("GuideStep"), 2);
}

// The player's phone may kill the game at any moment: every write that returned
// must be in the save.
TEST_F(StoreTest, KilledWriterLosesNothingItWrote) {
  int reports[2];
  ASSERT_EQ(pipe(reports), 0);
  const pid_t child = Spawn([&] {
    close(reports[0]);
    auto store = Store::Open(path_, nullptr);
    if (!store) _exit(2);
    for (int i = 0;; ++i) {
      store->SetInt("k" + std::to_string(i), i);
      store->SetFloat("money", static_cast<float>(i) + 0.5f);
      if (write(reports[1], &i, sizeof i) != sizeof i) _exit(3);
    }
  });
  close(reports[1]);

  constexpr int kWritesBeforeKill = 300;
  int written = -1;
  int report;
  while (written < kWritesBeforeKill && read(reports[0], &report, sizeof report) == sizeof report)
    written = report;
  kill(child, SIGKILL);
  // Reports still in the pipe were made before the kill too.
  while (read(reports[0], &report, sizeof report) == sizeof report) written = report;
  close(reports[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
  ASSERT_GE(written, kWritesBeforeKill);

  auto store = Open();
  ASSERT_TRUE(store);
  for (int i = 0; i <= written; ++i) ASSERT_EQ(store->GetInt("k" + std::to_string(i), -1), i);
  // The kill may land after the next pair of writes but before its report.
  const float money = store->GetFloat("money", -1);
  EXPECT_TRUE(money == static_cast<float>(written) + 0.5f || money == static_cast<float>(written) + 1.5f)
      << money << " after report " << written;
}

// ---- damaged saves -------------------------------------------------------------------

void MakeDatabase(const fs::path& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* message = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &message), SQLITE_OK) << message;
  sqlite3_free(message);
  sqlite3_close(db);
}

struct Damage {
  const char* name;
  void (*make)(const fs::path& save);
};

const Damage kDamages[] = {
    {"NotADatabase",
     [](const fs::path& save) {
       std::string garbage;
       while (garbage.size() < 8192) garbage += "this is not a cake shop save. ";
       WriteBytes(save, garbage);
     }},
    {"ForeignTable",
     [](const fs::path& save) {
       MakeDatabase(save, "CREATE TABLE kv(name TEXT, amount INTEGER); INSERT INTO kv VALUES('PlayerMoney', 5);");
     }},
    {"UnknownValueType",
     [](const fs::path& save) {
       MakeDatabase(save,
                    "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID;"
                    "INSERT INTO kv VALUES('PlayerMoney', 'double', 5.0);");
     }},
    {"Truncated",
     [](const fs::path& save) {
       {
         std::string error;
         auto store = Store::Open(save, &error);
         ASSERT_TRUE(store) << error;
         for (int i = 0; i < 3000; ++i) store->SetInt("a rather long key to fill pages " + std::to_string(i), i);
       }
       fs::resize_file(save, fs::file_size(save) / 2);
     }},
};

class DamagedStoreTest : public StoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedStoreTest, IsMovedAsideAndTheStoreStartsEmpty) {
  GetParam().make(path_);
  const std::string original = ReadBytes(path_);
  ASSERT_FALSE(original.empty());

  ::testing::internal::CaptureStderr();
  {
    auto store = Open();
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->Entries().empty());
    store->SetInt("CurrLevel", 1);
  }
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
  EXPECT_NE(log.find(path_.string()), std::string::npos) << log;

  const std::vector<fs::path> moved = MovedSaves(dir_);
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(ReadBytes(moved[0]), original);

  // The fresh save is sound: it keeps its values and is not moved again.
  auto store = Open();
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("CurrLevel"), 1);
  EXPECT_EQ(MovedSaves(dir_).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Store, DamagedStoreTest, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- a second copy of the game ---------------------------------------------------------

TEST_F(StoreTest, SaveInUseByAnotherCopyIsRefusedAndLeftUntouched) {
  {
    auto store = Open();
    ASSERT_TRUE(store);
    store->SetFloat("PlayerMoney", 42);
  }
  const std::string before = ReadBytes(path_);

  int ready[2], release[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(release), 0);
  const pid_t other = Spawn([&] {
    close(ready[0]);
    close(release[1]);
    auto store = Store::Open(path_, nullptr);
    const char opened = store ? 1 : 0;
    if (write(ready[1], &opened, 1) != 1) _exit(3);
    char byte;
    while (read(release[0], &byte, 1) > 0) {
    }
    store.reset();
  });
  close(ready[1]);
  close(release[0]);
  char opened = 0;
  ASSERT_EQ(read(ready[0], &opened, 1), 1);
  ASSERT_EQ(opened, 1);

  std::string error;
  EXPECT_EQ(Store::Open(path_, &error), nullptr);
  EXPECT_NE(error.find("another running copy"), std::string::npos) << error;
  EXPECT_NE(error.find(path_.string()), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  EXPECT_EQ(ReadBytes(path_), before);

  close(release[1]);
  close(ready[0]);
  int status = 0;
  ASSERT_EQ(waitpid(other, &status, 0), other);
  // Once the other copy has quit, the save opens again with its values.
  auto store = Open();
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetFloat("PlayerMoney"), 42);
}

// ---- where the save lives ----------------------------------------------------------------

TEST_F(StoreTest, OpenCreatesMissingFolders) {
  path_ = dir_ / "deeper" / "still" / "save.db";
  auto store = Open();
  ASSERT_TRUE(store);
  store->SetInt("GuideStep", 1);
  EXPECT_TRUE(fs::exists(path_));
  EXPECT_EQ(store->Path(), path_);
}

TEST_F(StoreTest, OpenFailsWithAMessageWhenTheFolderCannotBeMade) {
  WriteBytes(dir_ / "file", "in the way");
  std::string error;
  EXPECT_EQ(Store::Open(dir_ / "file" / "save.db", &error), nullptr);
  EXPECT_NE(error.find("file"), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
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

TEST(StoreDefaultSavePath, FollowsXdgDataHomeElseHome) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"/data", "/home/baker", "/data/cakeshop/save.db"},
      {nullptr, "/home/baker", "/home/baker/.local/share/cakeshop/save.db"},
      {"", "/home/baker", "/home/baker/.local/share/cakeshop/save.db"},
      {"relative/data", "/home/baker", "/home/baker/.local/share/cakeshop/save.db"},
  };
  for (const Case& c : cases) {
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(Store::DefaultSavePath(), fs::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
  }
}

}  // namespace
}  // namespace platform
