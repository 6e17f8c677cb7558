#include "content/Station.h"

#include "cakes/CreamScript.h"
#include "content/Layout.h"
#include "content/Models.h"
#include "content/Palette.h"
#include "content/PlayWhenShown.h"
#include "content/Twinkle.h"
#include "kitchen/CakePlate.h"
#include "kitchen/UnlockPlate.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshKit.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/World.h"

#include <string>
#include <vector>

namespace content {

using platform::MeshKit;
using platform::SceneObject;
using platform::World;

namespace {

constexpr float kBoardRadius = 1.0f;
constexpr float kBaseHeight = 0.14f;
constexpr float kBoardThickness = 0.1f;
constexpr float kColumnHeight = layout::kStationStandHeight - kBaseHeight - kBoardThickness;
constexpr glm::vec3 kCollider{2.3f, 2.6f, 2.3f};  // the turntable and a cake on it

// Rest places of the tools, from the station's foot: beside the turntable, clear of the
// cake, where an animation picks them up.
constexpr glm::vec3 kKnifeRest{1.25f, 1.3f, 0.2f};
constexpr glm::vec3 kCreamRest{-1.1f, 1.9f, 0.1f};
constexpr glm::vec3 kBrushRest{1.15f, 1.7f, -0.3f};
// The nozzle's tip hangs a little below its origin: the icing's rays start at the origin,
// so a longer drop would bury the tip in an iced cake's top while its drops land above it,
// and this much still lets a dollop grow up to the tip as the nozzle rises off it.
constexpr float kNozzleTipDrop = 0.2f;

constexpr float kRingSize = 1.0f;           // world units across
constexpr float kRingBackSize = 1.15f;
constexpr glm::vec3 kSparkleCentre{0.0f, 1.0f, 0.0f};  // above the board, around a cake
constexpr float kSparkScale = 2.2f;
constexpr int kGlintBurst = 6;                 // at once when the cake turns ready
constexpr float kGlintsPerSecond = 22.0f;
constexpr float kGlintSpread = 0.9f;           // world units around the cake
constexpr float kGlintCone = 50.0f;            // degrees off straight up
constexpr glm::vec2 kGlintSpeed{0.4f, 1.2f};   // world units per second, slowest and fastest
constexpr float kGlintSize = 0.6f;             // world units across at birth

// A decorating stand: a coloured foot, a steel column and a white board with a rim;
// the special one has a gold board.
platform::MeshPtr TurntableMesh(bool special) {
  std::vector<Piece> pieces;
  const glm::vec4 accent = Rgb(special ? palette::kCoinEdge : palette::kAwningA);
  pieces.push_back({MeshKit::Cone({.radius = 0.62f, .topRadius = 0.5f, .height = kBaseHeight, .segments = 14,
                                   .flat = true}),
                    glm::mat4(1.0f), accent});
  pieces.push_back({MeshKit::Cylinder({.radius = 0.16f, .height = kColumnHeight, .segments = 10, .flat = true}),
                    Place({0, kBaseHeight, 0}), Rgb(palette::kSteel)});
  const float board = kBaseHeight + kColumnHeight;
  pieces.push_back({MeshKit::Cylinder({.radius = kBoardRadius, .height = kBoardThickness, .segments = 20, .flat = true}),
                    Place({0, board, 0}), Rgb(special ? palette::kSparkle : palette::kWorktop)});
  pieces.push_back({MeshKit::Torus({.radius = kBoardRadius, .tubeRadius = 0.045f, .segments = 20, .rings = 3,
                                    .flat = true}),
                    Place({0, board + kBoardThickness * 0.5f, 0}), accent});
  return Model(special ? "SpecialStand" : "Stand", pieces);
}

platform::MeshPtr KnifeMesh() {
  std::vector<Piece> pieces;
  pieces.push_back({MeshKit::Box({0.04f, 0.62f, 0.16f}), Place({0, 0, 0}), Rgb(palette::kSteel)});
  pieces.push_back({MeshKit::Capsule({.radius = 0.05f, .height = 0.36f, .segments = 6, .rings = 1, .flat = true}),
                    Place({0, 0.62f, 0.02f}), Rgb(palette::kWoodDark)});
  return Model("Knife", pieces);
}

platform::MeshPtr BrushMesh() {
  std::vector<Piece> pieces;
  pieces.push_back({MeshKit::RoundedBox({.size = {0.3f, 0.14f, 0.1f}, .radius = 0.03f, .flat = true}),
                    glm::mat4(1.0f), Rgb(palette::kWorktop)});
  pieces.push_back({MeshKit::Cylinder({.radius = 0.035f, .height = 0.55f, .segments = 6, .flat = true}),
                    Place({0, 0.14f, 0}), Rgb(palette::kWood)});
  return Model("Brush", pieces);
}

platform::MeshPtr NozzleTipMesh() {
  std::vector<Piece> tip;
  tip.push_back({MeshKit::Cone({.radius = 0.1f, .topRadius = 0.03f, .height = 0.14f, .segments = 8, .flat = true}),
                 Place({0, 0.14f, 0}, {1, -1, 1}), Rgb(palette::kSteel)});
  tip.push_back({MeshKit::Torus({.radius = 0.3f, .tubeRadius = 0.03f, .segments = 10, .rings = 3, .flat = true}),
                 Place({0, 0.87f, 0}), Rgb(palette::kWorktop)});
  return Model("NozzleTip", tip);
}

// The meshes every station of a world shares: copies of one mesh are one draw for
// the renderer, where nine stations' own copies were nine (nothing deforms them).
struct StationMeshes {
  platform::MeshPtr stand[2];  // [special]
  platform::MeshPtr knife, brush, bag, squeeze, tip;

