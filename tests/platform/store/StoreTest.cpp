/*
 * Exercises Store against real files: values must survive reopening, a killed writer, damage,
 * hand-made rows, a second opener and a disk with no room. A typical test opens a save in its own
 * temporary folder, lets that store go out of scope to close it, changes the file from outside or
 * not at all, then opens it again and compares. The order matters, because a save that is still
 * open refuses a second open. Damaged saves, refusals and odd rows are tables of cases fed to
 * parameterized tests. Child processes stand in for another running copy, a killed game and a
 * process with limited file sizes.
 */
#include "platform/store/Store.h"
#include "platform/log/Printable.h"

#include "platform/store/SaveFileTools.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <ostream>

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

// Replaces whatever the file held. The temporary stream is destroyed at the end of the statement,
// so the bytes are flushed and the file closed before the caller goes on.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Saves moved aside in `dir` (their -wal and -shm companions left out).
std::vector<fs::path> MovedSaves(const fs::path& dir) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    // Companions are named after the moved file, so they share its prefix; without the suffix test
    // one moved save could be counted up to three times.
    const std::string name = entry.path().filename().string();
    const bool companion = name.ends_with("-wal") || name.ends_with("-shm");
    if (name.starts_with("save.db.corrupt-") && !companion) found.push_back(entry.path());
  }
  return found;
}

std::map<std::string, std::string> Snapshot(const fs::path& dir) { return store_test::FolderSnapshot(dir); }

// Runs `body` in a child process, which exits when it returns.
template <typename Body>
pid_t Spawn(Body&& body) {
  // The child leaves through _exit, so it runs no exit handlers and does not flush stdio buffers
  // copied from the parent. Expectations that fail in the child are recorded only in its own copy
  // of the test state; a body has to report through a pipe or its exit status.
  const pid_t pid = fork();
  if (pid == 0) {
    body();
    _exit(0);
  }
  return pid;
}

// Lets a failed comparison print the name of the reason instead of a number. The "?" is reached
// only by a value outside the listed enumerators.
const char* Named(Store::OpenFailure failure) {
  switch (failure) {
    case Store::OpenFailure::None: return "None";
    case Store::OpenFailure::Foreign: return "Foreign";
    case Store::OpenFailure::InUse: return "InUse";
    case Store::OpenFailure::Unavailable: return "Unavailable";
  }
  return "?";
}

// Runs the SQL through a separate SQLite connection, creating the file when it is absent. An SQL
// error is recorded as a test failure but does not stop the caller.
void MakeDatabase(const fs::path& path, const std::string& sql) {
  EXPECT_EQ(store_test::ExecuteSql(path, sql), "") << sql;
}

// Gives these tests a suite name of their own and serves as the base of the parameterized and
// full-disk fixtures; the folder, path_ and Open() come from SaveFolderTest.
class StoreTest : public store_test::SaveFolderTest {};

TEST_F(StoreTest, ValuesSurviveReopenWithTheirTypes) {
  {
    // The inner scope closes this store before the second Open(), which would otherwise be refused
    // as in use. The values read below therefore come from the file and not from this object's
    // memory.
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
  // Listed in the order Entries() must return: by key in byte order, so capitals come before "max"
  // and "min". The value field of the other type must read 0, which also shows that "Progress"
  // kept nothing of its earlier 0.25.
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
    // Comparing bits catches what == would miss: -0.0f equals 0.0f as a number but differs in the
    // sign bit. The default of 99 is not among the values, so a missing key cannot pass for a
    // stored one.
    EXPECT_EQ(std::bit_cast<uint32_t>(store->GetFloat("f" + std::to_string(n), 99)),
              std::bit_cast<uint32_t>(values[n]))
        << values[n];
  }
  // NaN is held to a weaker rule than the values above: it must come back as some NaN, with no
  // promise about its bits.
  EXPECT_TRUE(std::isnan(store->GetFloat("nan", 0)));
}

