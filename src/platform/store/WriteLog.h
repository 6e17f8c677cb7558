#pragma once
// WriteLog: a record of everything the store read at its open and wrote after, for the
// kill test (scripts/kills), which compares it with what the next start reads back.
//
// Off unless the environment names a file in CAKESHOP_WRITE_LOG: players never set it,
// and a test sets it per run without another command-line option to check and explain.
// When off the store holds no log at all, so a write costs one null test.
//
// Each line is appended with a single write(2) to a file opened O_APPEND: a line is in
// the file once the call returns, whatever kills the process after, and a kill can
// cost at most the line being written (the reader ignores a last line without its
// newline). A write is logged before SQLite commits it and confirmed after, so a kill
// between the two leaves "write" without "done": the save then holds either the old
// value or the new one, and the reader accepts both. Lines, one per event:
//
//   opening                                   the store starts opening the save
//   load <key> int <value>                    a value read at the open, one per key
//   load <key> float <bits> <value>           bits: the float's 32 bits in hex, exact
//   loaded <count>                            the open is done: the game reads these
//   write <seq> <key> int <value>             about to commit this value
//   write <seq> <key> float <bits> <value>
//   delete <seq> <key>                        about to remove the key
//   erase <seq>                               about to remove every key
//   done <seq>                                committed
//   failed <seq>                              SQLite refused it: the save keeps the old value
//
// Keys are the game's own names (no spaces or line breaks); seq counts from 1 per run.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

namespace platform {

class WriteLog {
 public:
  // The environment variable that names the log file.
  static constexpr const char* kVariable = "CAKESHOP_WRITE_LOG";

  // The log named by CAKESHOP_WRITE_LOG, appended to (created when absent); null when the
  // variable is unset or empty, and null with one warning when it names the save at
  // `savePath` or one of its companions (text there would damage the save) or cannot
  // be opened. Never touches the save.
  static std::unique_ptr<WriteLog> FromEnvironment(const std::filesystem::path& savePath);

  ~WriteLog();
  WriteLog(const WriteLog&) = delete;
  WriteLog& operator=(const WriteLog&) = delete;

  void Opening();
  void Load(std::string_view key, int value);
  void Load(std::string_view key, float value);
  void Loaded(size_t count);
  // Each returns the sequence number that Done or Failed confirms.
  uint64_t Write(std::string_view key, int value);
  uint64_t Write(std::string_view key, float value);
  uint64_t Delete(std::string_view key);
  uint64_t Erase();
  void Done(uint64_t seq);
  void Failed(uint64_t seq);

 private:
  explicit WriteLog(int fd) : fd_(fd) {}
  // Appends one line (a newline is added) in one call; a failure stops the log.
  void Line(std::string_view text);

  int fd_ = -1;
  uint64_t seq_ = 0;
};

}  // namespace platform
