// One frame of a scene the size of the full game, drawn offscreen at 540×960 by
// the renderer (Mesa's llvmpipe under SDL's offscreen driver when there is no
// display). The kitchen is a stand-in of its size: its stations, plates, cakes
// and 4 500 icing drops (nine stations icing at once), about 300 other draw
// items, price labels, countdown rings and effects under a full interface. The
// dining room is the game's own at full house (every table bought, 40 seated
// customers and 8 in the queue, ten waiters, a cake on every counter slot, money
// on half the tables), held still, seen from the camera's start and from halfway
// along its slide, and without shadows; an empty frame beside them. Also counts the allocations a frame makes
// once the first frames have run.
#include "content/Content.h"
#include "game/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/app/Window.h"
#include "platform/input/Input.h"
#include "platform/nav/NavAgent.h"
#include "restaurant/CustomerAi.h"
#include "restaurant/DinnerTable.h"
#include "restaurant/ServerManger.h"
#include "restaurant/ServerScript.h"
#include "restaurant/UnlockTable.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshKit.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Outline.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel3D.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvents.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

// --- counting every allocation of the program ---------------------------------------------
// These replace the global operators, so their malloc/free pairs are matched; GCC
// cannot see that through the inlining and would warn.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<long> gAllocations{0};
}  // namespace

void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace platform;

constexpr glm::ivec2 kScreen{540, 960};
constexpr glm::vec3 kDiningOrigin{80, 0, 0};    // the dining room, out of the kitchen camera's sight
constexpr glm::vec3 kCameraOffset{0, 10, -9};   // from each room's origin
constexpr float kCameraPitch = 36.0f;           // degrees down
constexpr int kDrops = 4500;  // nine stations icing at once
constexpr int kTables = 12;
constexpr int kChairsPerTable = 4;
constexpr int kWalkers = 60;
constexpr int kLabelsPerRoom = 15;
constexpr int kStations = 9;
constexpr int kPlates = 8;
constexpr int kWarmUpFrames = 60;

// Walks round a small circle: a transform that changes every frame, allocation-free.
class Walker : public Component {
 public:
  const char* ClassName() const override { return "Walker"; }
  glm::vec3 center{0.0f};
  float radius = 1.0f;
  float phase = 0.0f;

 protected:
  void Update() override {
    phase += world().deltaTime() * 0.6f;
    transform().SetPosition(center + glm::vec3(std::sin(phase), 0, std::cos(phase)) * radius);
    transform().SetEulerAngles({0, glm::degrees(phase) + 90.0f, 0});
  }
};

// A cake whose icing moves every fixed step: its mesh is uploaded again each step.
class Wobbler : public Component {
 public:
  const char* ClassName() const override { return "Wobbler"; }

 protected:
  void FixedUpdate() override {
    Mesh& mesh = gameObject().GetComponent<MeshFilter>()->OwnMesh();
    const float t = world().time();
    for (size_t i = 0; i < mesh.vertices.size(); ++i)
      mesh.vertices[i].y += 0.002f * std::sin(t * 6.0f + static_cast<float>(i));
    mesh.MarkChanged();
  }
};

MeshPtr Shared(Mesh mesh) { return std::make_shared<Mesh>(std::move(mesh)); }
MaterialPtr Paint(glm::vec4 color) { return std::make_shared<Material>("Paint", color); }
glm::mat4 At(glm::vec3 p) { return glm::translate(glm::mat4(1.0f), p); }

// A multi-coloured object as one mesh, as the game's content builds them.
MeshPtr Merged(std::initializer_list<MeshPart> parts) {
  return Shared(MeshKit::Merge(std::span<const MeshPart>(parts.begin(), parts.size())));
}

SceneObject* Solid(World& world, SceneObject* parent, const MeshPtr& mesh, const MaterialPtr& material,
                   glm::vec3 position, float turn = 0.0f) {
  SceneObject* o = world.CreateObject("Solid", parent);
  o->transform().SetLocalPosition(position);
  o->transform().SetLocalEulerAngles({0, turn, 0});
  o->AddComponent<MeshFilter>()->sharedMesh = mesh;
  o->AddComponent<MeshRenderer>()->SetMaterial(material);
  return o;
}

