// The cake kinds: every plate template carries a complete cake for its class, the
// kinds come in unlock order with a price index each, and each kind's countdown
// lets the cake look finished before the station says ready.
#include "content/CakeKinds.h"

#include "content/SceneFixture.h"

#include "cakes/AddDecorate.h"
#include "cakes/CakeAnimation.h"
#include "cakes/CakeAnimation_Color.h"
#include "cakes/CakeAnimation_Small.h"
#include "cakes/CakeAnimation_Sphere.h"
#include "cakes/CakeAnimation_cut.h"
#include "content/Layout.h"
#include "content/Station.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "game/UulockUi.h"
#include "kitchen/CakePlate.h"
#include "kitchen/PlateScript.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Outline.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/TextLabel3D.h"
#include "platform/ui/Image.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <map>
#include <set>
#include <string>

namespace content::testing {
namespace {

using platform::SceneObject;

// A layer mask has one bit per layer, so shifting 1 by the layer's number makes a ray test that
// layer alone. The plates' own box colliders cannot answer for a missing cake surface unless they
// are put on this layer too.
constexpr uint32_t kSurfaceMask = 1u << layout::kCakeSurfaceLayer;

TEST(SmallCakesCountdownTest, EndsJustAfterTheLastDecorationHasLanded) {
  struct Case {
    int dollops, decorations;
    float seconds;  // dollops 1 s each, decorations 0.1 s apart taking 1 s, then 0.4 s to spare
  };
  // Every decoration adds its 0.1 s, the first one too: 3 dollops and 9 decorations give 3 + 0.9 +
  // 1 + 0.4 = 5.3. With no decorations the 1 s of landing drops out as well, so {3, 0} is 3.4 and
  // {0, 0} only the 0.4 to spare.
  const Case cases[] = {{4, 4, 5.8f}, {5, 5, 6.9f}, {3, 9, 5.3f}, {3, 0, 3.4f}, {0, 0, 0.4f}, {1, 1, 2.5f}};
  for (const Case& c : cases)
    EXPECT_NEAR(SmallCakesCountdown(c.dollops, c.decorations), c.seconds, 1e-4f) << c.dollops << ", " << c.decorations;
}

// The decorations of a cake, whatever its class calls them.
std::vector<platform::Ref<SceneObject>> DecorationsOf(const Animation_Base& cake) {
  // A class not listed here yields an empty list, and a loop over that passes without checking
  // anything. The tests that assert the list is not empty are what catch a new cake class nobody
  // added here.
  if (auto* c = dynamic_cast<const CakeAnimation*>(&cake)) return c->Fruits;
  if (auto* c = dynamic_cast<const CakeAnimation_Color*>(&cake)) return c->Fruits;
  if (auto* c = dynamic_cast<const CakeAnimation_Sphere*>(&cake)) return c->Items;
  if (auto* c = dynamic_cast<const CakeAnimation_cut*>(&cake)) return c->Items;
  if (auto* c = dynamic_cast<const CakeAnimation_Small*>(&cake)) return c->fruit;
  return {};
}

// GoogleTest builds a new fixture for each test, so the world, the registered kinds and the count
// of copies start afresh every time. The kinds are registered in the constructor, after the base
// class has made the world they go into.
class CakeKindsTest : public SceneFixture {
 protected:
  CakeKindsTest() : kinds(RegisterCakeKinds(world)) {}

  // Base kinds first, then the lockable ones, because a kind's place in this list is expected to
  // equal its MoneyIndex. With three base kinds, the first lockable one stands at 3.
  std::vector<platform::Template> All() const {
    std::vector<platform::Template> all = kinds.base;
    all.insert(all.end(), kinds.lockable.begin(), kinds.lockable.end());
    return all;
  }

  // A fresh copy of the template, out of the kitchen's way and apart from the others, and its cake.
  Animation_Base& Cake(const platform::Template& t) {
    SceneObject* plate = world.Instantiate(t);
    EXPECT_NE(plate, nullptr) << t.name;
    // Copies stand 5 apart along x: the first at 0, the next at 5, then 10. The rays in these
    // tests start within about 1.3 of a cake's position and reach 2 at most, so they cannot stray
    // to the neighbour's surface.
    plate->transform().SetPosition({5.0f * static_cast<float>(copies++), 20.0f, -20.0f});
    auto* cake = plate->GetComponentInChildren<Animation_Base>();
    EXPECT_NE(cake, nullptr) << t.name;
    return *cake;
  }

