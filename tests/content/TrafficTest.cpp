// The street's traffic in the whole scene: four car looks that tell apart, none
// of them tappable or in a walker's way; two start points beyond the ends of the
// street, one per lane, whose cars pass the door and the windows in plain sight
// of the dining room's last view; and the cars in the state dump by path name.
#include "content/SceneFixture.h"

#include "ambience/BackgroundControl.h"
#include "ambience/CarScript.h"
#include "camera/CameraControl.h"
#include "content/Layout.h"
#include "content/Traffic.h"
#include "platform/app/StateDump.h"
#include "platform/nav/NavMesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Bounds.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

namespace {

namespace L = content::layout;
using platform::SceneObject;

// The street wall's openings, as the room builds them (dining-local x, and heights).
constexpr float kDoorTop = 3.2f;
constexpr float kWindowInner = 2.6f, kWindowOuter = 6.3f, kWindowBottom = 0.9f, kWindowTop = 3.6f;

// A car look's box, in its own space (nose towards +x).
platform::Bounds BoundsOf(const SceneObject& car) {
  const platform::Mesh& mesh = *car.GetComponent<platform::MeshFilter>()->sharedMesh;
  platform::Bounds b{mesh.vertices.front(), mesh.vertices.front()};
  for (const glm::vec3& v : mesh.vertices) {
    b.min = glm::min(b.min, v);
    b.max = glm::max(b.max, v);
  }
  return b;
}

class TrafficTest : public content::testing::SceneFixture {
 protected:
  BackgroundControl* Control() const {
    SceneObject* traffic = Find("Dining/Traffic");
    return traffic ? traffic->GetComponent<BackgroundControl>() : nullptr;
  }
};

TEST_F(TrafficTest, FourCarLooksThatDifferAtAGlanceNoneTappableAndEachDrivenByItsScript) {
  BackgroundControl* control = Control();
  ASSERT_NE(control, nullptr);
  ASSERT_EQ(control->CarPrefabs.size(), 4u);
  std::vector<platform::Bounds> boxes;
  for (const platform::Template& look : control->CarPrefabs) {
    SCOPED_TRACE(look.name);
    SceneObject* car = world.Instantiate(look);
    ASSERT_NE(car, nullptr);
    EXPECT_NE(car->GetComponent<CarScript>(), nullptr);
    EXPECT_EQ(car->GetComponentInChildren<platform::Collider>(true), nullptr);
    boxes.push_back(BoundsOf(*car));
    // Longer than wide, standing on the road, and no wider than its lane allows.
    EXPECT_GT(boxes.back().Size().x, boxes.back().Size().z);
    EXPECT_NEAR(boxes.back().min.y, 0.0f, 1e-4f);
    EXPECT_LE(boxes.back().Size().z, 1.4f + 1e-4f);
    world.Destroy(car);
  }
  // Each pair differs in length or height by a good part of a unit.
  for (size_t i = 0; i < boxes.size(); ++i)
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      const glm::vec3 d = glm::abs(boxes[i].Size() - boxes[j].Size());
      EXPECT_GT(std::max(d.x, d.y), 0.4f) << control->CarPrefabs[i].name << " and " << control->CarPrefabs[j].name;
    }
}

TEST_F(TrafficTest, EachStartPointLiesBeyondAnEndOfTheStreetOnTheRoadAndItsCarsDriveToBeyondTheOtherEnd) {
  BackgroundControl* control = Control();
  ASSERT_NE(control, nullptr);
  ASSERT_EQ(control->StartPos.size(), 2u);
  const float kerb = L::kStreetFront + L::kSidewalkDepth;
  const platform::NavMesh& nav = platform::NavMesh::Of(world);
  std::set<float> ways;
  for (const auto& start : control->StartPos) {
    ASSERT_TRUE(start);
    SCOPED_TRACE(start->PathName());
    const glm::vec3 from = start->transform().position() - L::kDiningOrigin;
    const glm::vec3 to = from + start->transform().right() * CarScript::kDistance;
    EXPECT_GT(std::abs(from.x), L::kStreetHalfWidth);
    EXPECT_GT(std::abs(to.x), L::kStreetHalfWidth);
    EXPECT_LT(from.x * to.x, 0.0f) << "it crosses the street";
    EXPECT_NEAR(to.z, from.z, 1e-3f) << "along the street";
    ways.insert(to.x > from.x ? 1.0f : -1.0f);
    // A whole car clears the kerb and keeps to the road; walkers' floor ends at the kerb.
    EXPECT_GT(from.z - 0.7f, kerb);
    const auto floor = nav.NearestPoint(glm::vec3(L::kDiningOrigin.x, 0.0f, start->transform().position().z));
    if (floor) {
      EXPECT_LE(floor->z, kerb + 0.05f);
    }
  }
  EXPECT_EQ(ways.size(), 2u) << "one lane each way";
}

TEST_F(TrafficTest, FromTheEndOfTheCameraSlideACarInEitherLaneShowsThroughTheDoorAndBothWindows) {
  BackgroundControl* control = Control();
  ASSERT_NE(control, nullptr);
  const glm::vec3 eye = L::kDiningCameraOffset + glm::vec3(0.0f, 0.0f, CameraControl::kSlideLength);
  const float wall = L::kDiningFarWallZ;
  for (const auto& start : control->StartPos) {
    SCOPED_TRACE(start->PathName());
    const float lane = start->transform().position().z - L::kDiningOrigin.z;
    // The lower part of a car's side, where it passes the door and each window's middle.
    const float window = (kWindowInner + kWindowOuter) * 0.5f;
    for (float x : {-window, 0.0f, window}) {
      const glm::vec3 side{x, 0.6f, lane - 0.6f};
      const float t = (wall - eye.z) / (side.z - eye.z);
      const glm::vec3 through = eye + (side - eye) * t;
      SCOPED_TRACE("x " + std::to_string(x) + ": seen at the wall at " + std::to_string(through.x) + ", " +
                   std::to_string(through.y));
      const bool door = std::abs(through.x) < L::kDoorHalfWidth && through.y < kDoorTop;
      const bool glass = std::abs(through.x) > kWindowInner && std::abs(through.x) < kWindowOuter &&
                         through.y > kWindowBottom && through.y < kWindowTop;
      EXPECT_TRUE(door || glass);
    }
  }
}

TEST_F(TrafficTest, TheDumpNamesTheStartPointsAndListsTheLiveCarsUnderTheTraffic) {
  for (int f = 0; f < static_cast<int>(10.0f / kFrame); ++f) world.Frame(kFrame);
  const nlohmann::json dump = platform::DumpState(world);
  int cars = 0;
  for (const nlohmann::json& o : dump["objects"]) {
    const std::string path = o["path"];
    if (path == "Dining/Traffic") {
      EXPECT_EQ(o["components"]["BackgroundControl"]["StartPos"],
                nlohmann::json::parse(R"(["Dining/Traffic/Start0", "Dining/Traffic/Start1"])"));
    }
    if (o["components"].contains("CarScript")) {
      ++cars;
      EXPECT_EQ(path.rfind("Dining/Traffic/", 0), 0u) << path;
    }
  }
  // Ten seconds in, the cars of the last six seconds are driving.
  EXPECT_GE(cars, 2);
  EXPECT_LE(cars, 4);
}

}  // namespace
