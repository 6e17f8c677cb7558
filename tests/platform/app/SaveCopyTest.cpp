// SaveCopy: the copy of a save the game holds open and has written to reads as the
// same save, and the digest tells saves apart the way the game would read them.
#include "platform/app/SaveCopy.h"

#include "platform/app/TempFolder.h"
#include "platform/store/Store.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class SaveCopyTest : public testing::Test {
 protected:

  std::unique_ptr<Store> Open(const fs::path& path) {
    std::string error;
    auto store = Store::Open(path, &error);
    EXPECT_TRUE(store) << error;
    return store;
  }

  TempFolder folder{"cakeshop-savecopy"};
  const fs::path& dir = folder.dir;
};

TEST_F(SaveCopyTest, ACopyOfTheOpenSaveReadsTheSameAndNotLaterWrites) {
  auto save = Open(dir / "save.db");
  ASSERT_TRUE(save);
  save->SetInt("CurrLevel", 4);
  save->SetFloat("PlayerMoney", 0.1f);  // a float that has no short decimal
  save->SetInt("GuideStep", 2);
  save->DeleteKey("GuideStep");
  const fs::path copy = dir / "rec.txt.save.db";
  // Where an older recording's copy left its log: it must not be read into the new copy.
  std::ofstream(copy.string() + "-wal") << "stale";
  std::string error;
  ASSERT_TRUE(CopySave(save->Path(), copy, &error)) << error;
  EXPECT_FALSE(fs::exists(copy.string() + "-wal"));
  EXPECT_FALSE(fs::exists(copy.string() + ".part"));
  save->SetInt("CurrLevel", 5);

  auto copied = Open(copy);
  ASSERT_TRUE(copied);
  EXPECT_EQ(copied->GetInt("CurrLevel"), 4);
  EXPECT_EQ(copied->GetFloat("PlayerMoney"), 0.1f);
  EXPECT_FALSE(copied->HasKey("GuideStep"));
  save->SetInt("CurrLevel", 4);
  EXPECT_EQ(SaveDigest(*copied), SaveDigest(*save));
}

TEST_F(SaveCopyTest, AFailedCopyLeavesTheOlderCopyAsItWas) {
  const fs::path copy = dir / "copy.db";
  std::ofstream(copy) << "an older copy";
  std::string error;
  EXPECT_FALSE(CopySave(dir / "missing.db", copy, &error));
  EXPECT_TRUE(error.starts_with("cannot copy the save ")) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
  EXPECT_EQ(Read(copy), "an older copy");
  EXPECT_FALSE(fs::exists(dir / "missing.db")) << "a save that is not there is not made";
}

TEST_F(SaveCopyTest, TheDigestFollowsWhatTheGameWouldRead) {
  auto a = Store::OpenMemory();
  auto b = Store::OpenMemory();
  EXPECT_EQ(SaveDigest(*a), SaveDigest(*b));
  EXPECT_EQ(SaveDigest(*a).size(), 16u);
  a->SetInt("x", 1);
  a->SetFloat("y", 2.5f);
  b->SetFloat("y", 2.5f);
  b->SetInt("x", 1);
  EXPECT_EQ(SaveDigest(*a), SaveDigest(*b)) << "the order of the writes does not count";
  const std::string same = SaveDigest(*a);
  b->SetFloat("x", 1.0f);
  EXPECT_NE(SaveDigest(*b), same) << "an int and a float of one value read differently";
  b->SetInt("x", 1);
  b->SetFloat("y", std::nextafter(2.5f, 3.0f));
  EXPECT_NE(SaveDigest(*b), same) << "floats bit for bit";
  b->SetFloat("y", 2.5f);
  b->DeleteKey("x");
  b->SetInt("x1", 1);
  EXPECT_NE(SaveDigest(*b), same);
}

}  // namespace
}  // namespace platform
