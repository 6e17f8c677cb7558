#include "game/Progress.h"

#include "game/GameData.h"
#include "game/GameStats.h"
#include "game/UulockUi.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <cstdint>
#include <string>

namespace {
// CurrLevel counts from 0; the player sees levels from 1.
constexpr int kShownLevelOffset = 1;
// A bar this full raises the level.
constexpr float kFullBar = 1.0f;
}  // namespace

void Progress::ShowProgress() {
  if (slider) slider->SetValue(GameData::Progress());
  // In 64 bits: the last int level still shows the two numbers after it.
  const std::int64_t level = GameData::CurrLevel();
  if (currlevel) currlevel->text = std::to_string(level + kShownLevelOffset);
  if (nextlevel) nextlevel->text = std::to_string(level + kShownLevelOffset + 1);
}

void Progress::Update() {
  if (GameData::Progress() >= kFullBar) RiseLevel();
  ShowProgress();
}

void Progress::RiseLevel() {
  // What lay above a full bar is lost, so one collection raises one level at most.
  GameData::Progress(0.0f);
  UulockUi* popup = UnlockUI ? UnlockUI->GetComponent<UulockUi>() : nullptr;
  if (popup) popup->UiOutAnimation();
  const int level = GameData::CurrLevel();
  if (level < INT_MAX) GameData::CurrLevel(level + 1);
  if (UnlockUI) UnlockUI->SetActive(true);
  GameStats::Current().level_ups++;
}

void Progress::DumpState(nlohmann::json& out) const {
  out = {{"slider", slider ? slider->value() : 0.0f},
         {"currlevel", currlevel ? currlevel->text : ""},
         {"nextlevel", nextlevel ? nextlevel->text : ""}};
}
