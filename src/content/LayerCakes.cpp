#include "content/LayerCakes.h"

#include "cakes/AddDecorate.h"
#include "content/Confections.h"
#include "content/Layout.h"
#include "content/Models.h"
#include "content/Palette.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshKit.h"
#include "platform/render/SkinnedMeshRenderer.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace content {

using platform::SceneObject;
using platform::World;

namespace {

// --- the cake --------------------------------------------------------------------------
// The knife steps lower at each stroke by one layer's thickness, so each stroke passes
// under the layer it curls away.
constexpr float kLayerThickness = CakeAnimation_cut::kKnifeDrop;
constexpr float kLayerRadius = 0.62f;
constexpr float kBoardRadius = 0.74f;
// A settled layer comes back higher by this per layer under it: room for a band of cream.
constexpr float kCreamBand = CakeAnimation_cut::kSettleRise;
// The knife waits beside the cake on +x, far enough that its stroke toward -x passes
// through the whole cake.
constexpr float kKnifeSide = 1.2f;
static_assert(kKnifeSide - CakeAnimation_cut::kKnifeStroke < -kLayerRadius);
constexpr float kDollopRing = 0.47f;
constexpr glm::vec3 kDollopPiped = CakeAnimation_cut::kDollopScale;
constexpr float kDollopStart = 0.05f;  // all but invisible until it is piped
// One curl in 90 / 3 steps of 0.02 s: a layer rolls away in about 0.6 s, quicker than
// a stroke and its return (1.4 x 0.8 s), so the next layer waits for its own stroke.
constexpr CakeData kData{90, 3, 2.0f, 0.8f};
static_assert(static_cast<float>(kData.RotateAngle / kData.RotateSpeed + 1) * CakeAnimation_cut::kStepPeriod <
                  kData.Knife_Time * (1.0f + CakeAnimation_cut::kReturnShare),
              "a layer curls away before the next stroke begins, so strokes never pile curls on one layer");

struct Topping {
  Shape shape;
  glm::vec3 at{0.0f};  // from the top layer's top
  glm::vec3 turn{0.0f};
  bool voice = false;
};

struct LayerRecipe {
  std::string name;
  int moneyIndex = 0;
  bool special = false;
  std::vector<platform::MeshPtr> layers;  // top first
  platform::MaterialPtr cream;
  Shape board;
  Shape dollop;
  int dollops = 0;
  std::vector<Topping> toppings;
  std::vector<Topping> garnish;  // on the plate, from its middle

