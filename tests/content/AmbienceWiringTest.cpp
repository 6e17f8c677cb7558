// Which objects of the game blink and which remove themselves: every effect made for
// one showing goes after its time, nothing reusable does, and the blinking pictures
// have two pictures to blink between.
#include "ambience/ChangeImage.h"
#include "ambience/DestoryAuto.h"
#include "content/Effects.h"
#include "content/SceneFixture.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "restaurant/MoneyEffectFactory.h"

#include <gtest/gtest.h>

namespace content::testing {
namespace {

class AmbienceWiringTest : public SceneFixture {};

TEST_F(AmbienceWiringTest, EveryOneUseEffectRemovesItselfAndNothingInTheSceneDoes) {
  for (const char* path : {kSmokeTemplate, kBuffTemplate, MoneyEffectFactory::kTemplatePath}) {
    SCOPED_TRACE(path);
    platform::SceneObject* effect = world.Instantiate(world.LoadTemplate(path));
    ASSERT_NE(effect, nullptr);
    EXPECT_NE(effect->GetComponent<DestoryAuto>(), nullptr) << "on the effect's own object, so all of it goes";
    world.Destroy(effect);
  }
  world.Frame(kFrame);
  // The scene holds only what stays or is shown and hidden again (the stations' ready
  // sparkle, the hints, the markers), as does a station bought later.
  EXPECT_TRUE(world.FindComponents<DestoryAuto>().empty());
  for (platform::SceneObject* root : world.roots())
    EXPECT_TRUE(root->GetComponentsInChildren<DestoryAuto>(true).empty()) << root->name();
  platform::SceneObject* station = world.Instantiate(world.LoadTemplate("Stations/Station2"));
  ASSERT_NE(station, nullptr);
  EXPECT_TRUE(station->GetComponentsInChildren<DestoryAuto>(true).empty());
}

// Each blinking picture shows entry 0 before its first flip, so that the flip is seen,
// and it sits on the kind of picture it changes.
TEST_F(AmbienceWiringTest, TheBlinkingPicturesStartOnTheirFirstPicture) {
  std::vector<ChangeImage*> blinking;
  for (platform::SceneObject* root : world.roots())
    for (ChangeImage* blink : root->GetComponentsInChildren<ChangeImage>(true)) blinking.push_back(blink);
  bool onScreen = false, inWorld = false;
  for (ChangeImage* blink : blinking) {
    SCOPED_TRACE(blink->gameObject().name());
    EXPECT_NE(blink->AllSparit[0], blink->AllSparit[1]);
    const auto* image = blink->gameObject().GetComponent<platform::Image>();
    const auto* sprite = blink->gameObject().GetComponent<platform::SpriteRenderer>();
    ASSERT_TRUE(image || sprite);
    EXPECT_EQ(image ? image->sprite : sprite->sprite, blink->AllSparit[blink->Straight ? 0 : 1]);
    onScreen |= image != nullptr;
    inWorld |= image == nullptr;
  }
  EXPECT_TRUE(onScreen) << "the hints' pulse";
  EXPECT_TRUE(inWorld) << "the bell's glint";
}

}  // namespace
}  // namespace content::testing
