#pragma once
// Props: the small templates the managers make in bulk — the icing drop and
// the money object (pooled by ItemManager) and the sound object (pooled by
// SoundEffectControl).
namespace platform {
class World;
}

namespace content {

constexpr const char* kIcingDropTemplate = "IcingDrop";
constexpr const char* kMoneyTemplate = "Money";
constexpr const char* kSoundTemplate = "SoundObject";

// Registers the three templates in `world`.
void RegisterProps(platform::World& world);

}  // namespace content