TEST_F(StoreTest, ReadingTheOtherTypeGivesTheDefault) {
  auto memory = Store::OpenMemory();
  auto file = Open();
  ASSERT_TRUE(file);
  // The memory store and the file store run through the same checks, so the two cannot drift apart
  // in how they treat a key of the other type: the caller's default comes back and the value is
  // not converted.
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
    // Checked before closing too: the erase must show at once in the open store, not only after a
    // reopen.
    EXPECT_TRUE(store->Entries().empty());
    EXPECT_EQ(store->GetInt("CakePlate3", 0), 0);
    store->SetInt("GuideStep", 2);  // the store goes on working after the erase
  }
  auto store = Open();
  ASSERT_TRUE(store);
  ASSERT_EQ(store->Entries().size(), 1u);
  EXPECT_EQ(store->GetInt("GuideStep"), 2);
}

// Erasing all but some keys: the kept ones stay with their types, in memory and in
// the file, unreadable rows of other keys go too, and the store goes on working.
TEST_F(StoreTest, DeleteAllExceptKeepsOnlyTheKeptKeys) {
  // The temporary store creates the save with its kv table and closes at the end of the statement,
  // so the next line can insert a row by hand. "lots" under the type int is a row the store cannot
  // read.
  ASSERT_TRUE(Open());
  MakeDatabase(path_, "INSERT INTO kv VALUES('Odd', 'int', 'lots')");
  ::testing::internal::CaptureStderr();
  {
    auto store = Open();
    ASSERT_TRUE(store);
    store->SetInt("MusicVolume", 35);
    store->SetFloat("Volume", 0.5f);
    store->SetFloat("PlayerMoney", 300);
    store->SetInt("CakePlate3", 1);
    // "NeverWritten" is kept without existing, so only two entries may remain. "Odd" is not in the
    // list, and its row must leave the file although the store never loaded it as a value.
    store->DeleteAllExcept({"MusicVolume", "Volume", "NeverWritten"});
    EXPECT_EQ(store->Entries().size(), 2u);
    EXPECT_FALSE(store->HasKey("PlayerMoney"));
    EXPECT_FALSE(store->HasKey("NeverWritten")) << "an absent kept key stays absent";
    store->SetInt("GuideStep", 2);
  }
  ::testing::internal::GetCapturedStderr();
  ::testing::internal::CaptureStderr();
  // The first capture swallowed the warning for the unreadable row. This second one surrounds only
  // the reopening, so an empty log proves that the row was erased from the file and not merely
  // skipped again.
  auto store = Open();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "the unreadable row is gone";
  ASSERT_TRUE(store);
  ASSERT_EQ(store->Entries().size(), 3u);
  EXPECT_EQ(store->GetInt("MusicVolume"), 35);
  EXPECT_EQ(store->GetFloat("Volume"), 0.5f);
  EXPECT_EQ(store->GetInt("GuideStep"), 2);
  store->DeleteAllExcept({});
  EXPECT_TRUE(store->Entries().empty()) << "nothing kept: everything goes";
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
    // Report i is sent only after both writes of round i have returned, so a report the parent
    // receives is a claim that k0 to ki are in the save. The loop has no end of its own; SIGKILL
    // stops it.
    for (int i = 0;; ++i) {
      store->SetInt(std::string("k").append(std::to_string(i)), i);
      store->SetFloat("money", static_cast<float>(i) + 0.5f);
      if (write(reports[1], &i, sizeof i) != sizeof i) _exit(3);
    }
  });
  // The parent must drop its copy of the writing end. Otherwise the loop that drains the pipe
  // after the kill would never see end of file and would wait forever.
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
  // A child that ended by itself, for instance with 2 because the save did not open, would prove
  // nothing about being killed, so only death by SIGKILL is accepted.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
  ASSERT_GE(written, kWritesBeforeKill);

  auto store = Open();
  ASSERT_TRUE(store);
  for (int i = 0; i <= written; ++i) ASSERT_EQ(store->GetInt("k" + std::to_string(i), -1), i);
  // The kill may land after the next pair of writes but before its report.
  const float money = store->GetFloat("money", -1);
  // With 300 as the last report, money is 300.5, or 301.5 when the child finished the writes of
  // round 301 but was killed before reporting them.
  EXPECT_TRUE(money == static_cast<float>(written) + 0.5f || money == static_cast<float>(written) + 1.5f)
      << money << " after report " << written;
}

// ---- damaged saves -------------------------------------------------------------------

struct Damage {
  const char* name;
  void (*make)(const fs::path& save);
};

