// Input: what a frame reads (buttons, keys, the "Mouse X" axis, fingers) and how a
// press reaches the scene: picked by a ray, stopped by on-screen controls.
// Everything goes in through Input::Push and comes out of World::Frame.
#include "platform/input/Input.h"

#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiRect.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace platform {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Counts what the input layer calls on its object, and on which frame.
class TapCounter : public Behaviour {
 public:
  const char* ClassName() const override { return "TapCounter"; }
  int taps = 0;
  int drags = 0;
  // -1 until the first tap, which no real frame number equals.
  int64_t tapFrame = -1;
  bool buttonDownAtTap = false;

 protected:
  void OnTap() override {
    ++taps;
    tapFrame = world().frameCount();
    // Asked from inside the handler, because the order within the frame matters: the press must
    // already be applied when handlers run.
    buttonDownAtTap = Input::Of(world()).GetMouseButtonDown();
  }
  void OnDrag() override { ++drags; }
};

// A camera 10 units in front of two unit boxes, looking at them; a canvas with a
// button whose image covers the second box ("Hidden") and nothing else.
class InputTest : public testing::Test {
 protected:
  // The steps build on each other: PixelOf needs the camera, and the panel needs hiddenPixel for
  // its place. Tests take their positions from here instead of writing pixel numbers.
  InputTest() : input(Input::Of(world)) {
    SceneObject* eye = world.CreateObject("Camera");
    eye->transform().SetPosition({0, 0, -10});
    camera = eye->AddComponent<Camera>();
    box = AddBox("Box", {0, 0, 0});
    hidden = AddBox("Hidden", {0, 3, 0});
    boxPixel = PixelOf({0, 0, 0});
    hiddenPixel = PixelOf({0, 3, 0});

    SceneObject* ui = world.CreateObject("UI");
    ui->AddComponent<Canvas>();
    panel = world.CreateObject("Panel", ui);
    auto* rect = panel->AddComponent<UiRect>();
    // The panel has to stay clear of the first box, or presses meant for that box would be stopped
    // as well. The first test below checks this.
    rect->SetSizeDelta({120, 120});
    rect->SetScreenPosition(hiddenPixel);
    panel->AddComponent<Image>();
    panel->AddComponent<Button>()->AddListener([this] { ++clicks; });
  }

  // The collider is what the picking ray can hit; the counter beside it receives the calls.
  TapCounter* AddBox(const char* name, glm::vec3 at) {
    SceneObject* o = world.CreateObject(name);
    o->transform().SetPosition(at);
    o->AddComponent<BoxCollider>();
    return o->AddComponent<TapCounter>();
  }

  // Projects with the screen size the world reports and drops the depth.
  glm::vec2 PixelOf(glm::vec3 p) { return glm::vec2(camera->WorldToScreenPoint(p, ui::ScreenSize(world))); }

  // Only queues the event, as Key and Touch do. Nothing changes for the scene until Frame runs.
  void Push(InputEvent::Type type, glm::vec2 at) { input.Push({type, at}); }
  void Key(InputEvent::Type type, KeyCode key) {
    InputEvent e{type};
    e.key = key;
    input.Push(e);
  }
  void Touch(InputEvent::Type type, int finger, glm::vec2 at) {
    InputEvent e{type, at};
    e.finger = finger;
    input.Push(e);
  }
  void Frame() { world.Frame(kFrame); }

  // Declared before input, because members are initialized in this order and input is bound to
  // this world.
  World world;
  Input& input;
  // Plain pointers to things the world created; the fixture frees none of them.
  Camera* camera = nullptr;
  TapCounter* box = nullptr;
  TapCounter* hidden = nullptr;
  SceneObject* panel = nullptr;
  glm::vec2 boxPixel{0.0f}, hiddenPixel{0.0f};
  const glm::vec2 nowhere{20.0f, 20.0f};  // sky: no object, no control
  int clicks = 0;
};

// Guards the assumptions of the other tests. If a change of camera or layout moved the boxes, this
// would say so, where the others would only show odd tap counts.
TEST_F(InputTest, FixtureSeesBothBoxesAndTheControlOverOne) {
  EXPECT_GT(glm::distance(boxPixel, hiddenPixel), 100.0f);
  EXPECT_TRUE(ui::IsPointerOverControl(world, hiddenPixel));
  EXPECT_FALSE(ui::IsPointerOverControl(world, boxPixel));
  EXPECT_FALSE(ui::IsPointerOverControl(world, nowhere));
}

