/*
 * Runs the tutorial as pairs of start and finish calls that show and hide a picture, while the
 * saved GuideStep moves on. Start sets the step to 0 and opens step 1; FinishStep2 opens step 3
 * itself and FinishStep5 opens step 6 after a delay. Other steps wait for a caller, as when
 * GameManager::ChangeScene ends step 3 and opens step 4.
 */
#include "game/Guide.h"

#include "game/GameData.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

#include <nlohmann/json.hpp>

namespace {
// The hint picture of each step.
constexpr size_t kHintStep1 = 0;
// Shares picture 0 with step 1, so from here on a picture's index is two less than its step
// number.
constexpr size_t kHintStep2 = 0;
constexpr size_t kHintStep3 = 1;
constexpr size_t kHintStep4 = 2;
constexpr size_t kHintStep5 = 3;
constexpr size_t kHintStep6 = 4;
}  // namespace

Guide* Guide::Instance() {
  if (Guide* guide = CurrentInstance()) return guide;
  Guide* made = InstanceOrBare("Guide");
  made->madeOnDemand_ = true;
  return made;
}

void Guide::Awake() { ClaimInstance(); }

void Guide::Start() {
  if (!IsInstance()) return;  // a duplicate on its way out
  // One made on demand in the middle of play must not reset the player's tutorial and waiters.
  if (madeOnDemand_) return;
  // A game left during step 6 has 5 saved, which is not above the limit, so it starts over.
  if (GameData::GuideStep() > kFinishedAfter) return;
  // Not finished: every start leads the player through it from the beginning.
  GameData::GuideStep(0);
  GameData::AddServerNumber(0);
  StartStep1();
}

void Guide::DumpState(nlohmann::json& out) const {
  nlohmann::json shown = nlohmann::json::array();
  for (size_t i = 0; i < AllImage.size(); ++i)
    if (AllImage[i] && AllImage[i]->activeSelf()) shown.push_back(i);
  out = {{"GuideStep", GameData::GuideStep()}, {"shown", shown}};
}

void Guide::ShowImage(size_t index, bool show) const {
  // A missing picture is skipped, so a bare guide still advances GuideStep.
  if (index < AllImage.size() && AllImage[index]) AllImage[index]->SetActive(show);
}

void Guide::AddGuideStep(int amount) { GameData::GuideStep(GameData::GuideStep() + amount); }

void Guide::StartStep1() { ShowImage(kHintStep1, true); }

void Guide::FinishStep1() {
  ShowImage(kHintStep1, false);
  AddGuideStep(1);
}

void Guide::StartStep2() { ShowImage(kHintStep2, true); }

void Guide::FinishStep2() {
  ShowImage(kHintStep2, false);
  AddGuideStep(1);
  StartStep3();
}

void Guide::StartStep3() { ShowImage(kHintStep3, true); }

void Guide::FinishStep3() {
  ShowImage(kHintStep3, false);
  AddGuideStep(1);
}

void Guide::StartStep4() { ShowImage(kHintStep4, true); }

void Guide::FinishStep4() {
  ShowImage(kHintStep4, false);
  AddGuideStep(1);
}

void Guide::StartStep5() { ShowImage(kHintStep5, true); }

void Guide::FinishStep5() {
  ShowImage(kHintStep5, false);
  // GuideStep stays at 4 during the delay; StartStep6 makes it 5.
  Invoke(&Guide::StartStep6, "StartStep6", kStep6Delay);
}

void Guide::StartStep6() {
  AddGuideStep(1);
  ShowImage(kHintStep6, true);
}

void Guide::FinishStep6() {
  ShowImage(kHintStep6, false);
  // Goes from 5 to 7, past kFinishedAfter.
  AddGuideStep(kStep6Increment);
}
