#pragma once
// Log: information-level messages to stderr. Normal play prints nothing else.
#include <fmt/format.h>

#include <string_view>

namespace platform::log {

enum class Level { Debug, Info, Warning, Error, Silent };

// Messages below this level are dropped. Default: Info.
void SetLevel(Level level);
Level GetLevel();

// Writes one line "cakeshop: <message>" to stderr when `level` passes the filter.
void Write(Level level, std::string_view message);

template <typename... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
  if (GetLevel() <= Level::Info) Write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
  if (GetLevel() <= Level::Warning) Write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
  if (GetLevel() <= Level::Error) Write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace platform::log
