/*
 * Makes each mesh and material once, at registration, and gives the world one factory per template
 * name. The drop and money factories hold on to those meshes and materials, so objects made later
 * share them instead of building their own. The two sound factories need no mesh and set up only
 * an audio source.
 */
#include "content/Props.h"

#include "content/Models.h"
#include "content/Palette.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshKit.h"
#include "platform/scene/World.h"
#include "restaurant/MoneyScript.h"

#include <memory>
#include <vector>

namespace content {

using platform::MeshKit;
using platform::SceneObject;
using platform::World;

namespace {

constexpr float kDropRadius = 0.06f;
// Every sound of a room is heard at full strength from the room's camera; the position
// only places it left or right.
constexpr float kSoundFullVolumeDistance = 25.0f;
constexpr float kSoundFadeDistance = 120.0f;
constexpr glm::vec3 kMoneyCollider{0.9f, 0.5f, 0.9f};

platform::MeshPtr MoneyMesh() {
  std::vector<Piece> pieces;
  const platform::Mesh coin = MeshKit::Cylinder({.radius = 0.2f, .height = 0.05f, .segments = 10, .flat = true});
  // The first three heights step by 0.05, the coin's own height, so each coin rests on the one
  // below: the second spans 0.05 to 0.10 and the third starts at 0.10. Change them together with
  // the height above.
  const glm::vec3 stack[] = {{-0.1f, 0.0f, 0.05f}, {-0.09f, 0.05f, 0.04f}, {-0.11f, 0.1f, 0.06f}, {0.2f, 0.0f, -0.12f}};
  for (const glm::vec3& at : stack) pieces.push_back({coin, Place(at), Rgb(palette::kCoin)});
  pieces.push_back({MeshKit::Box({0.5f, 0.02f, 0.28f}), Place({0.05f, 0.0f, 0.18f}, glm::vec3(1.0f), {0, 20, 0}),
                    Rgb(palette::kMint)});
  return Model("Money", pieces);
}

}  // namespace

void RegisterProps(World& world) {
  auto drop = Plain("IcingDrop", MeshKit::Sphere({.radius = kDropRadius, .segments = 6, .rings = 3, .flat = true}));
  auto dropColour = ColourMaterial("IcingDrop", Rgb(palette::kCreamWhite));
  // Captured by value, because the factory runs after this function's locals are gone.
  world.RegisterTemplate(kIcingDropTemplate, [drop, dropColour](World& w) {
    return AddMesh(w, kIcingDropTemplate, nullptr, drop, dropColour);
  });

  auto money = MoneyMesh();
  auto painted = PaintedMaterial();
  world.RegisterTemplate(kMoneyTemplate, [money, painted](World& w) {
    SceneObject* o = AddMesh(w, kMoneyTemplate, nullptr, money, painted);
    auto* collider = o->AddComponent<platform::BoxCollider>();
    collider->size = kMoneyCollider;
    // Raised by half its height, the box spans 0 to 0.5 above the object's origin.
    collider->center = {0.0f, kMoneyCollider.y * 0.5f, 0.0f};
    o->AddComponent<MoneyScript>();
    return o;
  });

  // The effects' and the music's sound objects are alike: one source that fades with distance.
  for (const char* name : {kSoundTemplate, kMusicTemplate}) {
    // The name is copied too: a reference to the loop variable would dangle by the time the
    // factory runs.
    world.RegisterTemplate(name, [name](World& w) {
      SceneObject* o = w.CreateObject(name);
      auto* source = o->AddComponent<platform::AudioSource>();
      source->spatial = true;
      source->minDistance = kSoundFullVolumeDistance;
      source->maxDistance = kSoundFadeDistance;
      return o;
    });
  }
}

}  // namespace content