// Checks the state on both sides of Frame: the push alone changes nothing, then one frame applies
// the event, updates the button and runs the handler.
TEST_F(InputTest, PushedInputWaitsForTheNextFrame) {
  Push(InputEvent::Type::PointerDown, boxPixel);
  EXPECT_FALSE(input.GetMouseButtonDown());
  EXPECT_EQ(box->taps, 0) << "handlers run from the frame, never from Push";
  Frame();
  EXPECT_TRUE(input.GetMouseButtonDown());
  EXPECT_EQ(input.mousePosition(), boxPixel);
  EXPECT_EQ(box->taps, 1);
  EXPECT_EQ(box->tapFrame, world.frameCount());
  EXPECT_TRUE(box->buttonDownAtTap) << "a tap handler sees the press of its own frame";
}

TEST_F(InputTest, APressTapsTheObjectUnderItOnce) {
  Push(InputEvent::Type::PointerDown, boxPixel);
  Frame();
  EXPECT_EQ(box->taps, 1);
  Frame();
  Frame();
  EXPECT_EQ(box->taps, 1) << "holding is no new tap";
  Push(InputEvent::Type::PointerUp, boxPixel);
  Frame();
  EXPECT_EQ(box->taps, 1) << "a release is no tap";
  EXPECT_TRUE(input.GetMouseButtonUp());
  EXPECT_EQ(hidden->taps, 0);

  // Repeats press and release where the ray finds no object.
  Push(InputEvent::Type::PointerDown, nowhere);
  Frame();
  Push(InputEvent::Type::PointerUp, nowhere);
  Frame();
  EXPECT_EQ(box->taps, 1) << "a press on empty sky taps nothing";
  // Counts presses, not taps: the one on the sky is included.
  EXPECT_EQ(input.pressCount(), 2);
}

// Down and up are remembered as events of the frame, apart from the held state. A quick tap would
// be lost if the frame looked only at the state left after both events.
TEST_F(InputTest, APressAndReleaseInOneFrameStillTaps) {
  Push(InputEvent::Type::PointerDown, boxPixel);
  Push(InputEvent::Type::PointerUp, boxPixel);
  Frame();
  EXPECT_EQ(box->taps, 1);
  EXPECT_TRUE(input.GetMouseButtonDown());
  EXPECT_TRUE(input.GetMouseButtonUp());
  Frame();
  EXPECT_FALSE(input.GetMouseButton());
  // The button is already up when the next frame starts, so no drag follows the tap.
  EXPECT_EQ(box->drags, 0);
}

TEST_F(InputTest, ControlStopsTheTapAndItsButtonClicksOnRelease) {
  Push(InputEvent::Type::PointerDown, hiddenPixel);
  Frame();
  EXPECT_EQ(hidden->taps, 0) << "the box behind the control is not reached";
  EXPECT_EQ(clicks, 0) << "a button clicks on the release, not the press";
  Frame();
  // The box gets no drag either: a press stopped by the control holds on to nothing behind it.
  EXPECT_EQ(hidden->drags, 0);
  Push(InputEvent::Type::PointerUp, hiddenPixel);
  Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(hidden->taps, 0);

  // Without the control, the same press reaches the box: the control was what stopped it.
  panel->SetActive(false);
  Push(InputEvent::Type::PointerDown, hiddenPixel);
  Frame();
  Push(InputEvent::Type::PointerUp, hiddenPixel);
  Frame();
  EXPECT_EQ(hidden->taps, 1);
  EXPECT_EQ(clicks, 1);
}

// A click needs the press and the release on the button. Here the press belongs to the box, so
// letting go over the button is not enough.
TEST_F(InputTest, ReleaseOnAControlAfterAPressOnTheSceneClicksNothing) {
  Push(InputEvent::Type::PointerDown, boxPixel);
  Frame();
  Push(InputEvent::Type::PointerUp, hiddenPixel);
  Frame();
  EXPECT_EQ(box->taps, 1);
  EXPECT_EQ(clicks, 0);
}

