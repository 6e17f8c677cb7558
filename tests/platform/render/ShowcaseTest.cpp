// A kitchen corner and a dining corner that show every kind of thing the
// renderer draws at once — lit low-poly meshes with soft shadows, icing drops,
// a countdown ring, price labels, an outline, effects, a template picture in the
// interface — drawn at the portrait reference size. With CAKESHOP_SHOTS=<dir>
// the two pictures are written there (the README's screenshots come from
//   CAKESHOP_SHOTS=docs build/tests/cakeshop_tests --gtest_filter='Showcase*').
#include "platform/app/Window.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshKit.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Outline.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TemplatePicture.h"
#include "platform/render/TextLabel3D.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvents.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>

namespace platform {
namespace {

// Builds two furnished rooms and an interface in a single world, photographs each room and checks
// that the pictures are varied. The helpers merge coloured primitives into meshes and hang them as
// objects under a room's root, in coordinates local to that root. SetUp opens the window, installs
// the renderer and then builds the scene. Shoot moves the one camera between the rooms, lets time
// pass and reads the pixels back. The interface is shared by both pictures, with only the view
// button's caption changing.
constexpr glm::ivec2 kScreen{540, 960};
// The floors are 14 wide, so this one spans x = 33 to 47 and stays well clear of the kitchen's -7
// to 7.
constexpr glm::vec3 kDining{40, 0, 0};
// With the pitch below, the middle of the view meets the floor 7.5 / tan(38°) = 9.6 ahead of the
// camera, at z = 2.1, close to the floor's own centre at z = 2.
constexpr glm::vec3 kCameraOffset{0, 7.5f, -7.5f};
constexpr float kCameraPitch = 38.0f;
constexpr glm::vec4 kSky{0.97f, 0.91f, 0.86f, 1};

// Warm pastels.
constexpr glm::vec4 kCream{1.00f, 0.96f, 0.90f, 1}, kPeach{0.99f, 0.80f, 0.70f, 1}, kPink{0.98f, 0.66f, 0.74f, 1},
    kMint{0.66f, 0.86f, 0.76f, 1}, kButter{1.00f, 0.88f, 0.58f, 1}, kWood{0.86f, 0.66f, 0.50f, 1},
    kSkyBlue{0.66f, 0.80f, 0.94f, 1}, kCocoa{0.55f, 0.36f, 0.30f, 1}, kSteel{0.82f, 0.84f, 0.88f, 1};

glm::mat4 At(glm::vec3 p) { return glm::translate(glm::mat4(1.0f), p); }

// Each part points at a mesh of the caller, which must live until Merge returns. The result is a
// mesh of its own, so callers can build the pieces as locals and let them go.
MeshPtr Merged(std::initializer_list<MeshPart> parts) {
  return std::make_shared<Mesh>(MeshKit::Merge(std::span<const MeshPart>(parts.begin(), parts.size())));
}

// Merged meshes carry a colour for each part in their vertices; this flag makes the material use
// them. Every call makes a new material.
MaterialPtr VertexPaint() {
  auto m = std::make_shared<Material>("Paint");
  m->vertexColors = true;
  return m;
}

// Places the mesh relative to the parent, turned about the y axis by `turn` degrees. The default
// material is evaluated anew on each call, so objects share one only when the caller passes it in.
SceneObject* Solid(World& world, const char* name, SceneObject* parent, MeshPtr mesh, glm::vec3 at,
                   float turn = 0.0f, MaterialPtr material = VertexPaint()) {
  SceneObject* o = world.CreateObject(name, parent);
  o->transform().SetLocalPosition(at);
  o->transform().SetLocalEulerAngles({0, turn, 0});
  o->AddComponent<MeshFilter>()->sharedMesh = std::move(mesh);
  o->AddComponent<MeshRenderer>()->SetMaterial(std::move(material));
  return o;
}

// The first tier is 0.42 high, so the cream ring and the second tier both start at y = 0.42. The
// cake stands on its own y = 0, so callers pass the height of the surface under it.
MeshPtr CakeMesh() {
  const Mesh tier = MeshKit::Cylinder({0.55f, 0.42f, 14, true, true, true});
  const Mesh top = MeshKit::Cylinder({0.4f, 0.3f, 14, true, true, true});
  const Mesh cream = MeshKit::Torus({0.5f, 0.06f, 14, 4, true});
  const Mesh cherry = MeshKit::Sphere({0.1f, 8, 4, true});
  return Merged({{&tier, glm::mat4(1), kPink},
                 {&cream, At({0, 0.42f, 0}), kCream},
                 {&top, At({0, 0.42f, 0}), kCream},
                 {&cherry, At({0, 0.8f, 0}), {0.92f, 0.30f, 0.35f, 1}}});
}

void Label(World& world, SceneObject* parent, glm::vec3 at, const char* text) {
  SceneObject* l = world.CreateObject("Price", parent);
  l->transform().SetLocalPosition(at);
  l->AddComponent<TextLabel3D>()->text = text;
}

// The floor is 0.2 thick and placed at y = -0.2, which puts its upper side at y = 0: furniture at
// local height 0 stands on it. Neither the floor nor the wall casts a shadow.
void Room(World& world, SceneObject* room, glm::vec4 wall) {
  Solid(world, "Floor", room, std::make_shared<Mesh>(MeshKit::Box({14, 0.2f, 12})), {0, -0.2f, 2}, 0,
        std::make_shared<Material>("Floor", kCream))
      ->GetComponent<MeshRenderer>()->castShadows = false;
  Solid(world, "Wall", room, std::make_shared<Mesh>(MeshKit::Box({14, 7, 0.3f})), {0, 0, 6.5f}, 0,
        std::make_shared<Material>("Wall", wall))
      ->GetComponent<MeshRenderer>()->castShadows = false;
}

void KitchenCorner(World& world, SceneObject* k) {
  Room(world, k, kPeach);
  // The worktop with a station on it, making a cake under its countdown ring.
  const Mesh body = MeshKit::Box({5.0f, 0.95f, 1.6f});
  const Mesh top = MeshKit::Box({5.2f, 0.1f, 1.8f});
  // The body is 0.95 high and the slab on it 0.1, so things on the worktop stand at y = 1.05.
  Solid(world, "Worktop", k, Merged({{&body, glm::mat4(1), kMint}, {&top, At({0, 0.95f, 0}), kCream}}), {0, 0, 3});
  const Mesh stand = MeshKit::Cone({0.45f, 0.15f, 0.12f, 12, true, true, true});
  const Mesh post = MeshKit::Cylinder({0.08f, 0.4f, 8, true, true, true});
  const Mesh plateTop = MeshKit::Cylinder({0.7f, 0.05f, 16, true, true, true});
  Solid(world, "Station", k,
        Merged({{&stand, glm::mat4(1), kSteel}, {&post, glm::mat4(1), kSteel}, {&plateTop, At({0, 0.4f, 0}), kCream}}),
        {-1.2f, 1.05f, 3});
  // Worktop 1.05, plate raised by 0.4 and 0.05 thick: the cake stands at 1.5. Changing the
  // station's mesh means changing this height too.
  Solid(world, "Cake", k, CakeMesh(), {-1.2f, 1.5f, 3});
  SceneObject* ring = world.CreateObject("Countdown", k);
  ring->transform().SetLocalPosition({-1.2f, 2.9f, 3});
  auto* sprite = ring->AddComponent<SpriteRenderer>();
  sprite->sprite = "Ring";
  // A billboard turns to the camera, so the ring is not foreshortened by the downward view.
  sprite->billboard = true;
  sprite->size = glm::vec2(0.9f);
  sprite->color = {0.55f, 0.82f, 0.55f, 1};
  sprite->material().SetFloat("_Angle", 250.0f);
  // Icing drops piped around a second cake.
  Solid(world, "Cake", k, CakeMesh(), {1.3f, 1.05f, 3});
  // One mesh and one material serve all 36 drops; only the objects differ.
  auto drop = std::make_shared<Mesh>(MeshKit::Sphere({0.06f, 6, 3, true}));
  auto icing = std::make_shared<Material>("Icing", glm::vec4(1, 0.97f, 0.98f, 1));
  for (int i = 0; i < 36; ++i) {
    // 36 steps of 10 degrees close the circle without placing a drop twice. Step 9 is 90 degrees,
    // giving x = 1.3 + 0.5 = 1.8 and z = 3. The radius of 0.5 matches the cake's cream ring, and
    // 1.49 is the worktop's 1.05 plus the tier's 0.42 and a little more.
    const float a = glm::radians(10.0f * static_cast<float>(i));
    Solid(world, "Drop", k, drop, {1.3f + 0.5f * std::sin(a), 1.49f, 3 + 0.5f * std::cos(a)}, 0, icing);
  }
  SceneObject* sparkle = world.CreateObject("Ready", k);
  sparkle->transform().SetLocalPosition({1.3f, 2.2f, 3});
  auto* fx = sparkle->AddComponent<ParticleSystem>();
  fx->settings = ParticleSystem::PresetSettings(ParticleSystem::Preset::RisingStars);
  // Set after the preset, since assigning the settings replaces them whole.
  fx->settings.loop = true;
  fx->playOnAwake = true;
  Label(world, k, {1.3f, 2.8f, 3}, "$ 150");
  // The line-up: plates on the sliding table, the chosen one outlined.
  const Mesh leg = MeshKit::Box({0.2f, 0.9f, 0.2f});
  const Mesh board = MeshKit::Box({7.0f, 0.12f, 2.0f});
  // The board starts at 0.9 and is 0.12 thick, so its upper side is at 1.02, the height used for
  // the plates below.
  Solid(world, "Table", k,
        Merged({{&board, At({0, 0.9f, 0}), kWood}, {&leg, At({-3.2f, 0, 0}), kCocoa}, {&leg, At({3.2f, 0, 0}), kCocoa}}),
        {0, 0, -0.8f});
  auto plate = std::make_shared<Mesh>(MeshKit::Plate({0.75f, 0.5f, 0.06f, 0.03f, 18, true}));
  // The loop below indexes this by plate, so it needs an entry for each of the three.
  const glm::vec4 tints[] = {kButter, kSkyBlue, kPink};
  for (int i = 0; i < 3; ++i) {
    // The plates stand at x = -2.2, 0 and 2.2, on the middle line of the board.
    const glm::vec3 at(-2.2f + 2.2f * static_cast<float>(i), 1.02f, -0.8f);
    SceneObject* p = Solid(world, "Plate", k, plate, at, 0, std::make_shared<Material>("Plate", kCream));
    const Mesh cup = MeshKit::Cone({0.22f, 0.28f, 0.25f, 10, true, true, true});
    const Mesh dollop = MeshKit::Dome({0.26f, 90.0f, 10, 3, true, true});
    Solid(world, "Cupcake", k, Merged({{&cup, glm::mat4(1), tints[i]}, {&dollop, At({0, 0.25f, 0}), kCream}}),
          at + glm::vec3(0, 0.03f, 0));
    // The label sits towards the camera at z = -0.8 - 0.95 = -1.75, just inside the board's front
    // edge at -1.8, so the cupcake does not stand in front of it.
    Label(world, k, at + glm::vec3(0, 0.1f, -0.95f), i == 0 ? "$100" : i == 1 ? "$150" : "$120");
    // The outline belongs to the plate's object alone; the cupcake is its sibling under the room,
    // not its child.
    if (i == 0) p->AddComponent<Outline>();
  }
}

// Positions are local to the room's root, so the same small coordinates as in the kitchen land 40
// units further along x. The table and chair meshes are built once and shared by both tables and
// all eight chairs.
void DiningCorner(World& world, SceneObject* d) {
  Room(world, d, {0.93f, 0.78f, 0.78f, 1});
  const Mesh top = MeshKit::Cylinder({1.1f, 0.1f, 18, true, true, true});
  const Mesh stem = MeshKit::Cylinder({0.12f, 0.75f, 8, true, true, true});
  const Mesh foot = MeshKit::Cylinder({0.5f, 0.06f, 12, true, true, true});
  const Mesh seat = MeshKit::Cylinder({0.38f, 0.12f, 12, true, true, true});
  const Mesh chairLeg = MeshKit::Cylinder({0.07f, 0.45f, 6, true, true, true});
  auto table = Merged({{&foot, glm::mat4(1), kWood}, {&stem, glm::mat4(1), kWood}, {&top, At({0, 0.75f, 0}), kCream}});
  auto chair = Merged({{&chairLeg, glm::mat4(1), kWood}, {&seat, At({0, 0.45f, 0}), kPink}});
  const Mesh body = MeshKit::Capsule({0.32f, 1.2f, 10, 2, true});
  const Mesh head = MeshKit::Sphere({0.27f, 10, 5, true});
  for (int t = 0; t < 2; ++t) {
    const glm::vec3 at(-2.1f + 4.2f * static_cast<float>(t), 0, 0.6f);
    Solid(world, "Table", d, table, at);
    // The chairs stand at 45, 135, 225 and 315 degrees, 1.35 from the table's centre.
    for (int c = 0; c < 4; ++c) Solid(world, "Chair", d, chair, at + Dir(90.0f * static_cast<float>(c) + 45.0f) * 1.35f);
    // The table's top starts at 0.75 and is 0.1 thick, hence 0.85.
    Solid(world, "Cake", d, CakeMesh(), at + glm::vec3(0, 0.85f, 0));
    const glm::vec4 shirt = t == 0 ? kSkyBlue : kMint;
    // 225 degrees is the direction of the third chair, so the customer shares its place.
    Solid(world, "Customer", d,
          Merged({{&body, glm::mat4(1), shirt}, {&head, At({0, 1.45f, 0}), {1.0f, 0.86f, 0.74f, 1}}}),
          at + Dir(225.0f) * 1.35f + glm::vec3(0, 0.1f, 0));
  }
  SceneObject* coin = world.CreateObject("Money", d);
  coin->transform().SetLocalPosition({2.1f, 1.3f, -0.5f});
  auto* coinSprite = coin->AddComponent<SpriteRenderer>();
  coinSprite->sprite = "Coin";
  coinSprite->billboard = true;
  coinSprite->size = glm::vec2(0.6f);
  SceneObject* puff = world.CreateObject("Clean", d);
  puff->transform().SetLocalPosition({-2.1f, 1.3f, 0.6f});
  auto* smoke = puff->AddComponent<ParticleSystem>();
  smoke->settings = ParticleSystem::PresetSettings(ParticleSystem::Preset::Smoke);
  // The dining room is shot second, after the world has advanced twice by 0.5 seconds; looping
  // keeps the smoke going until then.
  smoke->settings.loop = true;
  smoke->playOnAwake = true;
  Label(world, d, {-2.1f, 2.1f, 0.2f}, "Table 1");
  Label(world, d, {2.1f, 2.1f, 0.2f}, "$ 1.2k");
  const Mesh counter = MeshKit::Box({8, 1.0f, 1.2f});
  const Mesh counterTop = MeshKit::Box({8.2f, 0.1f, 1.4f});
  Solid(world, "Counter", d, Merged({{&counter, glm::mat4(1), kPink}, {&counterTop, At({0, 1.0f, 0}), kCream}}),
        {0, 0, 4.2f});
  // The cakes stand at x = -2.7, -0.9, 0.9 and 2.7, evenly about the middle, on a counter 1.0 +
  // 0.1 high.
  for (int i = 0; i < 4; ++i) Solid(world, "Cake", d, CakeMesh(), {-2.7f + 1.8f * static_cast<float>(i), 1.1f, 4.2f});
}

// Both anchors are the same point, so the size delta is the control's whole size and `at` is its
// centre's offset from that point. y runs up: anchor (0, 1) with (120, -56) and size 200 × 70
// leaves 20 units free at the left and 21 at the top.
UiRect* Control(World& world, SceneObject* parent, glm::vec2 anchor, glm::vec2 at, glm::vec2 size) {
  SceneObject* o = world.CreateObject("Control", parent);
  auto* r = o->AddComponent<UiRect>();
  r->SetAnchors(anchor, anchor);
  r->SetAnchoredPosition(at);
  r->SetSizeDelta(size);
  return r;
}

// The size and anchors given to Control are placeholders. Anchoring to opposite corners with no
// size delta makes the text's rectangle as large as the control it sits on, whatever that
// control's size.
Text* Caption(World& world, UiRect* on, const char* text, float size, glm::vec4 color) {
  UiRect* r = Control(world, &on->gameObject(), {0.5f, 0.5f}, {0, 0}, {0, 0});
  r->SetAnchors({0, 0}, {1, 1});
  r->SetSizeDelta({0, 0});
  auto* t = r->gameObject().AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  t->bold = true;
  return t;
}

// Set by Interface and written through by Shoot. It points into the world, so it is good only
// while that world lives.
Text* viewCaption = nullptr;  // the view button's caption: the other room's name

void Interface(World& world, const std::string& cakePicture) {
  SceneObject* ui = world.CreateObject("UI");
  ui->AddComponent<Canvas>();
  const glm::vec4 ink{0.42f, 0.28f, 0.25f, 1};
  UiRect* money = Control(world, ui, {0, 1}, {120, -56}, {200, 70});
  auto* panel = money->gameObject().AddComponent<Image>();
  panel->color = {1, 1, 1, 0.92f};
  // Half the height of 70, which makes the ends half circles. The bar, the badge and the view
  // button follow the same rule, so a new height needs a new radius.
  panel->cornerRadius = 35;
  Control(world, &money->gameObject(), {0, 0.5f}, {36, 0}, {54, 54})->gameObject().AddComponent<Image>()->sprite = "Coin";
  Caption(world, Control(world, &money->gameObject(), {0, 0.5f}, {125, 0}, {120, 60}), "2 480", 32, ink);
  UiRect* level = Control(world, ui, {1, 1}, {-150, -56}, {260, 70});
  auto* levelPanel = level->gameObject().AddComponent<Image>();
  levelPanel->color = {1, 1, 1, 0.92f};
  levelPanel->cornerRadius = 35;
  UiRect* bar = Control(world, &level->gameObject(), {0.5f, 0.5f}, {10, 0}, {170, 24});
  auto* back = bar->gameObject().AddComponent<Image>();
  back->color = {0.95f, 0.88f, 0.84f, 1};
  back->cornerRadius = 12;
  UiRect* fillRect = Control(world, &bar->gameObject(), {0.5f, 0.5f}, {0, 0}, {0, 0});
  fillRect->SetAnchors({0, 0}, {1, 1});
  fillRect->SetSizeDelta({0, 0});
  auto* fill = fillRect->gameObject().AddComponent<Image>();
  fill->color = {0.55f, 0.82f, 0.55f, 1};
  fill->cornerRadius = 12;
  auto* slider = bar->gameObject().AddComponent<Slider>();
  // The fill covers the whole bar; the slider is given the image and then the value to show on it.
  slider->SetFillImage(fill);
  slider->SetValue(0.65f);
  UiRect* badge = Control(world, &level->gameObject(), {0, 0.5f}, {34, 0}, {50, 50});
  auto* badgeImage = badge->gameObject().AddComponent<Image>();
  badgeImage->color = {0.55f, 0.82f, 0.55f, 1};
  badgeImage->cornerRadius = 25;
  Caption(world, badge, "7", 28, glm::vec4(1));
  // A card with a picture of the cake template, as the unlock pop-up shows a new kind.
  UiRect* card = Control(world, ui, {1, 1}, {-80, -190}, {130, 150});
  auto* cardImage = card->gameObject().AddComponent<Image>();
  cardImage->color = {1, 1, 1, 0.95f};
  cardImage->cornerRadius = 22;
  // The sprite is looked up by name, so a template's picture is used just like the built-in
  // "Coin".
  Control(world, &card->gameObject(), {0.5f, 0.5f}, {0, 12}, {110, 110})->gameObject().AddComponent<Image>()->sprite =
      cakePicture;
  Caption(world, Control(world, &card->gameObject(), {0.5f, 0}, {0, 20}, {130, 30}), "New cake!", 22, ink);
  UiRect* view = Control(world, ui, {0.5f, 0}, {0, 86}, {260, 88});
  auto* viewImage = view->gameObject().AddComponent<Image>();
  viewImage->color = {0.96f, 0.56f, 0.62f, 1};
  viewImage->cornerRadius = 44;
  viewCaption = Caption(world, view, "Dining room", 32, glm::vec4(1));
}

// Owns the window and the world for one test. The raw pointers refer to things set up with that
// world and must not be used after TearDown.
class ShowcaseTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // The renderer needs a GL context, so the window comes first. A fatal failure in SetUp keeps
    // the test body from running.
    ASSERT_TRUE(window_.Open("showcase", true, &error)) << "no GL context: " << error;
    world_ = std::make_unique<World>();
    renderer_ = RenderSystem::Install(*world_, &error);
    ASSERT_NE(renderer_, nullptr) << error;
    ASSERT_TRUE(renderer_->SetOffscreenSize(kScreen));
    // The interface is laid out for the same size as the offscreen picture; otherwise the anchored
    // controls would miss its edges.
    ui::SetScreenSize(*world_, kScreen);
    World& world = *world_;
    // Registered before LoadTemplate asks for it by this name further down.
    world.RegisterTemplate("Cakes/Cherry", [](World& w) {
      SceneObject* o = w.CreateObject("CherryCake");
      o->AddComponent<MeshFilter>()->sharedMesh = CakeMesh();
      o->AddComponent<MeshRenderer>()->SetMaterial(VertexPaint());
      return o;
    });
    World::Build build(world);
    SceneObject* kitchen = world.CreateObject("Kitchen");
    KitchenCorner(world, kitchen);
    SceneObject* dining = world.CreateObject("Dining");
    dining->transform().SetPosition(kDining);
    DiningCorner(world, dining);
    camera_ = world.CreateObject("Camera")->AddComponent<Camera>();
    camera_->clearColor = kSky;
    camera_->transform().SetEulerAngles({kCameraPitch, 0, 0});
    // The call returns the picture's name, made from the template and the size, here
    // "Picture/Cakes/Cherry/256", and Interface uses it as a sprite.
    Interface(world, RenderTemplatePicture(world, world.LoadTemplate("Cakes/Cherry"), 256));
  }
  // Ends the world while the window, and with it the GL context, still exists.
  void TearDown() override { world_.reset(); }

