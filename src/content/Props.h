#pragma once
// Props: the small templates the managers make in bulk — the icing drop and
// the money object (pooled by ItemManager), the sound object (pooled by
// SoundEffectControl) and the music object (made per play by MusicManger).
namespace platform {
class World;
}

namespace content {

constexpr const char* kIcingDropTemplate = "IcingDrop";
constexpr const char* kMoneyTemplate = "Money";
constexpr const char* kSoundTemplate = "SoundObject";
constexpr const char* kMusicTemplate = "MusicObject";

// Registers the four templates in `world`.
void RegisterProps(platform::World& world);

}  // namespace content
