/*
 * Checks the log of save writes from two sides: the exact lines a store puts into it, and the save
 * that remains afterwards. The variable behind WriteLog::kVariable picks the log file, so it is
 * set before a store is opened. Helpers that prepare or inspect the save clear it first, which
 * keeps their own reads and writes out of the log. Stores live in inner scopes so that one is
 * closed before the next opens the same save or the files are examined. The last test replays a
 * log from a child process and compares the result with the save.
 */
#include "platform/store/WriteLog.h"
#include "platform/store/Store.h"

#include "platform/store/SaveFileTools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

class WriteLogTest : public store_test::SaveFolderTest {
 protected:
  void SetUp() override {
    SaveFolderTest::SetUp();
    log_ = dir_ / "writes.log";
  }

  // A save holding a level and money, written without a log.
  void MakeSave() {
    store_test::ScopedEnv off(WriteLog::kVariable, nullptr);
    auto store = Open();
    ASSERT_TRUE(store);
    store->SetInt("CurrLevel", 3);
    store->SetFloat("PlayerMoney", 12.5f);
  }

  // Expects the MakeSave values plus a GuideStep of 7, which the caller must have written and
  // closed beforehand. The default of -1 makes a lost GuideStep differ from the expected value.
  void ExpectSaveKept() {
    store_test::ScopedEnv off(WriteLog::kVariable, nullptr);
    auto store = Open();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("CurrLevel"), 3);
    EXPECT_EQ(store->GetFloat("PlayerMoney"), 12.5f);
    EXPECT_EQ(store->GetInt("GuideStep", -1), 7);
  }

  fs::path log_;
};

TEST_F(WriteLogTest, LogsWhatTheOpenReadAndEachWriteAroundItsCommit) {
  MakeSave();
  store_test::ScopedEnv on(WriteLog::kVariable, log_.c_str());
  {
    auto store = Open();
    ASSERT_TRUE(store);
    store->SetInt("GuideStep", 0);
    // Negative zero equals zero in a comparison, so only the logged bits 0x80000000 and the text
    // -0 show that the sign was kept.
    store->SetFloat("Progress", -0.0f);
    store->SetFloat("Odd", std::numeric_limits<float>::quiet_NaN());
    store->DeleteKey("CurrLevel");
    store->DeleteAll();
  }
  // A second run appends, counting its writes from 1 again.
  {
    // DeleteAll emptied the save in the first run, so this open logs no load lines and a count of
    // 0.
    auto store = Open();
    ASSERT_TRUE(store);
    store->SetFloat("PlayerMoney", 0.1f);
  }
  // Comparing the whole text also pins the order: each write comes before its done line, with
  // nothing in between. Floats appear as bits and as text, for example 12.5 = 1.5625 * 2^3 gives
  // 0x41480000.
  EXPECT_EQ(store_test::ReadBytes(log_),
            "opening\n"
            "load CurrLevel int 3\n"
            "load PlayerMoney float 0x41480000 12.5\n"
            "loaded 2\n"
            "write 1 GuideStep int 0\n"
            "done 1\n"
            "write 2 Progress float 0x80000000 -0\n"
            "done 2\n"
            "write 3 Odd float 0x7fc00000 nan\n"
            "done 3\n"
            "delete 4 CurrLevel\n"
            "done 4\n"
            "erase 5\n"
            "done 5\n"
            "opening\n"
            "loaded 0\n"
            "write 1 PlayerMoney float 0x3dcccccd 0.1\n"
            "done 1\n");
}

TEST_F(WriteLogTest, IsOffUnlessTheVariableNamesAFile) {
  // The cast gives both list entries the type const char*, without which the list's type could not
  // be deduced.
  for (const char* value : {static_cast<const char*>(nullptr), ""}) {
    SCOPED_TRACE(value ? "empty" : "unset");
    store_test::ScopedEnv env(WriteLog::kVariable, value);
    EXPECT_EQ(WriteLog::FromEnvironment(path_), nullptr);
    {
      auto store = Open();
      ASSERT_TRUE(store);
      store->SetInt("GuideStep", 7);
    }
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.insert(entry.path().filename().string());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // save.db-wal passes, writes.log does not.
    for (const std::string& name : names) EXPECT_EQ(name.rfind("save.db", 0), 0u) << name;
  }
}

