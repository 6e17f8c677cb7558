// SaveFiles: every name under which an output would land on the save or on one of
// the files SQLite keeps beside it, checked on real files and links.
#include "platform/store/SaveFiles.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <fstream>
#include <ostream>
#include <string>

namespace platform {
namespace {

namespace fs = std::filesystem;

struct Case {
  const char* name;
  std::string path;  // under the test's folder, which holds saves/s.db
  bool isSave;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// A folder with a save, its write-ahead log, a hard link and links to both, and a
// link to the folder itself.
class SaveFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::path(testing::TempDir()) / "cakeshop-savefiles-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    fs::create_directory(dir / "saves");
    save = dir / "saves" / "s.db";
    std::ofstream(save) << "db";
    std::ofstream(save.string() + "-wal") << "wal";
    std::ofstream(dir / "other.json") << "{}";
    fs::create_hard_link(save, dir / "hard.db");
    fs::create_symlink(save, dir / "link.db");
    fs::create_symlink("saves/s.db-wal", dir / "relative-link");
    fs::create_symlink(save.string() + "-journal", dir / "dangling");  // the journal is made later
    fs::create_directory_symlink(dir / "saves", dir / "folder-link");
  }
  void TearDown() override { fs::remove_all(dir); }

  fs::path dir, save;
};

class SaveFilesTest : public SaveFolderTest, public testing::WithParamInterface<Case> {};

TEST_P(SaveFilesTest, NamesTheSaveAndItsCompanionsWhateverTheRoute) {
  const Case& c = GetParam();
  EXPECT_EQ(IsSaveFile(dir / c.path, save), c.isSave) << c.path;
}

TEST_F(SaveFolderTest, ASaveGivenThroughALinkHasItsTargetsCompanions) {
  EXPECT_TRUE(IsSaveFile(save.string() + "-shm", dir / "link.db"));
  EXPECT_TRUE(IsSaveFile(dir / "link.db-shm", dir / "link.db")) << "and those of the name it was given";
  EXPECT_FALSE(IsSaveFile(dir / "other.json", dir / "link.db"));
}

TEST_F(SaveFolderTest, RelativePathsAreResolvedFromTheWorkingFolder) {
  const fs::path before = fs::current_path();
  fs::current_path(dir);
  EXPECT_TRUE(IsSaveFile("saves/s.db-shm", save));
  EXPECT_TRUE(IsSaveFile("./saves/../saves/s.db", "saves/s.db"));
  EXPECT_FALSE(IsSaveFile("s.db", save)) << "the same name in another folder is another file";
  fs::current_path(before);
}

const Case kCases[] = {
    {"TheSave", "saves/s.db", true},
    {"TheWriteAheadLog", "saves/s.db-wal", true},
    {"TheSharedMemoryNotMadeYet", "saves/s.db-shm", true},
    {"TheJournalNotMadeYet", "saves/s.db-journal", true},
    {"ADotAndADotDot", "saves/./../saves/s.db", true},
    {"AHardLink", "hard.db", true},
    {"ALink", "link.db", true},
    {"ARelativeLinkToTheLog", "relative-link", true},
    {"ADanglingLinkToACompanion", "dangling", true},
    {"ThroughALinkedFolder", "folder-link/s.db-shm", true},
    {"AnotherFile", "other.json", false},
    {"ANewFileBeside", "saves/s.db.json", false},
    {"ANameThatOnlyStartsLikeIt", "saves/s.d", false},
    {"AnUnknownSuffix", "saves/s.db-lock", false},
    {"TheFolder", "saves", false},
};

std::string CaseName(const testing::TestParamInfo<Case>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(SaveFiles, SaveFilesTest, testing::ValuesIn(kCases), CaseName);

}  // namespace
}  // namespace platform