  // The camera and the caption are set before the world advances and the pixels are read
  // afterwards, so the picture shows the new room with its own caption.
  TexturePixels Shoot(glm::vec3 room, const char* name) {
    camera_->transform().SetPosition(room + kCameraOffset);
    // The exact comparison works because the test passes kDining itself. The button names the room
    // one would go to, not the one in view.
    viewCaption->text = room == kDining ? "Kitchen" : "Dining room";
    world_->Advance(0.5f);  // the effects under way
    TexturePixels p{kScreen.x, kScreen.y, {}};
    renderer_->ReadPixels(p.rgba, nullptr);
    // Without the variable no file is written and the test only checks the pixels.
    if (const char* dir = std::getenv("CAKESHOP_SHOTS")) {
      std::string error;
      EXPECT_TRUE(PngFile::Write((std::filesystem::path(dir) / name).string(), p, &error)) << error;
    }
    return p;
  }

  Window window_;
  std::unique_ptr<World> world_;
  RenderSystem* renderer_ = nullptr;
  Camera* camera_ = nullptr;
};

TEST_F(ShowcaseTest, KitchenAndDiningCornersAreRichPictures) {
  // Both rooms are shot in the same world, so the second picture is taken half a second of world
  // time after the first.
  for (const auto& [room, name] : {std::pair{glm::vec3(0.0f), "render-kitchen.png"}, std::pair{kDining, "render-dining.png"}}) {
    SCOPED_TRACE(name);
    const TexturePixels p = Shoot(room, name);
    std::set<uint32_t> colors;
    // Packs red, green and blue into one number and leaves alpha out, so pixels that differ only
    // in alpha count once. For example (255, 1, 0) becomes 255 + 256 = 511.
    for (size_t i = 0; i + 3 < p.rgba.size(); i += 4) colors.insert(p.rgba[i] | p.rgba[i + 1] << 8 | p.rgba[i + 2] << 16);
    // An empty read gives no colours and a frame with only the clear colour gives one, so either
    // fails here.
    EXPECT_GT(colors.size(), 1000u);
    EXPECT_GT(renderer_->stats().labelGlyphs, 0);
    EXPECT_GT(renderer_->stats().spriteItems, 0) << "the ring or the coin, and the effect";
  }
}

}  // namespace
}  // namespace platform
