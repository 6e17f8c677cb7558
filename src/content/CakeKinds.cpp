/*
 * Describes five kinds of small-cakes plate as plain recipes and turns them into plate templates
 * through one shared builder. RegisterCakeKinds hands each recipe to RegisterKind with a function
 * that makes the plate either bare or finished. The station's countdown is worked out from the
 * recipe's own counts, so an added cake or decoration is included without further edits. Whole
 * cakes are registered by their own functions and only put into unlock order here.
 */
#include "content/CakeKinds.h"

#include "cakes/AddDecorate.h"
#include "cakes/CakeAnimation_Small.h"
#include "content/Confections.h"
#include "content/IcedCakes.h"
#include "content/LayerCakes.h"
#include "content/LineupPlate.h"
#include "content/Models.h"
#include "content/Palette.h"
#include "platform/render/MeshKit.h"

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <memory>

namespace content {

using platform::SceneObject;
using platform::World;

namespace {

// --- timing: what a small-cakes kind shows after its last small cake has landed --------------
constexpr float kSecondsPerDollop = CakeAnimation_Small::kDollopSeconds;
constexpr float kDecorationGap = CakeAnimation_Small::kDecorationGap;  // also the first one's delay
constexpr float kDecorationFlight = AddDecorate::kFlightSeconds;

struct Decoration {
  Shape shape;
  glm::vec3 offset{0.0f};  // from the small cake's foot
  bool voice = false;
};

struct SmallCake {
  Shape shape;
  glm::vec3 offset{0.0f};  // from the cake root
  Shape dollop;
  float dollopStartScale = 0.05f;  // all but invisible until it is piped
  std::vector<Decoration> decorations;
};

struct Recipe {
  std::string name;  // the kind's name; its template is "Plate_" + name
  int moneyIndex = 0;
  bool special = false;
  platform::MaterialPtr icing;
  std::vector<SmallCake> cakes;

