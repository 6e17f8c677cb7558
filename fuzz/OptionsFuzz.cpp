// The command line under the fuzzer: arbitrary bytes split at NUL into words. See OptionsCheck.h.
#include "OptionsCheck.h"
#include "Verdict.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Verdict("fuzz_options", fuzz::CheckOptions(std::string_view(reinterpret_cast<const char*>(data), size)));
  return 0;
}