// Each maker leaves a non-empty file at the save's path that Store cannot use as a save. The cases
// range from bytes that are no database, through sound databases whose kv table has other columns,
// to a real save cut short.
const Damage kDamages[] = {
    {"NotADatabase",
     [](const fs::path& save) {
       // The sentence is 30 characters long, so the loop stops at 8220 bytes, well past SQLite's
       // 100-byte header; the next case covers a file shorter than that header.
       std::string garbage;
       while (garbage.size() < 8192) garbage += "this is not a cake shop save. ";
       WriteBytes(save, garbage);
     }},
    {"ShortGarbage", [](const fs::path& save) { WriteBytes(save, "hello"); }},
    {"KvOfAnotherShape",
     [](const fs::path& save) {
       MakeDatabase(save, "CREATE TABLE kv(name TEXT, amount INTEGER); INSERT INTO kv VALUES('PlayerMoney', 5);");
     }},
    {"KvWithAnExtraColumn",
     [](const fs::path& save) {
       MakeDatabase(save,
                    "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value, note)"
                    " WITHOUT ROWID; INSERT INTO kv VALUES('CurrLevel', 'int', 3, '');");
     }},
    {"Truncated",
     [](const fs::path& save) {
       {
         std::string error;
         auto store = Store::Open(save, &error);
         ASSERT_TRUE(store) << error;
         // Thousands of long keys spread the table over many pages, so cutting the file in half
         // loses pages the database still refers to. The store is closed by the scope before the
         // cut, when the rows are in the main file.
         for (int i = 0; i < 3000; ++i) store->SetInt("a rather long key to fill pages " + std::to_string(i), i);
       }
       fs::resize_file(save, fs::file_size(save) / 2);
     }},
};

void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

class DamagedStoreTest : public StoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedStoreTest, IsMovedAsideAndTheStoreStartsEmpty) {
  GetParam().make(path_);
  // Read before the store sees the file, so that the copy moved aside can be compared byte for
  // byte with what the player had.
  const std::string original = store_test::ReadBytes(path_);
  ASSERT_FALSE(original.empty());

