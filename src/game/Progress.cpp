#include "game/Progress.h"

#include "game/GameData.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace {
// CurrLevel counts from 0; the player sees levels from 1.
constexpr int kShownLevelOffset = 1;
}  // namespace

void Progress::ShowProgress() {
  if (slider) slider->SetValue(GameData::Progress());
  // In 64 bits: the last int level still shows the two numbers after it.
  const std::int64_t level = GameData::CurrLevel();
  if (currlevel) currlevel->text = std::to_string(level + kShownLevelOffset);
  if (nextlevel) nextlevel->text = std::to_string(level + kShownLevelOffset + 1);
}

void Progress::Update() { ShowProgress(); }

void Progress::DumpState(nlohmann::json& out) const {
  out = {{"slider", slider ? slider->value() : 0.0f},
         {"currlevel", currlevel ? currlevel->text : ""},
         {"nextlevel", nextlevel ? nextlevel->text : ""}};
}
