/*
 * Runs the layered cake from flight to decorations as a chain of tween completions and repeating
 * 0.02 s steps, each stage starting the next. `index` is the shared cursor: it climbs through
 * Cakes while layers are cut, walks back down as they settle, then counts dollops. `angle` is the
 * shared curl counter and has to be 0 whenever a layer begins, so it is reset as each layer
 * finishes. FixedUpdate works alongside the chain and drops icing only while `state` says a spiral
 * is running, whereas `step` merely feeds SequenceStep.
 */
#include "cakes/CakeAnimation_cut.h"

#include "audio/SoundEffectControl.h"
#include "cakes/AddDecorate.h"
#include "cakes/CreamScript.h"
#include "cakes/ItemManager.h"
#include "game/GameData.h"
#include "kitchen/CakePlate.h"

#include "platform/app/StateDump.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweening.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <numbers>

namespace {

constexpr int kCurlShape = 0;        // the layer's blend shape that rolls it up
constexpr int kSpiralDegrees = 5;    // turn between two points of the spiral
constexpr glm::vec3 kDown{0.0f, -1.0f, 0.0f};
constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};

}  // namespace

void CakeAnimation_cut::Start() {
  // The layers keep their own phases: the base's start step does not run, state stays 0.
  Icing.clear();
}

void CakeAnimation_cut::StartAnimation(platform::SceneObject* station) {
  CakePlate* place = station->GetComponent<CakePlate>();
  Knife = place->Knife;
  Cream = place->Cream;
  plate = station;
  step = Step::Flight;

  StartCoroutine(IPlayDownSound());
  if (Cream)
    if (auto* colour = Cream->GetComponent<CreamScript>()) colour->UpdateMateria(IcingMaterial);

  const Path path = GetPath(place->Anchor_cake->transform().position());
  // InQuart starts slowly and is fastest at the landing.
  platform::tween::Path(transform(), path, GameData::CakeMove_NeedTime, kPathResolution)
      .SetEase(platform::Ease::InQuart)
      .OnComplete([this] { Landed(); });
}

void CakeAnimation_cut::Landed() {
  if (CakePlate* place = Station()) place->Timer(Coke_NeedTime);
  if (Knife) {
    if (Knife_Anchor) Knife->transform().SetPosition(Knife_Anchor->transform().position());
    Knife->SetActive(true);
  }
  step = Step::Cutting;
  CutCake();

  point.clear();
  // Pivots are world positions, so they are taken after the flight, where the layers will be cut.
  for (const auto& layer : Cakes) point.push_back(layer->transform().position() + kPivotOffset);
}

// Strokes and layers are not tied together: the knife saws to and fro through KnifeMovetoStart
// until the layers are gone, and the third stroke, for instance, runs 0.36 below its starting
// height. Once LayerCut has stopped a curl, the next layer waits for the next call here to start
// its own.
void CakeAnimation_cut::CutCake() {
  if (index >= static_cast<int>(Cakes.size()) || !Knife) return;

  platform::Transform& knife = Knife->transform();
  knife.SetPosition(knife.position() - glm::vec3(0.0f, kKnifeDrop, 0.0f));
  const float x0 = knife.position().x;

  // One curl at a time: a stroke that begins while the layer is still curling leaves the
  // running curl alone, so a layer always curls RotateSpeed per step whatever the knife's pace.
  if (!IsInvoking("Rotatecake"))
    InvokeRepeating(&CakeAnimation_cut::Rotatecake, "Rotatecake", 0.0f, kStepPeriod);

  SoundEffectControl::Instance()->PlaySound(SoundEffectControl::kKnifeCut, transform().position(),
                                            kKnifeVolume);
  platform::tween::MoveX(knife, x0 - kKnifeStroke, data.Knife_Time)
      .OnComplete(Then(&CakeAnimation_cut::KnifeMovetoStart));
}

void CakeAnimation_cut::KnifeMovetoStart() {
  if (index >= static_cast<int>(Cakes.size()) || !Knife) return;
  platform::Transform& knife = Knife->transform();
  platform::tween::MoveX(knife, knife.position().x + kKnifeStroke, data.Knife_Time * kReturnShare)
      .OnComplete(Then(&CakeAnimation_cut::CutCake));
}

// One curl step per call. With RotateAngle 90 and RotateSpeed 5 the weight goes from 0 to 100 over
// 19 calls, and the 20th, with angle at 95, hands over to LayerCut. RotateSpeed has to be above 0,
// or the counter never passes RotateAngle.
void CakeAnimation_cut::Rotatecake() {
  if (index >= static_cast<int>(Cakes.size())) return;

  if (angle <= static_cast<float>(data.RotateAngle)) {
    SetCurl(static_cast<size_t>(index),
            angle / static_cast<float>(data.RotateAngle) * platform::SkinnedMeshRenderer::kMaxWeight);
    angle += static_cast<float>(data.RotateSpeed);
    return;
  }
  LayerCut();
}

