/*
 * Keeps one process-wide threshold and prints messages at or above it, by explicit length since a
 * string_view need not end in NUL.
 */
#include "platform/log/Log.h"

#include <cstdio>

namespace platform::log {

namespace {
Level gLevel = Level::Info;
}

void SetLevel(Level level) { gLevel = level; }
Level GetLevel() { return gLevel; }

void Write(Level level, std::string_view message) {
  if (level < gLevel) return;
  std::fprintf(stderr, "cakeshop: %.*s\n", static_cast<int>(message.size()), message.data());
}

}  // namespace platform::log
