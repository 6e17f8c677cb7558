// The camera slide: vertical drags by finger or mouse carry the camera along +z
// in steps of more than 20 pixels, between its start and 32 units beyond; taps
// on on-screen controls, horizontal moves and small wobbles leave it alone, and
// the slide sound goes where the camera goes.
#include "camera/CameraControl.h"

#include "app/ProgramFixture.h"
#include "audio/SoundEffectControl.h"
#include "cakes/CakesFixture.h"
#include "game/GameData.h"
#include "game/GameFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <tuple>
#include <vector>

namespace gametest {
namespace {

using platform::InputEvent;

constexpr glm::vec3 kStart{5.0f, 10.0f, -9.0f};
constexpr float kUnitsPerPixel = CameraControl::kSlideLength / GameData::MaxDistance_FingerMove;

enum class Pointer { Mouse, Finger };

// One press held through a list of places (pixels) and then let go; each entry is one frame.
struct Stroke {
  glm::vec2 press;
  std::vector<glm::vec2> moves;
};

class CameraControlTest : public GameFixture {
 protected:
  // The sound effects, then the camera with its control; nothing has started yet.
  void SetUp() override {
    platform::World::Build build(world);
    sounds = cakes_test::AddSoundControl(world);
    platform::SceneObject* eye = world.CreateObject("DiningCamera");
    eye->transform().SetPosition(kStart);
    control = eye->AddComponent<CameraControl>();
  }

  void Play(Pointer pointer, const Stroke& stroke) {
    platform::Input& input = platform::Input::Of(world);
    auto push = [&](InputEvent::Type mouse, InputEvent::Type touch, glm::vec2 at) {
      InputEvent e{pointer == Pointer::Mouse ? mouse : touch, at};
      e.finger = 3;
      input.Push(e);
      world.Frame(kFrame);
    };
    push(InputEvent::Type::PointerDown, InputEvent::Type::TouchDown, stroke.press);
    for (glm::vec2 at : stroke.moves) push(InputEvent::Type::PointerMove, InputEvent::Type::TouchMove, at);
    const glm::vec2 last = stroke.moves.empty() ? stroke.press : stroke.moves.back();
    push(InputEvent::Type::PointerUp, InputEvent::Type::TouchUp, last);
  }

  glm::vec3 CameraAt() const { return control->transform().position(); }