// The game's meshes: low-poly, flat-shaded, 6 to 16 segments round.
struct Models {
  Models() {
    const glm::vec4 cream{1.0f, 0.96f, 0.9f, 1}, pink{0.98f, 0.71f, 0.76f, 1}, mint{0.70f, 0.86f, 0.78f, 1},
        wood{0.86f, 0.68f, 0.52f, 1}, steel{0.80f, 0.82f, 0.86f, 1}, sky{0.72f, 0.80f, 0.95f, 1};
    const Mesh stand = MeshKit::Cone({0.32f, 0.1f, 0.08f, 12, true, true, true});
    const Mesh post = MeshKit::Cylinder({0.07f, 0.5f, 8, true, true, true});
    const Mesh top = MeshKit::Cylinder({0.55f, 0.05f, 16, true, true, true});
    const Mesh rim = MeshKit::Torus({0.55f, 0.025f, 16, 3, true});
    station = Merged({{&stand, glm::mat4(1), steel}, {&post, glm::mat4(1), steel},
                      {&top, At({0, 0.5f, 0}), cream}, {&rim, At({0, 0.55f, 0}), steel}});
    const Mesh tier = MeshKit::Cylinder({0.5f, 0.35f, 14, true, true, true});
    const Mesh dome = MeshKit::Dome({0.45f, 60.0f, 14, 3, true, true});
    const Mesh ring = MeshKit::Torus({0.42f, 0.04f, 14, 4, true});
    cake = Merged({{&tier, glm::mat4(1), pink}, {&dome, At({0, 0.35f, 0}), cream}, {&ring, At({0, 0.35f, 0}), mint}});
    plate = Shared(MeshKit::Plate({0.8f, 0.55f, 0.06f, 0.03f, 16, true}));
    const Mesh worktopBody = MeshKit::Box({2.4f, 0.9f, 1.6f});
    const Mesh worktopTop = MeshKit::Box({2.5f, 0.1f, 1.7f});
    worktop = Merged({{&worktopBody, glm::mat4(1), sky}, {&worktopTop, At({0, 0.9f, 0}), cream}});
    const Mesh tableTop = MeshKit::Cylinder({1.0f, 0.1f, 16, true, true, true});
    const Mesh tableLeg = MeshKit::Cylinder({0.12f, 0.75f, 8, true, true, true});
    const Mesh tableFoot = MeshKit::Cylinder({0.5f, 0.06f, 12, true, true, true});
    table = Merged({{&tableFoot, glm::mat4(1), wood}, {&tableLeg, glm::mat4(1), wood}, {&tableTop, At({0, 0.75f, 0}), cream}});
    const Mesh seat = MeshKit::Cylinder({0.38f, 0.12f, 12, true, true, true});
    const Mesh leg = MeshKit::Cylinder({0.07f, 0.5f, 6, true, true, true});
    const Mesh back = MeshKit::Box({0.7f, 0.6f, 0.1f});
    chair = Merged({{&leg, glm::mat4(1), wood}, {&seat, At({0, 0.5f, 0}), pink}, {&back, At({0, 0.6f, 0.33f}), pink}});
    // A customer of about a hundred triangles: body, head, cap.
    const Mesh body = MeshKit::Capsule({0.3f, 1.1f, 8, 1, true});
    const Mesh head = MeshKit::Sphere({0.26f, 8, 4, true});
    const Mesh hat = MeshKit::Cone({0.2f, 0.0f, 0.25f, 6, true, true, true});
    walker = Merged({{&body, glm::mat4(1), sky}, {&head, At({0, 1.35f, 0}), {1.0f, 0.86f, 0.74f, 1}},
                     {&hat, At({0, 1.55f, 0}), cream}});
    const Mesh pot = MeshKit::Cone({0.25f, 0.3f, 0.4f, 10, true, true, true});
    const Mesh leaves = MeshKit::Sphere({0.35f, 8, 4, true});
    plant = Merged({{&pot, glm::mat4(1), wood}, {&leaves, At({0, 0.65f, 0}), mint}});
    jar = Shared(MeshKit::Cylinder({0.25f, 0.5f, 10, true, true, true}));
    crate = Shared(MeshKit::RoundedBox({glm::vec3(0.8f, 0.5f, 0.6f), 0.06f, 2, true}));
    drop = Shared(MeshKit::Sphere({0.05f, 6, 3, true}));
    floor = Shared(MeshKit::Box({20, 0.2f, 18}));
    wall = Shared(MeshKit::Box({20, 9, 0.3f}));
  }
  MeshPtr station, cake, plate, worktop, table, chair, walker, plant, jar, crate, drop, floor, wall;
};