TEST_F(InputTest, ObjectsOnTheIgnoreRaycastLayerAreNotPicked) {
  // On the line from the camera to the box, so both share boxPixel. The next test puts an object
  // in the same place on its default layer, and there it takes the tap.
  TapCounter* glass = AddBox("Glass", {0, 0, -3});
  glass->gameObject().layer = 2;
  Push(InputEvent::Type::PointerDown, boxPixel);
  Frame();
  EXPECT_EQ(glass->taps, 0);
  EXPECT_EQ(box->taps, 1) << "the press goes through to the box behind";
}

TEST_F(InputTest, TheNearestObjectIsTapped) {
  // 7 units from the camera, against 10 for the box on the same ray. It was created later, so
  // creation order does not decide.
  TapCounter* front = AddBox("Front", {0, 0, -3});
  Push(InputEvent::Type::PointerDown, boxPixel);
  Frame();
  EXPECT_EQ(front->taps, 1);
  EXPECT_EQ(box->taps, 0);
}

TEST_F(InputTest, APressOffTheScreenPicksNothing) {
  // Far to the right: the ray from its pixel would still reach it, but no finger lands there.
  TapCounter* aside = AddBox("Aside", {20, 0, 0});
  const glm::vec2 pixel = PixelOf({20, 0, 0});
  // Makes sure the point really is off the screen; otherwise the test would prove nothing.
  ASSERT_GT(pixel.x, ui::ScreenSize(world).x);
  Push(InputEvent::Type::PointerDown, pixel);
  Frame();
  Push(InputEvent::Type::PointerUp, pixel);
  Frame();
  EXPECT_EQ(aside->taps, 0);
  // The two opposite corners, zero and the full screen size.
  for (glm::vec2 edge : {glm::vec2(0.0f), ui::ScreenSize(world)}) {
    Push(InputEvent::Type::PointerDown, edge);
    Frame();
    Push(InputEvent::Type::PointerUp, edge);
    Frame();
  }
  // One press off the screen and one at each corner make three, so a press that can pick nothing
  // is still counted.
  EXPECT_EQ(input.pressCount(), 3) << "presses at the edges are on the screen";
}

// A drag is one call per held frame, not one per movement. The press frame counts as the tap and
// the release frame as the end, so seven frames between them give seven drags.
TEST_F(InputTest, DragRunsEveryHeldFrameAfterThePressUntilRelease) {
  Push(InputEvent::Type::PointerDown, boxPixel);
  Frame();
  EXPECT_EQ(box->drags, 0) << "the press frame taps, it does not drag";
  const int kHeld = 7;
  for (int i = 1; i <= kHeld; ++i) {
    // Moving off the object keeps dragging the object the press landed on.
    Push(InputEvent::Type::PointerMove, boxPixel + glm::vec2(30.0f * static_cast<float>(i), 0));
    Frame();
    EXPECT_EQ(box->drags, i);
  }
  Push(InputEvent::Type::PointerUp, boxPixel);
  Frame();
  Frame();
  EXPECT_EQ(box->drags, kHeld) << "no drag on or after the release";
  EXPECT_EQ(box->taps, 1);
  EXPECT_EQ(hidden->drags, 0);
}

// The drag target is chosen at the press and not picked again, so when it disappears the press
// stays held without a target.
TEST_F(InputTest, AHeldPressOutlivesTheObjectItDrags) {
  TapCounter* front = AddBox("Front", {0, 0, -3});
  Push(InputEvent::Type::PointerDown, boxPixel);
  Frame();
  // No move was pushed, yet the held frame drags.
  Frame();
  EXPECT_EQ(front->drags, 1);
  world.Destroy(&front->gameObject());
  Frame();  // destroyed at the end of this frame, after its drag
  Frame();  // the held press now drags nothing
  Frame();
  // Looked up by name, because front points to a destroyed object by now.
  EXPECT_FALSE(world.Find("Front"));
  EXPECT_EQ(box->drags, 0) << "the drag does not move on to what lies behind";
  EXPECT_TRUE(input.GetMouseButton());
}

