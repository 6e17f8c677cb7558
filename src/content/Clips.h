#pragma once
// Clips: the shop's sound effects and music, synthesized at start-up (a few
// milliseconds), in the order of SoundEffectControl's and MusicManger's indices.
#include "platform/audio/AudioClip.h"

#include <vector>

namespace content {

// Eleven clips: index k is the sound SoundEffectControl plays for index k.
std::vector<platform::AudioClipPtr> SoundClips();
// Four clips: index k is what MusicManger plays for index k (the two view tunes loop).
// The eating noise is `eating` when given (the effects' own clip, made once), else made anew.
std::vector<platform::AudioClipPtr> MusicClips(platform::AudioClipPtr eating = nullptr);

}  // namespace content
