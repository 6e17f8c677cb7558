#pragma once
// LineupPlate: what every kind's template has around its cake — the china plate
// with PlateScript, its outline (off until the line-up selects it), a box collider
// a finger can find and a child "Price" with the 3-D price label — and the rule by
// which a kind's countdown is set from its making.
//
// The cake itself is the plate's child "Cake": the root that carries the kind's
// animation component and everything the animation moves.
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/World.h"

#include <functional>
#include <memory>
#include <string>

class Animation_Base;

namespace content {

// What every template shares: the plate's mesh and the one vertex-coloured material
// of every model (one material, so that the renderer draws them together).
struct PlateKit {
  platform::MeshPtr plate;
  platform::MaterialPtr painted;
};

// A kind's two templates: its plate for the row ("Plate_<name>") and the same plate with
// the cake finished and decorated ("Picture_<name>"), for the level-up pop-up's picture.
struct Kind {
  platform::Template plate;
  platform::Template picture;
};

// Registers both templates of the kind `name`, built by `build(world, finished)`.
Kind RegisterKind(platform::World& world, const std::string& name,
                  std::function<platform::SceneObject*(platform::World&, bool finished)> build);

// Made once for every template.
std::shared_ptr<const PlateKit> MakePlateKit();

// A new plate "Plate_<kindName>" without a cake yet.
platform::SceneObject* BuildPlate(platform::World& world, const std::string& kindName, const PlateKit& kit);
// The cake root "Cake" on the plate's top, where the cake stands in the line-up.
platform::SceneObject* AddCakeRoot(platform::World& world, platform::SceneObject* plate);

// A garnish on the plate beside the cake, `at` from the plate's middle, turned by
// `turnDegrees`: it tells the kind at a glance while the cake waits bare in the row,
// and stays on the plate when the cake leaves.
void AddGarnish(platform::World& world, platform::SceneObject* plate, const PlateKit& kit,
                const platform::MeshPtr& mesh, glm::vec3 at, glm::vec3 turnDegrees = glm::vec3(0.0f));
// Where garnish lies on the lip of the plate, on the side towards the camera: `side`
// -1 on the left, +1 on the right, `along` a little round the lip from there.
glm::vec3 OnLip(float side, float along = 0.0f);

// What the scene sets on every kind's animation.
struct KindValues {
  int moneyIndex = 0;
  bool special = false;
  float countdown = 0.0f;  // seconds, Coke_NeedTime
};
void SetKind(Animation_Base& animation, const KindValues& values);

// The countdown of a kind whose making (counted from its landing on the station)
// ends `finishedSeconds` after it lands, in `links` steps that each start in the
// frame after the one before ended: a beat longer, in tenths, so that the station's
// ready sparkle never shows on an unfinished cake, even at a slow frame rate.
float CountdownAfter(float finishedSeconds, int links = 0);

}  // namespace content
