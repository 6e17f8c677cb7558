// The fuzzers' checked-in corpora, the inputs that once broke a rule among them, through
// the same checks the fuzzers make. The saves also get the game's scene built over them
// for a few frames, which the fuzzer leaves out for speed.
#include "OptionsCheck.h"
#include "SaveCheck.h"
#include "ScriptCheck.h"

#include "content/Content.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"
#include "platform/store/Store.h"
#include "platform/time/Clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <stdlib.h>

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> Corpus(const std::string& target) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(fs::path(CAKESHOP_SOURCE_DIR) / "fuzz" / "corpus" / target))
    files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The warnings about damaged saves and rows are the point here, not news.
class QuietLog {
 public:
  QuietLog() : level_(platform::log::GetLevel()) { platform::log::SetLevel(platform::log::Level::Silent); }
  ~QuietLog() { platform::log::SetLevel(level_); }

 private:
  platform::log::Level level_;
};

void BuildGame(platform::World& world) {
  platform::Input::Of(world);  // input first, as the program has it
  content::BuildScene(world);
}

TEST(FuzzCorpusTest, EveryCommandLineIsParsedWithinTheRules) {
  const auto files = Corpus("options");
  ASSERT_FALSE(files.empty());
  for (const fs::path& file : files) EXPECT_EQ(fuzz::CheckOptions(ReadBytes(file)), "") << file;
}

TEST(FuzzCorpusTest, EveryScriptIsReadWithinTheRules) {
  const auto files = Corpus("script");
  ASSERT_FALSE(files.empty());
  for (const fs::path& file : files) EXPECT_EQ(fuzz::CheckScript(ReadBytes(file)), "") << file;
}

TEST(FuzzCorpusTest, EverySaveOpensOrIsRefusedWithinTheRulesAndTheGameStartsOverIt) {
  std::string folder = (fs::path(::testing::TempDir()) / "cakeshop-fuzz-corpus-XXXXXX").string();
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  const auto files = Corpus("save");
  ASSERT_FALSE(files.empty());
  {
    QuietLog quiet;
    for (const fs::path& file : files) EXPECT_EQ(fuzz::CheckSave(ReadBytes(file), folder, BuildGame), "") << file;
  }
  fs::remove_all(folder);
}

// A save asking for every plate an int holds once took the start 1.4 GB (under the
// fuzzer's sanitizers, past its 2 GB): now it stays within the largest line-up measured,
// 10 000 plates of about 40 components each.
TEST(FuzzCorpusTest, AStartOverAnyLineUpASaveAsksForStaysBounded) {
  std::unique_ptr<platform::Store> store = platform::Store::OpenMemory();
  store->SetInt("AddplateNumber", INT_MAX);
  QuietLog quiet;
  platform::World world(store.get());
  BuildGame(world);
  world.Frame(platform::Clock::kHeadlessFrameTime);
  EXPECT_LT(world.componentCount(), 500'000u);
}

}  // namespace
