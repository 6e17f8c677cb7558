#pragma once
// A folder of a test's own under the test temp dir, removed with everything in it.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace platform {

struct TempFolder {
  explicit TempFolder(const std::string& name) {
    std::string pattern = (std::filesystem::path(testing::TempDir()) / (name + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data())) dir = pattern;
    EXPECT_FALSE(dir.empty()) << "cannot make a folder for " << name;
  }
  ~TempFolder() {
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::filesystem::path dir;
};

}  // namespace platform
