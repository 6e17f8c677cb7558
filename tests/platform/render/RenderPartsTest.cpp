// What the renderer draws follows what is switched on, however a part came to be
// switched on or off: each case is judged by what the frame drew.
#include "platform/render/Outline.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderFixture.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel3D.h"

#include <functional>

namespace platform {
namespace {

// Puts one object holding a mesh, a sprite, a label, particles and an outline through changes of
// state, and checks the renderer's counts afterwards. A PartsCase pairs such a change with whether
// the group should then be drawn; the parameterized test applies it, starts the particles, draws
// and compares. Cases work on the fixture's shared objects: holder is an active parent, shelf an
// inactive one, and group is the object judged, made on demand or handed over by the case. A
// separate pixel test settles which of two overlapping sprites lies on top.
constexpr const char* kPooled = "Pooled/Group";

// Makes one object carrying a part of every kind the renderer draws.
SceneObject* MakeGroup(World& world, SceneObject* parent) {
  SceneObject* o = world.CreateObject("Group", parent);
  o->AddComponent<MeshFilter>()->sharedMesh = std::make_shared<Mesh>(MeshKit::Box(glm::vec3(1.0f)));
  o->AddComponent<MeshRenderer>()->SetMaterial(std::make_shared<Material>("Box", glm::vec4(0.9f, 0.2f, 0.25f, 1)));
  o->AddComponent<SpriteRenderer>()->size = glm::vec2(0.5f);
  o->AddComponent<TextLabel3D>()->text = "$ 5";
  o->AddComponent<ParticleSystem>();
  o->AddComponent<Outline>();
  return o;
}

// Makes the group from its Update, once: a part made in the middle of a frame.
class Maker : public Component {
 public:
  const char* ClassName() const override { return "Maker"; }
  SceneObject* made = nullptr;

 protected:
  void Update() override {
    // Update runs again in the frames drawn later; without this guard each would add another group
    // and the counts of 1 would fail.
    if (!made) made = MakeGroup(world(), nullptr);
  }
};

// Declared ahead because PartsCase::act takes the fixture by reference, while the fixture in turn
// is parameterized on PartsCase.
class RenderPartsTest;

struct PartsCase {
  const char* name;
  // Brings the scene to the state the case is about; may draw frames on the way.
  std::function<void(RenderPartsTest&)> act;
  // True expects one mesh, sprite and outline plus some letters and any live particles; false
  // expects all of these counts to be zero.
  bool drawn;
};

// The test log names a case, not its bytes.
void PrintTo(const PartsCase& c, std::ostream* os) { *os << c.name; }

// The members are public, and world() is made public again by the using declaration, because the
// case lambdas work on the fixture from outside the class.
class RenderPartsTest : public RenderFixture, public testing::WithParamInterface<PartsCase> {
 public:
  void SetUp() override {
    // Goes first: it creates the world that the camera, the parents and the template below are
    // added to.
    RenderFixture::SetUp();
    AddCamera({0, 0, -6}, {0, 0, 0});
    holder = world().CreateObject("Holder");
    shelf = world().CreateObject("Shelf");
    shelf->SetActive(false);
    world().RegisterTemplate(kPooled, [](World& w) {
      SceneObject* o = MakeGroup(w, nullptr);
      o->SetActive(false);  // as a pool builds its copies
      return o;
    });
  }

  // Makes the group under holder on first use and returns the same one after that. A case that
  // sets group itself therefore never gets a second group that would double the counts.
  SceneObject* Group() {
    if (!group) group = MakeGroup(world(), holder);
    return group;
  }
  template <typename F>
  void ForEachPart(F&& f) {
    for (const auto& c : Group()->components()) f(*c);
  }
  // Runs a frame without reading the picture back, so the renderer meets a state halfway through a
  // case before the case changes it again.
  void Frame() { world().Frame(Clock::kHeadlessFrameTime); }
  using RenderFixture::world;

