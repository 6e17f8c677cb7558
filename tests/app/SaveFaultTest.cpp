// The program against a save in trouble: each fault on a real file, the exit code
// and the one line the player reads, the files exactly as they were, and the same
// save loading once the cause is gone.
#include "app/ProgramFixture.h"
#include "platform/store/SaveFileTools.h"
#include "platform/store/Store.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <ostream>

#include <sys/mount.h>
#include <sys/stat.h>

namespace program_test {
namespace {

constexpr double kGoodMoney = 77;

class SaveFaultTest;

// One fault: `make` puts the good save at home/save.db into trouble and names the
// --save argument; `cure` takes the cause away again.
struct SaveFault {
  const char* name;
  void (*make)(SaveFaultTest& test);
  void (*cure)(SaveFaultTest& test);
  int code;
  const char* message;  // part of the one line that names the cause
  bool unprivileged;    // run as nobody: root ignores file modes
  bool mounts;          // mounts a file system of its own, which needs root
};

void PrintTo(const SaveFault& fault, std::ostream* out) { *out << fault.name; }

class SaveFaultTest : public ProgramFixture, public testing::WithParamInterface<SaveFault> {
 public:
  // The folder that holds the save and every file the faults make.
  fs::path home;
  fs::path arg;       // what --save says
  fs::path kept;      // the good save, kept aside while something else stands in its place
  std::unique_ptr<platform::Store> held;  // another running copy of the game
  bool mounted = false;

  void WriteGoodSave(const fs::path& at) {
    std::string error;
    auto store = platform::Store::Open(at, &error);
    ASSERT_TRUE(store) << error;
    store->SetFloat("PlayerMoney", static_cast<float>(kGoodMoney));
  }
  // The good save moves to `kept`; the fault takes its name.
  void KeepAside() { fs::rename(home / "save.db", kept); }
  void BringBack() {
    std::error_code ec;
    fs::remove_all(home / "save.db", ec);
    fs::rename(kept, home / "save.db");
  }
  void SetModes(fs::perms folder, fs::perms file) {
    fs::permissions(home, folder);
    fs::permissions(arg, file);
  }
  // This process holds the save as a running copy would; --save reaches it by a link.
  void HoldAndLink(bool hard) {
    held = platform::Store::Open(arg, nullptr);
    ASSERT_TRUE(held);
    const fs::path target = arg;
    arg = home / "link.db";
    if (hard) {
      fs::create_hard_link(target, arg);
    } else {
      fs::create_symlink(target, arg);
    }
  }
  void Mount(const char* source, const char* type, unsigned long flags, const char* options) {
    if (::mount(source, home.c_str(), type, flags, options) != 0) {
      GTEST_SKIP() << "mounting needs root: " << std::strerror(errno);
    }
    mounted = true;
  }
  void Unmount() {
    if (mounted) ::umount(home.c_str());
    mounted = false;
  }

