// The whole cakes as a player sees them being made: each way of making one, on a
// station of the real kitchen, drawn close up halfway through and when it is done,
// and the new kinds waiting on their plates in the row. With CAKESHOP_SHOTS=<dir>
// the pictures are written there (the README's come from
//   CAKESHOP_SHOTS=docs build/tests/cakeshop_tests --gtest_filter='CakeShowcase*').
#include "content/SceneFixture.h"

#include "cakes/Animation_Base.h"
#include "content/Layout.h"
#include "content/Station.h"
#include "game/GameManager.h"
#include "platform/app/Window.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TexturePixels.h"
#include "platform/ui/UiEvents.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace content::testing {
namespace {

using platform::SceneObject;

constexpr glm::ivec2 kScreen{540, 960};
// Close over the station, a little above the front, as a player leaning in would see it.
constexpr glm::vec3 kCloseUp{0.0f, 2.9f, -2.7f};
constexpr float kCloseUpPitch = 42.0f;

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
    station_ = Find(cake->special ? "Kitchen/Stations/Station1" : "Kitchen/Stations/Station0");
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
};

TEST_P(CakeShowcaseTest, HalfwayAndDoneTheCakeLooksDifferent) {
  const Shot& shot = GetParam();
  ASSERT_NE(AddSpecialStation(world), nullptr);
  world.Frame(kFrame);
  Animation_Base* cake = Start(shot.kind);
  ASSERT_NE(cake, nullptr);
  LeanIn();
  world.Advance(shot.making);
  const platform::TexturePixels making = Shoot(std::string("cake-") + shot.picture + "-making.png");
  constexpr float kLongEnough = 40.0f;  // seconds: past any kind's making
  world.Advance(kLongEnough - shot.making);
  ASSERT_STREQ(cake->SequenceStep(), "done");
  const platform::TexturePixels done = Shoot(std::string("cake-") + shot.picture + "-done.png");
  // The tools gone, the coat on, the decorations in place: a good part of the close-up.
  EXPECT_GT(Changed(making, done), making.rgba.size() / 4 / 50);
}

INSTANTIATE_TEST_SUITE_P(EveryWayOfMaking, CakeShowcaseTest,
                         ::testing::Values(Shot{"StrawberryCake", "iced", 15.0f}, Shot{"RainbowCake", "colour", 8.0f},
                                           Shot{"ChocolateDome", "dome", 12.5f}, Shot{"BlackForest", "cut", 6.0f},
                                           Shot{"BirthdayCake", "birthday", 7.0f}, Shot{"LayerCake", "layer", 2.0f}),
                         [](const ::testing::TestParamInfo<Shot>& info) { return std::string(info.param.kind); });

}  // namespace
}  // namespace content::testing