  ::testing::internal::CaptureStderr();
  {
    auto store = Open();
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->Entries().empty());
    store->SetInt("CurrLevel", 1);
  }
  const std::string log = ::testing::internal::GetCapturedStderr();
  // The player is told once, in a single line that contains the save's path.
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
  EXPECT_NE(log.find(path_.string()), std::string::npos) << log;

  const std::vector<fs::path> moved = MovedSaves(dir_);
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(store_test::ReadBytes(moved[0]), original);

  // The fresh save is sound: it keeps its values and is not moved again.
  auto store = Open();
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("CurrLevel"), 1);
  // Still one: the copy from the first opening is kept, and the second opening added none.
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
  const std::string before = store_test::ReadBytes(path_);

  // ready tells the parent that the child has tried to open the save; release keeps the child
  // holding it until the parent is done. Without the two signals the parent could try too early or
  // too late.
  int ready[2], release[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(release), 0);
  const pid_t other = Spawn([&] {
    // fork copied both ends of both pipes. If the child kept release[1], its own copy would hold
    // the pipe open and the read below would never end.
    close(ready[0]);
    close(release[1]);
    auto store = Store::Open(path_, nullptr);
    const char opened = store ? 1 : 0;
    if (write(ready[1], &opened, 1) != 1) _exit(3);
    char byte;
    // No byte is ever sent: read blocks until the parent closes its writing end and then returns
    // 0.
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
  // Refused while the child holds the save. The message must say why and name the path on one
  // line, and the main file must keep its bytes.
  EXPECT_EQ(Store::Open(path_, &error), nullptr);
  EXPECT_NE(error.find("another running copy"), std::string::npos) << error;
  EXPECT_NE(error.find(path_.string()), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  EXPECT_EQ(store_test::ReadBytes(path_), before);

  close(release[1]);
  close(ready[0]);
  int status = 0;
  // Waiting for the child to end, not just telling it to stop, ensures its hold on the save is
  // gone before the next open.
  ASSERT_EQ(waitpid(other, &status, 0), other);
  // Once the other copy has quit, the save opens again with its values.
  auto store = Open();
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetFloat("PlayerMoney"), 42);
}

// ---- one running copy per file -----------------------------------------------------------

// Every name of the save reaches the one file; a second copy through any of them
// would write the same progress from two sides.
TEST_F(StoreTest, EveryNameOfTheSaveIsRefusedWhileItIsOpen) {
  auto first = Open();
  ASSERT_TRUE(first);
  first->SetInt("CurrLevel", 4);
  fs::create_symlink(path_, dir_ / "symlink.db");
  fs::create_hard_link(path_, dir_ / "hardlink.db");
  fs::create_directory(dir_ / "sub");
  // The same file by its own path, a symbolic link, a hard link and a detour through a subfolder.
  // Comparing path strings would miss these, and resolving links would still miss the hard link.
  const fs::path names[] = {path_, dir_ / "symlink.db", dir_ / "hardlink.db", dir_ / "sub" / ".." / "save.db"};

  for (const fs::path& name : names) {
    SCOPED_TRACE(name.string());
    std::string error;
    Store::OpenFailure failure = Store::OpenFailure::None;
    EXPECT_EQ(Store::Open(name, &error, &failure), nullptr);
    EXPECT_STREQ(Named(failure), "InUse");
    EXPECT_NE(error.find("in use by another running copy"), std::string::npos) << error;
    EXPECT_NE(error.find(name.string()), std::string::npos) << error;
  }

  // Each refusal above opened and closed a descriptor of the file in this process,
  // which drops every POSIX lock the process held on it; the flock must still hold,
  // for another process too, and SQLite must still write.
  sqlite3* browser = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &browser), SQLITE_OK);
  sqlite3_close(browser);
  int refused[2];
  ASSERT_EQ(pipe(refused), 0);
  // The child inherits the first store's descriptors, but its own open creates a new open file
  // description, and an flock belongs to the description. The new one therefore conflicts with the
  // lock even though the child came from the process holding it.
  const pid_t other = Spawn([&] {
    Store::OpenFailure failure = Store::OpenFailure::None;
    // The operands of && are evaluated left to right, so failure is read only after Open has set
    // it. The answer is 1 only for a refusal with the right reason.
    const char answer = Store::Open(dir_ / "hardlink.db", nullptr, &failure) == nullptr &&
                        failure == Store::OpenFailure::InUse;
    if (write(refused[1], &answer, 1) != 1) _exit(3);
  });
  char answer = 0;
  ASSERT_EQ(read(refused[0], &answer, 1), 1);
  close(refused[0]);
  close(refused[1]);
  ASSERT_EQ(waitpid(other, nullptr, 0), other);
  EXPECT_EQ(answer, 1) << "another process opened the save beside the first";
  first->SetInt("CurrLevel", 5);
  first.reset();

  // Each store closes at the end of its round, which frees the save for the next name. Reading 5
  // under each name shows that they reach one file and that the write made after the refusals was
  // kept.
  for (const fs::path& name : names) {
    SCOPED_TRACE(name.string());
    std::string error;
    auto store = Store::Open(name, &error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->GetInt("CurrLevel"), 5);
  }
}

// The only files a save ever has beside it are SQLite's own.
TEST_F(StoreTest, LeavesNoSideFilesOfItsOwn) {
  auto store = Open();
  ASSERT_TRUE(store);
  store->SetInt("GuideStep", 1);
  for (const auto& [name, seen] : Snapshot(dir_)) {
    EXPECT_TRUE(name == "save.db" || name == "save.db-wal" || name == "save.db-shm" || name == "save.db-journal")
        << name;
  }
  store.reset();
  // Closing the store must also clear away SQLite's companions, leaving save.db alone in the
  // folder.
  EXPECT_EQ(Snapshot(dir_).size(), 1u);
}

// ---- saves that are refused and left as they are ---------------------------------------

// A fault at the save's path that is not damage: the open fails, says why in one
// line, and leaves every file exactly as it was.
struct Refusal {
  const char* name;
  // The maker gets the path by pointer because some cases need another one: a name with a line
  // break, a missing folder, or a file where a folder should be.
  void (*make)(const fs::path& dir, fs::path* save);
  Store::OpenFailure failure;
  const char* message;  // part of the one line that names the cause
};

void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }

