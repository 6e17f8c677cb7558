#include "cakes/CakeAnimation_Sphere.h"

#include "cakes/AddDecorate.h"
#include "cakes/IcingLayer.h"
#include "cakes/IcingPaths.h"
#include "cakes/IcingTools.h"
#include "kitchen/CakePlate.h"

#include "platform/physics/Physics.h"
#include "platform/render/MeshFilter.h"
#include "platform/scene/SceneObject.h"

#include <nlohmann/json.hpp>

namespace {

constexpr float kSpeed = 3.0f;                      // degrees per RotateBrush call: two turns in 240 calls
constexpr glm::vec3 kBrushStart{0.0f, 0.0f, 0.9f};  // from the cake: against the dome's foot
constexpr glm::vec3 kBrushTurn{62.0f, 0.0f, 0.0f};  // leaning onto the curve of the dome
constexpr float kDecorationGap = 0.1f;              // seconds between two decorations

// The nozzle's ray reaches only this far toward the dome's centre: it pipes only
// where the surface is near.
constexpr float kNozzleReach = 1.0f;
constexpr float kNozzleTilt = 0.2f;       // share per fixed step toward the surface's normal
constexpr float kBrushTiltAbove = 0.3f;   // the brush follows the normal only this high up the dome
constexpr float kBrushTilt = 0.2f;

}  // namespace

void CakeAnimation_Sphere::Start() {
  cakemesh = IcingLayer::Take(fininalcake.get(), origalvertexs, vertexs);
  UsedIcing.clear();
  UsedIcing.reserve(IcingTools::kDropsPerRun);
  speed = kSpeed;
  HideMesh();
}

void CakeAnimation_Sphere::StartAnimation(platform::SceneObject* station) {
  plate = IcingTools::Borrow(station, Cream, Brush, IcingMaterial);
  if (!plate) return;
  StartCoroutine(IPlayDownSound());
  IcingTools::Fly(transform(), GetPath(plate->Anchor_cake->transform().position())).OnComplete([this] { Landing(); });
}

void CakeAnimation_Sphere::Landing() {
  state = kIcingPiping;
  const std::vector<glm::vec3> path = GetPath_Cream();  // the nozzle goes to its start first
  sound = IcingTools::StartPiping(*plate, Coke_NeedTime, *Cream, transform().position(), path,
                                  IcingTools::Then(this, &CakeAnimation_Sphere::ChangeTools));
}

void CakeAnimation_Sphere::ChangeTools() {
  state = kIcingBrushing;
  const glm::vec3 p = transform().position();
  sound = IcingTools::TakeBrush(*Cream, *Brush, p + kBrushStart, kBrushTurn, p, sound.get());
  InvokeRepeating(&CakeAnimation_Sphere::RotateBrush, "RotateBrush", 0.0f, IcingTools::kRotatePeriod);
}

void CakeAnimation_Sphere::RotateBrush() {
  if (IcingTools::TurnBrush(Brush->transform(), transform().position(), speed, angle) != IcingTools::Turn::Circled)
    return;
  CancelInvoke();
  const std::vector<glm::vec3> path = Getpath_Brush();  // the brush goes to its start first
  IcingTools::Follow(Brush->transform(), path, IcingTools::kBrushSeconds)
      .OnComplete(IcingTools::Then(this, &CakeAnimation_Sphere::Finish));
}

void CakeAnimation_Sphere::Finish() {
  state = kIcingDone;
  IcingTools::PutAway(*plate, UsedIcing, sound.get());
  MoveMentItem();
}

void CakeAnimation_Sphere::MoveMentItem() { AddDecorate::FlyIn(Items, IcingTools::kFirstDecoration, kDecorationGap); }

std::vector<glm::vec3> CakeAnimation_Sphere::GetPath_Cream() {
  std::vector<glm::vec3> points = IcingPaths::DomeCream(transform().position());
  Cream->transform().SetPosition(points.front());
  return points;
}

std::vector<glm::vec3> CakeAnimation_Sphere::Getpath_Brush() {
  Brush->transform().SetPosition(IcingPaths::DomeBrushStart(transform().position()));
  return IcingPaths::DomeBrush(transform().position());
}

void CakeAnimation_Sphere::FixedUpdate() {
  switch (state) {
    case kIcingPiping: PipeStep(); break;
    case kIcingBrushing: BrushStep(); break;
    default: break;  // before the landing and once done, the tools are not the cake's
  }
}

void CakeAnimation_Sphere::PipeStep() {
  // Always at the dome's centre: the nozzle pipes wherever the surface is within reach.
  const glm::vec3 c = Cream->transform().position();
  platform::RaycastHit hit;
  if (!platform::Physics::Raycast(world(), c, transform().position() - c, kNozzleReach, CakeLayer, &hit)) return;
  IcingTools::PlaceDrop(hit.point, IcingMaterial, UsedIcing, dropsPlaced);
  IcingTools::TiltUp(Cream->transform(), hit.normal, kNozzleTilt);
}

void CakeAnimation_Sphere::BrushStep() {
  // At the icing layer's own origin, the dome's centre, from wherever the brush is.
  const glm::vec3 b = Brush->transform().position();
  const glm::vec3 centre = fininalcake ? fininalcake->transform().position() : transform().position();
  platform::RaycastHit hit;
  if (platform::Physics::Raycast(world(), b, centre - b, IcingTools::kToolReach, CakeLayer, &hit)) {
    IcingLayer::Restore(vertexs, origalvertexs, fininalcake.get(), hit.point, radius);
    // Low on the dome the brush keeps the lean its circling gives it.
    if (b.y >= transform().position().y + kBrushTiltAbove) IcingTools::TiltUp(Brush->transform(), hit.normal, kBrushTilt);
  }
  UpdateMesh();  // every step, hit or not
}

void CakeAnimation_Sphere::HideMesh() {
  IcingLayer::Collapse(vertexs);
  UpdateMesh();
}

void CakeAnimation_Sphere::UpdateMesh() { IcingLayer::Write(cakemesh, vertexs); }

const char* CakeAnimation_Sphere::SequenceStep() const {
  return IcingTools::StepName(state, static_cast<bool>(plate));
}

float CakeAnimation_Sphere::IcingRevealed() const { return IcingLayer::Revealed(vertexs); }

void CakeAnimation_Sphere::DumpState(nlohmann::json& out) const {
  Animation_Base::DumpState(out);
  IcingTools::Dump(out, angle, speed, UsedIcing, plate.get());
}