  SceneObject* holder = nullptr;
  SceneObject* shelf = nullptr;  // inactive
  SceneObject* group = nullptr;
};

TEST_P(RenderPartsTest, WhatIsDrawnFollowsWhatIsSwitchedOn) {
  GetParam().act(*this);
  // Particles emitted whether the system is drawn or not: only a drawn one shows them.
  ParticleSystem* particles = group ? group->GetComponent<ParticleSystem>() : nullptr;
  // Must come before Draw, so that a hidden system has been told to play as well and a sprite
  // count of zero says something.
  if (particles) particles->Play();
  Draw();
  const RenderStats& stats = renderer().stats();
  if (GetParam().drawn) {
    // The pointer is used after Draw in this branch alone. Cases that destroy the group or its
    // parts expect nothing drawn, so they never reach through a pointer that may have gone stale.
    ASSERT_NE(particles, nullptr);
    EXPECT_EQ(stats.meshItems, 1);
    EXPECT_EQ(stats.spriteItems, 1 + particles->particleCount()) << "the sprite and every particle";
    EXPECT_GT(stats.labelGlyphs, 0);
    EXPECT_EQ(stats.outlineItems, 1);
  } else {
    EXPECT_EQ(stats.meshItems, 0);
    EXPECT_EQ(stats.spriteItems, 0);
    EXPECT_EQ(stats.labelGlyphs, 0);
    EXPECT_EQ(stats.outlineItems, 0);
  }
  // And the next frame agrees, once whatever was destroyed is gone.
  Draw();
  EXPECT_EQ(renderer().stats().meshItems, GetParam().drawn ? 1 : 0);
}

void Off(Component& c) { c.SetEnabled(false); }
void On(Component& c) { c.SetEnabled(true); }

INSTANTIATE_TEST_SUITE_P(
    Lifecycle, RenderPartsTest,
    testing::Values(
        PartsCase{"Made", [](RenderPartsTest& t) { t.Group(); }, true},
        PartsCase{"PartsSwitchedOff", [](RenderPartsTest& t) { t.ForEachPart(Off); }, false},
        PartsCase{"PartsSwitchedOffAndOnAgain",
                  [](RenderPartsTest& t) {
                    t.ForEachPart(Off);
                    // A frame passes with the parts off; otherwise off and on would both happen
                    // before the renderer ran, and coming back would not be tested.
                    t.Frame();
                    t.ForEachPart(On);
                  },
                  true},
        PartsCase{"SwitchedOnWhileTheObjectIsInactive",
                  [](RenderPartsTest& t) {
                    t.ForEachPart(Off);
                    t.Group()->SetActive(false);
                    // The parts are enabled again but their object is not active, and a part is
                    // drawn only when both hold.
                    t.ForEachPart(On);
                  },
                  false},
        PartsCase{"ObjectDeactivated", [](RenderPartsTest& t) { t.Group()->SetActive(false); }, false},
        PartsCase{"ParentDeactivated",
                  [](RenderPartsTest& t) {
                    // Makes the group first; with no group under holder, an empty picture would
                    // prove nothing.
                    t.Group();
                    t.holder->SetActive(false);
                  },
                  false},
        PartsCase{"Reactivated",
                  [](RenderPartsTest& t) {
                    t.Group()->SetActive(false);
                    t.Frame();
                    t.Group()->SetActive(true);
                  },
                  true},
        PartsCase{"ReparentedUnderAnInactiveParent",
                  [](RenderPartsTest& t) { t.Group()->transform().SetParent(&t.shelf->transform()); }, false},
        PartsCase{"ReparentedBackUnderAnActiveOne",
                  [](RenderPartsTest& t) {
                    t.Group()->transform().SetParent(&t.shelf->transform());
                    t.Frame();
                    t.Group()->transform().SetParent(&t.holder->transform());
                  },
                  true},
        PartsCase{"Destroyed", [](RenderPartsTest& t) { t.world().Destroy(t.Group()); }, false},
        PartsCase{"PartsDestroyed",
                  [](RenderPartsTest& t) { t.ForEachPart([&](Component& c) { t.world().Destroy(&c); }); }, false},
        PartsCase{"MadeDuringAFrame",
                  [](RenderPartsTest& t) {
                    // The frame runs Maker's Update, which builds the group at the top level.
                    // Handing it over as group lets the test find its particles.
                    Maker* maker = t.world().CreateObject("Maker")->AddComponent<Maker>();
                    t.Frame();
                    t.group = maker->made;
                  },
                  true},
        PartsCase{"PooledCopyBuiltInactive",
                  [](RenderPartsTest& t) { t.group = t.world().Instantiate(t.world().LoadTemplate(kPooled)); }, false},
        PartsCase{"PooledCopyActivatedLater",
                  [](RenderPartsTest& t) {
                    // The template's builder switches its object off, so the copy starts inactive
                    // and passes one frame that way before it is activated.
                    t.group = t.world().Instantiate(t.world().LoadTemplate(kPooled));
                    t.Frame();
                    t.group->SetActive(true);
                  },
                  true},
        PartsCase{"DeactivatedWhileATemplateIsBuilt",
                  [](RenderPartsTest& t) {
                    t.Group();
                    // The Build lasts until the lambda returns, so the switch below happens inside
                    // it and the drawing after it. The group is made beforehand and so is not part
                    // of what is being built.
                    World::Build build(t.world());
                    t.group->SetActive(false);
                  },
                  false},
        PartsCase{"ActivatedWhileATemplateIsBuilt",
                  [](RenderPartsTest& t) {
                    t.Group()->SetActive(false);
                    // The renderer has to see the group switched off before the Build opens, so
                    // that the activation inside it is a real change.
                    t.Frame();
                    World::Build build(t.world());
                    t.group->SetActive(true);
                  },
                  true}),
    [](const testing::TestParamInfo<PartsCase>& info) { return std::string(info.param.name); });

// Two sprites on one spot: the one made later lies on top, in whichever order
// they were switched on, so the picture never depends on the switching history.
class RenderOrderTest : public RenderFixture {};

TEST_F(RenderOrderTest, TheLaterMadeOfTwoOverlappingSpritesIsOnTopWhateverTheOrderOfSwitchingOn) {
  AddCamera({0, 0, -4}, {0, 0, 0});
  auto sprite = [&](const char* name, glm::vec4 color) {
    auto* s = world().CreateObject(name)->AddComponent<SpriteRenderer>();
    s->color = color;
    return s;
  };
  SpriteRenderer* first = sprite("First", {0.9f, 0.1f, 0.1f, 1});
  SpriteRenderer* second = sprite("Second", {0.1f, 0.1f, 0.9f, 1});
  for (bool secondFirst : {false, true}) {
    SCOPED_TRACE(secondFirst ? "second switched on first" : "first switched on first");
    // Both sprites go off and a frame is drawn, so the second pass does not inherit the order in
    // which the first switched them on.
    first->SetEnabled(false);
    second->SetEnabled(false);
    Draw();
    (secondFirst ? second : first)->SetEnabled(true);
    (secondFirst ? first : second)->SetEnabled(true);
    Draw();
    const Rgba middle = At(ScreenOf({0, 0, 0}));
    // The second sprite's blue is about 230 and its red about 26, and the first sprite has them
    // the other way round, so these limits tell clearly which one is on top.
    EXPECT_GT(middle.b, 150) << middle;
    EXPECT_LT(middle.r, 100) << middle;
  }
}

}  // namespace
}  // namespace platform
