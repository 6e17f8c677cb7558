#include "cakes/AddDecorate.h"

#include "audio/SoundEffectControl.h"
#include "game/GameManager.h"

#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweening.h"

#include <nlohmann/json.hpp>

void AddDecorate::SetPos(float time) {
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
