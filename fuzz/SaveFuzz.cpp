// The save loader under the fuzzer: random, truncated and mutated save files (and
// write-ahead logs), opened as the game opens its save and read through the game's
// checked accessors. The scene is left out: under the sanitizers it takes a third of a
// second to build, and the regression tests build it over every file of the corpus.
// See SaveCheck.h.
#include "SaveCheck.h"
#include "Verdict.h"

#include "platform/log/Log.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace {

std::filesystem::path gFolder;

void RemoveFolder() {
  std::error_code ec;
  std::filesystem::remove_all(gFolder, ec);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The warnings about damaged saves and rows are expected by the thousand.
  if (!std::getenv("CAKESHOP_FUZZ_LOG")) platform::log::SetLevel(platform::log::Level::Silent);
  const char* tmp = std::getenv("TMPDIR");
  std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/cakeshop-fuzz-save-XXXXXX";
  if (!::mkdtemp(folder.data())) {
    std::perror("fuzz_save: cannot make a folder for the saves");
    std::exit(1);
  }
  gFolder = folder;
  std::atexit(RemoveFolder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  fuzz::Verdict("fuzz_save", fuzz::CheckSave(input, gFolder));
  return 0;
}
