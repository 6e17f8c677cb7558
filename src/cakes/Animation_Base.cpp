#include "cakes/Animation_Base.h"

#include "audio/SoundEffectControl.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "game/GameStats.h"

#include "platform/app/StateDump.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweening.h"

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include <cmath>
#include <numbers>

namespace {

constexpr float kMinRadius = 0.00001f;  // below this the cake is already at its target
constexpr int kDegreesPerPoint = 5;
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

}  // namespace

void Animation_Base::StartAnimation(platform::SceneObject* /*plate*/) {}

const char* Animation_Base::SequenceStep() const { return state == kStartedState ? "done" : "waiting"; }

void Animation_Base::Start() { state = kStartedState; }

Animation_Base::Path Animation_Base::GetPath(glm::vec3 target) const {
  return HalfCircle(transform().position(), target);
}

Animation_Base::Path Animation_Base::HalfCircle(glm::vec3 begin, glm::vec3 target) {
  const glm::vec3 middle = (begin + target) * 0.5f;
  const glm::vec3 fromMiddle = begin - middle;
  const float radius = glm::length(fromMiddle);
  const glm::vec3 d = radius > kMinRadius ? fromMiddle / radius : glm::vec3(0.0f);

  // Turning d about d × up by θ gives cos θ · d + sin θ · u, u the unit part of up across d:
  // the arc bulges upward. A vertical flight has no such u and goes straight.
  const glm::vec3 across = kUp - glm::dot(kUp, d) * d;
  const float acrossLength = glm::length(across);
  const glm::vec3 u = acrossLength > kMinRadius ? across / acrossLength : glm::vec3(0.0f);

  Path points{};
  for (std::size_t i = 0; i < kPathPoints; ++i) {
    // Whole degrees in double, so that 90° is the top and 180° lands on the target.
    const double theta = static_cast<double>((i + 1) * kDegreesPerPoint) * std::numbers::pi / 180.0;
    const auto c = static_cast<float>(std::cos(theta));
    const auto s = static_cast<float>(std::sin(theta));
    points[i] = middle + radius * (c * d + s * u);
  }
  return points;
}

void Animation_Base::MoveToUi(glm::vec3 target) {
  const Path path = GetPath(target);
  platform::tween::Scale(transform(), kUiScale, GameData::CakeMove_NeedTime);
  platform::tween::Path(transform(), path, GameData::CakeMove_NeedTime, kPathResolution)
      .SetEase(platform::Ease::Linear)
      .OnComplete([this] {
        GameStats::Of(world()).cakes_displayed++;
        GameManager* manager = GameManager::manger();
        if (!manager) return;
        // The display's pop runs on the cake, so it plays out even while the manager is busy.
        StartCoroutine(manager->IShopUiStartAnimation());
        manager->AddCake(&gameObject());
      });
}

platform::Routine Animation_Base::IPlayDownSound() {
  co_await platform::Wait(GameData::CakeMove_NeedTime - kDownSoundLead);
  SoundEffectControl::Instance()->PlaySound(SoundEffectControl::kCakeFlight, transform().position(),
                                            kDownSoundVolume);
}

void Animation_Base::DumpState(nlohmann::json& out) const {
  out = {{"state", state},
         {"Coke_NeedTime", Coke_NeedTime},
         {"special", special},
         {"MoneyIndex", MoneyIndex},
         {"sound", platform::DumpName(sound.get())}};
}
