// The frame loop and the component lifecycle, as game code relies on them.
#include "platform/routine/Routine.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

using Log = std::vector<std::string>;

// Records every callback it gets, with its name.
class Probe : public Component {
 public:
  const char* ClassName() const override { return "Probe"; }
  Log* log = nullptr;
  std::string tag = "p";
  std::function<void()> onUpdate;
  std::function<void()> onStart;

  void Say(const std::string& what) {
    if (log) log->push_back(tag + "." + what);
  }
  void Awake() override { Say("Awake"); }
  void OnEnable() override { Say("OnEnable"); }
  void Start() override {
    Say("Start");
    if (onStart) onStart();
  }
  void FixedUpdate() override { Say("FixedUpdate"); }
  void Update() override {
    Say("Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { Say("LateUpdate"); }
  void Ping() { Say("Ping"); }
  void OnDisable() override { Say("OnDisable"); }
  void OnDestroy() override { Say("OnDestroy"); }
};

Log Without(const Log& log, const std::string& what) {
  Log out;
  for (const auto& l : log)
    if (l.find(what) == std::string::npos) out.push_back(l);
  return out;
}

class WorldTest : public ::testing::Test {
 protected:
  Probe* MakeProbe(const std::string& tag, SceneObject* parent = nullptr) {
    SceneObject* o = world.CreateObject(tag, parent);
    Probe* p;
    {
      World::Build build(world);
      p = o->AddComponent<Probe>();
      p->log = &log;
      p->tag = tag;
    }
    return p;
  }
  World world;
  Log log;
};

TEST_F(WorldTest, FrameRunsItsStagesInOrder) {
  MakeProbe("a");
  log.clear();
  // Two frames of 0.03 s: the first has one fixed step, the second two (0.06 / 0.02 = 3 in all).
  world.Frame(0.03f);
  world.Frame(0.03f);
  Log expected = {"a.Start",  "a.FixedUpdate", "a.Update",      "a.LateUpdate",
                  "a.FixedUpdate", "a.FixedUpdate", "a.Update", "a.LateUpdate"};
  EXPECT_EQ(log, expected);
}

TEST_F(WorldTest, DelayedCallsRoutinesAndTweensRunBetweenUpdateAndLateUpdate) {
  Probe* p = MakeProbe("a");
  world.Frame(0.02f);
  log.clear();
  p->Invoke(&Probe::Ping, "Ping", 0.0f);
  struct Runner {
    static Routine Body(Log& l) {
      co_await NextFrame();
      l.push_back("routine");
    }
  };
  p->StartCoroutine(Runner::Body(log));
  world.Frame(0.0f);
  EXPECT_EQ(Without(log, "Fixed"), (Log{"a.Update", "a.Ping", "routine", "a.LateUpdate"}));
}

TEST_F(WorldTest, AwakeWaitsForTheEndOfABuildSoFieldsAreSet) {
  SceneObject* o = world.CreateObject("o");
  std::string seenInAwake;
  struct Named : Component {
    const char* ClassName() const override { return "Named"; }
    std::string value;
    std::string* seen = nullptr;
    void Awake() override { *seen = value; }
  };
  {
    World::Build build(world);
    auto* n = o->AddComponent<Named>();
    n->seen = &seenInAwake;
    n->value = "set by the builder";
  }
  EXPECT_EQ(seenInAwake, "set by the builder");
}

TEST_F(WorldTest, StartRunsBeforeTheFirstUpdateAlsoForObjectsMadeDuringAFrame) {
  Probe* maker = MakeProbe("maker");
  Probe* made = nullptr;
  maker->onUpdate = [&] {
    if (!made) made = MakeProbe("made");
  };
  world.Frame(0.01f);  // no fixed step in this frame
  world.Frame(0.01f);
  Log madeLog;
  for (const auto& l : log)
    if (l.rfind("made.", 0) == 0) madeLog.push_back(l);
  ASSERT_GE(madeLog.size(), 4u);
  EXPECT_EQ(madeLog[0], "made.Awake");
  EXPECT_EQ(madeLog[1], "made.OnEnable");
  EXPECT_EQ(madeLog[2], "made.Start");
  // Its first update of any kind comes after Start.
  EXPECT_NE(std::find(madeLog.begin() + 3, madeLog.end(), "made.LateUpdate"), madeLog.end());
}

TEST_F(WorldTest, StartWaitsUntilAnInactiveObjectIsActivated) {
  SceneObject* o = world.CreateObject("o");
  o->SetActive(false);
  Probe* p = o->AddComponent<Probe>();
  p->log = &log;
  world.Advance(0.1f);
  EXPECT_TRUE(log.empty());  // not even Awake while inactive
  o->SetActive(true);
  world.Frame(0.0f);
  EXPECT_EQ(Without(log, "Update"), (Log{"p.Awake", "p.OnEnable", "p.Start"}));
}

TEST_F(WorldTest, DestroyIsDeferredToTheEndOfTheFrameAndRefsReadNoneAfter) {
  Probe* p = MakeProbe("a");
  SceneObject* child = world.CreateObject("child", &p->gameObject());
  Ref<SceneObject> objRef(&p->gameObject());
  Ref<SceneObject> childRef(child);
  Ref<Probe> compRef(p);
  world.Frame(0.02f);
  log.clear();

  p->onUpdate = [&] {
    world.Destroy(&p->gameObject());
    // Still there for the rest of the frame.
    EXPECT_TRUE(objRef);
    EXPECT_TRUE(compRef);
  };
  world.Frame(0.0f);
  EXPECT_EQ(log, (Log{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
  EXPECT_FALSE(objRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(compRef);
  EXPECT_EQ(objRef.get(), nullptr);
  EXPECT_EQ(world.Find("a"), nullptr);
  EXPECT_TRUE(world.roots().empty());
}

TEST_F(WorldTest, DestroyingAComponentLeavesItsObject) {
  Probe* p = MakeProbe("a");
  Ref<Probe> ref(p);
  world.Destroy(p);
  world.Frame(0.0f);
  EXPECT_FALSE(ref);
  ASSERT_NE(world.Find("a"), nullptr);
  EXPECT_EQ(world.Find("a")->GetComponent<Probe>(), nullptr);
}

TEST_F(WorldTest, DisablingAnObjectCallsOnDisableBelowItAndStopsItsRoutines) {
  Probe* parent = MakeProbe("parent");
  Probe* child = MakeProbe("child", &parent->gameObject());
  int ticks = 0;
  struct Ticker {
    static Routine Body(int& n) {
      for (;;) {
        co_await NextFrame();
        ++n;
      }
    }
  };
  child->StartCoroutine(Ticker::Body(ticks));
  world.Advance(0.05f);
  int before = ticks;
  EXPECT_GT(before, 0);
  log.clear();
  parent->gameObject().SetActive(false);
  EXPECT_EQ(log, (Log{"parent.OnDisable", "child.OnDisable"}));
  EXPECT_FALSE(child->gameObject().activeInHierarchy());
  EXPECT_TRUE(child->gameObject().activeSelf());
  world.Advance(0.05f);
  EXPECT_EQ(ticks, before);
  // Coming back does not bring the old routine back.
  parent->gameObject().SetActive(true);
  world.Advance(0.05f);
  EXPECT_EQ(ticks, before);
}

TEST_F(WorldTest, PathNamesAreStableAndFindable) {
  SceneObject* kitchen = world.CreateObject("Kitchen");
  SceneObject* stations = world.CreateObject("Stations", kitchen);
  world.CreateObject("Station", stations);
  SceneObject* second = world.CreateObject("Station", stations);
  EXPECT_EQ(second->PathName(), "Kitchen/Stations/Station#1");
  EXPECT_EQ(world.Find("Kitchen/Stations/Station#1"), second);
  EXPECT_EQ(world.Find("Kitchen/Stations/Station"), stations->GetChild(0));
  EXPECT_EQ(world.Find("Kitchen/Nothing"), nullptr);
  EXPECT_EQ(kitchen->Find("Stations/Station#1"), second);
}

TEST_F(WorldTest, TemplatesBuildFreshTreesAndUnknownOnesGiveNone) {
  int awakes = 0;
  struct Counter : Component {
    const char* ClassName() const override { return "Counter"; }
    int* n = nullptr;
    void Awake() override { ++*n; }
  };
  world.RegisterTemplate("Plate", [&](World& w) {
    SceneObject* o = w.CreateObject("Plate");
    w.CreateObject("Cake", o);
    o->AddComponent<Counter>()->n = &awakes;
    return o;
  });
  Template t = world.LoadTemplate("Plate");
  ASSERT_TRUE(t.valid());
  SceneObject* a = world.Instantiate(t, {1, 2, 3}, glm::quat(1, 0, 0, 0));
  SceneObject* b = world.Instantiate(t);
  EXPECT_NE(a, b);
  EXPECT_EQ(awakes, 2);
  EXPECT_EQ(a->transform().position(), glm::vec3(1, 2, 3));
  EXPECT_NE(a->Find("Cake"), nullptr);
  EXPECT_FALSE(world.LoadTemplate("Missing").valid());
  EXPECT_EQ(world.Instantiate(Template{"Missing"}), nullptr);
}

TEST_F(WorldTest, GetComponentInChildrenSkipsInactiveUnlessAsked) {
  SceneObject* root = world.CreateObject("root");
  SceneObject* hidden = world.CreateObject("hidden", root);
  hidden->SetActive(false);
  Probe* p = hidden->AddComponent<Probe>();
  EXPECT_EQ(root->GetComponentInChildren<Probe>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Probe>(true), p);
  EXPECT_EQ(root->GetComponentsInChildren<Probe>(true).size(), 1u);
}

TEST_F(WorldTest, UnloadSceneKeepsObjectsMarkedToStay) {
  SceneObject* manager = world.CreateObject("Manager");
  manager->KeepAcrossLoads();
  world.CreateObject("Kitchen");
  world.UnloadScene();
  world.Frame(0.0f);
  EXPECT_NE(world.Find("Manager"), nullptr);
  EXPECT_EQ(world.Find("Kitchen"), nullptr);
}

TEST_F(WorldTest, StaticsLiveInTheirWorld) {
  struct Shared {
    int value = 0;
  };
  world.Static<Shared>().value = 7;
  {
    World other;
    EXPECT_EQ(&World::Current(), &other);
    EXPECT_EQ(other.Static<Shared>().value, 0);
  }
  EXPECT_EQ(&World::Current(), &world);
  EXPECT_EQ(world.Static<Shared>().value, 7);
}

TEST_F(WorldTest, AdvanceRunsSixtyFramesAndFiftyFixedStepsASecond) {
  Probe* p = MakeProbe("a");
  world.Advance(1.0f);
  auto count = [&](const std::string& what) {
    return std::count(log.begin(), log.end(), "a." + what);
  };
  EXPECT_EQ(world.frameCount(), 60);
  EXPECT_EQ(count("Update"), 60);
  EXPECT_EQ(count("FixedUpdate"), 50);
  EXPECT_NEAR(world.time(), 1.0f, 1e-5f);
  (void)p;
}

TEST_F(WorldTest, LongFramesAreCutToTheCatchUpLimit) {
  MakeProbe("a");
  world.Frame(5.0f);
  EXPECT_NEAR(world.time(), Clock::kMaxFrameTime, 1e-6f);
  EXPECT_EQ(std::count(log.begin(), log.end(), "a.FixedUpdate"), 16);  // 0.333 / 0.02
}

}  // namespace
}  // namespace platform
