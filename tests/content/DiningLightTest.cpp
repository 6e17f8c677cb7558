// The dining room under its sun: the open floor is lit, and the shade lies only
// where something stands between it and the light.
#include "content/Content.h"
#include "game/GameManager.h"
#include "platform/input/Input.h"
#include "platform/render/RenderFixture.h"

namespace platform {
namespace {

int Brightness(Rgba c) { return c.r + c.g + c.b; }

class DiningLightTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    Input::Of(world());
    content::BuildScene(world());
    world().Frame(Clock::kHeadlessFrameTime);
    GameManager::manger()->ChangeScene();  // the dining view, no table bought yet
  }
};

TEST_F(DiningLightTest, TheOpenFloorIsLitAsWithoutShadows) {
  // Open floor in front of the counter, nearer the camera than anything that stands
  // there, so toward the sun from it there is nothing: left, right and near the counter.
  const glm::vec2 aisles[] = {{60, 380}, {250, 400}, {40, 240}};
  std::vector<int> shadowed;
  Draw();
  for (glm::vec2 p : aisles) shadowed.push_back(Brightness(At(p)));
  const std::string picture = Save("dining-light");
  renderer().lighting.shadows = false;
  Draw();
  for (size_t i = 0; i < std::size(aisles); ++i)
    EXPECT_NEAR(shadowed[i], Brightness(At(aisles[i])), 6) << "aisle " << i << ": the room is in shade " << picture;
}

}  // namespace
}  // namespace platform