 protected:
  void SetUp() override {
    home = dir / "home";
    fs::create_directory(home);
    arg = home / "save.db";
    kept = dir / "kept.db";
    // Folders the unprivileged runs must pass through; each fault sets home's own mode.
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  }
  void TearDown() override {
    held.reset();
    Unmount();
  }
};

// Who runs the program: nobody, with no groups, when root's rights would hide the fault.
std::vector<std::string> Runner(bool unprivileged) {
  if (!unprivileged) return {};
  return {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
}

constexpr fs::perms kEveryone = fs::perms::all;
constexpr fs::perms kOnlyOwner = fs::perms::owner_read | fs::perms::owner_write;
constexpr fs::perms kReadable = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                fs::perms::others_read;
constexpr fs::perms kEveryoneReadsWrites = kReadable | fs::perms::group_write | fs::perms::others_write;
constexpr fs::perms kFolderOthersEnter = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                         fs::perms::others_read | fs::perms::others_exec;

void FillDisk(const fs::path& file) {
  std::ofstream out(file, std::ios::binary);
  const std::string block(4096, 'x');
  while (out.write(block.data(), block.size())) {
  }
}

const SaveFault kFaults[] = {
    {"Folder",
     [](SaveFaultTest& t) {
       t.KeepAside();
       fs::create_directory(t.arg);
       WriteFile(t.arg / "homework.txt", "keep me");
     },
     [](SaveFaultTest& t) { t.BringBack(); }, kCannotRun, "is a folder", false, false},
    {"NamedPipe",
     [](SaveFaultTest& t) {
       t.KeepAside();
       ASSERT_EQ(::mkfifo(t.arg.c_str(), 0644), 0);
     },
     [](SaveFaultTest& t) { t.BringBack(); }, kCannotRun, "is a named pipe", false, false},
    {"Device",
     [](SaveFaultTest& t) {
       t.KeepAside();
       fs::create_symlink("/dev/null", t.arg);
     },
     [](SaveFaultTest& t) { t.BringBack(); }, kCannotRun, "is a device", false, false},
    // Nothing may be created where the link points: it may be a typo of the player's.
    {"DanglingLink",
     [](SaveFaultTest& t) {
       t.KeepAside();
       t.arg = t.home / "link.db";
       fs::create_symlink(t.home / "save.db", t.arg);
     },
     [](SaveFaultTest& t) { t.BringBack(); }, kCannotRun, "which does not exist", false, false},
    {"AnotherProgramsDatabase",
     [](SaveFaultTest& t) {
       t.KeepAside();
       EXPECT_EQ(store_test::ExecuteSql(t.arg, "CREATE TABLE photos(name TEXT); INSERT INTO photos VALUES('a.jpg');"),
                 "");
     },
     [](SaveFaultTest& t) { t.BringBack(); }, kBadUsage, "another program's database", false, false},
    {"InUseThroughASymlink", [](SaveFaultTest& t) { t.HoldAndLink(false); },
     [](SaveFaultTest& t) { t.held.reset(); }, kCannotRun, "in use by another running copy", false, false},
    {"InUseThroughAHardLink", [](SaveFaultTest& t) { t.HoldAndLink(true); },
     [](SaveFaultTest& t) { t.held.reset(); }, kCannotRun, "in use by another running copy", false, false},
    {"Unreadable", [](SaveFaultTest& t) { t.SetModes(kEveryone, kOnlyOwner); },
     [](SaveFaultTest& t) { t.SetModes(kEveryone, kEveryoneReadsWrites); }, kCannotRun, "cannot read the save", true,
     false},
    {"ReadOnlyFile", [](SaveFaultTest& t) { t.SetModes(kEveryone, kReadable); },
     [](SaveFaultTest& t) { t.SetModes(kEveryone, kEveryoneReadsWrites); }, kCannotRun, "cannot write the save", true,
     false},
    {"ReadOnlyFolder", [](SaveFaultTest& t) { t.SetModes(kFolderOthersEnter, kEveryoneReadsWrites); },
     [](SaveFaultTest& t) { t.SetModes(kEveryone, kEveryoneReadsWrites); }, kCannotRun, "cannot write in the folder",
     true, false},
    {"ReadOnlyMount",
     [](SaveFaultTest& t) {
       t.Mount(t.home.c_str(), nullptr, MS_BIND, nullptr);
       if (t.mounted) t.Mount(nullptr, nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr);
     },
     [](SaveFaultTest& t) { t.Unmount(); }, kCannotRun, "Read-only file system", false, true},
    {"FullDisk",
     [](SaveFaultTest& t) {
       t.KeepAside();
       t.Mount("tmpfs", "tmpfs", 0, "size=256k");
       if (!t.mounted) return;
       t.WriteGoodSave(t.arg);
       fs::remove(t.kept);
       FillDisk(t.home / "filler");
     },
     [](SaveFaultTest& t) { fs::remove(t.home / "filler"); }, kCannotRun, "No space left on device", false, true},
};

TEST_P(SaveFaultTest, RefusesWithTheCauseLeavesTheSaveAndLoadsItOnceTheCauseIsGone) {
  const SaveFault& fault = GetParam();
  if ((fault.unprivileged || fault.mounts) && ::geteuid() != 0) {
    GTEST_SKIP() << "needs root, to " << (fault.mounts ? "mount a file system" : "run the program as nobody");
  }
  WriteGoodSave(home / "save.db");
  fault.make(*this);
  if (IsSkipped() || HasFatalFailure()) return;
  const auto before = store_test::FolderSnapshot(home);
  const std::string keptBytes = fs::exists(kept) ? ReadFile(kept) : "";

  launcher = Runner(fault.unprivileged);
  Result failed = Run({"--headless", "--seconds", "1", "--save", arg.string()});
  EXPECT_EQ(failed.code, fault.code);
  ExpectOneLine(failed.err);
  EXPECT_NE(failed.err.find(fault.message), std::string::npos) << failed.err;
  EXPECT_NE(failed.err.find(arg.string()), std::string::npos) << failed.err;
  EXPECT_EQ(store_test::FolderSnapshot(home), before) << "the failed start changed the save's folder";
  if (!keptBytes.empty()) {
    EXPECT_EQ(ReadFile(kept), keptBytes);
  }

  fault.cure(*this);
  Result loaded = Run({"--headless", "--seconds", "0", "--save", arg.string(), "--dump-state", "-"});
  ASSERT_EQ(loaded.code, 0) << loaded.err;
  EXPECT_EQ(loaded.err, "");
  EXPECT_EQ(json::parse(loaded.out).at("saved").at("PlayerMoney"), kGoodMoney);
}

INSTANTIATE_TEST_SUITE_P(Program, SaveFaultTest, testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });


// ---- faults the game lives with ---------------------------------------------------------

class SaveRepairTest : public ProgramFixture {
 protected:
  void WriteGoodSave() {
    std::string error;
    auto store = platform::Store::Open(save, &error);
    ASSERT_TRUE(store) << error;
    store->SetFloat("PlayerMoney", static_cast<float>(kGoodMoney));
  }
  Result Start(std::vector<std::string> extra = {}) {
    std::vector<std::string> args{"--headless", "--seconds", "0", "--save", save.string(), "--dump-state", "-"};
    args.insert(args.end(), extra.begin(), extra.end());
    return Run(args);
  }
  std::vector<fs::path> Moved() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("save.db.corrupt-")) found.push_back(entry.path());
    }
    return found;
  }
};

