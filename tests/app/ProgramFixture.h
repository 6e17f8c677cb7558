#pragma once
// Runs the cakeshop program as a player or a script would: each test gets its own
// folder and --save file, so the player's real save is never near.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

extern char** environ;

namespace program_test {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kBadUsage = 2;
constexpr int kCannotRun = 1;

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

struct Result {
  int code = -1;  // exit code; -1 when it did not exit normally
  std::string out, err;
};

// The objects of a dump by path.
inline std::optional<json> Object(const json& dump, const std::string& path) {
  for (const json& o : dump.at("objects"))
    if (o.at("path") == path) return o;
  return std::nullopt;
}

inline int Taps(const json& dump, const std::string& box) {
  auto o = Object(dump, box);
  return o ? o->at("components").at("DemoBox").at("taps").get<int>() : -1;
}

class ProgramFixture : public testing::Test {
 protected:
  ProgramFixture() {
    std::string pattern = (fs::path(testing::TempDir()) / "cakeshop-program-XXXXXX").string();
    if (::mkdtemp(pattern.data())) dir = pattern;
    save = dir / "save.db";
  }
  ~ProgramFixture() override {
    std::error_code ec;
    if (!dir.empty()) fs::remove_all(dir, ec);
  }

  // Starts the program with `args`; its output goes to out-N.txt and err-N.txt.
  pid_t Spawn(const std::vector<std::string>& args, int* run, const std::vector<std::string>& extraEnv = {}) {
    *run = runs_++;
    std::vector<std::string> words = launcher;
    words.push_back(CAKESHOP_BINARY);
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    // Silent sound, an offscreen display, and no default save outside our folder;
    // `extraEnv` replaces any of them ("SDL_VIDEODRIVER=" for none).
    auto named = [](const std::string& entry, std::string_view variable) {
      return std::string_view(entry).substr(0, entry.find('=') + 1) == variable.substr(0, variable.find('=') + 1);
    };
    std::vector<std::string> env;
    for (const std::string& ours : {std::string("ALSOFT_DRIVERS=null"), std::string("SDL_VIDEODRIVER=offscreen"),
                                    std::string("SDL_AUDIODRIVER=dummy"), "XDG_DATA_HOME=" + dir.string()})
      if (std::none_of(extraEnv.begin(), extraEnv.end(), [&](const std::string& e) { return named(e, ours); }))
        env.push_back(ours);
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    for (char** e = environ; *e; ++e) {
      std::string_view v = *e;
      bool ours = false;
      for (const char* k : {"ALSOFT_DRIVERS=", "SDL_VIDEODRIVER=", "SDL_AUDIODRIVER=", "XDG_DATA_HOME="})
        ours = ours || v.starts_with(k);
      for (const std::string& k : extraEnv) ours = ours || v.starts_with(k.substr(0, k.find('=') + 1));
      if (!ours) env.emplace_back(v);
    }
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    const std::string out = OutPath(*run).string(), err = ErrPath(*run).string();
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    int failed = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    EXPECT_EQ(failed, 0) << "cannot start " << argv[0];
    return failed ? -1 : pid;
  }

  Result Wait(pid_t pid, int run) {
    Result r;
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) r.code = WEXITSTATUS(status);
    r.out = ReadFile(OutPath(run));
    r.err = ReadFile(ErrPath(run));
    return r;
  }

  Result Run(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv = {}) {
    int run;
    pid_t pid = Spawn(args, &run, extraEnv);
    return Wait(pid, run);
  }

  // A headless run of `seconds` on the test's save, with extra arguments.
  Result Headless(std::vector<std::string> extra, const char* seconds = "30") {
    std::vector<std::string> args{"--headless", "--seconds", seconds, "--save", save.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return Run(args);
  }

  json Saved() {
    const fs::path dump = dir / "saved.json";
    Result r = Headless({"--dump-state", dump.string()}, "0");
    EXPECT_EQ(r.code, 0) << r.err;
    return json::parse(ReadFile(dump)).at("saved");
  }

  fs::path OutPath(int run) const { return dir / ("out-" + std::to_string(run) + ".txt"); }
  fs::path ErrPath(int run) const { return dir / ("err-" + std::to_string(run) + ".txt"); }

  fs::path dir;
  fs::path save;
  // Words put before the program, absolute path first: it runs the program itself
  // (setpriv to run as another user, a shell that sets a limit).
  std::vector<std::string> launcher;

 private:
  int runs_ = 0;
};

// One line, naming the program, and nothing else.
inline void ExpectOneLine(const std::string& err) {
  EXPECT_TRUE(err.starts_with("cakeshop: ")) << err;
  ASSERT_FALSE(err.empty());
  EXPECT_EQ(err.back(), '\n') << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

}  // namespace program_test