const Refusal kRefusals[] = {
    {"Folder",
     [](const fs::path&, fs::path* save) {
       fs::create_directory(*save);
       WriteBytes(*save / "homework.txt", "keep me");
     },
     Store::OpenFailure::Unavailable, "is a folder"},
    {"FolderWithALineBreakInItsName",
     [](const fs::path& dir, fs::path* save) {
       *save = dir / "sweet\nshop.db";
       fs::create_directory(*save);
     },
     Store::OpenFailure::Unavailable, "sweet\\nshop.db is a folder"},
    {"NamedPipe", [](const fs::path&, fs::path* save) { ASSERT_EQ(mkfifo(save->c_str(), 0644), 0); },
     Store::OpenFailure::Unavailable, "is a named pipe"},
    {"Device", [](const fs::path&, fs::path* save) { fs::create_symlink("/dev/null", *save); },
     Store::OpenFailure::Unavailable, "is a device"},
    {"DanglingLink", [](const fs::path& dir, fs::path* save) { fs::create_symlink(dir / "gone.db", *save); },
     Store::OpenFailure::Unavailable, "gone.db, which does not exist"},
    {"MissingFolder", [](const fs::path& dir, fs::path* save) { *save = dir / "missing" / "save.db"; },
     Store::OpenFailure::Unavailable, "does not exist"},
    {"FolderIsAFile",
     [](const fs::path& dir, fs::path* save) {
       WriteBytes(dir / "file", "in the way");
       *save = dir / "file" / "save.db";
     },
     Store::OpenFailure::Unavailable, "Not a directory"},
    {"AnotherProgramsDatabase",
     [](const fs::path&, fs::path* save) {
       MakeDatabase(*save, "CREATE TABLE recipes(name TEXT, sugar REAL); INSERT INTO recipes VALUES('tart', 2);"
                           "CREATE INDEX by_sugar ON recipes(sugar);");
     },
     Store::OpenFailure::Foreign, "another program's database (it holds by_sugar, recipes)"},
    // SQLite opens it and reads it, but refuses every write: the game would save nothing.
    {"HeaderAsksForANewerWriter",
     [](const fs::path&, fs::path* save) {
       // The temporary store closes at the end of this statement, so the bytes read next are those
       // of a complete, sound save in which only one byte is then altered.
       Store::Open(*save, nullptr)->SetInt("CurrLevel", 4);
       std::string bytes = store_test::ReadBytes(*save);
       bytes[18] = 3;  // the file format a writer must know; SQLite writes 1 and 2
       WriteBytes(*save, bytes);
     },
     Store::OpenFailure::Unavailable, "cannot write the save"},
};

class RefusedStoreTest : public StoreTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedStoreTest, FailsWithTheCauseAndTouchesNothing) {
  // The maker may change path_ itself, so the snapshot and the open below use whatever path the
  // case settled on.
  GetParam().make(dir_, &path_);
  const auto before = Snapshot(dir_);

  ::testing::internal::CaptureStderr();
  std::string error;
  Store::OpenFailure failure = Store::OpenFailure::None;
  EXPECT_EQ(Store::Open(path_, &error, &failure), nullptr);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

