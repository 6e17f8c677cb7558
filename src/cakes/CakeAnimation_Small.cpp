#include "cakes/CakeAnimation_Small.h"

#include "audio/SoundEffectControl.h"
#include "cakes/AddDecorate.h"
#include "cakes/CreamScript.h"
#include "game/GameData.h"
#include "kitchen/CakePlate.h"

#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweening.h"

#include <nlohmann/json.hpp>

namespace {
constexpr int kCakePathResolution = 10;
}  // namespace

void CakeAnimation_Small::StartAnimation(platform::SceneObject* station) {
  CakePlate* place = station->GetComponent<CakePlate>();
  plate = place;
  Cream = place->Cream;
  Target = place->Anchor_cake->transform().position();

  if (Cream)
    if (auto* colour = Cream->GetComponent<CreamScript>()) colour->UpdateMateria(IcingMaterial);

  // The root stays where it is; only the small cakes fly.
  StartCoroutine(ImoveCake());
}

CakeAnimation_Small::Path CakeAnimation_Small::GetPath_cake(glm::vec3 begin, glm::vec3 target) const {
  return HalfCircle(begin, target);
}

platform::Routine CakeAnimation_Small::ImoveCake() {
  const int k = index;
  index = k + 1;
  co_await platform::Wait(k == 0 ? 0.0f : kLaunchGap);

  if (index > static_cast<int>(Cakes.size())) {
    StopAllCoroutines();
    index = 0;  // the dollop chain counts from here; every flight outlasts this last wait
    co_return;
  }

  platform::SceneObject* cake = Cakes[static_cast<size_t>(index - 1)].get();
  // The local position is the small cake's offset from the root, taken as a world offset,
  // so that the small cakes land in the arrangement they had.
  const Path path = GetPath_cake(cake->transform().position(), Target + cake->transform().localPosition());
  cake->transform().SetParent(nullptr, true);
  platform::tween::Path(cake->transform(), path, GameData::CakeMove_NeedTime, kCakePathResolution)
      .SetEase(platform::Ease::InQuart)
      .OnComplete([this] { Addtimes(); });

  // The flight sound is started before the next link: the last link ends the chain (and every
  // routine here) in the same frame in which the last cake's sound is due, and the sound goes first.
  StartCoroutine(IPlayDownSound());
  StartCoroutine(ImoveCake());
}

void CakeAnimation_Small::Addtimes() {
  times += 1;
  if (times < static_cast<int>(Cakes.size())) return;

  transform().SetPosition(Target);
  for (const auto& cake : Cakes)
    if (cake) cake->transform().SetParent(&transform(), true);
  CreamDoMove();
  if (plate) plate->Timer(Coke_NeedTime);
}

void CakeAnimation_Small::CreamDoMove() {
  const int k = index;
  index = k + 1;

  if (k < static_cast<int>(Creams.size()) && Cream) {
    platform::SceneObject* dollop = Creams[static_cast<size_t>(k)].get();
    Cream->SetActive(true);
    SoundEffectControl::Instance()->PlaySound(SoundEffectControl::kDollop, transform().position(),
                                              kDollopSoundVolume);
    const glm::vec3 top = dollop->transform().position() + glm::vec3(0.0f, kNozzleLift, 0.0f);
    Cream->transform().SetPosition(top);
    platform::tween::Scale(dollop->transform(), kDollopScale, kDollopSeconds);
    platform::tween::MoveY(Cream->transform(), top.y + kNozzleLift, kDollopSeconds).OnComplete([this] {
      CreamDoMove();
    });
    return;
  }

  if (Cream) Cream->SetActive(false);
  AddDecorate::FlyIn(fruit, kDecorationGap, kDecorationGap);
}

const char* CakeAnimation_Small::SequenceStep() const {
  if (!plate) return "waiting";
  if (times < static_cast<int>(Cakes.size())) return "flight";
  // The dollop chain has topped index - 1 dollops; past the last one the decorations fly.
  return index <= static_cast<int>(Creams.size()) ? "dollops" : "done";
}

void CakeAnimation_Small::DumpState(nlohmann::json& out) const {
  Animation_Base::DumpState(out);
  out["index"] = index;
  out["times"] = times;
  out["Target"] = {Target.x, Target.y, Target.z};
}
