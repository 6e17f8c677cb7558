// Which camera is the active one: the view drawn, taps picked through, sound heard from.
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace platform {
namespace {

struct Eye {
  int depth = 0;
  enum Kind { On, Disabled, ObjectOff, Destroyed, WokeLast } kind = On;
};

struct ActiveCase {
  const char* name;
  std::vector<Eye> eyes;  // made in this order
  int expected;           // index into eyes, -1 for none
};

void PrintTo(const ActiveCase& c, std::ostream* os) { *os << c.name; }

class CameraActiveTest : public ::testing::TestWithParam<ActiveCase> {};

TEST_P(CameraActiveTest, HighestDepthFirstMadeOfEquals) {
  World world;
  std::vector<Camera*> cameras;
  std::vector<SceneObject*> wakeLast;
  for (const Eye& eye : GetParam().eyes) {
    SceneObject* o = world.CreateObject("Eye");
    if (eye.kind == Eye::WokeLast) {
      o->SetActive(false);
      wakeLast.push_back(o);
    }
    Camera* camera = o->AddComponent<Camera>();
    camera->depth = eye.depth;
    if (eye.kind == Eye::Disabled) camera->SetEnabled(false);
    if (eye.kind == Eye::ObjectOff) o->SetActive(false);
    cameras.push_back(camera);
  }
  // Woken after all the others, so that waking order and making order differ.
  for (SceneObject* o : wakeLast) o->SetActive(true);
  for (size_t i = 0; i < cameras.size(); ++i)
    if (GetParam().eyes[i].kind == Eye::Destroyed) world.Destroy(cameras[i]);

  Camera* expected = GetParam().expected < 0 ? nullptr : cameras[static_cast<size_t>(GetParam().expected)];
  EXPECT_EQ(Camera::Active(world), expected);  // a camera destroyed is out at once
  world.Frame(0.0f);
  EXPECT_EQ(Camera::Active(world), expected);  // and after it is gone
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CameraActiveTest,
    ::testing::Values(ActiveCase{"None", {}, -1},
                      ActiveCase{"OnlyOne", {{0, Eye::On}}, 0},
                      ActiveCase{"HigherDepthMadeLater", {{0, Eye::On}, {2, Eye::On}, {1, Eye::On}}, 1},
                      ActiveCase{"EqualDepthsFirstMade", {{1, Eye::On}, {1, Eye::On}}, 0},
                      ActiveCase{"EqualDepthsFirstMadeWokeLast", {{1, Eye::WokeLast}, {1, Eye::On}}, 0},
                      ActiveCase{"DisabledIsPassedOver", {{0, Eye::On}, {5, Eye::Disabled}}, 0},
                      ActiveCase{"OnAnInactiveObjectIsPassedOver", {{5, Eye::ObjectOff}, {0, Eye::On}}, 1},
                      ActiveCase{"DestroyedIsPassedOver", {{5, Eye::Destroyed}, {0, Eye::On}}, 1},
                      ActiveCase{"AllOff", {{0, Eye::Disabled}, {0, Eye::ObjectOff}, {0, Eye::Destroyed}}, -1}),
    [](const ::testing::TestParamInfo<ActiveCase>& info) { return info.param.name; });

// Cameras made and destroyed during play: the answer follows at once.
TEST(CameraActiveTest, FollowsCamerasMadeAndDestroyedDuringPlay) {
  World world;
  Camera* first = world.CreateObject("First")->AddComponent<Camera>();
  world.Frame(0.0f);
  Camera* second = world.CreateObject("Second")->AddComponent<Camera>();
  second->depth = 1;
  EXPECT_EQ(Camera::Active(world), second);
  world.Destroy(second);
  world.Frame(0.0f);
  EXPECT_EQ(Camera::Active(world), first);
  first->gameObject().SetActive(false);
  EXPECT_EQ(Camera::Active(world), nullptr);
}

}  // namespace
}  // namespace platform
