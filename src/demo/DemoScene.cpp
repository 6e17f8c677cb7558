/*
 * Builds the demo room in code and hands the program the hooks to run it. Build makes everything
 * inside one World::Build scope: floor, boxes, navigation mesh, walker, sound and interface. It
 * returns the audio source so that BuildDemoScene can start it once that scope has closed. The
 * boxes are entered twice, as objects to tap and as obstacles for the navigation mesh, and both
 * must agree for the walker to go round what is seen.
 */
#include "demo/DemoScene.h"

#include "demo/DemoBox.h"
#include "demo/DemoCounter.h"
#include "demo/DemoWalker.h"
#include "game/GameStats.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Synth.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshKit.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

#include <nlohmann/json.hpp>

namespace demo {

using platform::SceneObject;
using platform::World;

namespace {

// The floor's mesh, its collider and the walkable rectangle all take their size from here, so they
// change together.
constexpr glm::vec3 kRoomSize{12.0f, 0.2f, 16.0f};  // the floor, world units
constexpr glm::vec4 kFloorColour{0.96f, 0.93f, 0.88f, 1};
constexpr glm::vec4 kWalkerColour{0.55f, 0.70f, 0.90f, 1};

// Makes an object with a mesh and a material of its own, so two solids share neither; the material
// takes the object's name. Colliders are left to the caller, since the walker gets none.
SceneObject* Solid(World& world, const char* name, SceneObject* parent, platform::Mesh mesh, glm::vec4 colour,
                   glm::vec3 position) {
  SceneObject* o = world.CreateObject(name, parent);
  o->transform().SetPosition(position);
  o->AddComponent<platform::MeshFilter>()->sharedMesh = std::make_shared<platform::Mesh>(std::move(mesh));
  o->AddComponent<platform::MeshRenderer>()->SetMaterial(std::make_shared<platform::Material>(name, colour));
  return o;
}

// A soft hum with a slow wobble, so the loop is heard as a room tone, not a beep.
platform::AudioClipPtr RoomTone() {
  platform::Synth synth;
  platform::SynthVoice hum;
  hum.wave = platform::Waveform::Triangle;
  hum.frequency = 110.0f;
  hum.duration = 2.2f;
  hum.vibratoRate = 0.5f;
  hum.vibratoDepth = 0.2f;
  hum.gain = 0.3f;
  synth.Add(hum);
  // The length equals the hum's duration, so no silence is left after the voice to be heard as a
  // gap on each round.
  synth.SetLength(2.2f).Normalize(0.3f).MakeSeamlessLoop(0.2f);
  return synth.Build("RoomTone");
}

platform::AudioSource* Build(World& world) {
  // This scope lasts until the function returns, which is why the tone is handed back instead of
  // being played here.
  World::Build build(world);
  world.targetFrameRate = 60;


  SceneObject* room = world.CreateObject("Demo");
  SceneObject* camera = world.CreateObject("Camera", room);
  camera->AddComponent<platform::Camera>();
  camera->transform().SetPosition({0, 11, -12});
  camera->transform().SetEulerAngles({40, 0, 0});

  // Lowered by half its thickness, 0.1, so that the top face lies at y 0, the height given to the
  // navigation floor.
  SceneObject* floor = Solid(world, "Floor", room, platform::MeshKit::Box(kRoomSize), kFloorColour,
                             {0, -kRoomSize.y / 2, 0});
  floor->AddComponent<platform::BoxCollider>()->size = kRoomSize;

  // Boxes to tap; they also stand in the walker's way.
  SceneObject* boxes = world.CreateObject("Boxes", room);
  const glm::vec3 boxPlaces[] = {{-3, 0, 2}, {0, 0, 4}, {3, 0, 2}};
  platform::NavBuildInput nav;
  // The corners are half the room size either side of the origin: x from -6 to 6, z from -8 to 8.
  nav.AddFloorRectangle({-kRoomSize.x / 2, -kRoomSize.z / 2}, {kRoomSize.x / 2, kRoomSize.z / 2}, 0.0f);
  for (int i = 0; i < 3; ++i) {
    platform::RoundedBoxParams shape;
    shape.size = glm::vec3(1.2f);
    shape.radius = 0.15f;
    SceneObject* box = Solid(world, ("Box" + std::to_string(i)).c_str(), boxes, platform::MeshKit::RoundedBox(shape),
                             {0.98f, 0.71f, 0.76f, 1}, boxPlaces[i] + glm::vec3(0, 0.6f, 0));
    // The collider takes the full edge of 1.2, while the obstacle below takes half of it, 0.6,
    // from the same centre. Raising that centre by 0.6 stands the box on the floor.
    box->AddComponent<platform::BoxCollider>()->size = glm::vec3(1.2f);
    box->AddComponent<DemoBox>();
    nav.obstacles.push_back({boxPlaces[i] + glm::vec3(0, 0.6f, 0), glm::vec3(0.6f), 0.0f});
  }
  // Built only after the loop, because the mesh is made from the obstacles gathered so far.
  platform::NavSystem::Of(world).mesh().Build(nav);

  platform::CapsuleParams body;
  body.radius = 0.35f;
  body.height = 1.6f;
  SceneObject* walker = Solid(world, "Walker", room, platform::MeshKit::Capsule(body), kWalkerColour, {-4, 0, -5});
  walker->AddComponent<platform::NavAgent>()->maxSpeed = 2.5f;
  // The walker stands on the last point of the round, so its first leg is the full 8 units to
  // points[0], at least 3.2 seconds at a top speed of 2.5.
  walker->AddComponent<DemoWalker>()->points = {{4, 0, -5}, {4, 0, 6}, {-4, 0, 6}, {-4, 0, -5}};

  auto* tone = room->AddComponent<platform::AudioSource>();
  tone->clip = RoomTone();
  tone->loop = true;
  tone->volume = 0.4f;
  tone->spatial = false;

  // The interface: a title and a button that counts its presses.
  SceneObject* ui = world.CreateObject("UI");
  ui->AddComponent<platform::Canvas>();
  SceneObject* title = world.CreateObject("Title", ui);
  auto* titleRect = title->AddComponent<platform::UiRect>();
  titleRect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  titleRect->SetAnchoredPosition({0, -60});
  titleRect->SetSizeDelta({480, 60});
  title->AddComponent<platform::Text>()->text = "Cake Shop";
  SceneObject* button = world.CreateObject("Button", ui);
  auto* buttonRect = button->AddComponent<platform::UiRect>();
  buttonRect->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  buttonRect->SetAnchoredPosition({0, 90});
  buttonRect->SetSizeDelta({220, 80});
  button->AddComponent<platform::Image>()->color = {0.99f, 0.80f, 0.55f, 1};
  button->AddComponent<platform::Button>();
  // Needs the Button on this same object: DemoCounter looks it up in Awake and counts nothing
  // without it.
  button->AddComponent<DemoCounter>();
  return tone;
}

}  // namespace

void BuildDemoScene(World& world) {
  platform::AudioSource* tone = Build(world);
  tone->Play();  // after the build, once the source is awake
}

platform::GameHooks Hooks() {
  platform::GameHooks hooks;
  hooks.buildScene = BuildDemoScene;
  // The same dump shape as the game's, so that one reader checks both.
  hooks.describe = [](World& world, nlohmann::json& state) {
    // A constant, as the demo has no second room to report.
    state["view"] = "kitchen";
    state["stats"] = GameStats::Of(world).ToJson();
  };
  return hooks;
}

}  // namespace demo