  SoundEffectControl* sounds = nullptr;
  CameraControl* control = nullptr;
};

// --- drags ------------------------------------------------------------------------------

struct DragCase {
  const char* name;
  std::vector<Stroke> strokes;
  float distance;  // pixels of slide afterwards; the camera stands that × 32/1000 beyond its start
};

// Presses at y = 400 unless told; y grows down the screen.
const DragCase kDragCases[] = {
    {"Exactly20DownMovesNothing", {{{270, 400}, {{270, 420}}}}, 0.0f},
    {"Exactly20UpMovesNothing", {{{270, 400}, {{270, 380}}}}, 0.0f},
    {"TwentyOneDownMovesAtOnce", {{{270, 400}, {{270, 421}}}}, 21.0f},
    {"SmallMovesAddUpToOneStep", {{{270, 400}, {{270, 410}, {270, 420}, {270, 425}}}}, 25.0f},
    {"EachStepStartsWhereTheLastEnded", {{{270, 400}, {{270, 430}, {270, 445}, {270, 451}}}}, 51.0f},
    {"UpAtTheStartStaysAtTheStart", {{{270, 600}, {{270, 300}, {270, 100}}}}, 0.0f},
    {"DownThenUpComesBack", {{{270, 200}, {{270, 700}, {270, 500}}}}, 300.0f},
    {"HorizontalMovesAreIgnored", {{{100, 400}, {{500, 410}, {20, 390}, {530, 419}}}}, 0.0f},
    {"SlantedMovesCountOnlyTheirHeight", {{{100, 400}, {{400, 460}}}}, 60.0f},
    {"APressAloneMovesNothing", {{{270, 400}, {}}, {{270, 900}, {}}}, 0.0f},
    {"ANewPressStartsFromItsOwnPlace", {{{270, 100}, {{270, 150}}}, {{270, 800}, {{270, 815}}}}, 50.0f},
    {"TwoThousandDownStopsAtTheFarEnd",
     {{{270, 0}, {{270, 700}}}, {{270, 0}, {{270, 700}}}, {{270, 0}, {{270, 600}}}},
     static_cast<float>(GameData::MaxDistance_FingerMove)},
    {"AtTheFarEndOneHundredUpComesBack3_2",
     {{{270, 0}, {{270, 900}}}, {{270, 0}, {{270, 900}}}, {{270, 0}, {{270, 200}}}, {{270, 800}, {{270, 700}}}},
     GameData::MaxDistance_FingerMove - 100.0f},
};

class CameraControlDragTest : public CameraControlTest,
                              public ::testing::WithParamInterface<std::tuple<Pointer, DragCase>> {};

TEST_P(CameraControlDragTest, SlidesAlongZOnlyWithinItsRange) {
  const auto& [pointer, c] = GetParam();
  world.Frame(kFrame);
  for (const Stroke& s : c.strokes) {
    Play(pointer, s);
    // Along the way too: never sideways, never up or down, never outside the range.
    EXPECT_FLOAT_EQ(CameraAt().x, kStart.x);
    EXPECT_FLOAT_EQ(CameraAt().y, kStart.y);
    EXPECT_GE(CameraAt().z, kStart.z);
    EXPECT_LE(CameraAt().z, kStart.z + CameraControl::kSlideLength + 1e-4f);
  }
  EXPECT_NEAR(control->Distance, c.distance, 1e-3f);
  EXPECT_NEAR(CameraAt().z, kStart.z + c.distance * kUnitsPerPixel, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(, CameraControlDragTest,
                         ::testing::Combine(::testing::Values(Pointer::Mouse, Pointer::Finger),
                                            ::testing::ValuesIn(kDragCases)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) == Pointer::Mouse ? "Mouse" : "Finger") +
                                  std::get<1>(info.param).name;
                         });

TEST_F(CameraControlTest, ThreeQuartersOfTheRangeIsThreeQuartersOfTheSlide) {
  world.Frame(kFrame);
  Play(Pointer::Finger, {{270, 100}, {{270, 850}}});
  EXPECT_NEAR(CameraAt().z, kStart.z + 24.0f, 1e-4f);
  nlohmann::json state = Dump(*control);
  EXPECT_NEAR(state.at("Distance").get<float>(), 750.0f, 1e-3f);
  EXPECT_NEAR(state.at("z").get<float>(), kStart.z + 24.0f, 1e-4f);
}

// The camera is placed only when a step is applied: whatever else moves it in the
// meantime stays until the next step.
TEST_F(CameraControlTest, TheCameraIsPlacedOnlyInFramesWithAStep) {
  world.Frame(kFrame);
  const glm::vec3 elsewhere{-3.0f, 2.0f, 7.0f};
  control->transform().SetPosition(elsewhere);
  for (Pointer pointer : {Pointer::Mouse, Pointer::Finger}) {
    Play(pointer, {{270, 400}, {{270, 410}, {270, 420}, {600, 380}}});  // never more than 20 from the press
    ExpectNear(CameraAt(), elsewhere, 1e-6f, "no step, no move");
  }
  Play(Pointer::Mouse, {{270, 400}, {{270, 430}}});
  ExpectNear(CameraAt(), kStart + glm::vec3(0.0f, 0.0f, 30.0f * kUnitsPerPixel), 1e-4f, "a step puts it on its line");
}

// --- on-screen controls ------------------------------------------------------------------

class CameraControlOverControlTest : public CameraControlTest {
 protected:
  // A control over the top quarter of the screen (y 0..240).
  void CoverTopQuarter() {
    platform::SceneObject* cover = MakeScreenCover();
    cover->GetComponent<platform::UiRect>()->SetAnchors({0.0f, 0.75f}, {1.0f, 1.0f});
    world.Frame(kFrame);
    ASSERT_TRUE(platform::ui::IsPointerOverControl(world, {270.0f, 100.0f}));
    ASSERT_FALSE(platform::ui::IsPointerOverControl(world, {270.0f, 400.0f}));
  }
};

TEST_F(CameraControlOverControlTest, DragsOverAControlAreIgnoredFrameByFrame) {
  CoverTopQuarter();
  for (Pointer pointer : {Pointer::Mouse, Pointer::Finger}) {
    Play(pointer, {{270, 20}, {{270, 100}, {270, 200}}});
    EXPECT_EQ(control->Distance, 0.0f);
    ExpectNear(CameraAt(), kStart, 1e-6f, "a drag on the control");
  }
  // Begun below the control, the frames over it count for nothing, the others do.
  Play(Pointer::Finger, {{270, 300}, {{270, 200}, {270, 330}}});
  EXPECT_NEAR(control->Distance, 30.0f, 1e-4f);
}

TEST_F(CameraControlOverControlTest, APressOverAControlLeavesTheLastPlace) {
  CoverTopQuarter();
  for (Pointer pointer : {Pointer::Mouse, Pointer::Finger}) {
    Play(pointer, {{100, 600}, {}});
    ASSERT_EQ(control->Touchpos.y, 600.0f);
    Play(pointer, {{270, 100}, {}});
    EXPECT_EQ(control->Touchpos, glm::vec3(100.0f, 600.0f, 0.0f));
  }
}

// --- the slide sound -----------------------------------------------------------------------

TEST_F(CameraControlTest, TheSlideSoundStartsOnceAtTheCameraAndFollowsIt) {
  world.Frame(kFrame);
  ASSERT_TRUE(control->sound);
  auto playing = cakes_test::Playing(*sounds);
  ASSERT_EQ(playing.size(), 1u);
  EXPECT_EQ(playing[0].index, SoundEffectControl::kCameraSlide);
  EXPECT_TRUE(playing[0].loop);
  EXPECT_FLOAT_EQ(playing[0].volume, CameraControl::kSoundVolume);
  ExpectNear(playing[0].position, kStart, 1e-6f);

  for (int i = 0; i < 30; ++i) world.Frame(kFrame);
  Play(Pointer::Finger, {{270, 100}, {{270, 600}}});
  playing = cakes_test::Playing(*sounds);
  ASSERT_EQ(playing.size(), 1u) << "started once, never again";
  ExpectNear(playing[0].position, CameraAt(), 1e-6f);
  EXPECT_NEAR(playing[0].position.z, kStart.z + 16.0f, 1e-4f);
}

// The slide's zero is where the camera stands when it first shows, not where it was made.
TEST_F(CameraControlTest, TheStartIsWhereTheCameraFirstShows) {
  platform::SceneObject* eye = world.CreateObject("Hidden");
  eye->SetActive(false);
  CameraControl* slide = eye->AddComponent<CameraControl>();
  world.Frame(kFrame);
  eye->transform().SetPosition({1.0f, 2.0f, 3.0f});
  eye->SetActive(true);
  world.Frame(kFrame);
  EXPECT_EQ(slide->Beginpos, glm::vec3(1.0f, 2.0f, 3.0f));
}

}  // namespace
}  // namespace gametest

