// The frame loop and the component lifecycle, as game code relies on them.
#include "platform/routine/Routine.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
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

// A template's factory may switch an object that is already awake on or off: it
// hears of it at once, as outside a build; what the build makes still waits.
TEST_F(WorldTest, AnAwakeObjectSwitchedInsideABuildHearsOfItAtOnce) {
  Probe* awake = MakeProbe("awake");
  SceneObject* sleeper = world.CreateObject("sleeper");
  sleeper->SetActive(false);
  sleeper->AddComponent<Probe>()->log = &log;  // made outside a build, never woken
  log.clear();
  {
    World::Build build(world);
    awake->gameObject().SetActive(false);
    EXPECT_EQ(log, Log({"awake.OnDisable"}));
    awake->gameObject().SetActive(true);
    sleeper->SetActive(true);
    EXPECT_EQ(log, Log({"awake.OnDisable", "awake.OnEnable"})) << "the never woken one waits for the build's end";
  }
  EXPECT_EQ(log, Log({"awake.OnDisable", "awake.OnEnable", "p.Awake", "p.OnEnable"}));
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

// --- switching on and off: Start once, before the first update ----------------------------
// A subject probe "s" is switched on, off or destroyed, between frames or by a driver
// probe "d" from inside a frame; the log is the whole story of both.
class LifecycleTest;

// Who is there before the play, in making order (which is the order of their updates).
enum class Cast { DriverThenSubjectOffAtBuild, DriverThenPooledSubject, PooledSubjectThenDriver, DriverAlone };

struct LifecycleCase {
  const char* name;
  Cast cast;
  std::function<void(LifecycleTest&)> play;
  Log expected;  // everything logged since the play last cleared the log, FixedUpdate left out
};

void PrintTo(const LifecycleCase& c, std::ostream* os) { *os << c.name; }

class LifecycleTest : public WorldTest, public ::testing::WithParamInterface<LifecycleCase> {
 public:
  using WorldTest::log;
  using WorldTest::world;

  // The driver, made before or after the subject: it decides the update order.
  void Driver() { driver = MakeProbe("d"); }
  // A subject whose object is switched off while it is being built: not even Awake yet.
  void SubjectOffAtBuild() {
    SceneObject* o = world.CreateObject("s");
    World::Build build(world);
    o->SetActive(false);
    subject = o->AddComponent<Probe>();
    subject->log = &log;
    subject->tag = "s";
  }
  // A subject made as a pool makes its objects: built switched on, then switched off at once.
  void PooledSubject() {
    world.RegisterTemplate("Subject", [this](World& w) {
      SceneObject* o = w.CreateObject("s");
      subject = o->AddComponent<Probe>();
      subject->log = &log;
      subject->tag = "s";
      return o;
    });
    world.Instantiate(world.LoadTemplate("Subject"))->SetActive(false);
  }
  // Game seconds in which only the subject is listened to.
  void Quiet(float seconds) {
    if (driver) driver->log = nullptr;
    world.Advance(seconds);
    if (driver) driver->log = &log;
  }
  void SetSubjectActive(bool on) { subject->gameObject().SetActive(on); }
  // The driver does `what` in its next Update only.
  void InDriversUpdate(std::function<void()> what) {
    driver->onUpdate = [this, what] {
      auto once = what;  // copied first: clearing onUpdate destroys this very lambda
      driver->onUpdate = nullptr;
      once();
    };
  }

  Probe* driver = nullptr;
  Probe* subject = nullptr;
};

TEST_P(LifecycleTest, StartRunsOnceBeforeTheFirstUpdate) {
  switch (GetParam().cast) {
    case Cast::DriverThenSubjectOffAtBuild:
      Driver();
      SubjectOffAtBuild();
      break;
    case Cast::DriverThenPooledSubject:
      Driver();
      PooledSubject();
      break;
    case Cast::PooledSubjectThenDriver:
      PooledSubject();
      Driver();
      break;
    case Cast::DriverAlone:
      Driver();
      break;
  }
  GetParam().play(*this);
  EXPECT_EQ(Without(log, "FixedUpdate"), GetParam().expected);
}

const LifecycleCase kLifecycleCases[] = {
    {"OffAtBuildSwitchedOnInAnotherUpdate", Cast::DriverThenSubjectOffAtBuild,
     [](LifecycleTest& t) {
       t.world.Frame(0.0f);
       t.log.clear();
       t.InDriversUpdate([&t] { t.SetSubjectActive(true); });
       t.world.Frame(0.0f);
       t.world.Frame(0.0f);
     },
     {"d.Update", "s.Awake", "s.OnEnable", "s.Start", "d.LateUpdate", "s.LateUpdate",  //
      "d.Update", "s.Update", "d.LateUpdate", "s.LateUpdate"}},
    {"OffAtBuildSwitchedOnMuchLater", Cast::DriverThenSubjectOffAtBuild,
     [](LifecycleTest& t) {
       t.log.clear();
       t.Quiet(30.0f);
       t.SetSubjectActive(true);
       t.world.Frame(0.0f);
     },
     {"s.Awake", "s.OnEnable", "s.Start", "d.Update", "s.Update", "d.LateUpdate", "s.LateUpdate"}},
    {"PooledOnOffOnStartsOnce", Cast::DriverThenPooledSubject,
     [](LifecycleTest& t) {
       t.Quiet(5.0f);
       t.log.clear();
       t.SetSubjectActive(true);
       t.world.Frame(0.0f);
       t.SetSubjectActive(false);
       t.world.Frame(0.0f);
       t.SetSubjectActive(true);
       t.world.Frame(0.0f);
     },
     {"s.OnEnable", "s.Start", "d.Update", "s.Update", "d.LateUpdate", "s.LateUpdate",  //
      "s.OnDisable", "d.Update", "d.LateUpdate",                                      //
      "s.OnEnable", "d.Update", "s.Update", "d.LateUpdate", "s.LateUpdate"}},
    {"PooledToggledWithinOneFrameStartsOnce", Cast::DriverThenPooledSubject,
     [](LifecycleTest& t) {
       t.world.Frame(0.0f);
       t.log.clear();
       t.InDriversUpdate([&t] {
         t.SetSubjectActive(true);
         t.SetSubjectActive(false);
         t.SetSubjectActive(true);
       });
       t.world.Frame(0.0f);
     },
     {"d.Update", "s.OnEnable", "s.OnDisable", "s.OnEnable", "s.Start", "d.LateUpdate", "s.LateUpdate"}},
    {"PooledDestroyedBeforeItWasEverUsed", Cast::DriverThenPooledSubject,
     [](LifecycleTest& t) {
       t.world.Frame(0.0f);
       t.log.clear();
       t.world.Destroy(&t.subject->gameObject());
       t.world.Frame(0.0f);
       t.world.Frame(0.0f);
     },
     {"d.Update", "d.LateUpdate", "s.OnDestroy", "d.Update", "d.LateUpdate"}},
    // Destroying is deferred: the rest of the frame still starts and updates it.
    {"MadeAndDestroyedInOneFrameLivesToTheFrameEnd", Cast::DriverAlone,
     [](LifecycleTest& t) {
       t.world.Frame(0.0f);
       t.log.clear();
       t.InDriversUpdate([&t] {
         t.PooledSubject();
         t.SetSubjectActive(true);
         t.world.Destroy(&t.subject->gameObject());
       });
       t.world.Frame(0.0f);
     },
     {"d.Update", "s.Awake", "s.OnEnable", "s.OnDisable", "s.OnEnable", "s.Start", "d.LateUpdate", "s.LateUpdate",
      "s.OnDisable", "s.OnDestroy"}},
    {"SwitchedOnByALaterComponentMissesThisUpdateOnly", Cast::PooledSubjectThenDriver,
     [](LifecycleTest& t) {
       t.SetSubjectActive(true);
       t.world.Frame(0.0f);
       t.SetSubjectActive(false);
       t.log.clear();
       t.InDriversUpdate([&t] { t.SetSubjectActive(true); });
       t.world.Frame(0.0f);
     },
     {"d.Update", "s.OnEnable", "s.LateUpdate", "d.LateUpdate"}},
    {"SwitchedOffByAnEarlierComponentIsNotUpdated", Cast::DriverThenPooledSubject,
     [](LifecycleTest& t) {
       t.SetSubjectActive(true);
       t.world.Frame(0.0f);
       t.log.clear();
       t.InDriversUpdate([&t] { t.SetSubjectActive(false); });
       t.world.Frame(0.0f);
     },
     {"d.Update", "s.OnDisable", "d.LateUpdate"}},
    {"SwitchedOnInAnotherStartStartsInTheSamePass", Cast::PooledSubjectThenDriver,
     [](LifecycleTest& t) {
       t.driver->onStart = [&t] { t.SetSubjectActive(true); };
       t.log.clear();
       t.world.Frame(0.0f);
     },
     {"d.Start", "s.OnEnable", "s.Start", "s.Update", "d.Update", "s.LateUpdate", "d.LateUpdate"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, LifecycleTest, ::testing::ValuesIn(kLifecycleCases),
                         [](const ::testing::TestParamInfo<LifecycleCase>& info) { return info.param.name; });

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

// The repeat numbers are counted once per row of siblings and kept: every change to a
// row or a name must show in the next path name.
TEST_F(WorldTest, PathNamesFollowEveryChangeToTheirRow) {
  SceneObject* row = world.CreateObject("Row");
  std::vector<SceneObject*> plates;
  for (int i = 0; i < 4; ++i) plates.push_back(world.CreateObject("Plate", row));
  SceneObject* other = world.CreateObject("Other");
  auto paths = [&] {
    std::vector<std::string> all;
    for (SceneObject* p : plates) all.push_back(p->PathName());
    return all;
  };
  using Paths = std::vector<std::string>;
  EXPECT_EQ(paths(), (Paths{"Row/Plate", "Row/Plate#1", "Row/Plate#2", "Row/Plate#3"}));

  plates[1]->SetName("Cup");
  EXPECT_EQ(paths(), (Paths{"Row/Plate", "Row/Cup", "Row/Plate#1", "Row/Plate#2"}));

  plates[0]->transform().SetParent(&other->transform());
  EXPECT_EQ(paths(), (Paths{"Other/Plate", "Row/Cup", "Row/Plate", "Row/Plate#1"}));

  world.Destroy(plates[2]);
  world.Frame(0.0f);
  plates.erase(plates.begin() + 2);
  EXPECT_EQ(paths(), (Paths{"Other/Plate", "Row/Cup", "Row/Plate"}));

  plates.push_back(world.CreateObject("Cup", row));
  EXPECT_EQ(paths(), (Paths{"Other/Plate", "Row/Cup", "Row/Plate", "Row/Cup#1"}));

  // Roots are a row too.
  plates.push_back(world.CreateObject("Row"));
  plates[3]->transform().SetParent(nullptr);
  EXPECT_EQ(paths(), (Paths{"Other/Plate", "Row/Cup", "Row/Plate", "Cup", "Row#1"}));
  EXPECT_EQ(world.Find("Row#1"), plates[4]);
}

// A component with none of the loop's steps (a mesh, its renderer) leaves the loop once it
// has been seen to have none, and does not come back when switched off and on; one step of
// its own keeps it in.
class Ornament : public Component {
 public:
  const char* ClassName() const override { return "Ornament"; }
};
class LateOnly : public Component {
 public:
  const char* ClassName() const override { return "LateOnly"; }
  int calls = 0;
  void LateUpdate() override { ++calls; }
};

TEST_F(WorldTest, AComponentWithoutStepsLeavesTheLoopForGood) {
  const size_t before = world.liveComponentCount();
  SceneObject* still = world.CreateObject("still");
  still->AddComponent<Ornament>();
  auto* late = world.CreateObject("late")->AddComponent<LateOnly>();
  EXPECT_EQ(world.liveComponentCount(), before + 2);

  world.Frame(0.02f);  // one fixed step, one update, one late update each
  EXPECT_EQ(world.liveComponentCount(), before + 1);
  still->SetActive(false);
  still->SetActive(true);
  world.Frame(0.02f);
  EXPECT_EQ(world.liveComponentCount(), before + 1);
  EXPECT_EQ(late->calls, 2);
}

// Only what is switched on is walked by the loop: a pool costs nothing until it is used.
TEST_F(WorldTest, SwitchedOffComponentsLeaveTheLoopUntilSwitchedOn) {
  MakeProbe("a");
  const size_t idle = world.liveComponentCount();
  std::vector<SceneObject*> pool;
  for (int i = 0; i < 100; ++i) {
    pool.push_back(world.CreateObject("pooled"));
    pool.back()->AddComponent<Probe>();
    pool.back()->SetActive(false);
  }
  world.Frame(0.02f);
  EXPECT_EQ(world.liveComponentCount(), idle);
  EXPECT_EQ(world.componentCount(), idle + pool.size());

  pool[7]->SetActive(true);
  pool[3]->GetComponent<Probe>()->SetEnabled(false);
  pool[3]->SetActive(true);
  EXPECT_EQ(world.liveComponentCount(), idle + 1);
  world.Destroy(pool[7]);
  world.Frame(0.02f);
  EXPECT_EQ(world.liveComponentCount(), idle);
  EXPECT_EQ(world.componentCount(), idle + pool.size() - 1);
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