  EXPECT_STREQ(Named(failure), Named(GetParam().failure));
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
  // The path appears in its printable form: the line break in "sweet\nshop.db" is written as a
  // backslash and an n, which is how the message can name the path and still be one line.
  EXPECT_NE(error.find(platform::log::Printable(path_.string())), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  // The snapshot compares names, kinds, contents and link targets, so a leftover companion file or
  // a save moved aside would show up as well as a changed byte.
  EXPECT_EQ(Snapshot(dir_), before);
}

INSTANTIATE_TEST_SUITE_P(Store, RefusedStoreTest, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, AnEmptyDatabaseIsANewSaveInPlace) {
  MakeDatabase(path_, "PRAGMA user_version = 0;");
  WriteBytes(dir_ / "empty.db", "");
  // Two ways to hold nothing: path_ was made through SQLite without a table, and empty.db is a
  // file of zero bytes. Neither is damage or another program's data, so both become saves where
  // they stand.
  for (const fs::path& save : {path_, dir_ / "empty.db"}) {
    SCOPED_TRACE(save.string());
    {
      std::string error;
      auto store = Store::Open(save, &error);
      ASSERT_TRUE(store) << error;
      EXPECT_TRUE(store->Entries().empty());
      store->SetInt("CurrLevel", 2);
    }
    std::string error;
    auto store = Store::Open(save, &error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->GetInt("CurrLevel"), 2);
  }
  EXPECT_TRUE(MovedSaves(dir_).empty());
}

// ---- rows that cannot be read as they are --------------------------------------------

// One row put into a sound save by hand; the other keys must not notice it.
struct Row {
  const char* name;
  const char* type;
  const char* value;  // an SQL literal
  bool loads;         // false: skipped with one warning, the key reads its default
  bool is_float;
  int i;
  float f;
};

void PrintTo(const Row& row, std::ostream* out) {
  *out << row.name << " (" << platform::log::Printable(row.type) << " " << row.value << ")";
}

// A value loads only if it fits the tagged type exactly. 7.0 is a whole number and becomes 7,
// while 3.7 is skipped and not rounded. 4294967296 is 2^32, which would wrap to 0 in 32 bits.
// 16777217 is 2^24 + 1, which lies between the neighbouring floats 16777216 and 16777218. NULL
// stands for NaN in a float key because SQLite stores a bound NaN as NULL.
const Row kRows[] = {
    {"IntegerInAFloatKey", "float", "5000", true, true, 0, 5000.0f},
    {"WholeRealInAnIntKey", "int", "7.0", true, false, 7, 0},
    {"NegativeWholeRealInAnIntKey", "int", "-2147483648.0", true, false, std::numeric_limits<int>::min(), 0},
    {"NullInAFloatKeyIsNaN", "float", "NULL", true, true, 0, std::numeric_limits<float>::quiet_NaN()},
    {"FractionInAnIntKey", "int", "3.7", false, false, 0, 0},
    {"IntBeyondItsRange", "int", "4294967296", false, false, 0, 0},
    {"RealBeyondTheIntRange", "int", "1e10", false, false, 0, 0},
    {"RealBeyondTheFloatRange", "float", "1e300", false, false, 0, 0},
    {"IntegerWithNoExactFloat", "float", "16777217", false, false, 0, 0},
    {"TextInAnIntKey", "int", "'lots'", false, false, 0, 0},
    {"TextInAFloatKey", "float", "'5.5'", false, false, 0, 0},
    {"BlobInAFloatKey", "float", "x'00ff'", false, false, 0, 0},
    {"NullInAnIntKey", "int", "NULL", false, false, 0, 0},
    {"UnknownTypeTag", "double", "5.0", false, false, 0, 0},
    {"UnknownTypeTagOverTwoLines", "dou\nble", "5.0", false, false, 0, 0},  // still one line of warning
};

class StoreRowTest : public StoreTest, public ::testing::WithParamInterface<Row> {
 protected:
  // The row as the file holds it.
  std::string RawRow() {
    // typeof and quote keep apart values that look alike as plain text, such as the integer 5 and
    // the text '5', so a silent conversion of the row would be noticed.
    return store_test::QueryText(path_, "SELECT type || ' ' || typeof(value) || ' ' || quote(value) FROM kv"
                                        " WHERE key = 'Odd'");
  }
};

TEST_P(StoreRowTest, ReadsLenientlyOrCostsOnlyItsOwnKey) {
  const Row& row = GetParam();
  {
    auto store = Open();
    ASSERT_TRUE(store);
    store->SetInt("CurrLevel", 6);
    store->SetFloat("PlayerMoney", 12.5f);
  }
  // The type is wrapped in quotes, but the value is pasted in as an SQL literal, so a row can hold
  // an integer, real, text, blob or NULL: 'int', 7.0 for one case and 'float', x'00ff' for
  // another.
  MakeDatabase(path_, "INSERT INTO kv VALUES('Odd', '" + std::string(row.type) + "', " + row.value + ")");
  const std::string raw = RawRow();
  ASSERT_FALSE(raw.empty());

  ::testing::internal::CaptureStderr();
  {
    auto store = Open();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("CurrLevel"), 6);
    EXPECT_EQ(store->GetFloat("PlayerMoney"), 12.5f);
    EXPECT_EQ(store->HasKey("Odd"), row.loads);
    if (row.loads && row.is_float) {
      // Compared by bits because one case expects NaN, which is not equal even to itself.
      EXPECT_EQ(std::bit_cast<uint32_t>(store->GetFloat("Odd", -1)), std::bit_cast<uint32_t>(row.f));
    } else if (row.loads) {
      EXPECT_EQ(store->GetInt("Odd", -1), row.i);
    } else {
      // A skipped key acts as absent for both types: each getter returns the default it was given.
      EXPECT_EQ(store->GetInt("Odd", -1), -1);
      EXPECT_EQ(store->GetFloat("Odd", -1), -1);
    }
  }
  const std::string log = ::testing::internal::GetCapturedStderr();
  // A row that loads says nothing, even when its value was converted; a skipped row costs exactly
  // one line. The type tag with a line break in it must not split that line in two.
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), row.loads ? 0 : 1) << log;
  if (!row.loads) {
    EXPECT_NE(log.find("\"Odd\""), std::string::npos) << log;
  }
  EXPECT_TRUE(MovedSaves(dir_).empty());

  // Left as found, until the game writes the key.
  EXPECT_EQ(RawRow(), raw);
  {
    auto store = Open();
    ASSERT_TRUE(store);
    store->SetInt("Odd", 11);
  }
  // The game's own write replaces the whole row, type tag included: a row tagged float or double
  // ends up as int with an integer value.
  EXPECT_EQ(RawRow(), "int integer 11");
}

