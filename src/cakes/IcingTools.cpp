#include "cakes/IcingTools.h"

#include "audio/SoundEffectControl.h"
#include "cakes/CreamScript.h"
#include "cakes/ItemManager.h"
#include "game/GameData.h"
#include "kitchen/CakePlate.h"

#include "platform/app/StateDump.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Clock.h"
#include "platform/tween/Tweening.h"

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kDown{0.0f, -1.0f, 0.0f};

// The nozzle over a flat-topped cake: straight down from this high above the cake's
// origin (over its top), else toward the origin (its side).
constexpr float kNozzleHigh = 0.3f;
// Up to this height its up axis is aimed above the side's normal: beside the cake it
// stands 30° off upright, leaning away from it, rather than lying flat.
constexpr float kNozzleLow = 0.4f;
constexpr float kNozzleRaise = 60.0f;  // degrees the aim is raised off the normal while low
constexpr float kNozzleTilt = 0.2f;    // share of the way toward the aim per fixed step
// The brush's rays: straight down from this high, else toward the cake's origin.
constexpr float kBrushHigh = 0.4f;
constexpr float kBrushStraightenAbove = 0.1f;  // it straightens only above this height
constexpr float kNoAxis = 1e-6f;               // a normal along up has no axis to turn about

static_assert(IcingTools::kDropsPerRun * platform::Clock::kFixedStep >= IcingTools::kPipeSeconds,
              "a drop list holds a whole nozzle run");

SoundEffectControl& Sounds() { return *SoundEffectControl::Instance(); }

}  // namespace

CakePlate* IcingTools::Borrow(platform::SceneObject* station, platform::Ref<platform::SceneObject>& cream,
                              platform::Ref<platform::SceneObject>& brush, const platform::MaterialPtr& icing) {
  CakePlate* place = station ? station->GetComponent<CakePlate>() : nullptr;
  if (!place) return nullptr;
  brush = place->Brush;
  cream = place->Cream;
  if (cream)
    if (auto* colour = cream->GetComponent<CreamScript>()) colour->UpdateMateria(icing);
  return place;
}

platform::Tween IcingTools::Fly(platform::Transform& cake, const Animation_Base::Path& arc) {
  return platform::tween::Path(cake, arc, GameData::CakeMove_NeedTime, kPathResolution).SetEase(platform::Ease::InQuart);
}

platform::Tween IcingTools::Follow(platform::Transform& tool, std::span<const glm::vec3> points, float seconds) {
  return platform::tween::Path(tool, points, seconds, kPathResolution).SetEase(platform::Ease::Linear);
}

platform::SceneObject* IcingTools::StartPiping(CakePlate& station, float needTime, platform::SceneObject& nozzle,
                                               glm::vec3 cake, std::span<const glm::vec3> path,
                                               std::function<void()> piped) {
  station.Timer(needTime);  // the countdown runs from here on its own, whatever the tools do
  nozzle.SetActive(true);
  platform::SceneObject* loop = Sounds().PlayLoopSound(SoundEffectControl::kIcingNozzle, cake, kLoopVolume);
  Follow(nozzle.transform(), path, kPipeSeconds).OnComplete(std::move(piped));
  return loop;
}

platform::SceneObject* IcingTools::TakeBrush(platform::SceneObject& nozzle, platform::SceneObject& brush, glm::vec3 at,
                                             glm::vec3 euler, glm::vec3 cake, platform::SceneObject* loop) {
  brush.SetActive(true);
  nozzle.SetActive(false);
  brush.transform().SetPosition(at);
  brush.transform().SetEulerAngles(euler);
  Sounds().CloseLoopSound(loop);
  return Sounds().PlayLoopSound(SoundEffectControl::kBrush, cake, kLoopVolume);
}

IcingTools::Turn IcingTools::TurnBrush(platform::Transform& brush, glm::vec3 cake, float speed, float& angle) {
  brush.RotateAround(cake, kUp, speed);
  angle += speed;
  // Whole degrees add up exactly, so the first turn ends on 360 itself.
  if (angle == kFirstTurn) {
    brush.SetPosition(brush.position() + kFirstTurnStep);
    return Turn::FirstTurn;
  }
  return angle >= kCircled ? Turn::Circled : Turn::Circling;
}

bool IcingTools::AimNozzle(platform::World& world, platform::Transform& nozzle, glm::vec3 cake, uint32_t layers,
                           platform::RaycastHit* hit) {
  const glm::vec3 c = nozzle.position();
  const glm::vec3 toward = c.y >= cake.y + kNozzleHigh ? kDown : cake - c;
  if (!platform::Physics::Raycast(world, c, toward, kToolReach, layers, hit)) return false;
  TiltUp(nozzle, c.y <= cake.y + kNozzleLow ? Raised(hit->normal) : hit->normal, kNozzleTilt);
  return true;
}

bool IcingTools::AimBrush(platform::World& world, platform::Transform& brush, glm::vec3 cake, uint32_t layers,
                          float straighten, platform::RaycastHit* hit) {
  const glm::vec3 b = brush.position();
  const glm::vec3 toward = b.y >= cake.y + kBrushHigh ? kDown : cake - b;
  const bool met = platform::Physics::Raycast(world, b, toward, kToolReach, layers, hit);
  if (b.y >= cake.y + kBrushStraightenAbove) TiltUp(brush, kUp, straighten);
  return met;
}

glm::vec3 IcingTools::Raised(glm::vec3 n) {
  const glm::vec3 axis = glm::cross(kUp, n);
  if (glm::length(axis) < kNoAxis) return n;
  return platform::AngleAxis(-kNozzleRaise, glm::normalize(axis)) * n;
}

void IcingTools::TiltUp(platform::Transform& tool, glm::vec3 aim, float share) {
  const glm::vec3 u = tool.up();
  tool.SetUp(u + (aim - u) * share);
}

void IcingTools::PlaceDrop(glm::vec3 at, const platform::MaterialPtr& icing, Drops& used, int& placed) {
  platform::SceneObject* drop = ItemManager::Instance()->GetIcing();
  drop->SetActive(true);
  drop->transform().SetPosition(at);
  if (auto* renderer = drop->GetComponent<platform::MeshRenderer>()) renderer->SetMaterial(icing);
  used.emplace_back(drop);
  ++placed;
}

void IcingTools::PutAway(CakePlate& station, Drops& used, platform::SceneObject* loop) {
  station.UpdateToolState();
  // All together, only now: the drops stood in for the icing until the brush was done.
  for (const auto& drop : used)
    if (drop) drop->SetActive(false);
  used.clear();
  Sounds().CloseLoopSound(loop);
}

const char* IcingTools::StepName(int state, bool started) {
  switch (state) {
    case kIcingPiping: return "piping";
    case kIcingBrushing: return "brushing";
    case kIcingDone: return "done";
    default: return started ? "flight" : "waiting";
  }
}

void IcingTools::Dump(nlohmann::json& out, float angle, float speed, const Drops& used, const CakePlate* station) {
  out["angle"] = angle;
  out["speed"] = speed;
  out["UsedIcing"] = used.size();
  out["plate"] = platform::DumpName(station ? &station->gameObject() : nullptr);
}
