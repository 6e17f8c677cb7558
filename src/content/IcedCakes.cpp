#include "content/IcedCakes.h"

#include "cakes/AddDecorate.h"
#include "cakes/CakeAnimation.h"
#include "cakes/CakeAnimation_Color.h"
#include "cakes/CakeAnimation_Sphere.h"
#include "cakes/IcingTools.h"
#include "content/Confections.h"
#include "content/Layout.h"
#include "content/Models.h"
#include "content/Palette.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshKit.h"
#include "platform/render/MeshRenderer.h"

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace content {

using platform::SceneObject;
using platform::World;

namespace {

// --- the drum: sized to the tools' paths round the cake's foot ---------------------------
// The nozzle circles at 1 from the cake's axis and the brush at 0.95, both aiming at the
// foot; the brush's spiral passes 0.45 over the foot and the nozzle's 0.6, looking down.
// So the coat stays inside 0.95 and under 0.45.
constexpr float kDrumRadius = 0.68f;
constexpr float kDrumHeight = 0.38f;
constexpr float kCoatRadius = 0.7f;   // the icing lies on the sponge
constexpr float kCoatHeight = 0.41f;
// The surface reaches a little below the foot, into the turntable, so that a tool aiming
// level at the foot meets the cake's side rather than grazing its bottom edge.
constexpr float kSurfaceBelow = 0.1f;
// --- the dome: a cap of a sphere whose centre is under the foot --------------------------
// The nozzle's spiral keeps 0.85 from that centre and the brush's more: the coat stays inside.
constexpr float kDomeSphere = 0.8f;
constexpr float kCapSphere = 0.82f;
constexpr float kDomeCentreBelow = 0.3f;
// Around a brush hit, how far the coat comes back. The two turns touch the side at the
// foot and must reach over the rounded edge, since the spiral over the top touches the
// outer edge on only part of its first turn: more than the coat's height.
constexpr float kBrushReach = 0.45f;

// --- the making's timeline (seconds; counted from the landing) ---------------------------
constexpr float kDrumBrushStep = 2.0f;         // degrees per RotateBrush call on a drum
constexpr float kDomeBrushStep = 3.0f;         // and on a dome
constexpr float kDecorationGap = 0.1f;         // between two decorations' flights
constexpr float kColourDecorationGap = 0.05f;  // the colour-changing cake's are quicker
// Nozzle path, brush circling, brush path, decorations: each starts in the frame after
// the one before ended.
constexpr int kChainLinks = 4;

float Circling(float step) {
  const float calls = IcingTools::kCircled / step;  // the last call ends the circling
  return (calls - 1.0f) * IcingTools::kRotatePeriod;
}

float Decorations(int count, float gap) {
  return count > 0
             ? IcingTools::kFirstDecoration + static_cast<float>(count - 1) * gap + AddDecorate::kFlightSeconds
             : 0.0f;
}

// The nozzle's path, the brush's circling and its path, then the decorations.
float Making(float brushStep, int decorations, float decorationGap) {
  return IcingTools::kPipeSeconds + Circling(brushStep) + IcingTools::kBrushSeconds +
         Decorations(decorations, decorationGap);
}

enum class Style { Brush, Colour, Dome };

struct Topping {
  Shape shape;
  glm::vec3 at{0.0f};    // from the cake's foot
  glm::vec3 turn{0.0f};  // degrees
  bool voice = false;
};

struct IcedRecipe {
  std::string name;  // the template is "Plate_" + name
  int moneyIndex = 0;
  bool special = false;
  Style style = Style::Brush;
  Shape sponge;
  platform::MeshPtr coat;
  platform::MaterialPtr coatMaterial;
  platform::MaterialPtr icing;                 // the drops' and the nozzle's (first) colour
  std::vector<platform::MaterialPtr> colours;  // the colours that follow, for the colour-changing cake
  std::vector<Topping> toppings;
  std::vector<Topping> garnish;  // on the plate, from its middle
  // A dome stands on a card that casts its shadow: the shadow a round cake casts is a
  // prism round it, which would shade its own curved coat in steps.
  Shape card;

  float Making() const {
    const int n = static_cast<int>(toppings.size());
    switch (style) {
      case Style::Brush: return BrushIcedMaking(n);
      case Style::Colour: return ColourIcedMaking(n);
      case Style::Dome: return DomeMaking(n);
    }
    return 0.0f;
  }
};

// Where a thing of radius `size` rests on the dome at `latitude` (degrees above the
// sphere's centre) and `around` (degrees from +z), sunk a little into the icing.
glm::vec3 OnDome(float latitude, float around, float size) {
  const float lat = glm::radians(latitude), a = glm::radians(around);
  const glm::vec3 normal{std::cos(lat) * std::sin(a), std::sin(lat), std::cos(lat) * std::cos(a)};
  return glm::vec3(0.0f, -kDomeCentreBelow, 0.0f) + normal * kCapSphere - glm::vec3(0.0f, size * 1.2f, 0.0f);
}

platform::MaterialPtr Icing(const char* name, uint32_t colour) { return ColourMaterial(name, Rgb(colour)); }

// --- the kinds ---------------------------------------------------------------------------

// A drum cake coated in its icing's colour (the sponge is the kind's own).
IcedRecipe Drum(std::string name, int moneyIndex, Style style, platform::MaterialPtr icing) {
  IcedRecipe r;
  r.name = std::move(name);
  r.moneyIndex = moneyIndex;
  r.style = style;
  r.coat = IcingCoat(kCoatRadius, kCoatHeight);
  r.icing = r.coatMaterial = std::move(icing);
  return r;
}

IcedRecipe StrawberryCake() {
  // A vanilla sponge filled with cream.
  IcedRecipe r = Drum("StrawberryCake", 5, Style::Brush, Icing("IcingWhite", palette::kCreamWhite));
  r.sponge = SpongeDrum(kDrumRadius, kDrumHeight, {Rgb(palette::kSponge), Rgb(palette::kCreamWhite), Rgb(palette::kSponge)});
  constexpr int kBerries = 8;
  for (int i = 0; i < kBerries; ++i)
    r.toppings.push_back({Strawberry(0.18f), OnRing(i, kBerries, 0.5f, kCoatHeight - 0.01f), {0, 45.0f * i, 0},
                          i % 2 == 0});
  r.toppings.push_back({Strawberry(0.22f), {0.0f, kCoatHeight - 0.01f, 0.0f}, {}, true});
  r.toppings.push_back({MintLeaf(), {0.09f, kCoatHeight + 0.2f, -0.05f}, {0, 30, 0}, false});
  r.garnish = {{Strawberry(0.15f), OnLip(1.0f), {0, 20, 0}}, {Strawberry(0.13f), OnLip(1.0f, 14.0f), {0, 70, 0}},
               {MintLeaf(), OnLip(-1.0f), {0, -30, 0}}};
  return r;
}

IcedRecipe RainbowCake() {
  const std::vector<uint32_t> bands{palette::kCreamPink, palette::kIcingPeach, palette::kCreamLemon,
                                    palette::kCreamMint,  palette::kIcingSky,   palette::kIcingLilac};
  // The sponge is a rainbow of its own, tier on tier.
  std::vector<glm::vec4> tiers;
  for (uint32_t band : bands) tiers.push_back(Rgb(band) * glm::vec4(0.97f, 0.93f, 0.88f, 1.0f));
  IcedRecipe r = Drum("RainbowCake", 6, Style::Colour, Icing("IcingPink", palette::kCreamPink));
  r.sponge = SpongeDrum(kDrumRadius, kDrumHeight, tiers);
  r.coat = IcingCoat(kCoatRadius, kCoatHeight, bands);
  r.coatMaterial = PaintedMaterial();
  // The nozzle takes the rainbow's colours in the coat's order, foot to top.
  r.colours = {Icing("IcingPeach", palette::kIcingPeach), Icing("IcingLemon", palette::kCreamLemon),
               Icing("IcingMint", palette::kCreamMint), Icing("IcingSky", palette::kIcingSky),
               Icing("IcingLilac", palette::kIcingLilac)};
  constexpr int kKisses = 6;
  for (int i = 0; i < kKisses; ++i)
    r.toppings.push_back({Meringue(Rgb(palette::kCreamWhite)), OnRing(i, kKisses, 0.53f, kCoatHeight - 0.01f, 30.0f),
                          {}, i == 0});
  const std::vector<uint32_t> strands{palette::kCherry, palette::kSprinkle, palette::kMint, palette::kBlueberry,
                                      palette::kMacaronLilac};
  for (int i = 0; i < 3; ++i)
    r.toppings.push_back({Sprinkles(strands, 0.34f, 14, 11u + static_cast<uint32_t>(i)),
                          OnRing(i, 3, 0.2f, kCoatHeight, 0.0f), {}, i == 0});
  r.garnish = {{Meringue(Rgb(palette::kCreamWhite)), OnLip(1.0f), {}},
               {Sprinkles(strands, 0.22f, 9, 5u), OnLip(-1.0f), {}}};
  return r;
}

IcedRecipe ChocolateDome() {
  IcedRecipe r;
  r.name = "ChocolateDome";
  r.moneyIndex = 8;
  r.style = Style::Dome;
  r.sponge = SpongeDome(kDomeSphere, kDomeCentreBelow, Rgb(palette::kSpongeCocoa));
  r.coat = IcingCap(kCapSphere, kDomeCentreBelow);
  r.icing = r.coatMaterial = Icing("IcingChocolate", palette::kChocolateIcing);
  constexpr int kPearls = 10;
  constexpr float kPearl = 0.075f;
  for (int i = 0; i < kPearls; ++i)
    r.toppings.push_back({Berry(Rgb(palette::kWhiteChocolate), kPearl),
                          OnDome(32.0f, 18.0f + 36.0f * static_cast<float>(i), kPearl), {}, i % 2 == 0});
  r.toppings.push_back({Cherry(), OnDome(90.0f, 0.0f, 0.02f), {}, true});
  r.garnish = {{Berry(Rgb(palette::kWhiteChocolate), 0.06f), OnLip(1.0f), {}},
               {Berry(Rgb(palette::kWhiteChocolate), 0.05f), OnLip(1.0f, 12.0f), {}},
               {ChocolateCurl(), OnLip(-1.0f), {0, 40, 0}}};
  r.card = CakeBoard(kCapSphere, Rgb(palette::kCakeBoard));
  return r;
}

IcedRecipe BirthdayCake() {
  // A party sponge: vanilla, flecked with sugar strands.
  const std::vector<uint32_t> strands{palette::kCherry, palette::kSprinkle, palette::kCreamWhite, palette::kMint};
  IcedRecipe r = Drum("BirthdayCake", 9, Style::Brush, Icing("IcingSky", palette::kIcingSky));
  r.special = true;
  r.sponge = SpongeDrum(kDrumRadius, kDrumHeight, {Rgb(palette::kCreamLemon), Rgb(palette::kCreamLemon)},
                        {palette::kCherry, palette::kBlueberry, palette::kMint, palette::kSprinkle});
  constexpr int kCandles = 5;
  for (int i = 0; i < kCandles; ++i)
    r.toppings.push_back({Candle(Rgb(palette::kCandleWax), Rgb(i % 2 ? palette::kMint : palette::kCandleStripe)),
                          OnRing(i, kCandles, 0.33f, kCoatHeight - 0.01f, 36.0f), {}, i == 0});
  constexpr int kHeaps = 4;
  for (int i = 0; i < kHeaps; ++i)
    r.toppings.push_back({Sprinkles(strands, 0.28f, 12, 31u + static_cast<uint32_t>(i)),
                          OnRing(i, kHeaps, 0.53f, kCoatHeight, 45.0f), {}, i == 0});
  // Candles waiting on the plate, lying down.
  r.garnish = {{Candle(Rgb(palette::kCandleWax), Rgb(palette::kCandleStripe)), OnLip(1.0f, -8.0f) + glm::vec3(0, 0.03f, 0),
                {0, 100, 90}},
               {Candle(Rgb(palette::kCandleWax), Rgb(palette::kMint)), OnLip(1.0f, 10.0f) + glm::vec3(0, 0.03f, 0),
                {0, 60, 90}},
               {Sprinkles(strands, 0.2f, 8, 7u), OnLip(-1.0f), {}}};
  return r;
}

// --- building one ------------------------------------------------------------------------

constexpr uint32_t kSurfaceMask = 1u << layout::kCakeSurfaceLayer;

// The drum cakes' fields, named alike in both of their classes.
template <class DrumCake>
void SetIcing(DrumCake& cake, const IcedRecipe& recipe, const KindValues& values,
              const std::vector<platform::Ref<SceneObject>>& toppings, platform::MeshFilter* coat) {
  SetKind(cake, values);
  cake.IcingMaterial = recipe.icing;
  cake.cakelayer = kSurfaceMask;
  cake.Fruits = toppings;
  cake.fininalcake = coat;
  cake.radius = kBrushReach;
}

// `finished`: the cake as it leaves the station, decorated (the level-up pop-up's picture).
SceneObject* BuildIcedPlate(World& world, const IcedRecipe& recipe, const PlateKit& kit,
                            const platform::MeshPtr& drumSurface, bool finished) {
  SceneObject* plate = BuildPlate(world, recipe.name, kit);
  for (const Topping& g : recipe.garnish) AddGarnish(world, plate, kit, g.shape.mesh, g.at, g.turn);
  SceneObject* root = AddCakeRoot(world, plate);
  const platform::MaterialPtr& painted = kit.painted;
  SceneObject* sponge = AddMesh(world, "Sponge", root, recipe.sponge.mesh, painted);
  // The sponge casts the cake's shadow, the coat only takes it: a coat that cast on itself
  // would stripe its own round top with the shadow map's steps.
  SceneObject* coat = AddMesh(world, "Icing", root, recipe.coat, recipe.coatMaterial);
  coat->GetComponent<platform::MeshRenderer>()->castShadows = false;
  if (recipe.card.mesh) {
    AddMesh(world, "Card", root, recipe.card.mesh, painted);
    sponge->GetComponent<platform::MeshRenderer>()->castShadows = false;
  }

  SceneObject* surface = nullptr;
  if (recipe.style == Style::Dome) {
    surface = AddEmpty(world, "Surface", root);
    auto* ball = surface->AddComponent<platform::SphereCollider>();
    ball->center = {0.0f, -kDomeCentreBelow, 0.0f};
    ball->radius = kCapSphere;
  } else {
    surface = AddEmpty(world, "Surface", root, {0.0f, -kSurfaceBelow, 0.0f});
    surface->AddComponent<platform::MeshCollider>()->sharedMesh = drumSurface;
  }
  surface->layer = layout::kCakeSurfaceLayer;

  std::vector<platform::Ref<SceneObject>> toppings;
  for (size_t i = 0; i < recipe.toppings.size(); ++i) {
    const Topping& t = recipe.toppings[i];
    SceneObject* deco = AddMesh(world, "Deco" + std::to_string(i), root, t.shape.mesh, painted, t.at);
    deco->transform().SetLocalEulerAngles(t.turn);
    deco->AddComponent<AddDecorate>()->Voice = t.voice;
    deco->SetActive(finished);
    toppings.emplace_back(deco);
  }

  auto* filter = coat->GetComponent<platform::MeshFilter>();
  const KindValues values{recipe.moneyIndex, recipe.special, CountdownAfter(recipe.Making(), kChainLinks)};
  switch (recipe.style) {
    case Style::Brush:
      SetIcing(*root->AddComponent<CakeAnimation>(), recipe, values, toppings, filter);
      break;
    case Style::Colour: {
      auto* a = root->AddComponent<CakeAnimation_Color>();
      SetIcing(*a, recipe, values, toppings, filter);
      a->materials = recipe.colours;
      break;
    }
    case Style::Dome: {
      auto* a = root->AddComponent<CakeAnimation_Sphere>();
      SetKind(*a, values);
      a->IcingMaterial = recipe.icing;
      a->CakeLayer = kSurfaceMask;
      a->Items = toppings;
      a->fininalcake = filter;
      a->radius = kBrushReach;
      break;
    }
  }
  return plate;
}

}  // namespace

float BrushIcedMaking(int decorations) { return Making(kDrumBrushStep, decorations, kDecorationGap); }

float ColourIcedMaking(int decorations) { return Making(kDrumBrushStep, decorations, kColourDecorationGap); }

float DomeMaking(int decorations) { return Making(kDomeBrushStep, decorations, kDecorationGap); }

IcedCakeKinds RegisterIcedCakes(World& world, const std::shared_ptr<const PlateKit>& kit) {
  // One collision drum for every drum cake: the coat's size, reaching under the foot.
  auto drumSurface = Plain("DrumSurface", platform::MeshKit::Cylinder({.radius = kCoatRadius,
                                                                       .height = kCoatHeight + kSurfaceBelow,
                                                                       .segments = 20}));
  auto add = [&](IcedRecipe recipe) {
    auto shared = std::make_shared<const IcedRecipe>(std::move(recipe));
    return RegisterKind(world, shared->name, [shared, kit, drumSurface](World& w, bool finished) {
      return BuildIcedPlate(w, *shared, *kit, drumSurface, finished);
    });
  };
  IcedCakeKinds kinds;
  kinds.strawberry = add(StrawberryCake());
  kinds.rainbow = add(RainbowCake());
  kinds.chocolateDome = add(ChocolateDome());
  kinds.birthday = add(BirthdayCake());
  return kinds;
}

}  // namespace content
