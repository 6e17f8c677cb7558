// Line-up plates: the price label, selection by tap, the shake, and the flight
// in a high arc to the shop display.
#include "kitchen/PlateScript.h"

#include "game/GameData.h"
#include "game/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace gametest {
namespace {

using platform::SceneObject;

class PlateScriptTest : public GameFixture {};

TEST_F(PlateScriptTest, TheLabelShowsTheCakesMoneyAtTheLevelThePlateWasMadeAt) {
  struct Case {
    int kind;
    int level;
    const char* label;
  };
  const Case cases[] = {{1, 0, "$150"},
                        {2, 3, "$195"},
                        {10, 30, "$1.1k"},
                        {3, INT_MAX, "$64,424,509.6k"},  // no overflow at any saved level
                        {0, -1, "$100"}};                // a negative level is level 0
  std::vector<PlateScript*> plates;
  for (const Case& c : cases) {
    GameData::CurrLevel(c.level);
    platform::Template t = PlateTemplate("Plate" + std::to_string(c.kind), c.kind);
    plates.push_back(world.Instantiate(t)->GetComponent<PlateScript>());
    world.Frame(kFrame);
  }
  GameData::CurrLevel(50);
  world.Frame(kFrame);
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(plates[i]->text->text, cases[i].label) << "kind " << cases[i].kind;
}

TEST_F(PlateScriptTest, ATapSelectsThePlateAndLowersThePreviousOne) {
  MakeManager(3, {PlateTemplate("Plate", 0)});
  world.Frame(kFrame);
  Tap(*Row(2));
  EXPECT_EQ(manager->Curr_ChoseCake.get(), Row(2));
  EXPECT_NEAR(Row(2)->transform().position().y, 0.4f, 1e-4f);
  EXPECT_TRUE(Outlined(Row(2)));
  EXPECT_NEAR(Row(0)->transform().position().y, 0.0f, 1e-4f);
  EXPECT_FALSE(Outlined(Row(0)));
}

TEST_F(PlateScriptTest, ATapOverAnOnScreenControlSelectsNothing) {
  MakeManager(3, {PlateTemplate("Plate", 0)});
  MakeScreenCover();
  world.Frame(kFrame);
  Tap(*Row(2));
  EXPECT_EQ(manager->Curr_ChoseCake.get(), Row(0));
}

TEST_F(PlateScriptTest, ASecondShakeWithinTheBlockIsIgnoredAndOneAfterItShakesAgain) {
  SceneObject* plate = world.Instantiate(PlateTemplate("Plate", 0));
  auto* script = plate->GetComponent<PlateScript>();
  world.Frame(kFrame);
  const glm::vec3 rest = plate->transform().position();

  script->StartShake();
  EXPECT_TRUE(script->IsShake);
  world.Advance(0.2f);
  script->StartShake();  // 0.2 s later: ignored
  world.Advance(0.15f);
  ExpectNear(plate->transform().position(), rest, 1e-5f, "one shake of 0.3 s, over at 0.35 s");
  EXPECT_TRUE(script->IsShake) << "still blocked until 0.4 s";
  world.Advance(0.15f);
  EXPECT_FALSE(script->IsShake);

  script->StartShake();  // 0.5 s after the first: a second shake
  world.Advance(0.1f);
  EXPECT_GT(glm::length(plate->transform().position() - rest), 1e-3f);
  EXPECT_EQ(plate->transform().position().y, rest.y) << "it shakes along x only";
  EXPECT_EQ(plate->transform().position().z, rest.z);
}

// The plate waits 1 s, then flies 1 s on a half circle from its place over the top
// towards the display, ending 10° short of it, and is gone.
TEST_F(PlateScriptTest, ThePlateFliesAnArcOverTheMidpointAndEndsTenDegreesShort) {
  MakeManager(2, {PlateTemplate("Plate", 0)});
  world.Frame(kFrame);
  SceneObject* plate = world.Instantiate(platform::Template{"Plate"});
  plate->transform().SetPosition({0.0f, 0.0f, 0.0f});
  auto* probe = plate->AddComponent<PositionProbe>();
  std::shared_ptr<std::vector<glm::vec3>> seen = probe->seen;
  platform::Ref<SceneObject> flying = plate;
  world.Frame(kFrame);
  SceneObject* label = plate->Find("Price");
  manager->ShopUi->transform().SetLocalScale(glm::vec3(0.46f));
  TableScript::offset() = 0.0f;
  Row(1)->transform().SetPosition({5.0f, 0.0f, 0.0f});  // out of its slot: UpdatePlace puts it back

  const double sent = world.timeExact();
  plate->GetComponent<PlateScript>()->MovetoUi({4.0f, 0.0f, 0.0f});
  seen->clear();
  while (world.timeExact() < sent + 0.95) world.Frame(kFrame);
  for (const glm::vec3& p : *seen) ExpectNear(p, glm::vec3(0.0f), 1e-5f, "it waits a second first");
  EXPECT_TRUE(label->activeSelf());

  while (world.timeExact() < sent + 1.1) world.Frame(kFrame);
  EXPECT_FALSE(label->activeSelf()) << "the price label goes when the flight starts";
  while (flying && world.timeExact() < sent + 3.0) world.Frame(kFrame);
  EXPECT_FALSE(flying) << "gone at the end of its flight";
  EXPECT_NEAR(world.timeExact() - sent, 2.0, 0.05) << "1 s wait, 1 s flight";

  const auto top = std::max_element(seen->begin(), seen->end(),
                                    [](const glm::vec3& a, const glm::vec3& b) { return a.y < b.y; });
  // The top of the arc is 2 above the midpoint (the frames sample it every 3 degrees or so).
  EXPECT_NEAR(top->y, 2.0f, 0.01f);
  EXPECT_NEAR(top->x, 2.0f, 0.1f);
  EXPECT_NEAR(top->z, 0.0f, 1e-4f);
  const float tenDegrees = glm::radians(10.0f);
  ExpectNear(seen->back(), {2.0f + 2.0f * std::cos(tenDegrees), 2.0f * std::sin(tenDegrees), 0.0f}, 1e-3f,
             "the arc ends 10 degrees short of the display point");

  // Its arrival pops the display and slides the row into its slots.
  EXPECT_LT(manager->ShopUi->transform().localScale().x, 0.46f);
  world.Advance(1.0f);
  EXPECT_NEAR(Row(1)->transform().position().x, 2.4f, 1e-4f);
  ExpectNear(manager->ShopUi->transform().localScale(), glm::vec3(0.46f), 1e-4f);
}

TEST_F(PlateScriptTest, ThePlateShrinksAsItFlies) {
  MakeManager(1, {PlateTemplate("Plate", 0)});
  world.Frame(kFrame);
  SceneObject* plate = world.Instantiate(platform::Template{"Plate"});
  world.Frame(kFrame);
  plate->GetComponent<PlateScript>()->MovetoUi({4.0f, 0.0f, 0.0f});
  world.Advance(1.9f);
  const float scale = plate->transform().localScale().x;
  EXPECT_LT(scale, 0.4f);
  EXPECT_GT(scale, 0.34f);
}

}  // namespace
}  // namespace gametest
