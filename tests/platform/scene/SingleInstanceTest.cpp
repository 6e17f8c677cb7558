// The one rule every manager shares: the first to wake is the instance, a later
// copy destroys its own object, the accessor makes a bare one when there is none,
// and the slot belongs to one world and frees with its holder.
#include "platform/scene/SingleInstance.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace platform {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Names of the objects whose manager ran Start, per world.
struct Started {
  std::vector<std::string> names;
};

// The smallest manager: what it adds to the shared rule is only a record of its Start.
class Solo : public SingleInstance<Solo> {
 public:
  static constexpr const char* kBareName = "BareSolo";
  const char* ClassName() const override { return "Solo"; }
  static Solo* Instance() { return InstanceOrBare(kBareName); }
  static Solo* Current() { return CurrentInstance(); }

 protected:
  void Awake() override { ClaimInstance(); }
  void Start() override {
    if (IsInstance()) world().Static<Started>().names.push_back(gameObject().name());
  }
};

struct Scene {
  std::unique_ptr<World> earlier;  // a world made before the current one, kept alive
  std::unique_ptr<World> world = std::make_unique<World>();

  SceneObject* Make(const char* name, SceneObject* parent = nullptr) {
    SceneObject* object = world->CreateObject(name, parent);
    object->AddComponent<Solo>();
    return object;
  }
};

struct Case {
  const char* name;
  void (*act)(Scene&);
  const char* holder;                // object of the instance after one more frame; null: none
  std::vector<std::string> started;  // objects whose manager started as the instance
  std::vector<const char*> gone;     // paths destroyed by the end of that frame
  size_t roots;                      // root objects left
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case kCases[] = {
    {"FirstToWakeWins",
     [](Scene& s) {
       s.Make("First");
       s.Make("Second");
     },
     "First", {"First"}, {"Second"}, 1},
    {"InABuildTheFirstInCreationOrderWins",
     [](Scene& s) {
       World::Build build(*s.world);
       s.Make("First");
       s.Make("Second");
     },
     "First", {"First"}, {"Second"}, 1},
    {"ASecondTakesItsOwnObjectAndWhatHangsBelowIt",
     [](Scene& s) {
       s.Make("First");
       SceneObject* holder = s.world->CreateObject("Holder");
       s.world->CreateObject("Part", s.Make("Second", holder));
     },
     "First", {"First"}, {"Holder/Second", "Holder/Second/Part"}, 2},
    {"ABareOneIsMadeOnDemandOnce",
     [](Scene&) {
       Solo::Instance();
       Solo::Instance();
     },
     Solo::kBareName, {Solo::kBareName}, {}, 1},
    {"ABareOneMadeInsideABuildHoldsTheSlotAtOnce",
     [](Scene& s) {
       World::Build build(*s.world);
       Solo::Instance();
       Solo::Instance();
     },
     Solo::kBareName, {Solo::kBareName}, {}, 1},
    {"ABareOneCountsAsFirst",
     [](Scene& s) {
       Solo::Instance();
       s.Make("Scene");
     },
     Solo::kBareName, {Solo::kBareName}, {"Scene"}, 1},
    {"ADestroyedInstanceFreesTheSlotAtTheEndOfTheFrame",
     [](Scene& s) {
       s.Make("First");
       s.world->Frame(kFrame);
       s.world->Destroy(s.world->Find("First"));
       s.Make("TooEarly");  // the slot is still held this frame
       s.world->Frame(kFrame);
       s.Make("Next");
     },
     "Next", {"First", "Next"}, {"First", "TooEarly"}, 1},
    {"ANewWorldStartsEmpty",
     [](Scene& s) {
       s.Make("First");
       s.earlier = std::move(s.world);
       s.world = std::make_unique<World>();
     },
     nullptr, {}, {}, 0},
    {"ANewWorldHasItsOwnFirst",
     [](Scene& s) {
       s.Make("First");
       s.earlier = std::move(s.world);
       s.world = std::make_unique<World>();
       s.Make("Other");
     },
     "Other", {"Other"}, {}, 1},
};

class SingleInstanceTest : public ::testing::TestWithParam<Case> {};

TEST_P(SingleInstanceTest, OneInstancePerWorld) {
  const Case& c = GetParam();
  Scene scene;
  c.act(scene);
  World& world = *scene.world;
  world.Frame(kFrame);

  Solo* instance = Solo::Current();
  if (c.holder) {
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->gameObject().name(), c.holder);
    EXPECT_EQ(Solo::Instance(), instance) << "the accessor hands out the holder, never a new one";
  } else {
    EXPECT_EQ(instance, nullptr);
  }
  EXPECT_EQ(world.Static<Started>().names, c.started) << "a copy on its way out never starts";
  for (const char* path : c.gone) EXPECT_EQ(world.Find(path), nullptr) << path;
  EXPECT_EQ(world.roots().size(), c.roots);
  if (scene.earlier) {
    scene.earlier->MakeCurrent();
    ASSERT_NE(Solo::Current(), nullptr) << "the earlier world keeps its own";
    EXPECT_EQ(Solo::Current()->gameObject().name(), "First");
  }
}

INSTANTIATE_TEST_SUITE_P(Rule, SingleInstanceTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(SingleInstanceNoWorldTest, NoCurrentWorldMeansNoInstance) {
  ASSERT_FALSE(World::HasCurrent());
  EXPECT_EQ(Solo::Current(), nullptr);
}

}  // namespace
}  // namespace platform
