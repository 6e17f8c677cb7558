#pragma once
// IcingTools: the steps that the iced cakes (brush-iced, colour-changing, dome)
// share with the station's cream nozzle and brush: borrowing the tools, the
// piping and brushing runs along their paths, one icing drop per ray hit, the
// tools' tilts, the brush's circling with its two marks, and putting everything
// away when the cake is done. Each cake keeps its own fields and numbers; these
// calls work on what it hands them.
#include "cakes/Animation_Base.h"

#include "platform/render/Material.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

class CakePlate;

namespace platform {
class SceneObject;
class Transform;
class World;
struct RaycastHit;
}  // namespace platform

// The phases of an iced cake, as its `state` holds them (and the dump shows them).
enum IcingState : int { kIcingWaiting = 0, kIcingPiping = 1, kIcingBrushing = 2, kIcingDone = 3 };

class IcingTools {
 public:
  using Drops = std::vector<platform::Ref<platform::SceneObject>>;

  static constexpr int kPathResolution = 10;      // samples per curve segment of every tool path
  static constexpr float kPipeSeconds = 10.0f;    // the nozzle's whole path
  static constexpr float kBrushSeconds = 5.0f;    // the brush's path after its circling
  static constexpr float kLoopVolume = 0.5f;      // the nozzle's and the brush's loop sounds
  static constexpr float kRotatePeriod = 0.02f;   // seconds between two RotateBrush calls
  static constexpr float kFirstTurn = 360.0f;     // the brush steps out once, here, exactly
  static constexpr glm::vec3 kFirstTurnStep{0.0f, 0.0f, 0.1f};  // world units: its second turn runs wider
  static constexpr float kCircled = 720.0f;       // two turns: the brush leaves for its path
  static constexpr float kFirstDecoration = 0.1f; // seconds before the first decoration flies in
  static constexpr float kToolReach = 2.0f;       // world units a tool's ray reaches (the dome's nozzle: less)
  // Room kept in a cake's drop list for one drop per fixed step of the whole nozzle run,
  // so that piping appends without allocating.
  static constexpr size_t kDropsPerRun = 512;

  // The start of a cake on `station`: its CakePlate, whose nozzle and brush go into
  // `cream` and `brush`; the nozzle takes `icing`. Null for an object without a CakePlate.
  static CakePlate* Borrow(platform::SceneObject* station, platform::Ref<platform::SceneObject>& cream,
                           platform::Ref<platform::SceneObject>& brush, const platform::MaterialPtr& icing);
  // The cake's flight along `arc` (Animation_Base::GetPath): GameData::CakeMove_NeedTime, ease InQuart.
  static platform::Tween Fly(platform::Transform& cake, const Animation_Base::Path& arc);
  // A tool along `points` in `seconds`, at an even pace (ease Linear).
  static platform::Tween Follow(platform::Transform& tool, std::span<const glm::vec3> points, float seconds);
  // `step` of `cake`, called only while the cake is still there: a tool's path can
  // outlive the cake it works for.
  template <typename C>
  static std::function<void()> Then(C* cake, void (C::*step)());

  // The landing: the station counts `needTime` down, the nozzle (already at its start)
  // shows and follows `path` for kPipeSeconds, then `piped`. Returns the nozzle's loop
  // sound, started at `cake` (the cake's world position).
  static platform::SceneObject* StartPiping(CakePlate& station, float needTime, platform::SceneObject& nozzle,
                                            glm::vec3 cake, std::span<const glm::vec3> path,
                                            std::function<void()> piped);
  // The change of tools: the nozzle hides, the brush shows at `at` turned to `euler`
  // (world, degrees); the nozzle's loop `loop` ends and the brush's starts at `cake`,
  // which is returned.
  static platform::SceneObject* TakeBrush(platform::SceneObject& nozzle, platform::SceneObject& brush, glm::vec3 at,
                                          glm::vec3 euler, glm::vec3 cake, platform::SceneObject* loop);

  // Where one RotateBrush call has left the brush.
  enum class Turn { Circling, FirstTurn, Circled };
  // One RotateBrush call: the brush turns `speed` degrees about the vertical line through
  // `cake` (position and orientation, as dir(θ) turns) and `angle` grows by as much. At
  // exactly kFirstTurn it steps kFirstTurnStep out instead (FirstTurn); from kCircled on
  // it is done circling (Circled).
  static Turn TurnBrush(platform::Transform& brush, glm::vec3 cake, float speed, float& angle);

  // The nozzle's fixed step over a flat-topped cake at `cake`: its ray goes straight
  // down from high above the cake, else toward the cake's origin, kToolReach far, against
  // `layers`. On a hit (into `hit`) the nozzle leans toward the surface: toward the normal
  // raised 60° while low, the normal itself above that. True on a hit.
  static bool AimNozzle(platform::World& world, platform::Transform& nozzle, glm::vec3 cake, uint32_t layers,
                        platform::RaycastHit* hit);
  // The brush's fixed step over a flat-topped cake: the same choice of ray as the
  // nozzle's (from its own height); above the cake it straightens toward world up by
  // `straighten` of the way, hit or not. True on a hit (into `hit`).
  static bool AimBrush(platform::World& world, platform::Transform& brush, glm::vec3 cake, uint32_t layers,
                       float straighten, platform::RaycastHit* hit);
  // `n` turned 60° toward world up (about up × n); `n` itself when it points straight up or down.
  static glm::vec3 Raised(glm::vec3 n);
  // Turns `tool` so that its up axis points `share` of the way from where it points to `aim`.
  static void TiltUp(platform::Transform& tool, glm::vec3 aim, float share);
  // An icing drop from the pool, shown at `at` (world) in `icing`, appended to `used`;
  // `placed` counts it.
  static void PlaceDrop(glm::vec3 at, const platform::MaterialPtr& icing, Drops& used, int& placed);

  // The finish: the station's tools back home and hidden, every drop of `used` back to
  // the pool (the list emptied), the brush's loop `loop` ended.
  static void PutAway(CakePlate& station, Drops& used, platform::SceneObject* loop);

  // The phase in a word: "waiting" before the start, "flight" until the landing, then
  // "piping", "brushing", "done".
  static const char* StepName(int state, bool started);
  // What an iced cake adds to the base's dump.
  static void Dump(nlohmann::json& out, float angle, float speed, const Drops& used, const CakePlate* station);
};

template <typename C>
std::function<void()> IcingTools::Then(C* cake, void (C::*step)()) {
  return [self = platform::Ref<C>(cake), step] {
    if (C* c = self.get()) (c->*step)();
  };
}
