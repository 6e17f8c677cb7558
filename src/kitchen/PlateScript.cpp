#include "kitchen/PlateScript.h"

#include "cakes/Animation_Base.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "game/PriceLabel.h"
#include "platform/input/Input.h"
#include "platform/render/TextLabel3D.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/tween/Tweening.h"

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace {
// Below this a length counts as zero (the plate already stands on its target).
constexpr float kTinyDistance = 0.00001f;
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
}  // namespace

void PlateScript::DumpState(nlohmann::json& out) const {
  out = {{"IsShake", IsShake},
         {"Target", {Target.x, Target.y, Target.z}},
         {"text", text ? nlohmann::json(text->text) : nlohmann::json(nullptr)}};
}

void PlateScript::Start() {
  const Animation_Base* cake = gameObject().GetComponentInChildren<Animation_Base>();
  if (!cake || !text) return;
  // Set once: a plate keeps the price of the level it was made at.
  text->text = PriceLabel(GameData::CakeMoney(cake->MoneyIndex), kPricePrefix);
}

void PlateScript::OnTap() {
  if (platform::Input::Of(world()).IsTapOverControl()) return;
  if (GameManager* manager = GameManager::manger()) manager->SetCurrPlate(&gameObject());
}

void PlateScript::StartShake() {
  if (IsShake) return;
  platform::ShakeParams shake;
  shake.seconds = kShakeTime;
  shake.strength = kShakeStrength;
  shake.vibrato = kShakeVibrato;
  shake.randomness = kShakeRandomness;
  shake.snapping = false;
  shake.fadeOut = true;
  platform::tween::ShakePosition(transform(), shake);
  IsShake = true;
  Invoke(&PlateScript::StopShake, "StopShake", kShakeBlock);
}

void PlateScript::StopShake() { IsShake = false; }

void PlateScript::MovetoUi(const glm::vec3& pos) {
  Target = pos;
  Invoke(&PlateScript::StartMove, "StartMove", kMoveDelay);
}

void PlateScript::StartMove() {
  if (text) {
    // A label on the plate itself is switched off rather than hiding the whole plate.
    if (&text->gameObject() == &gameObject())
      text->SetEnabled(false);
    else
      text->gameObject().SetActive(false);
  }
  platform::tween::Scale(transform(), glm::vec3(kFlightScale), kFlightTime);
  const std::vector<glm::vec3> path = GetPath();
  platform::tween::Path(transform(), path, kFlightTime, kPathResolution)
      .SetEase(platform::Ease::Linear)
      .OnComplete([this] {
        world().Destroy(&gameObject());
        if (GameManager* manager = GameManager::manger()) {
          manager->StartCoroutine(manager->IShopUiStartAnimation());
          manager->UpdatePlace();
        }
      });
}

std::vector<glm::vec3> PlateScript::GetPath() const {
  const glm::vec3 p = transform().position();
  const glm::vec3 centre = (p + Target) * 0.5f;
  const float radius = glm::length(p - centre);
  const glm::vec3 v = radius > kTinyDistance ? (p - centre) / radius : glm::vec3(0.0f);
  // Up with its part along v taken out: the arc's top direction. A flight straight up or
  // down has none, and the points then lie on the line between the ends.
  const glm::vec3 rise = kUp - glm::dot(kUp, v) * v;
  const float riseLength = glm::length(rise);
  const glm::vec3 w = riseLength > kTinyDistance ? rise / riseLength : glm::vec3(0.0f);

  std::vector<glm::vec3> points;
  points.reserve(kArcPoints);
  for (int i = 0; i < kArcPoints; ++i) {
    const float a = glm::radians(kArcStep * static_cast<float>(i));
    points.push_back(centre + radius * (std::cos(a) * v + std::sin(a) * w));
  }
  return points;
}
