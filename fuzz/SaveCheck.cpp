#include "SaveCheck.h"

#include "game/GameData.h"
#include "platform/scene/World.h"
#include "platform/store/Store.h"
#include "platform/time/Clock.h"

#include <fmt/format.h>

#include <bit>
#include <climits>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

namespace fuzz {

namespace {

namespace fs = std::filesystem;
using platform::Store;

constexpr const char* kSave = "save.db";
constexpr const char* kMovedPrefix = "save.db.corrupt-";
// Frames the scene plays over the save: every Start runs and the first fixed steps.
constexpr int kSceneFrames = 6;
// What the game writes before the next start; a value no input holds by chance.
constexpr float kWrittenMoney = 4321.5f;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool WriteBytes(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// Every file in the folder with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) files[entry.path().filename().string()] = ReadBytes(entry);
  return files;
}

std::string Listed(const std::map<std::string, std::string>& files) {
  std::string names;
  for (const auto& [name, bytes] : files) names += fmt::format(" {} ({} bytes)", name, bytes.size());
  return names.empty() ? " nothing" : names;
}

// The saves moved aside in the folder, without their companions.
std::vector<fs::path> MovedSaves(const fs::path& folder) {
  std::vector<fs::path> moved;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(kMovedPrefix) && !name.ends_with("-wal") && !name.ends_with("-shm"))
      moved.push_back(entry.path());
  }
  return moved;
}

bool SameEntries(const std::vector<Store::Entry>& a, const std::vector<Store::Entry>& b) {
  if (a.size() != b.size()) return false;
  for (size_t n = 0; n < a.size(); ++n) {
    const bool sameFloat = std::isnan(a[n].float_value) ? std::isnan(b[n].float_value)
                                                         : std::bit_cast<uint32_t>(a[n].float_value) ==
                                                               std::bit_cast<uint32_t>(b[n].float_value);
    if (a[n].key != b[n].key || a[n].is_float != b[n].is_float || a[n].int_value != b[n].int_value || !sameFloat)
      return false;
  }
  return true;
}

// Every saved value through the game's own accessors: each must be one the game can use.
std::string ReadEverything() {
  const float money = GameData::PlayerMoney();
  if (!std::isfinite(money) || money < 0) return fmt::format("PlayerMoney reads as {}", money);
  const float progress = GameData::Progress();
  if (!std::isfinite(progress) || progress < 0) return fmt::format("Progress reads as {}", progress);
  struct {
    const char* name;
    int value;
    int least;
    int most;
  } const ints[] = {
      {"CurrLevel", GameData::CurrLevel(), 0, INT_MAX},
      {"AddplateNumber", GameData::AddplateNumber(), 0, GameData::kMostAddplates},
      {"AddServerNumber", GameData::AddServerNumber(), 0, GameData::kMostServers},
      {"GuideStep", GameData::GuideStep(), 0, INT_MAX},
      {"UnlockTableNumber", GameData::UnlockTableNumber(), 1, GameData::kMostTables},
  };
  for (const auto& key : ints)
    if (key.value < key.least || key.value > key.most)
      return fmt::format("{} reads as {}, outside {}..{}", key.name, key.value, key.least, key.most);
  for (int kind = 0; kind < static_cast<int>(GameData::Cake_Addmoney.size()); ++kind)
    if (GameData::CakeMoney(kind) < GameData::Cake_Addmoney[static_cast<size_t>(kind)])
      return fmt::format("a cake of kind {} pays {}", kind, GameData::CakeMoney(kind));
  return {};
}

// The game's start over the store: the checked reads, then the scene for a few frames.
std::string Play(Store& store, const SceneBuilder& scene) {
  platform::World world(&store);
  if (std::string fault = ReadEverything(); !fault.empty()) return fault;
  if (!scene) return {};
  scene(world);
  for (int frame = 0; frame < kSceneFrames; ++frame) world.Frame(platform::Clock::kHeadlessFrameTime);
  return ReadEverything();
}

}  // namespace

std::string CheckSave(std::string_view input, const fs::path& folder, const SceneBuilder& scene) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) fs::remove_all(entry.path(), ec);
  const size_t marker = input.find(kWalMarker);
  const std::string_view bytes = input.substr(0, marker);
  const bool hasWal = marker != std::string_view::npos;
  const std::string_view wal = hasWal ? input.substr(marker + kWalMarker.size()) : std::string_view();
  const fs::path path = folder / kSave;
  if (!WriteBytes(path, bytes) || (hasWal && !WriteBytes(folder / (std::string(kSave) + "-wal"), wal)))
    return "cannot write the input into " + folder.string();

  const auto before = Snapshot(folder);
  std::string error;
  Store::OpenFailure failure = Store::OpenFailure::None;
  std::unique_ptr<Store> store = Store::Open(path, &error, &failure);
  if (!store) {
    // Refused: nothing may have changed, and the player is told why in one line.
    if (Snapshot(folder) != before) return "a refused save was changed: now" + Listed(Snapshot(folder));
    if (error.empty() || error.find('\n') != std::string::npos) return "refused with the message '" + error + "'";
    if (failure == Store::OpenFailure::InUse) return "refused as in use with no other copy running: " + error;
    return {};
  }

  // Moved aside: byte for byte, with its log.
  const std::vector<fs::path> moved = MovedSaves(folder);
  if (moved.size() > 1) return fmt::format("{} saves moved aside for one start", moved.size());
  for (const fs::path& save : moved) {
    if (ReadBytes(save) != bytes) return "the save moved aside as " + save.string() + " is not the save that was found";
    if (hasWal && ReadBytes(save.string() + "-wal") != wal)
      return "the log moved aside beside " + save.string() + " is not the log that was found";
  }

  // A second copy of the game must be kept out and touch nothing.
  const auto opened = Snapshot(folder);
  if (Store::Open(path, &error, &failure) || failure != Store::OpenFailure::InUse)
    return "a second copy of the game opened the save in use";
  if (Snapshot(folder) != opened) return "a second copy refused the save and changed it";

  if (std::string fault = Play(*store, scene); !fault.empty()) return fault;

  // What was read and then written is there at the next start, and nothing else moved.
  store->SetFloat("PlayerMoney", kWrittenMoney);
  const std::vector<Store::Entry> kept = store->Entries();
  store.reset();
  store = Store::Open(path, &error, &failure);
  if (!store) return "the save did not open again after a write: " + error;
  if (!SameEntries(store->Entries(), kept)) return "the values read again after a write and a restart differ";
  if (MovedSaves(folder).size() != moved.size()) return "a save that opened was moved aside at the next start";
  return {};
}

}  // namespace fuzz