TEST_F(InputTest, MouseXIsThisFramesMovementTimesATenth) {
  // Sets the starting point. Movement is measured from the last position, so without this the
  // first case would depend on where the pointer began.
  Push(InputEvent::Type::PointerMove, {100, 300});
  Frame();
  struct Case {
    const char* name;
    std::vector<glm::vec2> moves;
    float axis;
  };
  // The cases run in order, each from where the one before ended: 100 to 150 gives 5, 150 to 120
  // gives -3, and 120 by way of 130 and 160 to 140 gives 2.
  const Case cases[] = {
      {"50 px right", {{150, 300}}, 5.0f},
      {"30 px left, and down (which does not count)", {{120, 500}}, -3.0f},
      {"several moves in one frame add up", {{130, 500}, {160, 500}, {140, 480}}, 2.0f},
      {"no move", {}, 0.0f},
  };
  for (const Case& c : cases) {
    for (glm::vec2 p : c.moves) Push(InputEvent::Type::PointerMove, p);
    Frame();
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), c.axis) << c.name;
    EXPECT_EQ(input.GetAxis("Mouse Y"), 0.0f) << c.name << ": only Mouse X is an axis";
    // A frame without events in between shows that the axis starts again from zero and does not
    // keep its last value.
    Frame();
    EXPECT_EQ(input.GetAxis("Mouse X"), 0.0f) << c.name << ": the next frame without a move";
  }
  // A press that jumps the pointer counts as movement too.
  Push(InputEvent::Type::PointerDown, {240, 480});
  Frame();
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 10.0f);
}

// Down and up hold for one frame, while GetKey lasts from the press to the release without further
// events.
TEST_F(InputTest, KeysArePressedThisFrameHeldAndUp) {
  Key(InputEvent::Type::KeyDown, keys::E);
  EXPECT_FALSE(input.GetKeyDown(keys::E));
  Frame();
  EXPECT_TRUE(input.GetKeyDown(keys::E));
  EXPECT_TRUE(input.GetKey(keys::E));
  EXPECT_FALSE(input.GetKeyDown(keys::J));
  Frame();
  EXPECT_FALSE(input.GetKeyDown(keys::E)) << "pressed only in the frame it went down";
  EXPECT_TRUE(input.GetKey(keys::E));
  EXPECT_FALSE(input.GetKeyUp(keys::E));
  Key(InputEvent::Type::KeyUp, keys::E);
  Frame();
  EXPECT_TRUE(input.GetKeyUp(keys::E));
  EXPECT_FALSE(input.GetKey(keys::E));
  Frame();
  EXPECT_FALSE(input.GetKeyUp(keys::E));

  // A press and release in one frame is still a press this frame.
  Key(InputEvent::Type::KeyDown, keys::Space);
  Key(InputEvent::Type::KeyUp, keys::Space);
  Frame();
  EXPECT_TRUE(input.GetKeyDown(keys::Space));
  EXPECT_TRUE(input.GetKeyUp(keys::Space));
  // Held reflects the state after all events of the frame, and the release came last.
  EXPECT_FALSE(input.GetKey(keys::Space));
}

TEST_F(InputTest, KeyNamesAreSdlNames) {
  EXPECT_EQ(KeyFromName("E"), keys::E);
  EXPECT_EQ(KeyFromName("J"), keys::J);
  EXPECT_EQ(KeyFromName("Space"), keys::Space);
  EXPECT_EQ(KeyFromName("Return"), keys::Return);
  EXPECT_EQ(KeyFromName("Escape"), keys::Escape);
  EXPECT_EQ(KeyFromName("Backspace"), keys::Backspace);
  // 0 means no key, so callers can tell an unknown name from a real one.
  EXPECT_EQ(KeyFromName("NoSuchKey"), 0);
  EXPECT_EQ(KeyFromName(""), 0);
}

TEST_F(InputTest, EveryKeyHasANameThatReadsBack) {
  // SDL's names where it has one; a layout's own letters, or codes it never names, as code:N.
  for (KeyCode key : {keys::E, keys::Space, keys::Return, keys::Backspace, KeyCode{'1'}, KeyCode{0x40000052},
                      KeyCode{233}, KeyCode{0x7fffffff}}) {
    // The way out and back must give the same code whichever form the name takes, so a stored name
    // keeps its key.
    const std::string name = KeyNameOf(key);
    EXPECT_EQ(KeyFromName(name), key) << name;
  }
  EXPECT_EQ(KeyNameOf(keys::Space), "Space");
  EXPECT_EQ(KeyFromName("code:233"), 233);
  // No digits, a negative number, the 0 that means no key, trailing text, and a number too large
  // for 32 bits. All are refused whole; "code:12x" does not become 12.
  for (const char* bad : {"code:", "code:-5", "code:0", "code:12x", "code:99999999999"})
    EXPECT_EQ(KeyFromName(bad), 0) << bad;
}

