// The whole cakes as a player sees them being made: each way of making one, on a
// station of the real kitchen, drawn close up halfway through and when it is done,
// and the new kinds waiting on their plates in the row. With CAKESHOP_SHOTS=<dir>
// the pictures are written there (the README's come from
//   CAKESHOP_SHOTS=docs build/tests/cakeshop_tests --gtest_filter='CakeShowcase*').
#include "content/SceneFixture.h"

#include "cakes/Animation_Base.h"
#include "content/Layout.h"
#include "content/Station.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "platform/app/Window.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TexturePixels.h"
#include "platform/ui/UiEvents.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace content::testing {
namespace {

using platform::SceneObject;

constexpr glm::ivec2 kScreen{540, 960};
// Close over the station, a little above the front, as a player leaning in would see it.
constexpr glm::vec3 kCloseUp{0.0f, 3.7f, -3.4f};
constexpr float kCloseUpPitch = 44.0f;

struct Shot {
  const char* kind;
  const char* picture;  // docs/cake-<picture>-making.png and -done.png
  float making;         // seconds after the start: halfway through
};

class CakeShowcaseTest : public SceneFixture, public ::testing::WithParamInterface<Shot> {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(window_.Open("cakes", true, &error)) << "no GL context: " << error;
    renderer_ = platform::RenderSystem::Install(world, &error);
    ASSERT_NE(renderer_, nullptr) << error;
    ASSERT_TRUE(renderer_->SetOffscreenSize(kScreen));
    platform::ui::SetScreenSize(world, kScreen);
    renderer_->enabled = false;  // drawn only for the pictures
  }

  // Starts the kind on the station that takes it; the cake.
  Animation_Base* Start(const std::string& kind) {
    SceneObject* plate = world.Instantiate(platform::Template{"Plate_" + kind});
    EXPECT_NE(plate, nullptr) << kind;
    if (!plate) return nullptr;
    world.Frame(kFrame);
    auto* cake = plate->GetComponentInChildren<Animation_Base>();
    GameManager& manager = *GameManager::manger();
    manager.Cake_WaitMade.insert(manager.Cake_WaitMade.begin(), plate);
    manager.SetCurrPlate(plate);
    station_ = cake->special ? special_ : Find("Kitchen/Stations/Station0");
    Tap(station_->PathName());
    return cake;
  }

  void LeanIn() {
    SceneObject* camera = Find("Kitchen/Camera");
    camera->transform().SetPosition(station_->transform().position() + kCloseUp);
    camera->transform().SetEulerAngles({kCloseUpPitch, 0.0f, 0.0f});
  }

  platform::TexturePixels Shoot(const std::string& name) {
    renderer_->enabled = true;
    world.Frame(kFrame);
    renderer_->enabled = false;
    platform::TexturePixels p{kScreen.x, kScreen.y, {}};
    renderer_->ReadPixels(p.rgba, nullptr);
    if (const char* dir = std::getenv("CAKESHOP_SHOTS")) {
      std::string error;
      EXPECT_TRUE(platform::PngFile::Write((std::filesystem::path(dir) / name).string(), p, &error)) << error;
    }
    return p;
  }

  // Pixels that differ between two pictures of the same view.
  static size_t Changed(const platform::TexturePixels& a, const platform::TexturePixels& b) {
    size_t n = 0;
    for (size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4)
      n += a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] || a.rgba[i + 2] != b.rgba[i + 2];
    return n;
  }

  platform::Window window_;
  platform::RenderSystem* renderer_ = nullptr;
  SceneObject* station_ = nullptr;
  SceneObject* special_ = nullptr;  // the special station, for the special kinds
};

TEST_P(CakeShowcaseTest, HalfwayAndDoneTheCakeLooksDifferent) {
  const Shot& shot = GetParam();
  special_ = AddSpecialStation(world);
  ASSERT_NE(special_, nullptr);
  world.Frame(kFrame);
  Animation_Base* cake = Start(shot.kind);
  ASSERT_NE(cake, nullptr);
  LeanIn();
  world.Advance(shot.making);
  const platform::TexturePixels making = Shoot(std::string("cake-") + shot.picture + "-making.png");
  // Done, just before the station's sparkle hides it: the landing and the countdown less a beat.
  constexpr float kBeforeReady = 0.1f;
  world.Advance(GameData::CakeMove_NeedTime + cake->Coke_NeedTime - kBeforeReady - shot.making);
  ASSERT_STREQ(cake->SequenceStep(), "done");
  const platform::TexturePixels done = Shoot(std::string("cake-") + shot.picture + "-done.png");
  // The tools gone, the coat on, the decorations in place: a good part of the close-up.
  EXPECT_GT(Changed(making, done), making.rgba.size() / 4 / 50);
}

INSTANTIATE_TEST_SUITE_P(EveryWayOfMaking, CakeShowcaseTest,
                         ::testing::Values(Shot{"StrawberryCake", "iced", 15.0f}, Shot{"RainbowCake", "colour", 10.3f},
                                           Shot{"ChocolateDome", "dome", 12.5f}, Shot{"BlackForest", "cut", 1.3f},
                                           Shot{"BirthdayCake", "birthday", 7.0f}, Shot{"LayerCake", "layer", 2.0f}),
                         [](const ::testing::TestParamInfo<Shot>& info) { return std::string(info.param.kind); });

// The new kinds waiting in the row, as a player sees them: each tells itself apart at a
// glance by its shape, its icing and what is on it.
TEST_F(CakeShowcaseTest, TheNewKindsOnTheirPlatesInTheRow) {
  GameManager& manager = *GameManager::manger();
  for (const auto& plate : manager.Cake_WaitMade) plate->SetActive(false);
  // Three at a time: as many as the row shows whole.
  const std::vector<std::vector<const char*>> rows{{"StrawberryCake", "RainbowCake", "LayerCake"},
                                                   {"ChocolateDome", "BirthdayCake", "BlackForest"}};
  platform::TexturePixels row;
  for (size_t r = 0; r < rows.size(); ++r) {
    std::vector<SceneObject*> plates;
    for (size_t i = 0; i < rows[r].size(); ++i) {
      SceneObject* plate = world.Instantiate(platform::Template{std::string("Plate_") + rows[r][i]});
      plate->transform().SetPosition(layout::kLineupAnchor +
                                     glm::vec3(layout::kSlotSpacing * static_cast<float>(i), 0, 0));
      plates.push_back(plate);
    }
    world.Advance(0.5f);
    row = Shoot("cakes-lineup-" + std::to_string(r + 1) + ".png");
    if (r + 1 < rows.size())
      for (SceneObject* plate : plates) world.Destroy(plate);
  }
  // The level-up pop-up with the last kind's picture, drawn from its template.
  SceneObject* popup = Find("UI/LevelUp");
  ASSERT_NE(popup, nullptr);
  popup->SetActive(true);
  SceneObject* item = Find("UI/LevelUp/Item");
  for (size_t i = 0; i < item->childCount(); ++i) {
    SceneObject* child = item->GetChild(i);
    if (child->name().rfind("Picture", 0) == 0) child->SetActive(child->name() == "Picture8");
  }
  world.Advance(0.1f);
  const platform::TexturePixels up = Shoot("cake-levelup.png");
  EXPECT_GT(Changed(row, up), row.rgba.size() / 4 / 20);
}

}  // namespace
}  // namespace content::testing
