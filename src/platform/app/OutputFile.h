#pragma once
// OutputFile: the checks every file a run writes (a state dump, a screenshot) passes
// before the run starts, so a mistake costs no play time and never the save.
#include <string>

namespace platform {

// Whether a run over the save at `savePath` may write `path`: not the save or one of
// its files (see SaveFiles.h), in a folder that exists, not a folder itself, and
// writable, as found by opening it (an existing file is not truncated) or by creating
// and removing it. False with the reason, naming the path, in `error`.
bool CanWriteOutput(const std::string& path, const std::string& savePath, std::string* error);

}  // namespace platform