INSTANTIATE_TEST_SUITE_P(Store, StoreRowTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, DeletingASkippedKeyRemovesItsRow) {
  ASSERT_TRUE(Open());
  MakeDatabase(path_, "INSERT INTO kv VALUES('Odd', 'int', 'lots')");
  ::testing::internal::CaptureStderr();
  {
    auto store = Open();
    ASSERT_TRUE(store);
    // The key was skipped on loading, so HasKey would already be false here. The delete still has
    // to reach the file, and the silent reopening below shows that it did.
    store->DeleteKey("Odd");
  }
  ::testing::internal::GetCapturedStderr();
  ::testing::internal::CaptureStderr();
  auto store = Open();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  ASSERT_TRUE(store);
  EXPECT_FALSE(store->HasKey("Odd"));
}

// ---- a full disk ---------------------------------------------------------------------

// Fills the file system holding `file` to the last byte.
void FillDisk(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0);
  const std::string block(4096, 'x');
  // A last block that only partly fits returns a short positive count, so the loop goes round once
  // more and ends when nothing more can be written.
  while (::write(fd, block.data(), block.size()) > 0) {
  }
  ::close(fd);
}

// The save on a file system of its own, small enough to fill. Mounting one needs
// root (as CI and sessions run); without it the cases are skipped, and the
// file-size limit case below still covers a failing write.
class FullDiskTest : public StoreTest {
 protected:
  static constexpr const char* kSize = "size=256k";

  void SetUp() override {
    StoreTest::SetUp();
    disk_ = dir_ / "disk";
    fs::create_directory(disk_);
    // On failure the skip leaves SetUp early with mounted_ still false. TearDown runs even so, and
    // the flag keeps it from unmounting a disk that was never mounted.
    if (::mount("tmpfs", disk_.c_str(), "tmpfs", 0, kSize) != 0) {
      GTEST_SKIP() << "needs root to mount a small tmpfs: " << std::strerror(errno);
    }
    mounted_ = true;
    // Redirecting path_ makes the inherited Open() work on the small disk without further changes.
    path_ = disk_ / "save.db";
    filler_ = disk_ / "filler";
  }
  void TearDown() override {
    // The disk has to be unmounted first, since a folder that is still a mount point cannot be
    // removed along with the rest.
    if (mounted_) ::umount(disk_.c_str());
    StoreTest::TearDown();
  }

  fs::path disk_, filler_;
  bool mounted_ = false;
};

TEST_F(FullDiskTest, AtStartUpTheSaveIsRefusedUntouchedAndLoadsOnceThereIsRoom) {
  {
    auto store = Open();
    ASSERT_TRUE(store);
    store->SetInt("CurrLevel", 5);
    store->SetFloat("PlayerMoney", 880.5f);
  }
  FillDisk(filler_);
  const auto before = Snapshot(disk_);

  // The full disk is met both with a save that exists and with one that has yet to be made. The
  // equal snapshot means the second attempt may not even leave an empty new.db behind.
  for (const fs::path& save : {path_, disk_ / "new.db"}) {
    SCOPED_TRACE(save.string());
    std::string error;
    Store::OpenFailure failure = Store::OpenFailure::None;
    EXPECT_EQ(Store::Open(save, &error, &failure), nullptr);
    EXPECT_STREQ(Named(failure), "Unavailable");
    // The cause may be worded by the operating system or by SQLite, so either text is accepted.
    EXPECT_TRUE(error.find("No space left") != std::string::npos || error.find("disk is full") != std::string::npos)
        << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_EQ(Snapshot(disk_), before);
  }

  fs::remove(filler_);
  auto store = Open();
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("CurrLevel"), 5);
  EXPECT_EQ(store->GetFloat("PlayerMoney"), 880.5f);
}

