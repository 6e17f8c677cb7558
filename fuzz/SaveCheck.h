#pragma once
// SaveCheck: one start of the game over a save made of arbitrary bytes, and what
// must hold whatever the bytes are. The fuzzer and the regression tests share it.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace platform {
class World;
}

namespace fuzz {

// In a save input, the bytes before this marker are the save file and those after it
// its write-ahead log, as a copy of the game killed mid-write leaves them.
inline constexpr std::string_view kWalMarker = "\n--cakeshop-wal--\n";

// Writes `input` as save.db (and save.db-wal) into `folder`, emptied first, and opens
// it as the program does. Then checks that a save refused is left as it was, a save
// moved aside is moved byte for byte, a second copy of the game is kept out, every
// saved value reads inside the range the game can use, and what the store read
// survives a write, a close and the next start. With `scene` (the game's scene builder),
// the scene is built over the store and plays a few frames. Returns what went wrong, or
// empty.
using SceneBuilder = std::function<void(platform::World&)>;
std::string CheckSave(std::string_view input, const std::filesystem::path& folder, const SceneBuilder& scene = {});

}  // namespace fuzz
