#include "game/UulockUi.h"

#include "game/GameData.h"
#include "game/GameManager.h"
#include "platform/app/StateDump.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweening.h"
#include "platform/ui/GroupFader.h"
#include "restaurant/ServerManger.h"

#include <nlohmann/json.hpp>

namespace {

void SetActive(const platform::Ref<platform::SceneObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void UulockUi::UiOutAnimation() {
  const int left = GameData::CurrLevel();  // not raised yet: the reward is the level's being left

  SetActive(CurrItem, false);
  // Every second level brings the next lockable kind while a picture for it exists.
  const size_t kind = static_cast<size_t>(left / 2) + 1;
  if (left % 2 == 1 && kind < AllImage.size()) {
    CurrItem = AllImage[kind];
    if (GameManager* manager = GameManager::manger()) manager->UnlockCake();
  } else {
    CurrItem = AllImage.empty() ? nullptr : AllImage[0];
    // Past the last free plate the picture still shows, but nothing is given.
    if (const int plates = GameData::AddplateNumber(); plates < kMostFreePlates) {
      GameData::AddplateNumber(plates + 1);
      if (GameManager* manager = GameManager::manger()) manager->AddWaitMadeCake();
    }
  }
  SetActive(CurrItem, true);

  if (platform::SceneObject* panel = Item.get()) {
    // A rise while the pop-up closes opens it again: the closing must not hide it afterwards.
    platform::tween::Kill(*panel);
    if (auto* fader = panel->GetComponent<platform::GroupFader>()) {
      fader->alpha = 0.0f;
      platform::tween::Fade(*fader, 1.0f, kOpenTime);
    }
    panel->transform().SetLocalScale(glm::vec3(0.0f));
    platform::tween::Scale(panel->transform(), glm::vec3(1.0f), kOpenTime).SetEase(platform::Ease::InFlash);
  }
  ServerManger::Insetance()->CloseOutline();
}

void UulockUi::UiCloseAnimation() {
  platform::SceneObject* panel = Item.get();
  if (!panel) {
    Hide();
    return;
  }
  platform::tween::Kill(*panel);
  if (auto* fader = panel->GetComponent<platform::GroupFader>()) platform::tween::Fade(*fader, 0.0f, kFadeOutTime);
  platform::tween::Scale(panel->transform(), glm::vec3(0.0f), kShrinkTime)
      .SetEase(platform::Ease::OutFlash)
      .OnComplete([this] { Hide(); });
}

void UulockUi::Hide() {
  gameObject().SetActive(false);
  SetActive(CurrItem, false);
}

void UulockUi::DumpState(nlohmann::json& out) const {
  out = {{"shown", gameObject().activeSelf()},
         {"CurrItem", platform::DumpName(CurrItem.get())}};
}