// --- in the program ------------------------------------------------------------------------

namespace program_test {
namespace {

class CameraControlProgramTest : public ProgramFixture {};

// A finger dragging down the dining room carries its camera forward; the dump says how far.
TEST_F(CameraControlProgramTest, AScriptedDragDownTheDiningRoomSlidesItsCamera) {
  const fs::path script = dir / "slide.txt";
  WriteFile(script,
            "0.5  dump " + (dir / "before.json").string() + "\n"
            "1.0  drag Dining/Counter/Slot2 0 300 0.5\n");
  const fs::path dump = dir / "after.json";
  Result r = Headless({"--view", "dining", "--script", script.string(), "--dump-state", dump.string()}, "3");
  ASSERT_EQ(r.code, 0) << r.err;
  auto slide = [](const fs::path& file) {
    auto camera = Object(json::parse(ReadFile(file)), "Dining/Camera");
    return camera ? camera->at("components").at("CameraControl") : json();
  };
  const json before = slide(dir / "before.json"), after = slide(dump);
  ASSERT_TRUE(before.is_object() && after.is_object()) << "the dining camera carries the control";
  EXPECT_EQ(before.at("Distance"), 0.0f);
  const float distance = after.at("Distance").get<float>();
  EXPECT_GT(distance, 240.0f) << "all but the last steps, and the move in the frame of the release";
  EXPECT_LE(distance, 300.0f);
  EXPECT_NEAR(after.at("z").get<float>(), before.at("z").get<float>() + distance * 32.0f / 1000.0f, 1e-3f);
}

}  // namespace
}  // namespace program_test