// A log the store must not write (text in the save or its write-ahead log would damage
// the progress) or cannot open costs one warning, never the save.
TEST_F(WriteLogTest, ALogThatCannotBeWrittenOnlyWarns) {
  MakeSave();
  fs::create_symlink(path_, dir_ / "link");
  fs::create_hard_link(path_, dir_ / "hard");
  fs::create_directory(dir_ / "folder");
  constexpr const char* kTheSave = "CAKESHOP_WRITE_LOG names the save";
  constexpr const char* kCannotOpen = "cannot open the write log";
  const struct {
    fs::path named;
    const char* warning;
  } cases[] = {
      {path_, kTheSave},
      {path_.string() + "-wal", kTheSave},
      {path_.string() + "-shm", kTheSave},
      {dir_ / "link", kTheSave},
      {dir_ / "hard", kTheSave},
      {dir_ / "." / "save.db", kTheSave},
      {dir_ / "missing" / "writes.log", kCannotOpen},
      {dir_ / "folder", kCannotOpen},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.named.string());
    store_test::ScopedEnv on(WriteLog::kVariable, c.named.c_str());
    ::testing::internal::CaptureStderr();
    {
      // The store closes inside the capture, so a warning printed while closing would count
      // towards the single line allowed below.
      auto store = Open();
      ASSERT_TRUE(store);
      store->SetInt("GuideStep", 7);
    }
    const std::string warned = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(warned.find(c.warning), std::string::npos) << warned;
    EXPECT_EQ(std::count(warned.begin(), warned.end(), '\n'), 1) << warned;
    ExpectSaveKept();
  }
}

// A write SQLite refuses (here: a file-size limit) is logged as failed, so whoever reads
// the log expects the value before it; the values the log confirms are what the save holds.
TEST_F(WriteLogTest, TheConfirmedWritesAreWhatTheSaveHolds) {
  MakeSave();
  // The child takes the file-size limit, leaving this process free to read the log and reopen the
  // save without it.
  const pid_t child = fork();
  if (child == 0) {
    store_test::ScopedEnv on(WriteLog::kVariable, log_.c_str());
    auto store = Store::Open(path_, nullptr);
    if (!store) _exit(2);
    // Set after the open, so the limit hits the writes and not the opening of the save.
    if (!store_test::LimitFileSizes()) _exit(3);
    // Each of the 50 keys is written four times, Filler7 with 7, 57, 107 and 157. A refused later
    // write must therefore leave the last confirmed value in place.
    for (int i = 0; i < 200; ++i) store->SetInt("Filler" + std::to_string(i % 50), i);
    // _exit runs no destructors and flushes no stdio buffers, so the log must already be complete
    // without the store being closed.
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

  std::map<std::string, std::pair<std::string, std::string>> pending;  // seq -> key, value
  // CurrLevel was saved before logging began and shows up only as a load line, which the loop
  // ignores, so it is entered by hand.
  std::map<std::string, std::string> confirmed{{"CurrLevel", "3"}};
  int failed = 0;
  std::istringstream lines(store_test::ReadBytes(log_));
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string what, seq, key, type, value;
    // A done line has just two words, which leaves key, type and value empty; its key and value
    // come from the pending write with the same number.
    words >> what >> seq >> key >> type >> value;
    if (what == "write") pending[seq] = {key, value};
    if (what == "done") confirmed[pending.at(seq).first] = pending.at(seq).second;
    if (what == "failed") ++failed;
    if (what == "done" || what == "failed") {
      EXPECT_EQ(pending.erase(seq), 1u) << line;
    }
  }
  EXPECT_GT(failed, 0);
  // At least one write must also succeed, or the comparison with the save would prove little.
  EXPECT_LT(failed, 200);
  for (const auto& [seq, write] : pending) ADD_FAILURE() << "write " << seq << " never confirmed";

  store_test::ScopedEnv off(WriteLog::kVariable, nullptr);
  auto store = Open();
  ASSERT_TRUE(store);
  // Logged values are never negative here, so the default of -1 exposes a confirmed key that the
  // save lacks.
  for (const auto& [key, value] : confirmed) EXPECT_EQ(std::to_string(store->GetInt(key, -1)), value) << key;
  for (int i = 0; i < 50; ++i) {
    const std::string key = "Filler" + std::to_string(i);
    // A key whose writes were all refused must not exist at all.
    if (!confirmed.count(key)) {
      EXPECT_FALSE(store->HasKey(key)) << key;
    }
  }
}

}  // namespace
}  // namespace platform