void Label(World& world, SceneObject* parent, glm::vec3 at, int price) {
  SceneObject* l = world.CreateObject("Label", parent);
  l->transform().SetLocalPosition(at);
  l->AddComponent<TextLabel3D>()->text = "$ " + std::to_string(price);
}

void Room(World& world, SceneObject* room, const Models& m, const MaterialPtr& white) {
  Solid(world, room, m.floor, white, {0, -0.2f, 3})->GetComponent<MeshRenderer>()->castShadows = false;
  Solid(world, room, m.wall, white, {0, 0, 7})->GetComponent<MeshRenderer>()->castShadows = false;
  // Shelves and clutter along the back wall: the bulk of the draw items.
  for (int i = 0; i < 60; ++i) {
    const glm::vec3 at(-7.5f + static_cast<float>(i % 20) * 0.8f, 0.0f + static_cast<float>(i / 20) * 1.6f, 6.3f);
    Solid(world, room, i % 3 == 0 ? m.jar : i % 3 == 1 ? m.crate : m.plant, white, at, static_cast<float>(i * 25));
  }
  for (int i = 0; i < 8; ++i) Solid(world, room, m.plant, white, {-8.0f + 2.3f * static_cast<float>(i), 0, -2.0f});
}

void Kitchen(World& world, SceneObject* kitchen, const Models& m, const MaterialPtr& white) {
  Room(world, kitchen, m, white);
  for (int i = 0; i < kStations; ++i) {
    const glm::vec3 at(-6.0f + 1.5f * static_cast<float>(i), 0, 4.0f);
    Solid(world, kitchen, m.worktop, white, at);
    Solid(world, kitchen, m.station, white, at + glm::vec3(0, 1.0f, 0));
    SceneObject* r = world.CreateObject("Ring", kitchen);
    r->transform().SetLocalPosition(at + glm::vec3(0, 2.4f, 0));
    auto* ring = r->AddComponent<SpriteRenderer>();
    ring->sprite = "Ring";
    ring->billboard = true;
    ring->size = glm::vec2(0.7f);
    ring->material().SetFloat("_Angle", 40.0f * static_cast<float>(i + 1));
  }
  for (int i = 0; i < kPlates; ++i) {
    const glm::vec3 at(-5.0f + 1.7f * static_cast<float>(i), 1.0f, 0.0f);
    Solid(world, kitchen, m.plate, white, at);
    SceneObject* cake = Solid(world, kitchen, m.cake, white, at + glm::vec3(0, 0.06f, 0));
    if (i < 2) cake->AddComponent<Wobbler>();
    if (i == 0) cake->AddComponent<Outline>();
  }
  for (int i = 0; i < 12; ++i) Solid(world, kitchen, m.worktop, white, {-8.0f + 1.5f * static_cast<float>(i), 0, 0.5f});
  // Icing drops, all one mesh and one material, piped over the station cakes.
  auto icing = Paint({1.0f, 0.95f, 0.97f, 1});
  constexpr int kDropsPerStation = kDrops / kStations;
  for (int i = 0; i < kDrops; ++i) {
    const int k = i / kStations;  // the drop's place on its station's cake
    const float a = static_cast<float>(k) * 2.39996f;  // golden angle: an even spread
    const float r = 0.45f * std::sqrt(static_cast<float>(k) / static_cast<float>(kDropsPerStation));
    const glm::vec3 at(-6.0f + 1.5f * static_cast<float>(i % kStations) + std::sin(a) * r,
                       1.9f + 0.02f * static_cast<float>(k % 7), 4.0f + std::cos(a) * r);
    Solid(world, kitchen, m.drop, icing, at);
  }
  for (int i = 0; i < kLabelsPerRoom; ++i) Label(world, kitchen, {-6.0f + static_cast<float>(i % 9) * 1.5f, 3.1f + static_cast<float>(i / 9) * 0.6f, 4.0f}, 100 + 35 * i);
  const ParticleSystem::Preset presets[] = {ParticleSystem::Preset::Sparkle, ParticleSystem::Preset::Smoke,
                                            ParticleSystem::Preset::RisingStars};
  for (int i = 0; i < 3; ++i) {
    SceneObject* e = world.CreateObject("Effect", kitchen);
    e->transform().SetLocalPosition({-4.0f + 4.0f * static_cast<float>(i), 2.2f, 4.0f});
    auto* p = e->AddComponent<ParticleSystem>();
    p->settings = ParticleSystem::PresetSettings(presets[i]);
    p->settings.loop = true;
    p->settings.emissionRate = 12.0f;
    p->playOnAwake = true;
  }
}