  float Making() const {
    return CutMaking(static_cast<int>(layers.size()), dollops, static_cast<int>(toppings.size()), kData);
  }
  // Knife strokes, each layer's curl, spiral and settling, each dollop and the decorations
  // start in the frame after the step before them ended.
  int Links() const {
    const int n = static_cast<int>(layers.size());
    return 2 * (n - 1) + 1 + 2 * n + dollops + 1;
  }
};

// A cherry on each dollop, the first of them with a pop.
void CherriesOnDollops(LayerRecipe& r) {
  const float top = kCreamBand + r.dollop.height * 0.75f;
  for (int i = 0; i < r.dollops; ++i)
    r.toppings.push_back({Cherry(), OnRing(i, r.dollops, kDollopRing, top), {0, 360.0f * i / r.dollops, 0}, i == 0});
}

LayerRecipe LayerCake() {
  LayerRecipe r;
  r.name = "LayerCake";
  r.moneyIndex = 7;
  r.cream = ColourMaterial("CreamPink", Rgb(palette::kCreamPink));
  r.board = CakeBoard(kBoardRadius, Rgb(palette::kCreamWhite));
  r.dollop = PipedDollop(0.12f, 0.14f, kDollopPiped);
  r.dollops = 6;
  const uint32_t crumbs[] = {palette::kSpongePink, palette::kSponge, palette::kSpongePink};
  for (uint32_t crumb : crumbs) r.layers.push_back(CurlingLayer(kLayerRadius, kLayerThickness, Rgb(crumb)));
  CherriesOnDollops(r);
  r.garnish = {{Cherry(), OnLip(1.0f), {0, 30, 0}}, {Cherry(), OnLip(1.0f, 13.0f), {0, 120, 0}}};
  return r;
}

LayerRecipe BlackForest() {
  LayerRecipe r;
  r.name = "BlackForest";
  r.moneyIndex = 10;
  r.special = true;
  r.cream = ColourMaterial("CreamWhite", Rgb(palette::kCreamWhite));
  r.board = CakeBoard(kBoardRadius, Rgb(palette::kCakeBoard));
  r.dollop = PipedDollop(0.11f, 0.13f, kDollopPiped);
  r.dollops = 8;
  for (int i = 0; i < 4; ++i)
    r.layers.push_back(CurlingLayer(kLayerRadius, kLayerThickness, Rgb(palette::kSpongeCocoa)));
  CherriesOnDollops(r);
  // Chocolate shavings heaped in the middle.
  const glm::vec3 curls[] = {{0.0f, kCreamBand, 0.08f}, {0.07f, kCreamBand, -0.05f}, {-0.08f, kCreamBand, -0.03f}};
  for (int i = 0; i < 3; ++i)
    r.toppings.push_back({ChocolateCurl(), curls[i], {0, 60.0f * i + 15.0f, 0}, i == 0});
  r.garnish = {{Cherry(), OnLip(1.0f), {0, 30, 0}}, {ChocolateCurl(), OnLip(-1.0f), {0, -40, 0}},
               {ChocolateCurl(), OnLip(-1.0f, -14.0f), {0, 20, 0}}};
  return r;
}

// `finished`: the cake as it leaves the station, its layers settled on their cream and
// decorated (the level-up pop-up's picture).
SceneObject* BuildLayerPlate(World& world, const LayerRecipe& recipe, const PlateKit& kit,
                             const platform::MeshPtr& layerSurface, bool finished) {
  SceneObject* plate = BuildPlate(world, recipe.name, kit);
  for (const Topping& g : recipe.garnish) AddGarnish(world, plate, kit, g.shape.mesh, g.at, g.turn);
  SceneObject* root = AddCakeRoot(world, plate);
  const platform::MaterialPtr& painted = kit.painted;
  auto* cut = root->AddComponent<CakeAnimation_cut>();
  const int n = static_cast<int>(recipe.layers.size());
  constexpr int kSurface = layout::kCakeSurfaceLayer;

  // The board takes the first spiral of cream, when every layer has been cut away.
  SceneObject* board = AddMesh(world, "Board", root, recipe.board.mesh, painted);
  board->AddComponent<platform::MeshCollider>();
  board->layer = kSurface;
  const float foot = recipe.board.height;

  const platform::MeshPtr band = Plain("CreamBand", platform::MeshKit::Cylinder({.radius = kLayerRadius + 0.01f,
                                                                               .height = kCreamBand,
                                                                               .segments = 20}));
  SceneObject* top = nullptr;
  for (int k = 0; k < n; ++k) {
    // Settled back, each layer stands a band of cream higher per layer under it and itself.
    const float settled = finished ? kCreamBand * static_cast<float>(n - k) : 0.0f;
    const float y = foot + static_cast<float>(n - 1 - k) * kLayerThickness + settled;
    SceneObject* layer = AddEmpty(world, "Layer" + std::to_string(k), root, {0.0f, y, 0.0f});
    auto* skin = layer->AddComponent<platform::SkinnedMeshRenderer>();
    skin->sharedMesh = recipe.layers[static_cast<size_t>(k)];
    skin->SetMaterial(painted);
    layer->AddComponent<platform::MeshCollider>()->sharedMesh = layerSurface;
    layer->layer = kSurface;
    cut->Cakes.emplace_back(layer);
    SceneObject* cream = AddMesh(world, "Cream", layer, band, recipe.cream, {0.0f, kLayerThickness, 0.0f});
    cream->SetActive(finished);
    cut->WhiteCream.emplace_back(cream);
    if (k == 0) top = layer;
  }

  // On the top layer, so that they settle back with it.
  const float above = kLayerThickness + kCreamBand;
  for (int i = 0; i < recipe.dollops; ++i) {
    SceneObject* dollop = AddMesh(world, "Dollop" + std::to_string(i), top, recipe.dollop.mesh, recipe.cream,
                                  OnRing(i, recipe.dollops, kDollopRing, above));
    dollop->transform().SetLocalScale(finished ? kDollopPiped : glm::vec3(kDollopStart));
    cut->Creams.emplace_back(dollop);
  }
  for (size_t i = 0; i < recipe.toppings.size(); ++i) {
    const Topping& t = recipe.toppings[i];
    SceneObject* deco = AddMesh(world, "Deco" + std::to_string(i), top, t.shape.mesh, painted,
                                t.at + glm::vec3(0.0f, kLayerThickness, 0.0f));
    deco->transform().SetLocalEulerAngles(t.turn);
    deco->AddComponent<AddDecorate>()->Voice = t.voice;
    deco->SetActive(finished);
    cut->Items.emplace_back(deco);
  }

  cut->Knife_Anchor =
      AddEmpty(world, "KnifeAnchor", root, {kKnifeSide, foot + static_cast<float>(n) * kLayerThickness, 0.0f});
  cut->IcingMaterial = recipe.cream;
  cut->CakeLayer = 1u << kSurface;
  cut->data = kData;
  SetKind(*cut, {recipe.moneyIndex, recipe.special, CountdownAfter(recipe.Making(), recipe.Links())});
  return plate;
}

}  // namespace