TEST_F(SaveRepairTest, ADamagedSaveIsMovedAsideWhole) {
  std::string garbage;
  while (garbage.size() < 10000) garbage += "crumbs ";
  WriteFile(save, garbage);

  Result first = Start();
  ASSERT_EQ(first.code, 0) << first.err;
  ExpectOneLine(first.err);
  EXPECT_NE(first.err.find("moved it to"), std::string::npos) << first.err;
  EXPECT_EQ(json::parse(first.out).at("saved"), json::object());
  const std::vector<fs::path> moved = Moved();
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(ReadFile(moved[0]), garbage);

  // The fresh save is sound: the next start says nothing and moves nothing.
  Result second = Start();
  EXPECT_EQ(second.code, 0);
  EXPECT_EQ(second.err, "");
  EXPECT_EQ(Moved().size(), 1u);
}

TEST_F(SaveRepairTest, AnUnreadableRowCostsOnlyItsOwnKey) {
  WriteGoodSave();
  ASSERT_EQ(store_test::ExecuteSql(save, "INSERT INTO kv VALUES('CurrLevel', 'int', 'lots')"), "");

  Result r = Start();
  ASSERT_EQ(r.code, 0) << r.err;
  ExpectOneLine(r.err);
  EXPECT_NE(r.err.find("\"CurrLevel\""), std::string::npos) << r.err;
  EXPECT_EQ(json::parse(r.out).at("saved"), (json{{"PlayerMoney", kGoodMoney}}));
  EXPECT_TRUE(Moved().empty());
  const std::string kept = store_test::QueryText(save, "SELECT value FROM kv WHERE key = 'CurrLevel'");
  EXPECT_EQ(kept, "lots") << "the row stays until the game writes the key";
}

// The default save's folder is the game's to make; a folder the player named is not
// (it may be a typo), and the start fails with one line before or while opening.
TEST_F(SaveRepairTest, OnlyTheDefaultSaveFolderIsCreated) {
  Result played = Run({"--headless", "--seconds", "0"});
  EXPECT_EQ(played.code, 0) << played.err;
  EXPECT_TRUE(fs::is_regular_file(dir / "cakeshop" / "save.db"));

  Result refused = Run({"--headless", "--seconds", "0", "--save", (dir / "typo" / "save.db").string()});
  EXPECT_NE(refused.code, 0);
  ExpectOneLine(refused.err);
  EXPECT_FALSE(fs::exists(dir / "typo"));
}

// Writes that fail during play (here past a file-size limit, which needs no root)
// keep the game going with the values in memory, and lose nothing saved before.
TEST_F(SaveRepairTest, WritesThatFailDuringPlayKeepTheGameGoing) {
  WriteGoodSave();
  // Room for the start (the -shm index, a few log frames) and the dump on stdout, not for every write.
  launcher = {"/bin/sh", "-c", "trap '' XFSZ; exec /usr/bin/prlimit --fsize=131072 -- \"$0\" \"$@\""};
  std::vector<std::string> sets{"--debug"};
  constexpr int kWrites = 40;
  for (int i = 1; i <= kWrites; ++i) sets.insert(sets.end(), {"--set", "PlayerMoney=" + std::to_string(i)});
  Result r = Start(sets);
  ASSERT_EQ(r.code, 0) << r.err;
  ExpectOneLine(r.err);
  EXPECT_NE(r.err.find("cannot save a value"), std::string::npos) << r.err;
  EXPECT_EQ(json::parse(r.out).at("saved").at("PlayerMoney"), kWrites) << "the game goes on with the value in memory";

  launcher.clear();
  Result after = Start();
  ASSERT_EQ(after.code, 0) << after.err;
  const double money = json::parse(after.out).at("saved").at("PlayerMoney").get<double>();
  EXPECT_TRUE(money >= 1 && money < kWrites) << money << ": the writes that fitted are kept, the rest were refused";
}

}  // namespace
}  // namespace program_test
