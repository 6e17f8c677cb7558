// A character shows what its controller says: seated customers sit with their
// legs under the table, eaters lift their forks, waiters hold a cake out and
// sweep with the broom, walkers stride and bob; and a still pose stays still.
#include "content/SceneFixture.h"

#include "content/Characters.h"
#include "content/Pose.h"
#include "platform/anim/Animator.h"
#include "platform/nav/NavAgent.h"

#include <algorithm>
#include <string>

namespace content::testing {
namespace {

using platform::SceneObject;

// Where a limb hanging straight down points after its turn (world units, local to the model).
glm::vec3 LimbDirection(const SceneObject* limb) { return limb->transform().localRotation() * glm::vec3(0, -1, 0); }

// One row of the table: the animator parameters that go in, then the look and the limb directions
// that must come out a frame later.
struct PoseCase {
  const char* character;
  int state;
  bool eat;
  Pose::Look look;
  float modelY;        // the body's drop
  float legsForward;   // z of the legs' direction: 1 straight forward, 0 hanging
  // For a limb tilted straight forward this is the sine of its angle from hanging: 0.643 is about
  // 40 degrees, 0.574 about 35 and 0.985 about 80, nearly level.
  float armsForward;   // z of the arms' direction
};

class PoseTest : public SceneFixture, public ::testing::WithParamInterface<PoseCase> {
 protected:
  // With its agent off the person does not travel, which is why the Walk row of the table can
  // expect legs that hang straight. A test that needs real walking must instantiate the person
  // itself.
  SceneObject* Make(const char* name) {
    SceneObject* o = world.Instantiate(world.LoadTemplate(name));
    // Held where it stands, as seated and resting people are.
    o->GetComponent<platform::NavAgent>()->SetEnabled(false);
    return o;
  }
};

// Both parameters are set before the single frame, so the pose has to be complete after one
// update, with no blending over several. The wide tolerance for eating lets the fork be anywhere
// in its stroke: 0.8 give or take 0.5 accepts any z above 0.3, since a unit direction cannot
// exceed 1.
TEST_P(PoseTest, TheBodyTakesThePoseOfItsParameters) {
  const PoseCase c = GetParam();
  SceneObject* person = Make(c.character);
  auto* animator = person->GetComponent<platform::Animator>();
  animator->SetInteger("State", c.state);
  animator->SetBool("Eat", c.eat);
  world.Frame(kFrame);
  const Pose* pose = person->GetComponent<Pose>();
  EXPECT_EQ(pose->look(), c.look);
  EXPECT_NEAR(pose->model->transform().localPosition().y, c.modelY, 1e-4f);
  EXPECT_NEAR(LimbDirection(pose->legs.get()).z, c.legsForward, 1e-3f);
  // Eating moves the arms; the others hold them as they are.
  EXPECT_NEAR(LimbDirection(pose->arms.get()).z, c.armsForward, c.look == Pose::Look::Eat ? 0.5f : 1e-3f);
}

// State 3 covers two looks, and the Eat flag decides between them. Both drop the body by the same
// kSeatDrop, so a customer who starts eating stays at seat height.
INSTANTIATE_TEST_SUITE_P(
    Looks, PoseTest,
    ::testing::Values(PoseCase{"Customer0", 2, false, Pose::Look::Stand, 0.0f, 0.0f, 0.0f},
                      PoseCase{"Customer1", 3, false, Pose::Look::Sit, -Pose::kSeatDrop, 1.0f, 0.643f},
                      PoseCase{"Customer2", 3, true, Pose::Look::Eat, -Pose::kSeatDrop, 1.0f, 0.8f},
                      PoseCase{"Customer3", 0, false, Pose::Look::Walk, 0.0f, 0.0f, 0.0f},
                      PoseCase{kWaiterTemplate, 1, false, Pose::Look::Carry, 0.0f, 0.0f, 0.985f},
                      PoseCase{kWaiterTemplate, 2, false, Pose::Look::Stand, 0.0f, 0.0f, 0.0f},
                      PoseCase{kWaiterTemplate, 4, false, Pose::Look::Sweep, 0.0f, 0.0f, 0.574f}));

// The same person is seated and fed first, so a drop or a limb turn left over from that pose would
// show here. Everything must be back after one frame.
TEST_F(PoseTest, GettingUpPutsTheBodyBackOnItsFeet) {
  SceneObject* person = Make("Customer0");
  auto* animator = person->GetComponent<platform::Animator>();
  const Pose* pose = person->GetComponent<Pose>();
  animator->SetInteger("State", 3);
  animator->SetBool("Eat", true);
  world.Frame(kFrame);
  animator->SetInteger("State", 0);
  animator->SetBool("Eat", false);
  world.Frame(kFrame);
  EXPECT_EQ(pose->look(), Pose::Look::Walk);
  EXPECT_FLOAT_EQ(pose->model->transform().localPosition().y, 0.0f);
  EXPECT_NEAR(LimbDirection(pose->legs.get()).z, 0.0f, 1e-4f);
  EXPECT_NEAR(LimbDirection(pose->arms.get()).z, 0.0f, 1e-4f);
}

TEST_F(PoseTest, EatingAndSweepingMoveFromFrameToFrameWhileSittingStaysStill) {
  struct Case {
    const char* character;
    int state;
    bool eat;
    const char* part;  // what moves
    bool moves;
  };
  // Each moving part is paired with a still one, so the test fails both when an animation stops
  // and when a resting pose starts to drift.
  const Case cases[] = {{"Customer1", 3, true, "Model/Arms", true},
                        {kWaiterTemplate, 4, false, "Model/Besom", true},
                        {"Customer1", 3, false, "Model/Arms", false},
                        {kWaiterTemplate, 2, false, "Model/Arms", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.character) + " state " + std::to_string(c.state));
    SceneObject* person = Make(c.character);
    person->GetComponent<platform::Animator>()->SetInteger("State", c.state);
    person->GetComponent<platform::Animator>()->SetBool("Eat", c.eat);
    SceneObject* part = person->Find(c.part);
    ASSERT_NE(part, nullptr);
    // Switched on by hand, so the measurement does not depend on whether the pose shows this part.
    part->SetActive(true);
    world.Frame(kFrame);
    // The reference is taken after the first frame, so the jump into the pose does not count as
    // movement.
    const glm::quat first = part->transform().localRotation();
    float largest = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {  // half a second
      world.Frame(kFrame);
      // The dot product of two unit quaternions is the cosine of half the angle between them, and
      // its sign is dropped because q and -q are the same turn. The threshold of 1e-3 is thus a
      // turn of about 5 degrees. The largest value is kept because a swing may be back at its
      // start in the last frame.
      largest = std::max(largest, 1.0f - std::abs(glm::dot(first, part->transform().localRotation())));
    }
    EXPECT_EQ(largest > 1e-3f, c.moves) << largest;
  }
}

TEST_F(PoseTest, AWalkerStepsAndBobsOnlyWhileItMoves) {
  // Not built with Make, because here the agent must stay enabled and really travel.
  SceneObject* person = world.Instantiate(world.LoadTemplate("Customer2"));
  person->transform().SetPosition(Find("Dining/WaiterSpawn")->transform().position());
  const Pose* pose = person->GetComponent<Pose>();
  world.Frame(kFrame);
  auto* agent = person->GetComponent<platform::NavAgent>();
  agent->SetDestination(Find("Dining/Rest/Spot0")->transform().position());
  float swing = 0.0f, bob = 0.0f;
  for (int frame = 0; frame < 60; ++frame) {
    world.Frame(kFrame);
    // Legs rock both ways, so the size of the swing counts and not its sign; 0.2 is a tilt of
    // about 11.5 degrees.
    swing = std::max(swing, std::abs(LimbDirection(pose->legs.get()).z));
    bob = std::max(bob, pose->model->transform().localPosition().y);
  }
  EXPECT_GT(swing, 0.2f) << "the legs rock";
  EXPECT_GT(bob, 0.02f) << "the body bobs";
  // The destination is left set: being held up must be enough to bring the legs and the body to
  // rest.
  agent->isStopped = true;
  for (int frame = 0; frame < 60; ++frame) world.Frame(kFrame);
  EXPECT_NEAR(LimbDirection(pose->legs.get()).z, 0.0f, 1e-4f) << "held up, it stands";
  EXPECT_FLOAT_EQ(pose->model->transform().localPosition().y, 0.0f);
}

}  // namespace
}  // namespace content::testing
