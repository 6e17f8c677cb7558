#pragma once
// Verdict: how a fuzz target reports a broken rule. libFuzzer keeps the input that
// aborted, so the rule is named on stderr and the process aborts.
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz {

inline void Verdict(const char* target, const std::string& fault) {
  if (fault.empty()) return;
  std::fprintf(stderr, "%s: %s\n", target, fault.c_str());
  std::abort();
}

}  // namespace fuzz