// What the game already saved survives writes that fail; the failing writes warn
// once, and the game goes on with the values in memory.
void ExpectWritesFailInMemoryOnly(Store& store) {
  ::testing::internal::CaptureStderr();
  // Which write is the first to fail depends on the room left in files already allocated, so there
  // are enough of them to run out. Only the total of one warning is checked, along with the values
  // still readable from memory.
  for (int i = 0; i < 200; ++i) store.SetInt("Filler" + std::to_string(i), i);
  store.SetInt("CurrLevel", 6);
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
  EXPECT_EQ(store.GetInt("CurrLevel"), 6);
  EXPECT_EQ(store.GetInt("Filler199"), 199);
}

void ExpectSavedValuesKept(Store& store) {
  EXPECT_EQ(store.GetFloat("PlayerMoney"), 880.5f);
  const int level = store.GetInt("CurrLevel");
  // The write of 6 may or may not have reached the file, so both levels are right. Anything else,
  // such as the default, would mean that the value saved earlier was lost.
  EXPECT_TRUE(level == 5 || level == 6) << level;
}

TEST_F(FullDiskTest, DuringPlayTheGameGoesOnAndNothingSavedIsLost) {
  {
    auto store = Open();
    ASSERT_TRUE(store);
    store->SetInt("CurrLevel", 5);
    store->SetFloat("PlayerMoney", 880.5f);
    FillDisk(filler_);
    ExpectWritesFailInMemoryOnly(*store);
  }
  fs::remove(filler_);
  auto store = Open();
  ASSERT_TRUE(store);
  ExpectSavedValuesKept(*store);
}

// The same during play with a file-size limit instead of a full disk: no root
// needed. SIGXFSZ is ignored so the write fails instead of killing the process.
TEST_F(StoreTest, DuringPlayAFileSizeLimitKeepsTheGameGoing) {
  {
    auto store = Open();
    ASSERT_TRUE(store);
    store->SetInt("CurrLevel", 5);
    store->SetFloat("PlayerMoney", 880.5f);
  }
  // The limit lasts for the rest of a process and could not be lifted for later tests, so it is
  // set in a child. The save is opened before the limit applies, which makes the failures happen
  // during play and not at the start.
  const pid_t child = Spawn([&] {
    auto store = Store::Open(path_, nullptr);
    if (!store) _exit(2);
    if (!store_test::LimitFileSizes()) _exit(3);
    ExpectWritesFailInMemoryOnly(*store);
    // The exit status carries the child's result: 0 for success, 1 for a failed expectation, 2
    // when the save did not open and 3 when the limit could not be set.
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  });
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0) << "see the child's failures above";

  auto store = Open();
  ASSERT_TRUE(store);
  ExpectSavedValuesKept(*store);
}

TEST(StoreDefaultSavePath, FollowsXdgDataHomeElseHome) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  // XDG_DATA_HOME counts only when it holds an absolute path. Unset, empty and relative values all
  // fall back to .local/share under HOME.
  const Case cases[] = {
      {"/data", "/home/baker", "/data/cakeshop/save.db"},
      {nullptr, "/home/baker", "/home/baker/.local/share/cakeshop/save.db"},
      {"", "/home/baker", "/home/baker/.local/share/cakeshop/save.db"},
      {"relative/data", "/home/baker", "/home/baker/.local/share/cakeshop/save.db"},
  };
  for (const Case& c : cases) {
    // Both variables are put back at the end of each round, so one case cannot leak into the next
    // or into other tests.
    store_test::ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    store_test::ScopedEnv home("HOME", c.home);
    EXPECT_EQ(Store::DefaultSavePath(), fs::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
  }
}

}  // namespace
}  // namespace platform
