// The offline notice in the game's scene: hidden while connected, shown when the
// connection goes, and never in the way of a tap.
#include "ambience/InternetDetect.h"
#include "content/SceneFixture.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/NetworkReachability.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

namespace content::testing {
namespace {

class NetworkNoticeTest : public SceneFixture {};

TEST_F(NetworkNoticeTest, TheNoticeShowsWhileOfflineAndBlocksNoTap) {
  platform::SceneObject* card = Find("UI/Network/Card");
  ASSERT_NE(card, nullptr);
  ASSERT_NE(Find("UI/Network")->GetComponent<InternetDetect>(), nullptr);
  EXPECT_FALSE(card->activeSelf()) << "a connected device never sees it";
  for (const platform::Image* image : card->GetComponentsInChildren<platform::Image>(true))
    EXPECT_FALSE(image->raycastTarget) << image->gameObject().name();

  auto& checker = platform::NetworkReachability::Of(world);
  checker.Freeze(platform::NetStatus::NoConnection);
  world.Frame(kFrame);
  EXPECT_TRUE(card->activeInHierarchy());
  checker.Freeze(platform::NetStatus::Connected);
  world.Frame(kFrame);
  EXPECT_FALSE(card->activeSelf());
}

}  // namespace
}  // namespace content::testing
