// The renderer draws a world offscreen: what the picture shows, and what the
// drawing costs (draw calls, uploads).
#include "platform/render/Outline.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderFixture.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TemplatePicture.h"
#include "platform/render/TextLabel3D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <functional>

namespace platform {
namespace {

constexpr glm::vec4 kFloor{0.96f, 0.93f, 0.88f, 1};
constexpr glm::vec4 kCakeRed{0.90f, 0.20f, 0.25f, 1};
constexpr glm::vec4 kTableBlue{0.25f, 0.40f, 0.90f, 1};
constexpr glm::vec4 kButton{0.99f, 0.80f, 0.55f, 1};
constexpr glm::vec3 kDining{40, 0, 0};  // the second room, far enough that one view never sees the other

bool Reddish(Rgba c) { return c.r > 120 && c.r > c.g * 3 / 2 && c.r > c.b * 3 / 2; }
bool Bluish(Rgba c) { return c.b > 120 && c.b > c.r * 3 / 2 && c.b > c.g * 5 / 4; }
int Brightness(Rgba c) { return c.r + c.g + c.b; }

class RenderSystemTest : public RenderFixture {
 protected:
  // Two rooms: a floor with a red cake box in the first, a blue table in the
  // second, and an interface with a button at the bottom.
  void BuildRooms() {
    for (glm::vec3 room : {glm::vec3(0.0f), kDining}) {
      AddSolid("Floor", MeshKit::Box({10, 0.2f, 10}), kFloor, room + glm::vec3(0, -0.2f, 2));
      // A smooth ball and a price label: shading and letters, as every room has.
      AddSolid("Ball", MeshKit::Sphere({0.6f, 24, 12}), {0.70f, 0.86f, 0.78f, 1}, room + glm::vec3(-1.8f, 0.6f, 1));
      SceneObject* label = world().CreateObject("Price");
      label->transform().SetPosition(room + glm::vec3(0, 2.4f, 2));
      label->AddComponent<TextLabel3D>()->text = "$ 250";
    }
    cake_ = AddSolid("Cake", MeshKit::Box(glm::vec3(1.6f)), kCakeRed, {0, 0, 2});
    AddSolid("Table", MeshKit::Cylinder({1.0f, 1.2f, 24}), kTableBlue, kDining + glm::vec3(0, 0, 2));
    SceneObject* ui = world().CreateObject("UI");
    ui->AddComponent<Canvas>();
    SceneObject* button = world().CreateObject("ViewButton", ui);
    auto* rect = button->AddComponent<UiRect>();
    rect->SetAnchors({0.5f, 0}, {0.5f, 0});
    rect->SetAnchoredPosition({0, 100});
    rect->SetSizeDelta({240, 80});
    button->AddComponent<Image>()->color = kButton;
    button_ = button;
  }