void Dining(World& world, SceneObject* dining, const Models& m, const MaterialPtr& white) {
  Room(world, dining, m, white);
  for (int t = 0; t < kTables; ++t) {
    const glm::vec3 at(-6.0f + static_cast<float>(t % 4) * 4.0f, 0, -1.0f + static_cast<float>(t / 4) * 3.2f);
    Solid(world, dining, m.table, white, at);
    Solid(world, dining, m.plate, white, at + glm::vec3(0, 0.85f, 0));
    for (int c = 0; c < kChairsPerTable; ++c) {
      const float turn = 90.0f * static_cast<float>(c);
      Solid(world, dining, m.chair, white, at + Dir(turn) * 1.25f, turn + 180.0f);
    }
  }
  for (int i = 0; i < 6; ++i) {
    Solid(world, dining, m.worktop, white, {-4.25f + 1.7f * static_cast<float>(i), 0, 5.2f});
    Solid(world, dining, m.cake, white, {-4.25f + 1.7f * static_cast<float>(i), 1.0f, 5.2f});
  }
  for (int i = 0; i < kWalkers; ++i) {
    SceneObject* w = Solid(world, dining, m.walker, white, {0, 0, 0});
    auto* walker = w->AddComponent<Walker>();
    walker->center = {-7.0f + static_cast<float>(i % 10) * 1.6f, 0, -2.5f + static_cast<float>(i / 10) * 1.5f};
    walker->center += kDiningOrigin;
    walker->radius = 0.5f;
    walker->phase = static_cast<float>(i);
  }
  for (int i = 0; i < kLabelsPerRoom; ++i)
    Label(world, dining, {-6.0f + static_cast<float>(i % 4) * 4.0f, 1.8f, -1.0f + static_cast<float>(i / 4) * 3.2f}, 200 + 50 * i);
}

UiRect* Control(World& world, SceneObject* parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  SceneObject* o = world.CreateObject("Control", parent);
  auto* rect = o->AddComponent<UiRect>();
  rect->SetAnchors(anchor, anchor);
  rect->SetAnchoredPosition(position);
  rect->SetSizeDelta(size);
  return rect;
}

void Caption(World& world, UiRect* on, const char* text, float size) {
  UiRect* r = Control(world, &on->gameObject(), {0.5f, 0.5f}, {0, 0}, {0, 0});
  r->SetAnchors({0, 0}, {1, 1});
  r->SetSizeDelta({0, 0});
  auto* t = r->gameObject().AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->bold = true;
}

