#pragma once
// Clips: the shop's sound effects, synthesized at start-up (a few milliseconds),
// in the order of SoundEffectControl's sound indices.
#include "platform/audio/AudioClip.h"

#include <vector>

namespace content {

// Eleven clips: index k is the sound SoundEffectControl plays for index k.
std::vector<platform::AudioClipPtr> SoundClips();

}  // namespace content