  SceneObject* cake_ = nullptr;
  SceneObject* button_ = nullptr;
};

TEST_F(RenderSystemTest, BothViewsShowTheirRoomUnderTheClearColourAndTheInterface) {
  BuildRooms();
  struct View {
    const char* name;
    glm::vec3 camera;
    glm::vec3 object;  // the centre of the room's coloured object
    std::function<bool(Rgba)> looksRight;
  };
  const View views[] = {
      {"kitchen", {0, 6, -6}, {0, 0.8f, 2}, Reddish},
      {"dining", kDining + glm::vec3(0, 6, -6), kDining + glm::vec3(0, 0.6f, 2), Bluish},
  };
  Camera* camera = AddCamera({0, 0, 0}, {35, 0, 0});
  for (const View& v : views) {
    SCOPED_TRACE(v.name);
    camera->transform().SetPosition(v.camera);
    Draw();
    EXPECT_GT(DistinctColors(), 150u) << "a drawn scene has shading, edges and text, not a few flat colours: "
                                      << Save(v.name);
    EXPECT_TRUE(Near(At(1, 1), kClear)) << "the sky above the room is the camera's clear colour, got " << At(1, 1);
    EXPECT_TRUE(Near(At(kSize.x - 2, 1), kClear)) << At(kSize.x - 2, 1);
    const glm::vec2 object = ScreenOf(v.object);
    EXPECT_TRUE(v.looksRight(At(object))) << "the room's object at " << object.x << "," << object.y << " is "
                                          << At(object) << ": " << Save(v.name);
    const glm::vec2 button = *ui::ControlCenter(world(), *button_);
    EXPECT_TRUE(Near(At(button), kButton, 2)) << "the interface is drawn unlit, over the scene: " << At(button);
  }
}

TEST_F(RenderSystemTest, PlusXIsOnTheRightOfACameraLookingAlongPlusZ) {
  AddCamera({0, 0, -6}, {0, 0, 0});
  AddSolid("Right", MeshKit::Box(glm::vec3(0.8f)), kCakeRed, {1, -0.4f, 0});
  AddSolid("Left", MeshKit::Box(glm::vec3(0.8f)), kTableBlue, {-1, -0.4f, 0});
  Draw();
  const glm::vec2 right = ScreenOf({1, 0, -0.4f}), left = ScreenOf({-1, 0, -0.4f});
  EXPECT_GT(right.x, kSize.x * 0.5f) << "the view is left-handed: +x lands right of the centre";
  EXPECT_LT(left.x, kSize.x * 0.5f);
  EXPECT_TRUE(Reddish(At(right))) << At(right) << " " << Save("handedness");
  EXPECT_TRUE(Bluish(At(left))) << At(left);
}

TEST_F(RenderSystemTest, OnlyTheOutsideOfAOneSidedSurfaceIsDrawn) {
  // A disc faces +y: seen from above it is there, from below it is culled.
  AddSolid("Disc", MeshKit::Disc({1.5f, 24}), kCakeRed, {0, 0, 0});
  struct Case {
    const char* name;
    glm::vec3 camera;
    float pitch;
    bool seen;
  };
  const Case cases[] = {{"from above", {0, 5, 0}, 90, true}, {"from below", {0, -5, 0}, -90, false}};
  Camera* camera = AddCamera({0, 0, 0}, {0, 0, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    camera->transform().SetPosition(c.camera);
    camera->transform().SetEulerAngles({c.pitch, 0, 0});
    Draw();
    const Rgba middle = At(kSize.x / 2, kSize.y / 2);
    EXPECT_EQ(Reddish(middle), c.seen) << middle;
    EXPECT_EQ(Near(middle, kClear), !c.seen) << middle;
  }
}

TEST_F(RenderSystemTest, CopiesOfOneMeshAreOneDrawWhateverTheirColours) {
  AddCamera({0, 8, 0}, {90, 0, 0});  // straight down on a grid of 20 × 40 drops
  auto drop = std::make_shared<Mesh>(MeshKit::Sphere({0.1f, 8, 5}));
  auto icing = std::make_shared<Material>("Icing", glm::vec4(1, 0.9f, 0.95f, 1));
  auto place = [&](int i) {
    SceneObject* o = world().CreateObject("Drop");
    o->transform().SetPosition({-1.5f + 0.15f * static_cast<float>(i % 20), 0.0f, -3.0f + 0.15f * static_cast<float>(i / 20)});
    o->AddComponent<MeshFilter>()->sharedMesh = drop;
    auto* r = o->AddComponent<MeshRenderer>();
    r->SetMaterial(icing);
    return r;
  };
  place(0);
  Draw();
  const int oneDrop = renderer().stats().drawCalls;
  for (int i = 1; i < 800; ++i) {
    MeshRenderer* r = place(i);
    if (i % 2) r->material().color = kCakeRed;  // its own copy, another colour: still the same batch
  }
  Draw();
  EXPECT_EQ(renderer().stats().meshItems, 800);
  EXPECT_EQ(renderer().stats().drawCalls, oneDrop) << "800 drops in the draws of one";
  EXPECT_TRUE(Reddish(At(ScreenOf({-1.35f, 0.1f, -3.0f})))) << "the second drop is red: " << Save("drops");
}

TEST_F(RenderSystemTest, ChangedVerticesAreSentAgainAndDrawnWhereTheyAreNow) {
  AddCamera({0, 0, -6}, {0, 0, 0});
  SceneObject* o = AddSolid("Icing", MeshKit::Box(glm::vec3(0.8f)), kCakeRed, {0, -0.4f, 0});
  Draw();
  EXPECT_EQ(renderer().stats().meshUploads, 1) << "sent on its first frame";
  Draw();
  EXPECT_EQ(renderer().stats().meshUploads, 0) << "and not again while unchanged";
  EXPECT_TRUE(Reddish(At(ScreenOf({0, 0, -0.4f}))));

  Mesh& mesh = o->GetComponent<MeshFilter>()->OwnMesh();
  for (glm::vec3& v : mesh.vertices) v.x += 1.2f;
  mesh.MarkChanged();
  Draw();
  EXPECT_EQ(renderer().stats().meshUploads, 1) << "the changed copy goes to the GPU";
  EXPECT_TRUE(Near(At(ScreenOf({0, 0, -0.4f})), kClear)) << "its old place is empty";
  EXPECT_TRUE(Reddish(At(ScreenOf({1.2f, 0, -0.4f})))) << At(ScreenOf({1.2f, 0, -0.4f})) << " " << Save("moved");
  for (glm::vec3& v : mesh.vertices) v.x -= 2.4f;
  mesh.MarkChanged();
  Draw();
  EXPECT_EQ(renderer().stats().meshUploads, 1) << "every change, again";
  EXPECT_TRUE(Reddish(At(ScreenOf({-1.2f, 0, -0.4f}))));
}

TEST_F(RenderSystemTest, AMeshChangingOutOfSightIsSentOnlyWhenItComesIntoView) {
  renderer().lighting.shadows = false;  // nothing casts into the view from there
  Camera* camera = AddCamera({0, 0, -6}, {0, 0, 0});
  SceneObject* o = AddSolid("Icing", MeshKit::Box(glm::vec3(0.8f)), kCakeRed, kDining);
  Mesh& mesh = o->GetComponent<MeshFilter>()->OwnMesh();
  Draw();
  EXPECT_EQ(renderer().stats().meshUploads, 1) << "sent once, to know its size";
  for (int step = 0; step < 3; ++step) {
    for (glm::vec3& v : mesh.vertices) v.y += 0.1f;
    mesh.MarkChanged();
    Draw();
    EXPECT_EQ(renderer().stats().meshUploads, 0) << "out of sight: not sent, step " << step;
  }
  camera->transform().SetPosition(kDining + glm::vec3(0, 0, -6));
  Draw();
  EXPECT_EQ(renderer().stats().meshUploads, 1) << "in sight: its latest shape goes";
  EXPECT_TRUE(Reddish(At(ScreenOf(kDining + glm::vec3(0, 0.3f, -0.4f))))) << Save("raised");
}

TEST_F(RenderSystemTest, BlendShapeWeightsMoveWhatIsDrawn) {
  AddCamera({0, 0, -6}, {0, 0, 0});
  auto mesh = std::make_shared<Mesh>(MeshKit::Box(glm::vec3(0.8f)));
  for (glm::vec3& v : mesh->vertices) v.y -= 0.4f;
  BlendShape slide{"Slide", std::vector<glm::vec3>(mesh->vertices.size(), glm::vec3(1.2f, 0, 0)), {}};
  mesh->blendShapes.push_back(slide);
  SceneObject* o = world().CreateObject("Layer");
  auto* skinned = o->AddComponent<SkinnedMeshRenderer>();
  skinned->sharedMesh = mesh;
  skinned->SetMaterial(std::make_shared<Material>("Layer", kCakeRed));
  const struct {
    float weight;
    glm::vec3 where;
  } cases[] = {{0, {0, 0, -0.4f}}, {100, {1.2f, 0, -0.4f}}, {50, {0.6f, 0, -0.4f}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.weight);
    skinned->SetBlendShapeWeight(0, c.weight);
    Draw();
    EXPECT_TRUE(Reddish(At(ScreenOf(c.where)))) << At(ScreenOf(c.where)) << " " << Save("blend");
  }
  EXPECT_TRUE(Near(At(ScreenOf({-0.3f, 0, -0.4f})), kClear)) << "half way, the left edge has moved on";
}

TEST_F(RenderSystemTest, CountdownRingShowsOnlyItsAngleClockwiseFromTheTop) {
  AddCamera({0, 0, -4}, {0, 0, 0});
  SceneObject* o = world().CreateObject("Ring");
  auto* ring = o->AddComponent<SpriteRenderer>();
  ring->sprite = "Disc";
  ring->size = glm::vec2(2.0f);
  ring->color = kCakeRed;
  const float probes[] = {45, 135, 225, 315};  // degrees clockwise from the top, as a clock runs
  for (float angle : {0.0f, 90.0f, 180.0f, 270.0f, 360.0f}) {
    ring->material().SetFloat("_Angle", angle);
    Draw();
    for (float probe : probes) {
      SCOPED_TRACE(testing::Message() << "angle " << angle << ", probe at " << probe);
      // Half way out from the centre, in the sprite's plane (x right, y up on screen).
      const glm::vec3 at(0.5f * std::sin(glm::radians(probe)), 0.5f * std::cos(glm::radians(probe)), 0);
      const Rgba c = At(ScreenOf(at));
      EXPECT_EQ(Reddish(c), probe < angle) << c << " " << Save("ring");
    }
  }
}

TEST_F(RenderSystemTest, OutlineRingsItsObjectWhileEnabled) {
  AddCamera({0, 0, -6}, {0, 0, 0});
  SceneObject* plate = AddSolid("Plate", MeshKit::Box(glm::vec3(1.0f)), kTableBlue, {0, -0.5f, 0});
  auto* outline = plate->AddComponent<Outline>();
  outline->width = 12.0f;  // pixels at 960 high: 6 on this picture
  Draw();
  const glm::vec2 edge = ScreenOf({0.5f, 0, -0.5f});  // the right edge of the front face
  const Rgba ring = At(edge + glm::vec2(3, 0));
  EXPECT_TRUE(Near(ring, Outline::kDefaultColor, 10)) << ring << " " << Save("outline");
  EXPECT_TRUE(Bluish(At(edge - glm::vec2(4, 0)))) << "the object itself keeps its colour";
  outline->SetEnabled(false);
  Draw();
  EXPECT_TRUE(Near(At(edge + glm::vec2(3, 0)), kClear)) << At(edge + glm::vec2(3, 0));
}

TEST_F(RenderSystemTest, LabelsFaceTheCameraAndStayReadable) {
  Camera* camera = AddCamera({0, 0, -6}, {0, 0, 0});
  SceneObject* o = world().CreateObject("Price");
  auto* label = o->AddComponent<TextLabel3D>();
  label->text = "$ 1.2k";
  label->color = glm::vec4(1.0f);
  // Seen from the front and from the side: a facing label looks the same.
  for (float turn : {0.0f, 60.0f}) {
    SCOPED_TRACE(turn);
    camera->transform().SetPosition(Dir(turn) * -6.0f);
    camera->transform().SetEulerAngles({0, turn, 0});
    Draw();
    int white = 0, outline = 0;
    const glm::vec2 c = ScreenOf({0, 0, 0});
    for (int y = static_cast<int>(c.y) - 20; y < static_cast<int>(c.y) + 20; ++y)
      for (int x = static_cast<int>(c.x) - 60; x < static_cast<int>(c.x) + 60; ++x) {
        const Rgba p = At(x, y);
        if (p.r > 240 && p.g > 240 && p.b > 240) ++white;
        if (Brightness(p) < 300) ++outline;
      }
    EXPECT_GT(white, 60) << "the letters: " << Save("label");
    EXPECT_GT(outline, 60) << "a dark outline keeps white letters readable on a light sky";
  }
}

TEST_F(RenderSystemTest, ParticlesAreDrawnAroundTheirSystem) {
  AddCamera({0, 0, -5}, {0, 0, 0});
  SceneObject* o = world().CreateObject("Sparkle");
  auto* p = o->AddComponent<ParticleSystem>();
  p->settings = ParticleSystem::PresetSettings(ParticleSystem::Preset::Sparkle);
  p->settings.startColor = kCakeRed;
  p->settings.endColor = kCakeRed;
  p->settings.speedMin = p->settings.speedMax = 0.0f;
  p->settings.shapeRadius = 0.5f;
  p->settings.startSize = p->settings.endSize = 0.6f;
  p->Play();
  Draw();
  int red = 0;
  for (int y = 0; y < kSize.y; ++y)
    for (int x = 0; x < kSize.x; ++x) red += Reddish(At(x, y));
  EXPECT_GT(red, 200) << Save("particles");
  EXPECT_EQ(renderer().stats().spriteItems, p->particleCount());
}

TEST_F(RenderSystemTest, ATinyObjectStillShowsItsColour) {
  // Far enough to cover a few pixels only: it is drawn as a lit ball on one point sprite.
  AddCamera({0, 0, -60}, {0, 0, 0});
  AddSolid("Drop", MeshKit::Sphere({0.25f, 8, 5}), kCakeRed, {0, -0.25f, 0});
  Draw();
  EXPECT_TRUE(Reddish(At(ScreenOf({0, 0, 0})))) << At(ScreenOf({0, 0, 0}));
  EXPECT_TRUE(Near(At(ScreenOf({0, 0, 0}) + glm::vec2(8, 0)), kClear));
}

// A thousand icing drops are one draw of one point each, not a thousand little meshes.
TEST_F(RenderSystemTest, TinyObjectsAreOnePointEachInOneDraw) {
  AddCamera({0, 0, -80}, {0, 0, 0});
  auto drop = std::make_shared<Mesh>(MeshKit::Sphere({0.2f, 8, 5}));
  auto material = std::make_shared<Material>("Drop", kCakeRed);
  for (int i = 0; i < 1000; ++i) {
    SceneObject* o = world().CreateObject("Drop");
    o->transform().SetPosition({(i % 40 - 20) * 0.5f, (i / 40 - 12) * 0.5f, 0});
    o->AddComponent<MeshFilter>()->sharedMesh = drop;
    o->AddComponent<MeshRenderer>()->SetMaterial(material);
  }
  renderer().lighting.shadows = false;
  Draw();
  EXPECT_EQ(renderer().stats().points, 1000);
  EXPECT_EQ(renderer().stats().triangles, 0) << "no drop is drawn as triangles";
  EXPECT_EQ(renderer().stats().drawCalls, 1);
  EXPECT_TRUE(Reddish(At(ScreenOf({-10.0f, -6.0f, 0})))) << "the first drop: " << Save("points");
  EXPECT_TRUE(Reddish(At(ScreenOf({9.5f, 6.0f, 0})))) << "the last drop: " << Save("points");
  EXPECT_TRUE(Near(At(ScreenOf({-10.25f, -6.0f, 0})), kClear)) << "between drops: " << Save("points");
}

// The ball on the sprite is lit from the sun's side, whichever way the sun stands:
// its sunlit half is the brighter one, on the screen as in the world.
TEST_F(RenderSystemTest, ATinyBallIsBrighterOnItsSunnySide) {
  struct Case {
    glm::vec3 sun;
    glm::vec2 towardsSun;  // pixels on screen from the ball's centre
  };
  const Case cases[] = {{{0, -1, 0}, {0, -2}}, {{0, 1, 0}, {0, 2}}, {{-1, 0, 0}, {2, 0}}, {{1, 0, 0}, {-2, 0}}};
  AddCamera({0, 0, -30}, {0, 0, 0});
  AddSolid("Drop", MeshKit::Sphere({0.25f, 8, 5}), kCakeRed, {0, 0, 0});
  renderer().lighting.shadows = false;
  for (const Case& c : cases) {
    renderer().lighting.sunDirection = c.sun;
    Draw();
    ASSERT_EQ(renderer().stats().points, 1) << "small enough to be a ball";
    const glm::vec2 centre = ScreenOf({0, 0, 0});
    const Rgba sunny = At(centre + c.towardsSun), away = At(centre - c.towardsSun);
    EXPECT_GT(sunny.r, away.r + 20) << "sun " << c.sun.x << "," << c.sun.y << ": " << sunny << " vs " << away << " "
                                    << Save("tiny-sunny");
  }
}

// Tiny objects are drawn as balls that are in the shade or not as a whole: one
// in a tower's shadow is darker than its twin in the sun, and both show.
TEST_F(RenderSystemTest, ATinyObjectInAShadowIsShaded) {
  AddCamera({0, 12, -24}, {25, 0, 0});
  AddSolid("Floor", MeshKit::Box({30, 0.2f, 30}), kFloor, {0, -0.2f, 0})->GetComponent<MeshRenderer>()->castShadows = false;
  AddSolid("Tower", MeshKit::Box({2, 6, 2}), kTableBlue, {0, 0, 0});
  renderer().lighting.sunDirection = {1, -1, 0};
  const glm::vec3 shaded{3.5f, 0.1f, 0}, lit{-3.5f, 0.1f, 0};
  for (const glm::vec3& at : {shaded, lit}) AddSolid("Drop", MeshKit::Sphere({0.1f, 8, 5}), kCakeRed, at);
  Draw();
  const Rgba inShade = At(ScreenOf(shaded)), inSun = At(ScreenOf(lit));
  EXPECT_TRUE(Reddish(inShade) || inShade.r > inShade.b) << inShade << " " << Save("tiny-shade");
  EXPECT_TRUE(Reddish(inSun)) << inSun;
  EXPECT_LT(inShade.r + 40, inSun.r) << inShade << " vs " << inSun << " " << Save("tiny-shade");
}

TEST_F(RenderSystemTest, ShadowsFallOnTheFloorAwayFromTheSun) {
  AddCamera({0, 10, -8}, {50, 0, 0});
  AddSolid("Floor", MeshKit::Box({20, 0.2f, 20}), kFloor, {0, -0.2f, 0})->GetComponent<MeshRenderer>()->castShadows = false;
  AddSolid("Tower", MeshKit::Box({1, 3, 1}), kTableBlue, {0, 0, 0});
  // The sun travels down and along +x: the shadow lies on the +x side.
  renderer().lighting.sunDirection = {1, -1, 0};
  Draw();
  const Rgba shaded = At(ScreenOf({1.5f, 0, 0})), lit = At(ScreenOf({-1.5f, 0, 0}));
  EXPECT_LT(Brightness(shaded) + 60, Brightness(lit)) << shaded << " vs " << lit << " " << Save("shadow");
  renderer().lighting.shadows = false;
  Draw();
  EXPECT_NEAR(Brightness(At(ScreenOf({1.5f, 0, 0}))), Brightness(lit), 6) << "no shadow map, no shadow";
}

// The shadow pass draws only the faces of a caster turned to the light; a
// mirrored caster (a negative scale turns its faces inside out) must cast the
// same shadow as its plain twin.
TEST_F(RenderSystemTest, AMirroredCasterCastsTheSameShadow) {
  AddCamera({0, 10, -8}, {50, 0, 0});
  AddSolid("Floor", MeshKit::Box({20, 0.2f, 20}), kFloor, {0, -0.2f, 0})->GetComponent<MeshRenderer>()->castShadows = false;
  SceneObject* tower = AddSolid("Tower", MeshKit::Box({1, 3, 1}), kTableBlue, {0, 0, 0});
  renderer().lighting.sunDirection = {1, -1, 0};
  const glm::vec3 probes[] = {{1.2f, 0, 0}, {1.8f, 0, 0.3f}, {2.4f, 0, -0.3f}, {3.5f, 0, 0}, {-1.5f, 0, 0}};
  Draw();
  std::vector<int> plain;
  for (const glm::vec3& p : probes) plain.push_back(Brightness(At(ScreenOf(p))));
  EXPECT_LT(plain[0] + 60, plain[4]) << "the plain tower casts a shadow " << Save("plain");
  for (const glm::vec3 scale : {glm::vec3(-1, 1, 1), glm::vec3(1, 1, -1), glm::vec3(-1, 1, -1)}) {
    tower->transform().SetLocalScale(scale);
    Draw();
    for (size_t i = 0; i < std::size(probes); ++i)
      EXPECT_NEAR(Brightness(At(ScreenOf(probes[i]))), plain[i], 6)
          << "scale " << scale.x << "," << scale.y << "," << scale.z << " probe " << i << " " << Save("mirrored");
  }
}

// Two posts apart as one mesh: by parts each casts its own shadow and the floor
// between them stays lit; as a whole the one prism around both shades it too.
TEST_F(RenderSystemTest, ACasterShadowedAsAWholeShadesTheGapsBetweenItsParts) {
  AddCamera({0, 10, -8}, {50, 0, 0});
  AddSolid("Floor", MeshKit::Box({20, 0.2f, 20}), kFloor, {0, -0.2f, 0})->GetComponent<MeshRenderer>()->castShadows = false;
  const Mesh post = MeshKit::Box({0.6f, 2, 0.6f});
  const MeshPart posts[] = {{&post, glm::translate(glm::mat4(1.0f), {-1.5f, 0, 0})},
                            {&post, glm::translate(glm::mat4(1.0f), {1.5f, 0, 0})}};
  SceneObject* pair = AddSolid("Posts", MeshKit::Merge(posts), kTableBlue, {0, 0, 0});
  auto* caster = pair->GetComponent<MeshRenderer>();
  renderer().lighting.sunDirection = {0.3f, -1, 0};
  const glm::vec3 gap{0, 0, 0}, open{-4, 0, 0};
  Draw();
  const int lit = Brightness(At(ScreenOf(open)));
  EXPECT_NEAR(Brightness(At(ScreenOf(gap))), lit, 6) << "by parts the gap is lit " << Save("parts");
  const long byParts = renderer().stats().triangles;
  caster->shadowShape = Renderer::ShadowShape::Whole;
  Draw();
  EXPECT_LT(Brightness(At(ScreenOf(gap))) + 60, lit) << Save("whole");
  EXPECT_NEAR(Brightness(At(ScreenOf(open))), lit, 6) << "nothing beyond the whole is shaded";
  EXPECT_LT(renderer().stats().triangles, byParts) << "one prism instead of two";
}

// Casters that keep still are drawn into a shadow map kept between frames. Whatever
// happens to one of them, its shadow must go with it at once, never stay behind.
struct StillCasterCase {
  const char* what;
  std::function<void(World&, SceneObject&)> change;
  bool castsAfter;  // whether the tower still casts a shadow, from `moved`
  int keptAfter;    // casters in the kept map once all keep still again
};

void PrintTo(const StillCasterCase& c, std::ostream* os) { *os << c.what; }

class KeptShadowTest : public RenderFixture, public testing::WithParamInterface<StillCasterCase> {};

constexpr glm::vec3 kMoved{-2.5f, 0, -3};

TEST_P(KeptShadowTest, TheShadowFollowsAStillCasterAtOnce) {
  AddCamera({0, 10, -8}, {50, 0, 0});
  AddSolid("Floor", MeshKit::Box({20, 0.2f, 20}), kFloor, {0, -0.2f, 0})->GetComponent<MeshRenderer>()->castShadows = false;
  SceneObject* tower = AddSolid("Tower", MeshKit::Box({1, 3, 1}), kTableBlue, {0, 0, 0});
  // Another still caster, so the kept map is drawn again rather than left unused.
  AddSolid("Post", MeshKit::Box({1, 3, 1}), kTableBlue, {-5, 0, 2});
  renderer().lighting.sunDirection = {1, -1, 0};
  const glm::vec3 shade{1.5f, 0, 0}, movedShade = kMoved + shade, open{-1.5f, 0, 0};
  for (int i = 0; i <= RenderSystem::kStillFrames; ++i) Draw();
  Draw();
  ASSERT_EQ(renderer().stats().stillShadowCasters, 2) << "both towers have kept still";
  EXPECT_FALSE(renderer().stats().stillShadowsDrawn) << "nothing changed: the kept map is used as it is";
  const int lit = Brightness(At(ScreenOf(open)));
  ASSERT_LT(Brightness(At(ScreenOf(shade))) + 60, lit) << Save("kept");

  GetParam().change(world(), *tower);
  Draw();
  EXPECT_NEAR(Brightness(At(ScreenOf(shade))), lit, 6) << "no shadow left behind " << Save("left-behind");
  if (GetParam().castsAfter)
    EXPECT_LT(Brightness(At(ScreenOf(movedShade))) + 60, lit) << Save("moved");
  else
    EXPECT_NEAR(Brightness(At(ScreenOf(movedShade))), lit, 6);
  EXPECT_TRUE(renderer().stats().stillShadowsDrawn) << "the kept map lost a caster: drawn again";
  // Once the moved tower keeps still again, it joins the kept map.
  for (int i = 0; i <= RenderSystem::kStillFrames; ++i) Draw();
  EXPECT_EQ(renderer().stats().stillShadowCasters, GetParam().keptAfter);
  EXPECT_NEAR(Brightness(At(ScreenOf(shade))), lit, 6) << Save("settled");
}

INSTANTIATE_TEST_SUITE_P(
    RenderSystemTest, KeptShadowTest,
    testing::Values(
        StillCasterCase{"Moved", [](World&, SceneObject& t) { t.transform().SetPosition(kMoved); }, true, 2},
        StillCasterCase{"TurnedAndMoved",
                        [](World&, SceneObject& t) {
                          t.transform().SetPosition(kMoved);
                          t.transform().SetEulerAngles({0, 30, 0});
                        },
                        true, 2},
        StillCasterCase{"Hidden", [](World&, SceneObject& t) { t.GetComponent<MeshRenderer>()->visible = false; }, false,
                        1},
        StillCasterCase{"SwitchedOff", [](World&, SceneObject& t) { t.SetActive(false); }, false, 1},
        StillCasterCase{"Destroyed", [](World& w, SceneObject& t) { w.Destroy(&t); }, false, 1},
        StillCasterCase{"CastsNoMore", [](World&, SceneObject& t) { t.GetComponent<MeshRenderer>()->castShadows = false; },
                        false, 1},
        // The same renderer, its mesh flattened under the floor: the kept prism was the old one's.
        StillCasterCase{"MeshChanged",
                        [](World&, SceneObject& t) {
                          Mesh& mesh = t.GetComponent<MeshFilter>()->OwnMesh();
                          for (glm::vec3& v : mesh.vertices) v.y = std::min(v.y, -0.05f);
                          mesh.MarkChanged();
                        },
                        false, 2}),
    [](const testing::TestParamInfo<StillCasterCase>& info) { return std::string(info.param.what); });

// A caster coming into a kept scene casts from its first frame; a camera that
// slides moves the sun's view, and the kept map is drawn again for it.
TEST_F(RenderSystemTest, ANewCasterAndASlidingViewCastAtOnceBesideTheKeptMap) {
  Camera* camera = AddCamera({0, 10, -8}, {50, 0, 0});
  AddSolid("Floor", MeshKit::Box({20, 0.2f, 20}), kFloor, {0, -0.2f, 0})->GetComponent<MeshRenderer>()->castShadows = false;
  AddSolid("Post", MeshKit::Box({1, 3, 1}), kTableBlue, {-3, 0, 0});
  renderer().lighting.sunDirection = {1, -1, 0};
  for (int i = 0; i <= RenderSystem::kStillFrames; ++i) Draw();
  const int lit = Brightness(At(ScreenOf({-1.0f, 0, -2})));
  AddSolid("Tower", MeshKit::Box({1, 3, 1}), kTableBlue, {0, 0, 0});
  Draw();
  EXPECT_LT(Brightness(At(ScreenOf({1.5f, 0, 0}))) + 60, lit) << Save("new-caster");
  EXPECT_LT(Brightness(At(ScreenOf({-1.5f, 0, 0}))) + 60, lit) << "the kept post's shadow is copied under it";
  EXPECT_EQ(renderer().stats().stillShadowCasters, 1) << "the new tower casts as a moving caster until it settles";
  EXPECT_FALSE(renderer().stats().stillShadowsDrawn);

  for (int i = 0; i <= RenderSystem::kStillFrames; ++i) Draw();
  camera->transform().SetPosition({0.7f, 10, -8});
  Draw();
  EXPECT_TRUE(renderer().stats().stillShadowsDrawn) << "the sun's view moved with the camera";
  EXPECT_LT(Brightness(At(ScreenOf({1.5f, 0, 0}))) + 60, lit) << Save("slid");
  EXPECT_LT(Brightness(At(ScreenOf({-1.5f, 0, 0}))) + 60, lit) << "the post's shadow too";
  EXPECT_NEAR(Brightness(At(ScreenOf({-1.0f, 0, -2}))), lit, 6);
}

// Counts its wake-ups: a template picture must not wake what it draws.
class Sleeper : public Component {
 public:
  const char* ClassName() const override { return "Sleeper"; }
  static int awakes;

 protected:
  void Awake() override { ++awakes; }
};
int Sleeper::awakes = 0;

TEST_F(RenderSystemTest, TemplatePictureIsDrawnWithoutWakingItsCopyAndShownByAnImage) {
  world().RegisterTemplate("Cakes/Red", [](World& w) {
    SceneObject* root = w.CreateObject("RedCake");
    root->AddComponent<Sleeper>();
    SceneObject* body = w.CreateObject("Body", root);
    body->AddComponent<MeshFilter>()->sharedMesh = std::make_shared<Mesh>(MeshKit::Cylinder({0.8f, 0.9f, 24}));
    body->AddComponent<MeshRenderer>()->SetMaterial(std::make_shared<Material>("Red", kCakeRed));
    return root;
  });
  Sleeper::awakes = 0;
  const std::string picture = RenderTemplatePicture(world(), world().LoadTemplate("Cakes/Red"), 128);
  EXPECT_EQ(picture, "Picture/Cakes/Red/128");
  EXPECT_EQ(RenderTemplatePicture(world(), world().LoadTemplate("Cakes/Red"), 128), picture) << "asked twice, one picture";

  SceneObject* ui = world().CreateObject("UI");
  ui->AddComponent<Canvas>();
  SceneObject* icon = world().CreateObject("Icon", ui);
  auto* rect = icon->AddComponent<UiRect>();
  rect->SetSizeDelta({400, 400});  // 200 × 200 pixels in the middle of this picture
  icon->AddComponent<Image>()->sprite = picture;
  Draw();  // no camera: the clear colour, the interface on top
  EXPECT_TRUE(renderer().HasTexture(picture));
  EXPECT_EQ(renderer().stats().picturesRendered, 1);
  EXPECT_EQ(Sleeper::awakes, 0) << "the copy is built asleep";
  const glm::vec2 middle = *ui::ControlCenter(world(), *icon);
  EXPECT_TRUE(Reddish(At(middle))) << At(middle) << " " << Save("picture");
  EXPECT_TRUE(Near(At(middle + glm::vec2(-95, -95)), RenderSystem::kNoCameraColor))
      << "around the cake the picture is transparent: " << At(middle + glm::vec2(-95, -95));
  Draw();
  EXPECT_EQ(renderer().stats().picturesRendered, 0) << "drawn once";
  EXPECT_EQ(world().FindComponent<Sleeper>(), nullptr) << "the copy is gone after the frame";
}

}  // namespace
}  // namespace platform