// The top bar (money, level bar), the view button, six buy buttons, a tutorial
// hint, the unlock pop-up's pictures and a text field.
void Interface(World& world) {
  SceneObject* ui = world.CreateObject("UI");
  ui->AddComponent<Canvas>();
  UiRect* bar = Control(world, ui, {0.5f, 1.0f}, {0, -50}, {520, 80});
  auto* barImage = bar->gameObject().AddComponent<Image>();
  barImage->color = {1, 1, 1, 0.85f};
  barImage->cornerRadius = 24;
  Control(world, &bar->gameObject(), {0, 0.5f}, {40, 0}, {56, 56})->gameObject().AddComponent<Image>()->sprite = "Coin";
  Caption(world, Control(world, &bar->gameObject(), {0, 0.5f}, {150, 0}, {160, 56}), "12.4k", 34);
  UiRect* levelBack = Control(world, &bar->gameObject(), {1, 0.5f}, {-130, 0}, {220, 30});
  auto* back = levelBack->gameObject().AddComponent<Image>();
  back->color = {0.9f, 0.85f, 0.8f, 1};
  back->cornerRadius = 15;
  UiRect* levelFill = Control(world, &levelBack->gameObject(), {0.5f, 0.5f}, {0, 0}, {0, 0});
  levelFill->SetAnchors({0, 0}, {1, 1});
  levelFill->SetSizeDelta({0, 0});
  auto* fill = levelFill->gameObject().AddComponent<Image>();
  fill->color = {0.55f, 0.82f, 0.55f, 1};
  fill->cornerRadius = 15;
  auto* slider = levelBack->gameObject().AddComponent<Slider>();
  slider->SetFillImage(fill);
  slider->SetValue(0.6f);
  Caption(world, levelBack, "Level 7", 22);
  for (int i = 0; i < 6; ++i) {
    UiRect* button = Control(world, ui, {0.5f, 0}, {-210.0f + 84.0f * static_cast<float>(i), 190}, {76, 76});
    auto* image = button->gameObject().AddComponent<Image>();
    image->color = {0.99f, 0.80f, 0.55f, 1};
    image->cornerRadius = 18;
    Caption(world, button, "$ 250", 20);
  }
  UiRect* view = Control(world, ui, {0.5f, 0}, {0, 80}, {250, 86});
  auto* viewImage = view->gameObject().AddComponent<Image>();
  viewImage->color = {0.99f, 0.72f, 0.62f, 1};
  viewImage->cornerRadius = 30;
  Caption(world, view, "Dining room", 30);
  UiRect* hint = Control(world, ui, {0.5f, 0.5f}, {0, 250}, {420, 120});
  auto* panel = hint->gameObject().AddComponent<Image>();
  panel->color = {1, 1, 1, 0.9f};
  panel->cornerRadius = 20;
  Caption(world, hint, "Tap a plate, then tap a free station to bake its cake", 24);
  UiRect* field = Control(world, ui, {0.5f, 0.5f}, {0, -200}, {300, 56});
  field->gameObject().AddComponent<Image>()->color = {1, 1, 1, 1};
  auto* input = field->gameObject().AddComponent<InputField>();
  input->SetText("level 12");
  input->color = {0.2f, 0.2f, 0.2f, 1};
}

void BuildScene(World& world) {
  World::Build build(world);
  const Models models;
  auto white = Paint({1, 1, 1, 1});
  white->vertexColors = true;
  SceneObject* kitchen = world.CreateObject("Kitchen");
  Kitchen(world, kitchen, models, white);
  SceneObject* diningRoom = world.CreateObject("Dining");
  diningRoom->transform().SetPosition(kDiningOrigin);
  Dining(world, diningRoom, models, white);
  SceneObject* camera = world.CreateObject("Camera", kitchen);
  camera->transform().SetLocalPosition(kCameraOffset);
  camera->transform().SetEulerAngles({kCameraPitch, 0, 0});
  camera->AddComponent<Camera>();
  Interface(world);
}

// Someone of the game standing still where they are put: no walking, no thinking.
SceneObject* Still(World& world, const Template& t, const SceneObject& at, int state) {
  SceneObject* o = world.Instantiate(t);
  o->transform().SetPosition(at.transform().position());
  o->transform().SetRotation(at.transform().rotation());
  o->GetComponent<NavAgent>()->SetEnabled(false);
  for (const auto& c : o->components())
    if (c->IsBehaviour()) c->SetEnabled(false);
  o->GetComponent<Animator>()->SetInteger("State", state);
  return o;
}