  static StationMeshes& Of(World& world) {
    StationMeshes& m = world.Static<StationMeshes>();
    if (!m.knife) {
      m.stand[0] = TurntableMesh(false);
      m.stand[1] = TurntableMesh(true);
      m.knife = KnifeMesh();
      m.brush = BrushMesh();
      m.bag = Plain("PipingBag", MeshKit::Cone({.radius = 0.08f, .topRadius = 0.3f, .height = 0.75f, .segments = 10,
                                                .flat = true}));
      m.squeeze = Plain("CreamAtTip", MeshKit::Sphere({.radius = 0.06f, .segments = 6, .rings = 3, .flat = true}));
      m.tip = NozzleTipMesh();
    }
    return m;
  }
};

SceneObject* Knife(World& world, SceneObject* station, const platform::MaterialPtr& painted) {
  SceneObject* knife = AddMesh(world, "Knife", station, StationMeshes::Of(world).knife, painted, kKnifeRest);
  knife->SetActive(false);
  return knife;
}

SceneObject* Brush(World& world, SceneObject* station, const platform::MaterialPtr& painted) {
  SceneObject* brush = AddMesh(world, "Brush", station, StationMeshes::Of(world).brush, painted, kBrushRest);
  brush->SetActive(false);
  return brush;
}

// The piping bag. Its first two children take the icing's colour (CreamScript): the
// bag itself (two slots) and the cream showing at the tip (one).
SceneObject* CreamNozzle(World& world, SceneObject* station, const platform::MaterialPtr& painted) {
  SceneObject* cream = AddEmpty(world, "Cream", station, kCreamRest);
  const platform::MaterialPtr white = ColourMaterial("IcingWhite", Rgb(palette::kCreamWhite));
  const StationMeshes& meshes = StationMeshes::Of(world);
  SceneObject* bag = AddMesh(world, "Bag", cream, meshes.bag, white, {0.0f, -kNozzleTipDrop + 0.12f, 0.0f});
  bag->GetComponent<platform::MeshRenderer>()->SetMaterials({white, white});
  AddMesh(world, "Squeeze", cream, meshes.squeeze, white, {0.0f, -kNozzleTipDrop, 0.0f});
  AddMesh(world, "Tip", cream, meshes.tip, painted, {0.0f, -kNozzleTipDrop, 0.0f});
  cream->AddComponent<CreamScript>();
  cream->SetActive(false);
  return cream;
}

// The countdown: a white disc with the ring over it, facing the camera. The ring's
// material is the station's own, so that its "_Angle" is this station's alone.
SceneObject* Countdown(World& world, SceneObject* station, platform::SpriteRenderer** ring) {
  SceneObject* slider =
      AddEmpty(world, "Slider", station, {0.0f, layout::kStationStandHeight + layout::kCountdownHeight, 0.0f});
  SceneObject* back = AddEmpty(world, "Back", slider);
  auto* disc = back->AddComponent<platform::SpriteRenderer>();
  disc->sprite = "Disc";
  disc->size = glm::vec2(kRingBackSize);
  disc->billboard = true;
  disc->SetMaterial(ColourMaterial("CountdownBack", Rgb(palette::kRingBack)));
  SceneObject* front = AddEmpty(world, "Ring", slider);
  *ring = front->AddComponent<platform::SpriteRenderer>();
  (*ring)->sprite = "Ring";
  (*ring)->size = glm::vec2(kRingSize);
  (*ring)->billboard = true;
  auto material = ColourMaterial("CountdownRing", Rgb(palette::kRing));
  material->SetFloat(CakePlate::kAngleParameter, 0.0f);
  (*ring)->SetMaterial(material);
  slider->SetActive(false);
  return slider;
}

// Crystals of sugar around and above the finished cake.
SceneObject* Sparkle(World& world, SceneObject* station, const platform::MaterialPtr& painted) {
  SceneObject* particle = AddEmpty(world, "Particle", station, kSparkleCentre);
  particle->AddComponent<Twinkle>();
  // Golden glints rising off the cake for as long as it waits, over the still crystals.
  auto* glints = AddEmpty(world, "Glints", particle)->AddComponent<platform::ParticleSystem>();
  glints->settings = platform::ParticleSystem::PresetSettings(platform::ParticleSystem::Preset::Sparkle);
  glints->settings.loop = true;
  glints->settings.burstCount = kGlintBurst;
  glints->settings.emissionRate = kGlintsPerSecond;
  glints->settings.shapeRadius = kGlintSpread;
  glints->settings.direction = {0.0f, 1.0f, 0.0f};
  glints->settings.spreadDegrees = kGlintCone;
  glints->settings.speedMin = kGlintSpeed.x;
  glints->settings.speedMax = kGlintSpeed.y;
  glints->settings.startSize = kGlintSize;
  glints->gameObject().AddComponent<PlayWhenShown>();
  const platform::Mesh crystal = MeshKit::Sphere({.radius = 0.09f, .segments = 4, .rings = 2, .flat = true});
  struct Spark { glm::vec3 at; float size; uint32_t colour; };
  // Around the cake's sides and over it, none hidden behind it.
  const Spark sparks[] = {{{-1.0f, 0.2f, -0.3f}, 1.3f, palette::kSparkle},  {{1.0f, 0.5f, -0.4f}, 1.1f, palette::kSparkle},
                          {{-0.55f, 1.2f, -0.5f}, 0.9f, palette::kSparkleLight}, {{0.6f, 1.3f, -0.2f}, 1.2f, palette::kSparkle},
                          {{0.0f, 1.75f, -0.3f}, 0.8f, palette::kSparkleLight}, {{-1.1f, 0.95f, 0.2f}, 0.7f, palette::kSparkleLight}};
  std::vector<Piece> pieces;
  for (const Spark& s : sparks) pieces.push_back({crystal, Place(s.at, glm::vec3(1.0f, 1.6f, 1.0f) * s.size * kSparkScale), Rgb(s.colour)});
  AddMesh(world, "Sparks", particle, Model("Sparkle", pieces), painted);
  particle->SetActive(false);
  return particle;
}

}  // namespace

SceneObject* BuildStation(World& world, SceneObject* parent, const StationParams& params) {
  const platform::MaterialPtr painted = PaintedMaterial();
  SceneObject* station = AddMesh(world, params.name, parent, StationMeshes::Of(world).stand[params.special ? 1 : 0], painted);
  station->transform().SetPosition(params.position);
  auto* collider = station->AddComponent<platform::BoxCollider>();
  collider->size = kCollider;
  collider->center = {0.0f, kCollider.y * 0.5f, 0.0f};

  auto* plate = station->AddComponent<CakePlate>();
  plate->Special = params.special;
  plate->Anchor_cake = AddEmpty(world, "AnchorCake", station, {0.0f, layout::kStationStandHeight, 0.0f});
  plate->Knife = Knife(world, station, painted);
  plate->Cream = CreamNozzle(world, station, painted);
  plate->Brush = Brush(world, station, painted);
  platform::SpriteRenderer* ring = nullptr;
  plate->Slider = Countdown(world, station, &ring);
  plate->sprite = ring;
  plate->Particle = Sparkle(world, station, painted);
  return station;
}

SceneObject* AddSpecialStation(World& world) {
  for (int level = 0; level < layout::kStationMarkers; ++level) {
    if (!layout::kSpecialMarker[level]) continue;
    SceneObject* marker = world.Find("Kitchen/Stations/Marker" + std::to_string(level));
    const UnlockPlate* unlock = marker ? marker->GetComponent<UnlockPlate>() : nullptr;
    if (!unlock || marker->destroyPending()) continue;
    SceneObject* station = nullptr;
    {
      platform::World::Build build(world);
      station = world.Instantiate(unlock->PlatePrefab, &marker->transform().parent()->gameObject());
      if (station) station->transform().SetPosition(marker->transform().position());
    }
    world.Destroy(marker);
    return station;
  }
  return nullptr;
}

}  // namespace content
