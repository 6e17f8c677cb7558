#include "content/LineupPlate.h"

#include "cakes/Animation_Base.h"
#include "content/Models.h"
#include "content/Palette.h"
#include "kitchen/PlateScript.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshKit.h"
#include "platform/render/Outline.h"
#include "platform/render/TextLabel3D.h"

#include <cmath>

namespace content {

using platform::SceneObject;
using platform::World;

namespace {

constexpr float kPlateRadius = 1.0f;
constexpr float kPlateTop = 0.03f;                    // where the cake root stands
constexpr glm::vec3 kPriceLabel{0.0f, 0.12f, -1.3f};  // in front of the plate, towards the camera
constexpr float kPriceFontSize = 0.42f;
constexpr glm::vec3 kPlateCollider{2.0f, 1.3f, 2.0f};  // plate and cake, as a finger sees them

// A beat after the last thing lands, so the sparkle never shows on an unfinished cake.
constexpr float kFinishedMargin = 0.4f;
// What a step that starts in the next frame may lose: a frame at 30 frames a second.
constexpr float kSlowFrame = 1.0f / 30.0f;

}  // namespace

std::shared_ptr<const PlateKit> MakePlateKit() {
  std::vector<Piece> pieces;
  pieces.push_back({platform::MeshKit::Plate({.radius = kPlateRadius, .baseRadius = 0.7f, .rimHeight = 0.08f,
                                               .thickness = 0.03f, .segments = 20, .flat = true}),
                    glm::mat4(1.0f), Rgb(palette::kPlate)});
  pieces.push_back({platform::MeshKit::Torus({.radius = kPlateRadius - 0.12f, .tubeRadius = 0.015f, .segments = 20,
                                               .rings = 3, .flat = true}),
                    Place({0, 0.085f, 0}), Rgb(palette::kPlateRim)});
  return std::make_shared<const PlateKit>(PlateKit{Model("Plate", pieces), PaintedMaterial()});
}

Kind RegisterKind(World& world, const std::string& name, std::function<SceneObject*(World&, bool)> build) {
  Kind kind{{"Plate_" + name}, {"Picture_" + name}};
  world.RegisterTemplate(kind.plate.name, [build](World& w) { return build(w, false); });
  world.RegisterTemplate(kind.picture.name, [build](World& w) { return build(w, true); });
  return kind;
}

SceneObject* BuildPlate(World& world, const std::string& kindName, const PlateKit& kit) {
  SceneObject* plate = AddMesh(world, "Plate_" + kindName, nullptr, kit.plate, kit.painted);
  auto* collider = plate->AddComponent<platform::BoxCollider>();
  collider->size = kPlateCollider;
  collider->center = {0.0f, kPlateCollider.y * 0.5f, 0.0f};
  // Off until the line-up selects the plate.
  plate->AddComponent<platform::Outline>()->SetEnabled(false);

  SceneObject* price = AddEmpty(world, "Price", plate, kPriceLabel);
  auto* label = price->AddComponent<platform::TextLabel3D>();
  label->fontSize = kPriceFontSize;
  label->color = Rgb(palette::kPrice);
  plate->AddComponent<PlateScript>()->text = label;
  return plate;
}

SceneObject* AddCakeRoot(World& world, SceneObject* plate) {
  return AddEmpty(world, "Cake", plate, {0.0f, kPlateTop, 0.0f});
}

void AddGarnish(World& world, SceneObject* plate, const PlateKit& kit, const platform::MeshPtr& mesh, glm::vec3 at,
                glm::vec3 turnDegrees) {
  SceneObject* garnish = AddMesh(world, "Garnish", plate, mesh, kit.painted, at);
  garnish->transform().SetLocalEulerAngles(turnDegrees);
}

glm::vec3 OnLip(float side, float along) {
  // In front of the cake but clear of it, where the lip begins to rise.
  constexpr float kLipRadius = 0.84f, kFrontAngle = 135.0f, kLipHeight = 0.055f;
  const float a = glm::radians(side * kFrontAngle + along);
  return {kLipRadius * std::sin(a), kLipHeight, kLipRadius * std::cos(a)};
}

void SetKind(Animation_Base& animation, const KindValues& values) {
  animation.MoneyIndex = values.moneyIndex;
  animation.special = values.special;
  animation.Coke_NeedTime = values.countdown;
}

float CountdownAfter(float finishedSeconds, int links) {
  const float late = static_cast<float>(links) * kSlowFrame;
  return std::ceil((finishedSeconds + late + kFinishedMargin) * 10.0f) / 10.0f;
}

}  // namespace content