  // What a tool's ray meets on the cake surfaces.
  bool Hits(glm::vec3 from, glm::vec3 direction, float reach, platform::RaycastHit* hit = nullptr) {
    return platform::Physics::Raycast(world, from, direction, reach, kSurfaceMask, hit);
  }

  // Holds three lists of templates: base, lockable and pictures. The last two run in parallel, the
  // picture at i belonging to the lockable kind at i.
  CakeKinds kinds;
  int copies = 0;
};

TEST_F(CakeKindsTest, ThreeBaseAndEightLockableKindsPricedInUnlockOrderTwoOfThemSpecial) {
  ASSERT_EQ(kinds.base.size(), 3u);
  ASSERT_EQ(kinds.lockable.size(), 8u);
  std::vector<std::string> specials;
  std::map<std::string, int> classes;
  const std::vector<platform::Template> all = All();
  for (size_t i = 0; i < all.size(); ++i) {
    const Animation_Base& cake = Cake(all[i]);
    // The price tables are read by this index, in the order the kinds arrive.
    EXPECT_EQ(cake.MoneyIndex, static_cast<int>(i)) << all[i].name;
    // Collected in list order, so the comparison below checks which kinds are special and also
    // that the birthday cake comes before the Black Forest.
    if (cake.special) specials.push_back(all[i].name);
    ++classes[cake.ClassName()];
  }
  // One price for each kind: a kind added without a price, or a price without a kind, fails here
  // before an index can run past the table.
  EXPECT_EQ(all.size(), GameData::Cake_Addmoney.size());
  EXPECT_EQ(specials, (std::vector<std::string>{"Plate_BirthdayCake", "Plate_BlackForest"}));
  for (const char* name : {"CakeAnimation", "CakeAnimation_Color", "CakeAnimation_Sphere", "CakeAnimation_cut"})
    EXPECT_GE(classes[name], 1) << name;
  // Five of the eleven leave six, which the tests below find among the lockable kinds as four iced
  // and two cut cakes. So the three base kinds are small cakes too.
  EXPECT_EQ(classes["CakeAnimation_Small"], 5);
}

// The level-up pop-up shows a new kind as it will leave the station, not bare.
TEST_F(CakeKindsTest, EachLockableKindHasAFinishedPictureInTheSameOrder) {
  // Fatal on purpose, since the loop reads both lists with the same index.
  ASSERT_EQ(kinds.pictures.size(), kinds.lockable.size());
  for (size_t i = 0; i < kinds.pictures.size(); ++i) {
    SCOPED_TRACE(kinds.pictures[i].name);
    const Animation_Base& picture = Cake(kinds.pictures[i]);
    const Animation_Base& plate = Cake(kinds.lockable[i]);
    EXPECT_EQ(picture.MoneyIndex, plate.MoneyIndex);
    EXPECT_STREQ(picture.ClassName(), plate.ClassName());
    const auto decorations = DecorationsOf(picture);
    ASSERT_FALSE(decorations.empty());
    for (const auto& d : decorations) EXPECT_TRUE(d->activeSelf()) << d->PathName();
    if (auto* cut = dynamic_cast<const CakeAnimation_cut*>(&picture)) {
      for (const auto& cream : cut->WhiteCream) EXPECT_TRUE(cream->activeSelf());
      // Compared exactly, where the play test allows 1e-3: no frame has run on this copy, so the
      // scale is the one it was set up with and not the end of a growing animation.
      for (const auto& dollop : cut->Creams) EXPECT_EQ(dollop->transform().localScale(), glm::vec3(0.7f, 0.4f, 0.7f));
    }
  }
}

TEST_F(CakeKindsTest, TheLevelUpPopUpPicturesTheFreePlateAndEveryLockableKindFinished) {
  const auto* popup = Find("UI/LevelUp")->GetComponent<UulockUi>();
  ASSERT_NE(popup, nullptr);
  // Entry 0 is the free plate's picture, so the lockable kinds are shifted by one: entry k shows
  // pictures[k - 1], and with eight lockable kinds the last is entry 8, showing pictures[7].
  ASSERT_EQ(popup->AllImage.size(), 1 + kinds.lockable.size());
  for (size_t k = 1; k < popup->AllImage.size(); ++k) {
    const auto* image = popup->AllImage[k]->GetComponent<platform::Image>();
    ASSERT_NE(image, nullptr);
    // The sprite's path must contain the picture template's name with a slash right after it.
    // Without the slash, a name that merely begins the same way would match as well.
    EXPECT_NE(image->sprite.find(kinds.pictures[k - 1].name + "/"), std::string::npos) << image->sprite;
  }
}

TEST_F(CakeKindsTest, EveryPlateHasItsOutlineColliderPriceLabelAndHiddenDecorations) {
  std::set<std::string> names;
  for (const platform::Template& t : All()) {
    SCOPED_TRACE(t.name);
    Animation_Base& cake = Cake(t);
    SceneObject* plate = cake.gameObject().parent();
    ASSERT_NE(plate, nullptr);
    // A copy keeps its template's name with nothing added, which lets the set of names gathered
    // here stand for the templates.
    EXPECT_EQ(plate->name(), t.name);
    names.insert(plate->name());
    EXPECT_NE(plate->GetComponent<platform::BoxCollider>(), nullptr);
    ASSERT_NE(plate->GetComponent<platform::Outline>(), nullptr);
    EXPECT_FALSE(plate->GetComponent<platform::Outline>()->enabled());
    const auto* script = plate->GetComponent<PlateScript>();
    ASSERT_TRUE(script && script->text);
    EXPECT_NE(&script->text->gameObject(), plate) << "hiding the label must not hide the plate";
    EXPECT_GT(cake.Coke_NeedTime, 0.0f);

    const auto decorations = DecorationsOf(cake);
    EXPECT_FALSE(decorations.empty());
    for (const auto& d : decorations) {
      ASSERT_TRUE(d);
      EXPECT_FALSE(d->activeSelf()) << d->PathName();
      EXPECT_NE(d->GetComponent<AddDecorate>(), nullptr) << d->PathName();
      EXPECT_TRUE(d->transform().IsChildOf(cake.transform())) << d->PathName() << " must travel with its cake";
    }
  }
  // Duplicates collapse in the set, so equal sizes mean that no two kinds share a name. The play
  // test needs that, because it picks its template by name alone.
  EXPECT_EQ(names.size(), All().size());
}

TEST_F(CakeKindsTest, SmallCakesKindsCarryTheirSmallCakesAndDollops) {
  std::set<std::string> looks;
  for (const platform::Template& t : All()) {
    auto* cake = dynamic_cast<CakeAnimation_Small*>(&Cake(t));
    if (!cake) continue;
    SCOPED_TRACE(t.name);
    EXPECT_GE(cake->Cakes.size(), 3u);
    // One dollop for each small cake, so neither list may grow without the other.
    EXPECT_EQ(cake->Creams.size(), cake->Cakes.size());
    ASSERT_NE(cake->IcingMaterial, nullptr);
    for (const auto& small : cake->Cakes) EXPECT_EQ(small->parent(), &cake->gameObject());
    for (const auto& dollop : cake->Creams)
      EXPECT_EQ(dollop->GetComponent<platform::MeshRenderer>()->sharedMaterial(), cake->IcingMaterial);
    // The first small cake's mesh speaks for the whole set. Five different names are needed for
    // the five kinds of this class, so two kinds sharing a mesh would leave only four.
    looks.insert(cake->Cakes.front()->GetComponent<platform::MeshFilter>()->sharedMesh->name);
  }
  EXPECT_EQ(looks.size(), 5u) << "each set of small cakes has its own shape";
}

// The icing coat the brush reveals, and the surface the nozzle and brush rays meet.
struct IcedParts {
  uint32_t mask = 0;
  platform::MeshFilter* coat = nullptr;
  float radius = 0.0f;
  platform::MaterialPtr icing;
};

// Cut cakes and small cakes give an empty result, and callers take its null coat to mean the cake
// is not iced. The coat is a plain pointer into the plate's objects, so it must not be used after
// the plate is destroyed.
IcedParts IcedPartsOf(Animation_Base& cake) {
  if (auto* c = dynamic_cast<CakeAnimation*>(&cake)) return {c->cakelayer, c->fininalcake.get(), c->radius, c->IcingMaterial};
  if (auto* c = dynamic_cast<CakeAnimation_Color*>(&cake))
    return {c->cakelayer, c->fininalcake.get(), c->radius, c->IcingMaterial};
  if (auto* c = dynamic_cast<CakeAnimation_Sphere*>(&cake))
    return {c->CakeLayer, c->fininalcake.get(), c->radius, c->IcingMaterial};
  return {};
}

TEST_F(CakeKindsTest, AnIcedCakeHasACoatToRevealAndASurfaceWhereTheToolsPoint) {
  int iced = 0;
  for (const platform::Template& t : kinds.lockable) {
    Animation_Base& cake = Cake(t);
    const IcedParts parts = IcedPartsOf(cake);
    // Skips the kinds without a coat. The count after the loop keeps this from hiding a mistake:
    // if a cake lost its coat, it would be passed over here and the total would fall below four.
    if (!parts.coat) continue;
    ++iced;
    SCOPED_TRACE(t.name);
    world.Frame(kFrame);  // the colliders join the collision world
    EXPECT_EQ(parts.mask, kSurfaceMask);
    EXPECT_GT(parts.radius, 0.0f);
    EXPECT_NE(parts.icing, nullptr);
    // The brush brings the coat out bit by bit: enough vertices, each restored from its
    // place in the coat's own frame plus the coat's world position.
    SceneObject& coat = parts.coat->gameObject();
    EXPECT_GE(parts.coat->sharedMesh->vertices.size(), 200u);
    EXPECT_NE(coat.GetComponent<platform::MeshRenderer>(), nullptr);
    // Adding the coat's position to a vertex gives its world place only if the coat is neither
    // scaled nor turned. At scale 2, a vertex at x 0.5 would really stand 1.0 from the coat's
    // origin, but the sum would put it at 0.5.
    EXPECT_EQ(coat.transform().localScale(), glm::vec3(1.0f));
    EXPECT_EQ(coat.transform().localEulerAngles(), glm::vec3(0.0f));
    EXPECT_TRUE(coat.transform().IsChildOf(cake.transform()));

    // Rays from where the tools go: level at the side and down onto the top, or at a dome
    // from its foot and from above.
    const glm::vec3 p = cake.transform().position();
    platform::RaycastHit hit;
    if (dynamic_cast<CakeAnimation_Sphere*>(&cake)) {
      ASSERT_TRUE(Hits(p + glm::vec3(0, 0, 0.9f), -glm::vec3(0, 0, 0.9f), 2.0f, &hit));
      ASSERT_TRUE(Hits(p + glm::vec3(0.6f, 0.6f, 0), -glm::vec3(0.6f, 0.6f, 0), 2.0f, &hit));
      EXPECT_GT(hit.point.y, p.y + 0.2f);
      // The start is about 1.24 from the cake's origin (the root of 0.3² + 1.2²). A reach of 1
      // stops some 0.24 short of it, so the dome must come at least that far out to meet the ray.
      ASSERT_TRUE(Hits(p + glm::vec3(0, 0.3f, 1.2f), -glm::vec3(0, 0.3f, 1.2f), 1.0f, &hit))
          << "the nozzle reaches only 1 toward the dome";
    } else {
      // A level ray from 0.95 in front must meet the side at 0.7, give or take 0.05: that is the
      // cake's radius, and the downward rays are placed by it. The point at (0.3, 0.3) is 0.42
      // from the middle and lies on the top; the one at 0.9 lies outside.
      ASSERT_TRUE(Hits(p + glm::vec3(0, 0, 0.95f), {0, 0, -1}, 2.0f, &hit));
      EXPECT_NEAR(hit.point.z, p.z + 0.7f, 0.05f);
      ASSERT_TRUE(Hits(p + glm::vec3(0.3f, 0.45f, 0.3f), {0, -1, 0}, 2.0f, &hit)) << "the brush's spiral over the top";
      EXPECT_GT(hit.point.y, p.y + 0.3f);
      EXPECT_FALSE(Hits(p + glm::vec3(0.9f, 0.6f, 0), {0, -1, 0}, 2.0f)) << "beyond the cake's edge";
    }
    // Looks at the last ray that was given a hit to fill: the nozzle's at a dome, the one onto the
    // top at other cakes. The ray beyond the edge passes none, so it leaves this result alone.
    EXPECT_EQ(hit.object->layer, layout::kCakeSurfaceLayer);
    EXPECT_TRUE(hit.object->transform().IsChildOf(cake.transform()));
  }
  EXPECT_EQ(iced, 4);
}

TEST_F(CakeKindsTest, TheColourCakeChangesThroughFourColoursAtLeast) {
  int colour = 0;
  for (const platform::Template& t : kinds.lockable)
    if (auto* cake = dynamic_cast<CakeAnimation_Color*>(&Cake(t))) {
      ++colour;
      // The set starts with the icing the cake wears at first, so five entries mean four further
      // colours. A material listed twice, or the first one listed again, adds nothing.
      std::set<const platform::Material*> seen{cake->IcingMaterial.get()};
      for (const auto& m : cake->materials) seen.insert(m.get());
      EXPECT_GE(seen.size(), 5u) << t.name;
    }
  EXPECT_EQ(colour, 1);
}

TEST_F(CakeKindsTest, ACutCakeHasCurlingLayersTopFirstWithCreamAKnifeAnchorAndASurfaceUnderThem) {
  int cut = 0;
  for (const platform::Template& t : kinds.lockable) {
    auto* cake = dynamic_cast<CakeAnimation_cut*>(&Cake(t));
    if (!cake) continue;
    ++cut;
    SCOPED_TRACE(t.name);
    world.Frame(kFrame);
    EXPECT_EQ(cake->CakeLayer, kSurfaceMask);
    ASSERT_GE(cake->Cakes.size(), 3u);
    // The cream at i belongs to the layer at i, and the loop below reads both lists with one
    // index.
    ASSERT_EQ(cake->WhiteCream.size(), cake->Cakes.size());
    EXPECT_FALSE(cake->Creams.empty());
    ASSERT_NE(cake->IcingMaterial, nullptr);
    EXPECT_GT(cake->data.RotateAngle, 0);
    EXPECT_GT(cake->data.RotateSpeed, 0);
    EXPECT_GT(cake->data.PushCream_Time, 0.0f);
    EXPECT_GT(cake->data.Knife_Time, 0.0f);
    // Starts at the largest float so that the first layer passes. After that each layer must lie
    // strictly lower than the one before, and two at the same height fail.
    float below = std::numeric_limits<float>::max();
    for (size_t i = 0; i < cake->Cakes.size(); ++i) {
      SceneObject& layer = *cake->Cakes[i];
      auto* skin = layer.GetComponent<platform::SkinnedMeshRenderer>();
      ASSERT_NE(skin, nullptr) << layer.PathName();
      ASSERT_GE(skin->blendShapeCount(), 1);
      // The curl must be blend shape 0, since the shape is also read by that number: the play test
      // checks weight 0 to see that the layers lie flat again.
      EXPECT_EQ(skin->sharedMesh->blendShapes[0].name, "Curl");
      EXPECT_LT(layer.transform().position().y, below) << "top layer first";
      below = layer.transform().position().y;
      EXPECT_FALSE(cake->WhiteCream[i]->activeSelf());
    }
    // The knife waits on +x at the top layer's top and saws 2.3 toward -x through the cake.
    const glm::vec3 p = cake->transform().position();
    const glm::vec3 knife = cake->Knife_Anchor->transform().position();
    // A layer's top is 0.12 above its own origin. The spiral check below uses the same figure, so
    // a change in the layers' thickness must be made in both places.
    const float topOfTop = cake->Cakes[0]->transform().position().y + 0.12f;
    EXPECT_NEAR(knife.y, topOfTop, 1e-4f);
    EXPECT_GT(knife.x, p.x + 0.7f);
    // Together with the line above, this keeps the anchor between 0.7 and 1.6 to the right of the
    // middle. From 1.15, for example, the stroke ends at -1.15 and has crossed the whole cake;
    // from 1.7 it would stop at -0.6, still inside it.
    EXPECT_LT(knife.x - 2.3f, p.x - 0.7f);

    // The first spiral comes when every layer is cut away: its ray meets the board.
    for (const auto& layer : cake->Cakes) layer->SetActive(false);
    platform::RaycastHit hit;
    ASSERT_TRUE(Hits(p + glm::vec3(0.3f, 0.5f, 0.0f), {0, -1, 0}, 2.0f, &hit));
    EXPECT_NEAR(hit.point.y, p.y, 0.05f);
    // Once a layer is back, the next spiral's ray meets its top.
    cake->Cakes.back()->SetActive(true);
    ASSERT_TRUE(Hits(p + glm::vec3(0.3f, 0.7f, 0.0f), {0, -1, 0}, 2.0f, &hit));
    EXPECT_NEAR(hit.point.y, cake->Cakes.back()->transform().position().y + 0.12f, 1e-3f);
    EXPECT_FALSE(Hits(p + glm::vec3(0.8f, 0.7f, 0.0f), {0, -1, 0}, 2.0f)) << "beyond the board";
  }
  EXPECT_EQ(cut, 2);
}

// Each new kind played on a station of the real kitchen: when the station says ready
// the cake's making is over and every decoration has landed where it belongs.
class CakeKindPlayTest : public CakeKindsTest, public ::testing::WithParamInterface<std::string> {
 protected:
  int StationState(const std::string& path) {
    // The state is read from the station's own dump as a number and compared with CakePlate's
    // constants. If the key were absent, the conversion to int would throw and the test would fail
    // instead of reading a wrong state.
    nlohmann::json state;
    Find(path)->GetComponent<CakePlate>()->DumpState(state);
    return state["state"].get<int>();
  }
};

TEST_P(CakeKindPlayTest, WhenItsStationIsReadyTheCakeIsDoneAndEveryDecorationHasLanded) {
  const platform::Template kind{"Plate_" + GetParam()};
  SceneObject* special = AddSpecialStation(world);
  ASSERT_NE(special, nullptr);
  // The station is kept as a path because the tapping and the reading of its state both look it up
  // by path, just as they do for Station0.
  const std::string specialStation = special->PathName();
  world.Frame(kFrame);
  SceneObject* plate = world.Instantiate(kind);
  ASSERT_NE(plate, nullptr);
  world.Frame(kFrame);
  auto* cake = plate->GetComponentInChildren<Animation_Base>();
  ASSERT_NE(cake, nullptr);
  const std::string station = cake->special ? specialStation : "Kitchen/Stations/Station0";
  // Only a plate of the row can be started: put this one in front.
  GameManager& manager = *GameManager::manger();
  // The plate has to be in the row before it is made the current one, and both must happen before
  // the tap that starts the cake.
  manager.Cake_WaitMade.insert(manager.Cake_WaitMade.begin(), plate);
  manager.SetCurrPlate(plate);
  Tap(station);
  ASSERT_EQ(StationState(station), CakePlate::kCooking);
  constexpr float kPatience = 60.0f;  // seconds; far beyond any kind's making
  // Time is counted in simulated frames, so the result does not depend on the machine's speed. A
  // cake that never finishes ends the loop after 60 s and fails at the next assertion instead of
  // hanging.
  for (float waited = 0.0f; waited < kPatience && StationState(station) != CakePlate::kReady; waited += kFrame)
    world.Frame(kFrame);
  ASSERT_EQ(StationState(station), CakePlate::kReady);

  EXPECT_STREQ(cake->SequenceStep(), "done");
  for (const auto& d : DecorationsOf(*cake)) {
    ASSERT_TRUE(d->activeSelf()) << d->PathName();
    nlohmann::json state;
    d->GetComponent<AddDecorate>()->DumpState(state);
    // The target is compared with the decoration's world position, so a decoration that stopped on
    // the way, or was left behind by its cake, shows up as a distance.
    const glm::vec3 target{state["target"][0].get<float>(), state["target"][1].get<float>(),
                           state["target"][2].get<float>()};
    EXPECT_LT(glm::distance(d->transform().position(), target), 1e-3f) << d->PathName();
  }
  if (platform::MeshFilter* coat = IcedPartsOf(*cake).coat) {
    // The brush has reached the whole coat: every vertex is back at its true place.
    SceneObject* fresh = world.Instantiate(kind);
    const auto& truth = IcedPartsOf(*fresh->GetComponentInChildren<Animation_Base>()).coat->sharedMesh->vertices;
    const auto& now = coat->sharedMesh->vertices;
    ASSERT_EQ(now.size(), truth.size());
    float farthest = 0.0f;
    for (size_t i = 0; i < now.size(); ++i) farthest = std::max(farthest, glm::distance(now[i], truth[i]));
    EXPECT_LT(farthest, 0.01f);
    world.Destroy(fresh);
  }
  if (auto* cut = dynamic_cast<CakeAnimation_cut*>(cake)) {
    for (const auto& layer : cut->Cakes) {
      EXPECT_TRUE(layer->activeSelf());
      // Weight 0 is a layer lying flat, so a layer put back while still partly curled fails here.
      EXPECT_EQ(layer->GetComponent<platform::SkinnedMeshRenderer>()->GetBlendShapeWeight(0), 0.0f);
    }
    for (const auto& cream : cut->WhiteCream) EXPECT_TRUE(cream->activeSelf());
    for (const auto& dollop : cut->Creams)
      EXPECT_LT(glm::distance(dollop->transform().localScale(), glm::vec3(0.7f, 0.4f, 0.7f)), 1e-3f);
  }
  // Sent off, it leaves the station free.
  Tap(station);
  // No frame runs after the tap, so the station must be free as soon as the cake is sent off.
  EXPECT_EQ(StationState(station), CakePlate::kIdle);
}

// The kinds that are not small cakes; those have their own test below. Each name also becomes part
// of the test's name, so it may hold only letters, digits and underscores, and no two may be
// equal.
INSTANTIATE_TEST_SUITE_P(NewKinds, CakeKindPlayTest,
                         ::testing::Values("StrawberryCake", "RainbowCake", "LayerCake", "ChocolateDome",
                                           "BirthdayCake", "BlackForest"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// The small-cakes kinds, one after another on the one station.
TEST_F(CakeKindsTest, EachSmallCakesKindLooksFinishedWhenItsStationIsReady) {
  for (const platform::Template& t : All()) {
    SceneObject* plate = world.Instantiate(t);
    world.Frame(kFrame);
    auto* cake = plate->GetComponentInChildren<CakeAnimation_Small>();
    // The kinds that are not small cakes are removed again before they join the row, so they take
    // no part in the rounds on the station.
    if (!cake) {
      world.Destroy(plate);
      continue;
    }
    SCOPED_TRACE(t.name);
    GameManager& manager = *GameManager::manger();
    manager.Cake_WaitMade.insert(manager.Cake_WaitMade.begin(), plate);
    manager.SetCurrPlate(plate);
    Tap("Kitchen/Stations/Station0");
    nlohmann::json state;
    // Captures the json by reference and fills it anew at each call, so the waiting loop sees the
    // current state and not the one from the start.
    auto stationState = [&] {
      Find("Kitchen/Stations/Station0")->GetComponent<CakePlate>()->DumpState(state);
      return state["state"].get<int>();
    };
    ASSERT_EQ(stationState(), CakePlate::kCooking);
    constexpr float kPatience = 30.0f;
    for (float waited = 0; waited < kPatience && stationState() != CakePlate::kReady; waited += kFrame)
      world.Frame(kFrame);
    ASSERT_EQ(stationState(), CakePlate::kReady);
    for (const auto& dollop : cake->Creams)
      EXPECT_NEAR(dollop->transform().localScale().x, CakeAnimation_Small::kDollopScale, 1e-4f);
    for (const auto& small : cake->Cakes) EXPECT_EQ(small->parent(), &cake->gameObject());
    for (const auto& fruit : cake->fruit) {
      ASSERT_TRUE(fruit->activeSelf());
      nlohmann::json deco;
      fruit->GetComponent<AddDecorate>()->DumpState(deco);
      const glm::vec3 target{deco["target"][0].get<float>(), deco["target"][1].get<float>(),
                             deco["target"][2].get<float>()};
      EXPECT_LT(glm::distance(fruit->transform().position(), target), 1e-3f) << fruit->PathName();
    }
    Tap("Kitchen/Stations/Station0");  // send it off, freeing the station for the next kind
    // The kinds share one world and one station, so each round depends on the last one having
    // ended. If the station still held a cake, the next tap would not start the new one and the
    // check for cooking would fail.
    world.Advance(1.0f);
  }
}

}  // namespace
}  // namespace content::testing
