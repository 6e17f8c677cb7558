// The script reader under the fuzzer: arbitrary bytes as a script file. See ScriptCheck.h.
#include "ScriptCheck.h"
#include "Verdict.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Verdict("fuzz_script", fuzz::CheckScript(std::string_view(reinterpret_cast<const char*>(data), size)));
  return 0;
}