// A recording listens where every kind of input enters: it sees each event once, in the
// frame and the order in which it takes effect, however many were pushed at once.
TEST_F(InputTest, TheObserverSeesEachEventAsItIsApplied) {
  // The frame number and type of each event, in the order they arrive.
  std::vector<std::pair<int64_t, InputEvent::Type>> seen;
  // The callback refers to seen and world, so both must outlive the frames run below.
  input.Observe([&](const InputEvent& e) { seen.emplace_back(world.frameCount(), e.type); });
  Push(InputEvent::Type::PointerDown, boxPixel);
  Touch(InputEvent::Type::TouchDown, 1, boxPixel);
  EXPECT_TRUE(seen.empty()) << "pushed is not yet applied";
  Frame();
  Push(InputEvent::Type::PointerUp, boxPixel);
  Key(InputEvent::Type::KeyDown, keys::E);
  Frame();
  Frame();
  // The counter already reads 1 while the first frame applies its events. Events of different
  // kinds keep the order in which they were pushed, and the third frame, with nothing queued, adds
  // no entry.
  const std::vector<std::pair<int64_t, InputEvent::Type>> expected = {
      {1, InputEvent::Type::PointerDown}, {1, InputEvent::Type::TouchDown},
      {2, InputEvent::Type::PointerUp}, {2, InputEvent::Type::KeyDown}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(box->taps, 1) << "observing changes nothing";
}

// A move is enough; the question is about where the pointer is and needs no press.
TEST_F(InputTest, PointerOverControl) {
  EXPECT_FALSE(input.IsPointerOverControl());
  Push(InputEvent::Type::PointerMove, hiddenPixel);
  Frame();
  EXPECT_TRUE(input.IsPointerOverControl());
  EXPECT_TRUE(input.IsTapOverControl()) << "no touch: the pointer is asked";
  Push(InputEvent::Type::PointerMove, boxPixel);
  Frame();
  EXPECT_FALSE(input.IsPointerOverControl());
  EXPECT_FALSE(input.IsTapOverControl());
}

// Uses finger ids 3 and 4 to keep them apart from indexes: GetTouch takes a position in the list,
// IsPointerOverControl a finger id.
TEST_F(InputTest, FingerOverControl) {
  Push(InputEvent::Type::PointerMove, hiddenPixel);  // the mouse rests on the control
  Touch(InputEvent::Type::TouchDown, 3, boxPixel);
  Touch(InputEvent::Type::TouchDown, 4, hiddenPixel);
  Frame();
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.GetTouch(0).fingerId, 3);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_FALSE(input.IsPointerOverControl(3));
  EXPECT_TRUE(input.IsPointerOverControl(4));
  EXPECT_FALSE(input.IsPointerOverControl(9)) << "no such finger";
  EXPECT_FALSE(input.IsTapOverControl()) << "with touches, the first finger is asked, not the mouse";

  // Only finger 3 moves, so finger 4 must turn from Began to Stationary by itself.
  Touch(InputEvent::Type::TouchMove, 3, hiddenPixel);
  Frame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  // Movement since the previous frame, here the whole way from the box to the control.
  EXPECT_EQ(input.GetTouch(0).deltaPosition, hiddenPixel - boxPixel);
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Stationary);
  EXPECT_TRUE(input.IsPointerOverControl(3));
  EXPECT_TRUE(input.IsTapOverControl());

  Touch(InputEvent::Type::TouchUp, 3, hiddenPixel);
  Touch(InputEvent::Type::TouchUp, 4, hiddenPixel);
  Frame();
  EXPECT_EQ(input.touchCount(), 2) << "an ended touch is seen for its last frame";
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  Frame();
  EXPECT_EQ(input.touchCount(), 0);
  // The finger was last over the control, but once its touch is gone its id matches nothing.
  EXPECT_FALSE(input.IsPointerOverControl(3));
}

}  // namespace
}  // namespace platform
