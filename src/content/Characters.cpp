#include "content/Characters.h"

#include "content/Models.h"
#include "content/Palette.h"
#include "content/Pose.h"
#include "platform/anim/Animator.h"
#include "platform/nav/NavAgent.h"
#include "platform/render/MeshKit.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"
#include "restaurant/CustomerAi.h"
#include "restaurant/ServerScript.h"

#include <string>
#include <utility>

namespace content {

using platform::MeshKit;
using platform::SceneObject;
using platform::World;

namespace {

// Every body is modelled standing on y = 0, facing +z; legs hang from the hips and
// arms from the shoulders, so that turning them about x swings them.
constexpr float kHipHeight = 0.82f;
constexpr float kHipSpread = 0.12f;
constexpr float kShoulderHeight = 1.42f;
constexpr float kArmSpread = 0.31f;
constexpr float kArmLength = 0.58f;
constexpr float kHeadHeight = 1.7f;
constexpr float kHeadRadius = 0.22f;

// The walker: as wide as a person with elbows, a little slower than a brisk walk.
constexpr float kWalkerRadius = 0.35f;
constexpr float kWalkerSpeed = 4.5f;
// Queue places are 0.75 apart: half a step of slack is arrived, without pushing.
constexpr float kWalkerReach = 0.5f;

// Where a carried cake rides: just over the hands held forward, shrunk to fit.
constexpr glm::vec3 kCakeHold{0.0f, 1.32f, 0.62f};
constexpr float kCakeHoldScale = 0.7f;
// The broom hangs from the right hand, its head ahead on the floor.
constexpr glm::vec3 kBroomGrip{-0.34f, 1.0f, 0.3f};

enum class Hair { Long, Cap, Bun, Beanie, Neat };

struct LookSpec {
  uint32_t skin, top, bottom, hair;
  Hair style;
  bool dress;
  glm::vec3 build;  // the model's scale: wide, tall, round
};

// Four customers a player tells apart across the room, and the waiter.
const LookSpec kLooks[kCustomerLooks] = {
    {palette::kSkinLight, palette::kDressPink, palette::kSkinLight, palette::kHairBrown, Hair::Long, true, {1.0f, 1.0f, 1.0f}},
    {palette::kSkinTan, palette::kShirtBlue, palette::kJeans, palette::kCapGreen, Hair::Cap, false, {1.18f, 1.06f, 1.12f}},
    {palette::kSkinLight, palette::kCardigan, palette::kSkirt, palette::kHairGrey, Hair::Bun, false, {1.12f, 0.9f, 1.12f}},
    {palette::kSkinDeep, palette::kHoodie, palette::kTrousers, palette::kBeanie, Hair::Beanie, false, {0.9f, 0.86f, 0.9f}},
};
const LookSpec kWaiterLook = {palette::kSkinTan, palette::kWaiterShirt, palette::kTrousers, palette::kHairBlack,
                              Hair::Neat, false, {1.0f, 1.04f, 1.0f}};

// People are many on screen at once: every shape is as coarse as still reads round,
// and smooth, so that neighbouring faces share their corners and cost less to draw.
Piece Sphere(float radius, const glm::vec3& at, uint32_t colour, const glm::vec3& scale = glm::vec3(1.0f),
             int segments = 7) {
  return {MeshKit::Sphere({.radius = radius, .segments = segments, .rings = segments / 2 + 1, .flat = false}),
          Place(at, scale), Rgb(colour)};
}

// Hair over the head: its cut lies inside the head, so it needs no disc to close it.
Piece Cap(float radius, float angle, const glm::vec3& at, uint32_t colour) {
  return {MeshKit::Dome({.radius = radius, .angleDegrees = angle, .segments = 9, .rings = 2, .base = false,
                         .flat = false}),
          Place(at), Rgb(colour)};
}

// A flat patch facing forward (+z) at z = `z`, from `lo` to `hi` (x, y): an eye or a
// mouth is only ever seen from the front, so two triangles show what a box's twelve did.
Piece Patch(glm::vec2 lo, glm::vec2 hi, float z, uint32_t colour) {
  platform::Mesh m;
  m.vertices = {{lo.x, lo.y, z}, {hi.x, lo.y, z}, {hi.x, hi.y, z}, {lo.x, hi.y, z}};
  m.normals.assign(4, glm::vec3(0, 0, 1));
  m.uvs = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  m.indices = {0, 1, 2, 0, 2, 3};
  return {std::move(m), glm::mat4(1.0f), Rgb(colour)};
}

void AddHair(std::vector<Piece>& pieces, const LookSpec& look) {
  const glm::vec3 crown{0.0f, kHeadHeight + 0.03f, -0.01f};
  switch (look.style) {
    case Hair::Long:
      pieces.push_back(Cap(kHeadRadius + 0.02f, 100.0f, crown - glm::vec3(0, 0.05f, 0), look.hair));
      pieces.push_back(Block({-0.2f, 1.38f, -0.2f}, {0.2f, kHeadHeight + 0.05f, -0.06f}, Rgb(look.hair)));
      break;
    case Hair::Cap:
      pieces.push_back(Cap(kHeadRadius + 0.02f, 80.0f, crown, look.hair));
      pieces.push_back({MeshKit::Cylinder({.radius = 0.13f, .height = 0.03f, .segments = 10, .flat = false}),
                        Place(crown + glm::vec3(0, 0.03f, 0.19f), {1.5f, 1.0f, 1.0f}), Rgb(look.hair)});
      break;
    case Hair::Bun:
      pieces.push_back(Cap(kHeadRadius + 0.015f, 95.0f, crown - glm::vec3(0, 0.03f, 0), look.hair));
      pieces.push_back(Sphere(0.12f, crown + glm::vec3(0, 0.24f, -0.06f), look.hair));
      // Round glasses: a grandmother at a glance.
      for (float x : {-0.08f, 0.08f})
        pieces.push_back({MeshKit::Torus({.radius = 0.055f, .tubeRadius = 0.012f, .segments = 6, .rings = 3, .flat = false}),
                          Place({x, kHeadHeight + 0.03f, 0.2f}, glm::vec3(1.0f), {90.0f, 0, 0}), Rgb(palette::kInk)});
      break;
    case Hair::Beanie:
      pieces.push_back(Cap(kHeadRadius + 0.03f, 90.0f, crown, look.hair));
      pieces.push_back({MeshKit::Torus({.radius = kHeadRadius + 0.02f, .tubeRadius = 0.04f, .segments = 9, .rings = 3,
                                        .flat = false}),
                        Place(crown + glm::vec3(0, 0.02f, 0)), Rgb(palette::kCreamWhite)});
      pieces.push_back(Sphere(0.08f, crown + glm::vec3(0, 0.3f, 0), palette::kCreamWhite));
      // The hoodie's hood, down on the back.
      pieces.push_back(Sphere(0.2f, {0, kShoulderHeight, -0.2f}, look.top, {1.2f, 0.7f, 0.8f}));
      break;
    case Hair::Neat:
      pieces.push_back(Cap(kHeadRadius + 0.015f, 85.0f, crown - glm::vec3(0, 0.02f, 0.02f), look.hair));
      break;
  }
}

platform::MeshPtr BodyMesh(const std::string& name, const LookSpec& look, bool apron) {
  std::vector<Piece> pieces;
  // Only the shoulders show from above: the undersides, and the hips' ends hidden in
  // the torso and over the legs, are left open (the camera never looks up at anyone).
  if (look.dress)
    pieces.push_back({MeshKit::Cone({.radius = 0.42f, .topRadius = 0.21f, .height = kShoulderHeight + 0.05f - 0.45f,
                                     .segments = 8, .capBottom = false, .flat = false}),
                      Place({0, 0.45f, 0}), Rgb(look.top)});
  else {
    pieces.push_back({MeshKit::Cone({.radius = 0.26f, .topRadius = 0.23f, .height = kShoulderHeight + 0.05f - kHipHeight,
                                     .segments = 8, .capBottom = false, .flat = false}),
                      Place({0, kHipHeight, 0}), Rgb(look.top)});
    pieces.push_back({MeshKit::Cylinder({.radius = 0.265f, .height = 0.1f, .segments = 8, .capTop = false,
                                         .capBottom = false, .flat = false}),
                      Place({0, kHipHeight - 0.04f, 0}), Rgb(look.bottom)});
  }
  pieces.push_back(Sphere(kHeadRadius, {0, kHeadHeight, 0}, look.skin, glm::vec3(1.0f), 8));
  for (float x : {-0.08f, 0.08f})
    pieces.push_back(Patch({x - 0.025f, kHeadHeight + 0.01f}, {x + 0.025f, kHeadHeight + 0.07f}, 0.215f, palette::kInk));
  pieces.push_back(Patch({-0.05f, kHeadHeight - 0.08f}, {0.05f, kHeadHeight - 0.05f}, 0.215f, palette::kCherry));
  AddHair(pieces, look);
  if (apron) {
    pieces.push_back(Block({-0.22f, 0.4f, 0.22f}, {0.22f, 1.22f, 0.27f}, Rgb(palette::kApron)));
    pieces.push_back(Block({-0.27f, 0.95f, -0.24f}, {0.27f, 1.0f, 0.25f}, Rgb(palette::kApron)));
    pieces.push_back(Sphere(0.05f, {0, kShoulderHeight + 0.08f, 0.2f}, palette::kInk, {1.6f, 0.8f, 0.6f}));
  }
  return Model(name + "Body", pieces);
}

// Both legs, hanging from the hips: one piece, so that a full room draws fewer.
platform::MeshPtr LegsMesh(const std::string& name, const LookSpec& look) {
  std::vector<Piece> pieces;
  const float radius = look.dress ? 0.075f : 0.1f;
  const platform::Mesh leg = MeshKit::Capsule({.radius = radius, .height = kHipHeight, .segments = 6, .rings = 1, .flat = false});
  for (float x : {-kHipSpread, kHipSpread}) {
    pieces.push_back({leg, Place({x, -kHipHeight, 0}), Rgb(look.bottom)});
    pieces.push_back(Block({x - 0.08f, -kHipHeight, -0.06f}, {x + 0.08f, -kHipHeight + 0.08f, 0.15f}, Rgb(palette::kHairBlack)));
  }
  return Model(name + "Legs", pieces);
}

// Both arms, hanging from the shoulders.
platform::MeshPtr ArmsMesh(const std::string& name, const LookSpec& look) {
  std::vector<Piece> pieces;
  const platform::Mesh arm = MeshKit::Capsule({.radius = 0.075f, .height = kArmLength, .segments = 6, .rings = 1, .flat = false});
  for (float x : {-kArmSpread, kArmSpread}) {
    pieces.push_back({arm, Place({x, -kArmLength, 0}), Rgb(look.top)});
  }
  return Model(name + "Arms", pieces);
}

platform::MeshPtr BroomMesh() {
  std::vector<Piece> pieces;
  pieces.push_back({MeshKit::Cylinder({.radius = 0.025f, .height = 1.5f, .segments = 6, .flat = false}),
                    Place({0, -0.95f, 0}), Rgb(palette::kBroom)});
  pieces.push_back(Block({-0.22f, -1.0f, -0.05f}, {0.22f, -0.85f, 0.05f}, Rgb(palette::kCabinet)));
  pieces.push_back({MeshKit::Cone({.radius = 0.24f, .topRadius = 0.16f, .height = 0.2f, .segments = 8, .flat = false}),
                    Place({0, -1.0f, 0}, {1.0f, -1.0f, 0.4f}), Rgb(palette::kSponge)});
  return Model("Broom", pieces);
}

struct Parts {
  platform::MeshPtr body, legs, arms;
};

Parts PartsOf(const std::string& name, const LookSpec& look, bool apron) {
  return {BodyMesh(name, look, apron), LegsMesh(name, look), ArmsMesh(name, look)};
}

// The person: the walker at the root, the looks under "Model" for the pose to move.
SceneObject* BuildPerson(World& world, const std::string& name, const LookSpec& look, const Parts& parts,
                         const platform::MaterialPtr& painted, Pose::Role role, const char* controller) {
  SceneObject* root = world.CreateObject(name);
  auto* agent = root->AddComponent<platform::NavAgent>();
  agent->radius = kWalkerRadius;
  agent->maxSpeed = kWalkerSpeed;
  agent->endReachedDistance = kWalkerReach;
  root->AddComponent<platform::Animator>()->controller = controller;

  SceneObject* model = AddEmpty(world, "Model", root);
  model->transform().SetLocalScale(look.build);
  // One prism for the whole body: its head, hair and apron as separate prisms cost a
  // full room a tenth of its triangles, for a shadow nobody reads part by part.
  AddMesh(world, "Body", model, parts.body, painted)->GetComponent<platform::MeshRenderer>()->shadowShape =
      platform::Renderer::ShadowShape::Whole;
  auto* pose = root->AddComponent<Pose>();
  pose->role = role;
  pose->model = model;
  pose->legs = AddMesh(world, "Legs", model, parts.legs, painted, {0, kHipHeight, 0});
  pose->arms = AddMesh(world, "Arms", model, parts.arms, painted, {0, kShoulderHeight, 0});
  // The body's shadow grounds a person; the limbs' would add to a full room's cost, not to its look.
  for (SceneObject* limb : {pose->legs.get(), pose->arms.get()})
    limb->GetComponent<platform::MeshRenderer>()->castShadows = false;
  return root;
}

}  // namespace

std::vector<platform::Template> RegisterCharacters(World& world) {
  const platform::MaterialPtr painted = PaintedMaterial();
  std::vector<platform::Template> customers;
  for (int i = 0; i < kCustomerLooks; ++i) {
    const std::string name = "Customer" + std::to_string(i);
    const LookSpec look = kLooks[i];
    const Parts parts = PartsOf(name, look, false);
    world.RegisterTemplate(name, [name, look, parts, painted](World& w) {
      SceneObject* root = BuildPerson(w, name, look, parts, painted, Pose::Role::Customer, "Customer");
      root->AddComponent<CustomerAi>();
      return root;
    });
    customers.push_back(world.LoadTemplate(name));
  }

  const Parts parts = PartsOf(kWaiterTemplate, kWaiterLook, true);
  const platform::MeshPtr broom = BroomMesh();
  world.RegisterTemplate(kWaiterTemplate, [parts, broom, painted](World& w) {
    SceneObject* root = BuildPerson(w, kWaiterTemplate, kWaiterLook, parts, painted, Pose::Role::Waiter, "Waiter");
    auto* waiter = root->AddComponent<ServerScript>();
    SceneObject* hold = AddEmpty(w, "Cakepos", root, kCakeHold);
    hold->transform().SetLocalScale(glm::vec3(kCakeHoldScale));
    waiter->Cakepos = hold;
    SceneObject* besom = AddMesh(w, "Besom", root->Find("Model"), broom, painted, kBroomGrip);
    besom->SetActive(false);
    besom->GetComponent<platform::MeshRenderer>()->castShadows = false;
    waiter->Besom = besom;
    root->GetComponent<Pose>()->broom = besom;
    return root;
  });
  return customers;
}

}  // namespace content
