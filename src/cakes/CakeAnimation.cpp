/*
 * Runs one cake through flight, piping, brushing and decorating as a chain of completion
 * callbacks: each stage starts the next. Alongside it, FixedUpdate reads `state` to choose which
 * tool casts a ray, so callbacks move the tools while fixed steps leave drops or restore icing.
 * Both sides share the borrowed tools and two vertex arrays, one true and one working.
 * StartAnimation must borrow a plate before any of this can run.
 */
#include "cakes/CakeAnimation.h"

#include "cakes/AddDecorate.h"
#include "cakes/IcingLayer.h"
#include "cakes/IcingPaths.h"
#include "cakes/IcingTools.h"
#include "kitchen/CakePlate.h"

#include "platform/physics/RaycastHit.h"
#include "platform/scene/SceneObject.h"

#include <nlohmann/json.hpp>

namespace {

constexpr float kSpeed = 2.0f;                      // degrees per RotateBrush call: two turns in 360 calls
constexpr glm::vec3 kNozzleStart{0.0f, 0.0f, 1.0f}; // from the cake: where the first side turn begins
constexpr glm::vec3 kBrushStart{0.0f, 0.0f, 0.95f}; // from the cake: against its side
constexpr glm::vec3 kBrushTurn{90.0f, 0.0f, -8.0f}; // bristles toward the cake, a little off square
constexpr float kBrushSpiralHeight = 0.35f;         // over the top, on top of IcingTools' 0.1
constexpr float kStraighten = 0.1f;                 // share per fixed step toward upright, over the top
constexpr float kDecorationGap = 0.1f;              // seconds between two decorations

}  // namespace

// Take must fill both arrays before HideMesh collapses the working one; origalvertexs keeps the
// shape to restore. The base's Start is not called, so `state` stays 0 until the landing.
void CakeAnimation::Start() {
  cakemesh = IcingLayer::Take(fininalcake.get(), origalvertexs, vertexs);
  UsedIcing.clear();
  UsedIcing.reserve(IcingTools::kDropsPerRun);
  HideMesh();
  speed = kSpeed;
}

void CakeAnimation::StartAnimation(platform::SceneObject* station) {
  plate = IcingTools::Borrow(station, Cream, Brush, IcingMaterial);
  // Landing and Finish dereference plate unchecked, so without one the sequence must not begin.
  if (!plate) return;
  StartCoroutine(IPlayDownSound());
  IcingTools::Fly(transform(), GetPath(plate->Anchor_cake->transform().position())).OnComplete([this] { Landing(); });
}

void CakeAnimation::Landing() {
  Cream->transform().SetPosition(transform().position() + kNozzleStart);
  sound = IcingTools::StartPiping(*plate, Coke_NeedTime, *Cream, transform().position(), GetCreamPath(),
                                  IcingTools::Then(this, &CakeAnimation::ChangeTools));
  // Set last, so that fixed steps cast from the nozzle only once it is in place.
  state = kIcingPiping;
}

void CakeAnimation::ChangeTools() {
  state = kIcingBrushing;
  const glm::vec3 p = transform().position();
  // Hands over the piping's sound and keeps the one returned, which Finish later passes to
  // PutAway.
  sound = IcingTools::TakeBrush(*Cream, *Brush, p + kBrushStart, kBrushTurn, p, sound.get());
  InvokeRepeating(&CakeAnimation::RotateBrush, "RotateBrush", 0.0f, IcingTools::kRotatePeriod);
}

void CakeAnimation::RotateBrush() {
  if (IcingTools::TurnBrush(Brush->transform(), transform().position(), speed, angle) != IcingTools::Turn::Circled)
    return;
  // The circling must stop before the spiral, or both would move the brush. `state` stays
  // kIcingBrushing, so BrushStep goes on restoring icing along the spiral.
  CancelInvoke();
  IcingTools::Follow(Brush->transform(), GetBrushPath(), IcingTools::kBrushSeconds)
      .OnComplete(IcingTools::Then(this, &CakeAnimation::Finish));
}

void CakeAnimation::Finish() {
  // Ends the fixed steps' use of the tools before they are put away.
  state = kIcingDone;
  IcingTools::PutAway(*plate, UsedIcing, sound.get());
  MoveMentItem();
}

void CakeAnimation::MoveMentItem() { AddDecorate::FlyIn(Fruits, IcingTools::kFirstDecoration, kDecorationGap); }

std::vector<glm::vec3> CakeAnimation::GetCreamPath() const { return IcingPaths::FlatCream(transform().position()); }

std::vector<glm::vec3> CakeAnimation::GetBrushPath() const {
  return IcingPaths::FlatBrush(transform().position(), kBrushSpiralHeight);
}

void CakeAnimation::FixedUpdate() {
  switch (state) {
    case kIcingPiping: PipeStep(); break;
    case kIcingBrushing: BrushStep(); break;
    default: break;  // before the landing and once done, the tools are not the cake's
  }
}

void CakeAnimation::PipeStep() {
  platform::RaycastHit hit;
  if (IcingTools::AimNozzle(world(), Cream->transform(), transform().position(), cakelayer, &hit))
    IcingTools::PlaceDrop(hit.point, IcingMaterial, UsedIcing, dropsPlaced);
}

void CakeAnimation::BrushStep() {
  platform::RaycastHit hit;
  // A hit copies nothing to the mesh by itself: Restore works on vertexs, and UpdateMesh then
  // writes them out.
  if (IcingTools::AimBrush(world(), Brush->transform(), transform().position(), cakelayer, kStraighten, &hit))
    IcingLayer::Restore(vertexs, origalvertexs, fininalcake.get(), hit.point, radius);
  UpdateMesh();  // every step, hit or not
}

void CakeAnimation::HideMesh() {
  IcingLayer::Collapse(vertexs);
  UpdateMesh();
}

void CakeAnimation::UpdateMesh() { IcingLayer::Write(cakemesh, vertexs); }

// `state` is 0 both before the start and during the flight, so holding a plate is passed as the
// second clue.
const char* CakeAnimation::SequenceStep() const { return IcingTools::StepName(state, static_cast<bool>(plate)); }

float CakeAnimation::IcingRevealed() const { return IcingLayer::Revealed(vertexs); }

void CakeAnimation::DumpState(nlohmann::json& out) const {
  // The base assigns `out` as a whole, so it must run before further entries are added.
  Animation_Base::DumpState(out);
  IcingTools::Dump(out, angle, speed, UsedIcing, plate.get());
}
