#include "cakes/CakeAnimation_Color.h"

#include "cakes/AddDecorate.h"
#include "cakes/CreamScript.h"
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
constexpr glm::vec3 kBrushStart{0.0f, 0.0f, 1.0f};  // from the cake: a little off its side
constexpr glm::vec3 kBrushTurn{90.0f, 0.0f, -8.0f}; // bristles toward the cake, a little off square
constexpr float kBrushSpiralHeight = 0.45f;         // over the top, on top of IcingTools' 0.1
constexpr float kStraighten = 0.2f;                 // share per fixed step toward upright, over the top
constexpr float kDecorationGap = 0.05f;             // seconds between two decorations

// The colour changes: the first this long after the start, each next one this much later.
constexpr float kFirstChange = 3.0f;
constexpr float kNextChange = 1.6f;

}  // namespace

void CakeAnimation_Color::Start() {
  cakemesh = IcingLayer::Take(fininalcake.get(), origalvertexs, vertexs);
  UsedIcing.clear();
  UsedIcing.reserve(IcingTools::kDropsPerRun);
  HideMesh();
  speed = kSpeed;
}

void CakeAnimation_Color::StartAnimation(platform::SceneObject* station) {
  plate = IcingTools::Borrow(station, Cream, Brush, IcingMaterial);
  if (!plate) return;
  StartCoroutine(IPlayDownSound());
  IcingTools::Fly(transform(), GetPath(plate->Anchor_cake->transform().position())).OnComplete([this] { Landing(); });
  // The colours are counted from the start, not from the landing.
  StartCoroutine(IchangeMateria());
}

platform::Routine CakeAnimation_Color::IchangeMateria() {
  co_await platform::Wait(index == 0 ? kFirstChange : kNextChange);
  if (index >= static_cast<int>(materials.size())) {
    StopAllCoroutines();
    co_return;
  }
  // Only later drops and the nozzle take the new colour; the drops placed keep theirs.
  IcingMaterial = materials[static_cast<size_t>(index)];
  if (Cream)
    if (auto* colour = Cream->GetComponent<CreamScript>()) colour->UpdateMateria(IcingMaterial);
  index += 1;
  StartCoroutine(IchangeMateria());
}

void CakeAnimation_Color::Landing() {
  Cream->transform().SetPosition(transform().position() + kNozzleStart);
  sound = IcingTools::StartPiping(*plate, Coke_NeedTime, *Cream, transform().position(), GetCreamPath(),
                                  IcingTools::Then(this, &CakeAnimation_Color::ChangeTools));
  state = kIcingPiping;
}

void CakeAnimation_Color::ChangeTools() {
  state = kIcingBrushing;
  const glm::vec3 p = transform().position();
  sound = IcingTools::TakeBrush(*Cream, *Brush, p + kBrushStart, kBrushTurn, p, sound.get());
  InvokeRepeating(&CakeAnimation_Color::RotateBrush, "RotateBrush", 0.0f, IcingTools::kRotatePeriod);
}

void CakeAnimation_Color::RotateBrush() {
  if (IcingTools::TurnBrush(Brush->transform(), transform().position(), speed, angle) != IcingTools::Turn::Circled)
    return;
  CancelInvoke();
  IcingTools::Follow(Brush->transform(), GetBrushPath(), IcingTools::kBrushSeconds)
      .OnComplete(IcingTools::Then(this, &CakeAnimation_Color::Finish));
}

void CakeAnimation_Color::Finish() {
  state = kIcingDone;
  IcingTools::PutAway(*plate, UsedIcing, sound.get());
  MoveMentItem();
}

void CakeAnimation_Color::MoveMentItem() { AddDecorate::FlyIn(Fruits, IcingTools::kFirstDecoration, kDecorationGap); }

std::vector<glm::vec3> CakeAnimation_Color::GetCreamPath() const {
  return IcingPaths::FlatCream(transform().position());
}

std::vector<glm::vec3> CakeAnimation_Color::GetBrushPath() const {
  return IcingPaths::FlatBrush(transform().position(), kBrushSpiralHeight);
}

void CakeAnimation_Color::FixedUpdate() {
  switch (state) {
    case kIcingPiping: PipeStep(); break;
    case kIcingBrushing: BrushStep(); break;
    default: break;  // before the landing and once done, the tools are not the cake's
  }
}

void CakeAnimation_Color::PipeStep() {
  platform::RaycastHit hit;
  if (IcingTools::AimNozzle(world(), Cream->transform(), transform().position(), cakelayer, &hit))
    IcingTools::PlaceDrop(hit.point, IcingMaterial, UsedIcing, dropsPlaced);
}

void CakeAnimation_Color::BrushStep() {
  platform::RaycastHit hit;
  if (IcingTools::AimBrush(world(), Brush->transform(), transform().position(), cakelayer, kStraighten, &hit))
    IcingLayer::Restore(vertexs, origalvertexs, fininalcake.get(), hit.point, radius);
  UpdateMesh();  // every step, hit or not
}

void CakeAnimation_Color::HideMesh() {
  IcingLayer::Collapse(vertexs);
  UpdateMesh();
}

void CakeAnimation_Color::UpdateMesh() { IcingLayer::Write(cakemesh, vertexs); }

const char* CakeAnimation_Color::SequenceStep() const {
  return IcingTools::StepName(state, static_cast<bool>(plate));
}

float CakeAnimation_Color::IcingRevealed() const { return IcingLayer::Revealed(vertexs); }

void CakeAnimation_Color::DumpState(nlohmann::json& out) const {
  Animation_Base::DumpState(out);
  IcingTools::Dump(out, angle, speed, UsedIcing, plate.get());
  out["index"] = index;
  out["IcingMaterial"] = IcingMaterial ? nlohmann::json(IcingMaterial->name) : nlohmann::json(nullptr);
}