void CakeAnimation_cut::LayerCut() {
  angle = 0.0f;
  Cakes[static_cast<size_t>(index)]->SetActive(false);
  // Stops the repeating curl, so that CutCake finds it no longer invoking and starts it afresh for
  // the next layer.
  CancelInvoke();
  index += 1;
  // While layers remain, the knife's running tween leads back to CutCake, so nothing more is
  // started here.
  if (index < static_cast<int>(Cakes.size())) return;

  PushCream();
  if (Knife) {
    // The last stroke may still be under way: it ends here, unseen, so that its end cannot
    // start a stroke on the layers that are settling back. UpdateToolState puts the knife back.
    platform::tween::Kill(*Knife);
    Knife->SetActive(false);
  }
}

// Entered from LayerCut with index at Cakes.size(), then from RolateBack with index at the layer
// just settled. With three layers the nozzle stands 0.5, 0.7 and 0.9 above the cake in turn.
void CakeAnimation_cut::PushCream() {
  if (!Cream) return;
  const int layers = static_cast<int>(Cakes.size());
  state = kPipingState;
  step = Step::Piping;
  Cream->SetActive(true);

  // Each layer already back on the cake lifts the nozzle over it.
  const float height = kNozzleLayerStep * static_cast<float>(layers - index) + kNozzleLift;
  Cream->transform().SetPosition(transform().position() + glm::vec3(0.0f, height, 0.0f));
  sound = SoundEffectControl::Instance()->PlayLoopSound(SoundEffectControl::kIcingNozzle, transform().position(),
                                                        kPipingVolume);

  const std::vector<glm::vec3> spiral = GetCreamPath(Cream->transform().position());
  platform::tween::Path(Cream->transform(), spiral, data.PushCream_Time, kPathResolution)
      .SetEase(platform::Ease::Linear)
      .OnComplete(Then(&CakeAnimation_cut::SpiralDone));
}

void CakeAnimation_cut::SpiralDone() {
  // Ends the dropping of icing, since FixedUpdate acts only on kPipingState.
  state = kSpiralDoneState;
  step = Step::Settling;
  if (Cream) Cream->SetActive(false);
  // index stood one past the layer due next. With three layers the first spiral takes it from 3 to
  // 2, the bottom layer.
  index -= 1;
  platform::SceneObject* layer = Cakes[static_cast<size_t>(index)].get();
  layer->SetActive(true);
  InvokeRepeating(&CakeAnimation_cut::RolateBack, "RolateBack", 0.0f, kStepPeriod);
  SoundEffectControl::Instance()->CloseLoopSound(sound.get());
  // The lower the layer, the more cream lies under it.
  const float rise = kSettleRise * static_cast<float>(static_cast<int>(Cakes.size()) - index);
  // Added once and kept: with three layers 0.03, 0.06 and 0.09, from bottom to top.
  layer->transform().SetPosition(layer->transform().position() + glm::vec3(0.0f, rise, 0.0f));
}

std::function<void()> CakeAnimation_cut::Then(void (CakeAnimation_cut::*next)()) {
  // The tools' tweens outlive a cake that leaves the station early: the chain ends with the cake.
  return [self = platform::Ref<CakeAnimation_cut>(this), next] {
    if (self) (self.get()->*next)();
  };
}

void CakeAnimation_cut::FixedUpdate() {
  switch (state) {
    case kPipingState: PlaceIcing(); break;  // one drop per fixed step while the ray hits the cake
    default: break;
  }
}

void CakeAnimation_cut::PlaceIcing() {
  if (!Cream) return;
  platform::RaycastHit hit;
  if (!platform::Physics::Raycast(world(), Cream->transform().position(), kDown, kIcingRay, CakeLayer, &hit)) return;

  // A pooled drop may be hidden or wear another colour, so both are set at each use.
  platform::SceneObject* drop = ItemManager::Instance()->GetIcing();
  drop->SetActive(true);
  if (auto* look = drop->GetComponent<platform::MeshRenderer>()) look->SetMaterial(IcingMaterial);
  drop->transform().SetPosition(hit.point);
  Icing.emplace_back(drop);
  dropsPlaced += 1;
}

// The points stay level with `center`, start 0.1 along +z and turn toward +x. Point 18 lies at 90
// degrees with radius 0.136; the last, point 359, at 1795 degrees with radius 0.818.
std::vector<glm::vec3> CakeAnimation_cut::GetCreamPath(glm::vec3 center) const {
  std::vector<glm::vec3> spiral;
  spiral.reserve(kCreamPathPoints);
  for (int k = 0; k < kCreamPathPoints; ++k) {
    // Whole degrees in double: the turns close exactly every 72 points.
    const double theta = static_cast<double>(kSpiralDegrees * k) * std::numbers::pi / 180.0;
    const float radius = kSpiralInner + kSpiralGrowth * static_cast<float>(k);
    spiral.push_back(center + radius * glm::vec3(static_cast<float>(std::sin(theta)), 0.0f,
                                                 static_cast<float>(std::cos(theta))));
  }
  return spiral;
}