// The game's scene in the dining view at its busiest, `slide` units along the camera's slide.
void FullHouse(World& world, float slide) {
  Input::Of(world);
  content::BuildScene(world);
  world.Frame(Clock::kHeadlessFrameTime);
  GameManager::manger()->ChangeScene();
  // Nothing comes or goes: the spawner and the dispatcher rest.
  world.Find("ServerManger")->SetActive(false);
  ServerManger& service = *ServerManger::Insetance();
  for (UnlockTable* marker : world.FindComponents<UnlockTable>()) marker->gameObject().SetActive(false);

  constexpr int kCustomerSit = 3, kCustomerStand = 2, kWaiterCarry = 1, kWaiterSweep = 4;
  int look = 0;
  for (int t = 0; t < 12; ++t) {
    SceneObject* table = world.Find("Dining/Tables/Table" + std::to_string(t));
    table->SetActive(true);
    DinnerTable* dinner = table->GetComponent<DinnerTable>();
    dinner->SetEnabled(false);
    for (auto& seat : dinner->Anchors_Custome) {
      SceneObject* c = Still(world, service.CustomerPrefabs[look++ % service.CustomerPrefabs.size()], *seat, kCustomerSit);
      c->GetComponent<Animator>()->SetBool("Eat", t % 2 == 0);
    }
    if (t % 2 == 1) world.Instantiate(world.LoadTemplate("Money"))->transform().SetPosition(dinner->Money->transform().position());
    if (t < 10) {
      SceneObject* waiter = Still(world, world.LoadTemplate("Waiter"), *dinner->Cleanpos, t % 3 ? kWaiterCarry : kWaiterSweep);
      waiter->GetComponent<ServerScript>()->Besom->SetActive(t % 3 == 0);
    }
  }
  for (auto& place : service.QueueLocation) Still(world, service.CustomerPrefabs[look++ % 4], *place, kCustomerStand);
  for (auto& slot : service.Anchors) {
    SceneObject* plate = world.Instantiate(service.CakePlate);
    SceneObject* linePlate = world.Instantiate(GameManager::manger()->CakePrefab[static_cast<size_t>(look++ % 3)]);
    SceneObject* cake = linePlate->Find("Cake");
    cake->transform().SetParent(&plate->transform(), false);
    cake->transform().SetLocalPosition(ServerManger::kCakeOnPlate);
    world.Destroy(linePlate);
    plate->transform().SetPosition(slot->transform().position());
  }
  SceneObject* camera = world.Find("Dining/Camera");
  camera->transform().SetPosition(camera->transform().position() + glm::vec3(0, 0, slide));
}

void RenderView(benchmark::State& state, const std::function<void(World&)>& build, bool shadows) {
  Window window;
  std::string error;
  if (!window.Open("render bench", true, &error)) {
    state.SkipWithError(("no GL context: " + error).c_str());
    return;
  }
  auto world = std::make_unique<World>();
  RenderSystem* renderer = RenderSystem::Install(*world, &error);
  if (!renderer || !renderer->SetOffscreenSize(kScreen)) {
    state.SkipWithError(("cannot draw: " + error).c_str());
    return;
  }
  renderer->lighting.shadows = shadows;
  ui::SetScreenSize(*world, kScreen);
  build(*world);
  // The first second uploads meshes, makes the effects' textures as they first
  // appear and grows every buffer to its size.
  for (int i = 0; i < kWarmUpFrames; ++i) world->Frame(Clock::kHeadlessFrameTime);
  renderer->WaitForGpu();

  const long before = gAllocations.load();
  for (auto _ : state) {
    world->Frame(Clock::kHeadlessFrameTime);
    renderer->WaitForGpu();  // the software renderer rasterises only now
  }
  const long allocations = gAllocations.load() - before;
  const RenderStats& stats = renderer->stats();
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["mesh_items"] = stats.meshItems;
  state.counters["triangles"] = static_cast<double>(stats.triangles);
  state.counters["sprites"] = stats.spriteItems;
  state.counters["ui_items"] = stats.uiItems;
  state.counters["kept_casters"] = stats.stillShadowCasters;
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
  world.reset();
}

void BM_RenderKitchen(benchmark::State& state) { RenderView(state, BuildScene, true); }
void BM_RenderDining(benchmark::State& state) {
  const float slide = static_cast<float>(state.range(0));
  RenderView(state, [slide](World& world) { FullHouse(world, slide); }, true);
}
void BM_RenderKitchenNoShadows(benchmark::State& state) { RenderView(state, BuildScene, false); }
void BM_RenderDiningNoShadows(benchmark::State& state) {
  RenderView(state, [](World& world) { FullHouse(world, 0.0f); }, false);
}
// Nothing but the clear and the finished frame: what any frame costs before it draws.
void BM_RenderEmptyFrame(benchmark::State& state) { RenderView(state, [](World&) {}, true); }
BENCHMARK(BM_RenderEmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderKitchen)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderDining)->Arg(0)->Arg(16)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderKitchenNoShadows)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderDiningNoShadows)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