  // Counts over all the cakes, because the countdown covers the whole plate: three tartlets with
  // three decorations each give 9.
  int decorationCount() const {
    int n = 0;
    for (const SmallCake& c : cakes) n += static_cast<int>(c.decorations.size());
    return n;
  }
};

std::vector<glm::vec3> Ring(int count, float radius, float turnDegrees = 0.0f) {
  std::vector<glm::vec3> points;
  for (int i = 0; i < count; ++i) points.push_back(OnRing(i, count, radius, 0.0f, turnDegrees));
  return points;
}

// The decoration that crowns a dollop.
Decoration OnTop(const SmallCake& c, Shape shape, bool voice) {
  // At 0.85 of the dollop's height the decoration starts a little below the tip, as if set into
  // the cream: a cake 0.4 high under a dollop 0.2 high gives 0.4 + 0.17 = 0.57.
  return {std::move(shape), {0.0f, c.shape.height + c.dollop.height * 0.85f, 0.0f}, voice};
}

// --- the kinds --------------------------------------------------------------------------------
// Each small cake's first decoration lands with a pop; the rest land quietly, so a set
// of small cakes patters instead of rattling.

Recipe Cupcakes() {
  Recipe r{"Cupcakes", 0, false, ColourMaterial("IcingPink", Rgb(palette::kCreamPink)), {}};
  const glm::vec4 liners[] = {Rgb(palette::kLinerPink), Rgb(palette::kLinerMint)};
  const std::vector<glm::vec3> places{{-0.37f, 0, 0.34f}, {0.37f, 0, 0.34f}, {-0.37f, 0, -0.36f}, {0.37f, 0, -0.36f}};
  for (size_t i = 0; i < places.size(); ++i) {
    // The decoration list starts empty because OnTop needs the heights of this cake and its
    // dollop. Places alternate between x = -0.37 and 0.37, so i % 2 gives one column pink liners
    // and the other mint.
    SmallCake c{Cupcake(liners[i % 2], Rgb(palette::kSponge)), places[i], SwirlDollop(0.27f), 0.05f, {}};
    c.decorations.push_back(OnTop(c, Cherry(), true));
    r.cakes.push_back(std::move(c));
  }
  return r;
}

Recipe Macarons() {
  Recipe r{"Macarons", 1, false, ColourMaterial("IcingWhite", Rgb(palette::kCreamWhite)), {}};
  // One colour for each place on the ring: shells is indexed by i without wrapping, so a ring of
  // more than five needs more entries here.
  const glm::vec4 shells[] = {Rgb(palette::kMacaronPink), Rgb(palette::kMacaronGreen), Rgb(palette::kMacaronLilac),
                              Rgb(palette::kMacaronYellow), Rgb(palette::kMacaronPink)};
  const std::vector<glm::vec3> places = Ring(5, 0.52f, 36.0f);
  for (size_t i = 0; i < places.size(); ++i) {
    SmallCake c{Macaron(shells[i], Rgb(palette::kGanache)), places[i], RosetteDollop(0.13f), 0.05f, {}};
    c.decorations.push_back(OnTop(c, Berry(Rgb(i % 2 ? palette::kBlueberry : palette::kStrawberry), 0.055f), true));
    r.cakes.push_back(std::move(c));
  }
  return r;
}

Recipe Tartlets() {
  Recipe r{"Tartlets", 2, false, ColourMaterial("IcingLemon", Rgb(palette::kCreamLemon)), {}};
  const std::vector<glm::vec3> places = Ring(3, 0.5f, 180.0f);
  for (const glm::vec3& p : places) {
    SmallCake c{Tartlet(Rgb(palette::kPastry), Rgb(palette::kCustard)), p, RosetteDollop(0.17f), 0.05f, {}};
    // The two fruits sit off centre at the height where the cream starts; the mint leaf goes on
    // the cream, at the same 0.85 of its height that OnTop uses.
    const float rim = c.shape.height;
    c.decorations.push_back({StrawberryHalf(), {0.2f, rim, 0.06f}, true});
    c.decorations.push_back({Berry(Rgb(palette::kBlueberry), 0.05f), {-0.18f, rim, 0.12f}, false});
    c.decorations.push_back({MintLeaf(), {0.0f, rim + c.dollop.height * 0.85f, 0.0f}, false});
    r.cakes.push_back(std::move(c));
  }
  return r;
}

Recipe PetitFours() {
  Recipe r{"PetitFours", 3, false, ColourMaterial("IcingMint", Rgb(palette::kCreamMint)), {}};
  const glm::vec4 coats[] = {Rgb(palette::kFondantBlue), Rgb(palette::kFondantPeach)};
  const std::vector<glm::vec3> places{{-0.27f, 0, 0.27f}, {0.27f, 0, 0.27f}, {-0.27f, 0, -0.27f}, {0.27f, 0, -0.27f}};
  for (size_t i = 0; i < places.size(); ++i) {
    // Adding i / 2 flips the colours in the second row and gives a chequerboard: i = 0, 1, 2, 3
    // picks coats 0, 1, 1, 0, where i % 2 alone would make stripes.
    SmallCake c{PetitFour(coats[(i + i / 2) % 2], Rgb(palette::kSponge)), places[i], RosetteDollop(0.11f), 0.05f, {}};
    c.decorations.push_back(OnTop(c, SugarStar(Rgb(palette::kSprinkle)), true));
    r.cakes.push_back(std::move(c));
  }
  return r;
}

Recipe MiniBundts() {
  Recipe r{"MiniBundts", 4, false, ColourMaterial("IcingWhite", Rgb(palette::kCreamWhite)), {}};
  const std::vector<glm::vec3> places = Ring(3, 0.48f);
  for (const glm::vec3& p : places) {
    SmallCake c{MiniBundt(Rgb(palette::kChocolate), Rgb(palette::kCreamWhite)), p, SwirlDollop(0.12f), 0.05f, {}};
    c.decorations.push_back(OnTop(c, Cherry(), true));
    c.decorations.push_back({MintLeaf(), {0.13f, c.shape.height + 0.02f, -0.1f}, false});
    r.cakes.push_back(std::move(c));
  }
  return r;
}

// --- building one ---------------------------------------------------------------------------

// `finished`: the small cakes topped and decorated (the level-up pop-up's picture).
SceneObject* BuildSmallCakesPlate(World& world, const Recipe& recipe, const PlateKit& kit, bool finished) {
  SceneObject* plate = BuildPlate(world, recipe.name, kit);
  const platform::MaterialPtr& painted = kit.painted;
  SceneObject* root = AddCakeRoot(world, plate);
  auto* animation = root->AddComponent<CakeAnimation_Small>();
  SetKind(*animation, {recipe.moneyIndex, recipe.special,
                       SmallCakesCountdown(static_cast<int>(recipe.cakes.size()), recipe.decorationCount())});
  animation->IcingMaterial = recipe.icing;

  // Runs on across the cakes, so decoration names stay unique on the plate: with three to a
  // tartlet, the second tartlet's start at Fruit3.
  int fruitNumber = 0;
  for (size_t i = 0; i < recipe.cakes.size(); ++i) {
    const SmallCake& c = recipe.cakes[i];
    // Cream and decorations hang from this object, not from the root, so they follow the small
    // cake when it moves.
    SceneObject* small = AddMesh(world, "Small" + std::to_string(i), root, c.shape.mesh, painted, c.offset);
    animation->Cakes.emplace_back(small);
    SceneObject* cream = AddMesh(world, "Cream", small, c.dollop.mesh, recipe.icing, {0.0f, c.shape.height, 0.0f});
    cream->transform().SetLocalScale(glm::vec3(finished ? CakeAnimation_Small::kDollopScale : c.dollopStartScale));
    animation->Creams.emplace_back(cream);
    for (const Decoration& d : c.decorations) {
      SceneObject* fruit = AddMesh(world, "Fruit" + std::to_string(fruitNumber++), small, d.shape.mesh, painted,
                                   d.offset);
      fruit->AddComponent<AddDecorate>()->Voice = d.voice;
      fruit->SetActive(finished);
      animation->fruit.emplace_back(fruit);
    }
  }
  return plate;
}

}  // namespace

float SmallCakesCountdown(int dollops, int decorations) {
  // The decorations start flying 0.1 s apart from the end of the last dollop.
  const float lastLanding = static_cast<float>(decorations) * kDecorationGap + kDecorationFlight;
  // For Cupcakes, with 4 dollops and 4 decorations, this is four dollop times, four gaps (the
  // first decoration waits one too) and a single flight, since only the last landing counts. With
  // no decorations, the gaps and the flight both drop out.
  const float finished = static_cast<float>(dollops) * kSecondsPerDollop + (decorations > 0 ? lastLanding : 0.0f);
  return CountdownAfter(finished);
}

CakeKinds RegisterCakeKinds(World& world) {
  const std::shared_ptr<const PlateKit> kit = MakePlateKit();
  CakeKinds kinds;
  auto small = [&](Recipe recipe) {
    // The builder below can run after this function has returned, so it holds the recipe and the
    // kit by shared pointer. Shapes are made once, at registration, and each plate built reads the
    // same const recipe.
    auto shared = std::make_shared<const Recipe>(std::move(recipe));
    return RegisterKind(world, shared->name, [shared, kit](World& w, bool finished) {
      return BuildSmallCakesPlate(w, *shared, *kit, finished);
    });
  };
  // Elements of a braced list are const, so r is a copy that can then be moved into the template.
  for (Recipe r : {Cupcakes(), Macarons(), Tartlets()}) kinds.base.push_back(small(std::move(r)).plate);
  // Then the whole cakes, each new way of making one arriving before the second of its kind;
  // the two special ones come last, when a player has had time to buy a special station.
  const Kind petitFours = small(PetitFours());
  const Kind miniBundts = small(MiniBundts());
  const IcedCakeKinds iced = RegisterIcedCakes(world, kit);
  const LayerCakeKinds layered = RegisterLayerCakes(world, kit);
  // This list alone sets the unlock order, whatever the order of the registrations above; to move
  // a kind, move it here.
  for (const Kind& k : {petitFours, miniBundts, iced.strawberry, iced.rainbow, layered.layerCake, iced.chocolateDome,
                        iced.birthday, layered.blackForest}) {
    // Pushed as a pair, so that an index into lockable finds the same kind in pictures.
    kinds.lockable.push_back(k.plate);
    kinds.pictures.push_back(k.picture);
  }
  return kinds;
}

}  // namespace content
