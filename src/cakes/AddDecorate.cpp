/*
 * Sends decorations from a shared starting point back to where they stood in the scene. FlyIn
 * activates them and staggers their delays; SetPos stores the resting place, and the routine it
 * starts waits, then tweens back to it.
 */
#include "cakes/AddDecorate.h"

#include "audio/SoundEffectControl.h"
#include "game/GameManager.h"

#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweening.h"

#include <nlohmann/json.hpp>

void AddDecorate::SetPos(float time) {
  // Read before the jump to StartItem, or the flight would end where it began.
  target = transform().position();
  const GameManager* manager = GameManager::manger();
  if (manager && manager->StartItem) transform().SetPosition(manager->StartItem->transform().position());
  this->time = time;
  StartCoroutine(IStartMove());
}

platform::Routine AddDecorate::IStartMove() {
  co_await platform::Wait(time);
  platform::tween::Move(transform(), target, kFlightSeconds).OnComplete([this] {
    if (Voice)
      SoundEffectControl::Instance()->PlaySound(SoundEffectControl::kDecorationLands, transform().position(),
                                                kVoiceVolume);
  });
}

void AddDecorate::DumpState(nlohmann::json& out) const {
  out = {{"target", {target.x, target.y, target.z}}, {"time", time}, {"Voice", Voice}};
}

void AddDecorate::FlyIn(const std::vector<platform::Ref<platform::SceneObject>>& decorations, float first, float gap) {
  for (size_t k = 0; k < decorations.size(); ++k) {
    platform::SceneObject* decoration = decorations[k].get();
    if (!decoration) continue;
    decoration->SetActive(true);  // first, so that its flight's routine runs
    // With gap 0.1, the fourth entry (k = 3) leaves 0.3 seconds after `first`.
    if (auto* flight = decoration->GetComponent<AddDecorate>())
      flight->SetPos(first + static_cast<float>(k) * gap);
  }
}