float CutMaking(int layers, int dollops, int decorations, const CakeData& data) {
  if (layers <= 0) return 0.0f;
  // A curl or a settling: a call every 0.02 s while the counter is within the angle, and
  // one more that ends it.
  const float curl = static_cast<float>(data.RotateAngle / data.RotateSpeed + 1) * CakeAnimation_cut::kStepPeriod;
  const float strokes = data.Knife_Time * (1.0f + CakeAnimation_cut::kReturnShare);
  const float cutting = static_cast<float>(layers - 1) * std::max(strokes, curl) + curl;
  const float stacking = static_cast<float>(layers) * (data.PushCream_Time + curl);
  const float topping = static_cast<float>(dollops) * CakeAnimation_cut::kDollopSeconds;
  // The decorations fly 0.1 s apart, the first 0.1 s after the last dollop.
  const float gap = CakeAnimation_cut::kDecorationGap;
  const float flying =
      decorations > 0 ? gap + static_cast<float>(decorations - 1) * gap + AddDecorate::kFlightSeconds : 0.0f;
  return cutting + stacking + topping + flying;
}

LayerCakeKinds RegisterLayerCakes(World& world, const std::shared_ptr<const PlateKit>& kit) {
  // What the cream's downward ray meets on a settled layer: its flat top.
  auto layerSurface = Plain("LayerSurface", platform::MeshKit::Cylinder({.radius = kLayerRadius,
                                                                         .height = kLayerThickness,
                                                                         .segments = 16}));
  auto add = [&](LayerRecipe recipe) {
    auto shared = std::make_shared<const LayerRecipe>(std::move(recipe));
    return RegisterKind(world, shared->name, [shared, kit, layerSurface](World& w, bool finished) {
      return BuildLayerPlate(w, *shared, *kit, layerSurface, finished);
    });
  };
  LayerCakeKinds kinds;
  kinds.layerCake = add(LayerCake());
  kinds.blackForest = add(BlackForest());
  return kinds;
}

}  // namespace content