// Rotatecake in reverse: angle climbs from 0 again while the weight falls from 100. It ends at
// exactly 0 when RotateSpeed divides RotateAngle, as 5 does 90.
void CakeAnimation_cut::RolateBack() {
  if (index < 0) return;

  if (angle <= static_cast<float>(data.RotateAngle)) {
    SetCurl(static_cast<size_t>(index),
            (1.0f - angle / static_cast<float>(data.RotateAngle)) * platform::SkinnedMeshRenderer::kMaxWeight);
    // With 90 and 5 the drops go once angle reaches 75, four curl steps before the end; the later
    // calls find Icing empty.
    angle += static_cast<float>(data.RotateSpeed);
    // The drops go a few steps before the layer is down, hidden under it by then.
    if (angle >= static_cast<float>(data.RotateAngle - kClearSteps * data.RotateSpeed)) FreeIcing();
    return;
  }

  angle = 0.0f;
  // Without this the step would run on during the next spiral and curl the settled layer again, as
  // index still names it.
  CancelInvoke();
  // WhiteCream may be shorter than Cakes or hold empty places; such a layer settles without it.
  if (static_cast<size_t>(index) < WhiteCream.size() && WhiteCream[static_cast<size_t>(index)])
    WhiteCream[static_cast<size_t>(index)]->SetActive(true);
  // Index 0 is the top layer, so nothing is left to settle, and CreamDoMove takes that 0 as its
  // first dollop.
  if (index != 0) {
    PushCream();
  } else {
    step = Step::Dollops;
    CreamDoMove();
  }
}

void CakeAnimation_cut::FreeIcing() {
  for (const auto& drop : Icing)
    if (drop) drop->SetActive(false);
  Icing.clear();
}

// Calls itself through the rise tween, one dollop per call. With two dollops k runs 0, 1, 2: the
// third call finds none left and closes the run, leaving index at 3. A missing nozzle closes it at
// once.
void CakeAnimation_cut::CreamDoMove() {
  const int k = index;
  index = k + 1;

  if (k >= static_cast<int>(Creams.size()) || !Cream) {
    AddDecorate::FlyIn(Items, kDecorationGap, kDecorationGap);
    if (Cream) Cream->SetActive(false);
    if (CakePlate* place = Station()) place->UpdateToolState();
    step = Step::Done;
    return;
  }

  platform::Transform& dollop = Creams[static_cast<size_t>(k)]->transform();
  Cream->SetActive(true);
  const glm::vec3 top = dollop.position() + glm::vec3(0.0f, kDollopLift, 0.0f);
  Cream->transform().SetPosition(top);
  // Growth and rise last equally long, so the rise alone carries the completion.
  platform::tween::Scale(dollop, kDollopScale, kDollopSeconds);
  platform::tween::MoveY(Cream->transform(), top.y + kDollopRise, kDollopSeconds)
      .OnComplete(Then(&CakeAnimation_cut::CreamDoMove));
}

void CakeAnimation_cut::StartRolate() {
  if (index >= static_cast<int>(Cakes.size())) return;

  if (angle <= static_cast<float>(data.RotateAngle)) {
    // A stiff layer turned away about its pivot instead of curling.
    Cakes[static_cast<size_t>(index)]->transform().RotateAround(point[static_cast<size_t>(index)], kForward,
                                                                static_cast<float>(data.RotateSpeed));
    angle += static_cast<float>(data.RotateSpeed);
    return;
  }
  LayerCut();
}

// A layer without a skinned renderer keeps its shape but takes just as long, as the counter runs
// on regardless.
void CakeAnimation_cut::SetCurl(size_t layer, float weight) {
  if (auto* skin = Cakes[layer]->GetComponentInChildren<platform::SkinnedMeshRenderer>(true))
    skin->SetBlendShapeWeight(kCurlShape, weight);
}

// Looked up at each use, so a station that is gone gives null and the callers skip it.
CakePlate* CakeAnimation_cut::Station() const { return plate ? plate->GetComponent<CakePlate>() : nullptr; }

const char* CakeAnimation_cut::SequenceStep() const {
  // With no default label, a compiler can warn when Step gains a value that has no name here.
  switch (step) {
    case Step::Waiting: return "waiting";
    case Step::Flight: return "flight";
    case Step::Cutting: return "cutting";
    case Step::Piping: return "piping";
    case Step::Settling: return "settling";
    case Step::Dollops: return "dollops";
    case Step::Done: return "done";
  }
  return "waiting";
}

void CakeAnimation_cut::DumpState(nlohmann::json& out) const {
  Animation_Base::DumpState(out);
  int shown = 0;
  // An empty layer reference counts as not shown.
  for (const auto& layer : Cakes) shown += layer && layer->activeSelf();
  // A layer's number until the top layer has settled, a dollop's after that.
  out["index"] = index;
  out["angle"] = angle;
  out["Icing"] = Icing.size();
  out["layers_shown"] = shown;
}
