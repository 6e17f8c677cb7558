// The dining room as the service cycle needs it: every scene value its
// components read is set, every walk target is on the floor and reachable from
// the street, and every tappable thing answers a finger through the real picking
// path from the dining camera, even with every seat taken.
#include "content/SceneFixture.h"

#include "camera/CameraControl.h"

#include "content/Characters.h"
#include "content/Layout.h"
#include "game/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/TextLabel3D.h"
#include "platform/ui/UiEvents.h"
#include "restaurant/AddServer.h"
#include "restaurant/CakeAnchor.h"
#include "restaurant/ChairScript.h"
#include "restaurant/CustomerAi.h"
#include "restaurant/DinnerTable.h"
#include "restaurant/ServerManger.h"
#include "restaurant/ServerScript.h"
#include "restaurant/UnlockTable.h"

#include <algorithm>
#include <queue>
#include <set>
#include <string>
#include <vector>

namespace content::testing {
namespace {

using platform::SceneObject;

// On the 960-pixel-high screen these two leave y from 100 to 810 as the band where a finger can
// reach the room.
constexpr float kTopBar = 100.0f;     // pixels the money counter and level bar take
constexpr float kBottomBar = 150.0f;  // pixels the view button takes
constexpr glm::vec2 kScreen{540.0f, 960.0f};

// Counts the taps the picking path delivers to its object.
class TapProbe : public platform::Behaviour {
 public:
  const char* ClassName() const override { return "TapProbe"; }
  // Starts at zero for each probe. TapLands adds fresh probes for one tap and then reads this, so
  // counts don't carry over between taps.
  int taps = 0;

 protected:
  void OnTap() override { ++taps; }
};

// Both ends of each range count as inside: y = 100 and y = 810 pass, y = 811 does not.
bool BetweenTheBars(glm::vec2 p) {
  return p.x >= 0.0f && p.x <= kScreen.x && p.y >= kTopBar && p.y <= kScreen.y - kBottomBar;
}

class DiningRoomTest : public SceneFixture {
 protected:
  // The view button is tapped first, so that start records where the camera stands in the dining
  // view, before a test slides it.
  DiningRoomTest() {
    TapUi("UI/ViewButton");
    camera = Find("Dining/Camera");
    start = camera->transform().position();
  }

  // The lookup has to find inactive objects too, because tables other than 0 are inactive until
  // they are bought.
  SceneObject* Table(int i) { return Find("Dining/Tables/Table" + std::to_string(i)); }
  DinnerTable* TableOf(int i) { return Table(i)->GetComponent<DinnerTable>(); }
  ServerManger& service() { return *ServerManger::Insetance(); }

  // Slides the dining camera as a drag would (within its 32 units) so that a point
  // shows a little below the middle of the screen.
  void LookAt(const glm::vec3& point) {
    constexpr float kAhead = 12.0f;  // the middle of the view lies ~14 units ahead of the camera
    // The point ends up 12 units ahead of the camera, a little nearer than the middle of the view,
    // so it shows lower on the screen. The clamp keeps the camera where a player could drag it:
    // with a 32-unit slide, a point 20 units past start.z moves the camera by 8, while one 50
    // units past it would ask for 38 and gets 32.
    const float z = std::clamp(point.z - kAhead, start.z, start.z + CameraControl::kSlideLength);
    camera->transform().SetPosition({start.x, start.y, z});
    world.Frame(kFrame);
  }

  // Taps where `point` shows and says which probe took it.
  SceneObject* TapLands(const glm::vec3& point, const std::vector<SceneObject*>& candidates) {
    // The probes ride on the candidates only for this one tap. The result is null when none of
    // them was hit, which callers use to show that something else took the tap.
    std::vector<TapProbe*> probes;
    for (SceneObject* c : candidates) probes.push_back(c->AddComponent<TapProbe>());
    const glm::vec2 pixel = PixelOf(point);
    // This does not stop the tap: a pixel under a bar fails the test, and the tap is still sent so
    // that the result is reported as well.
    EXPECT_TRUE(BetweenTheBars(pixel)) << pixel.x << ", " << pixel.y;
    TapAt(pixel);
    SceneObject* hit = nullptr;
    // Each probe is removed whether it was hit or not. Should several candidates count the tap,
    // the last one in the list is returned.
    for (size_t i = 0; i < probes.size(); ++i) {
      if (probes[i]->taps > 0) hit = candidates[i];
      world.Destroy(probes[i]);
    }
    world.Frame(kFrame);
    return hit;
  }

  // Every table bought (its marker gone) and a customer of each look on every seat, as at full house.
  void FillEverySeat() {
    // Runs on across tables instead of starting over at each, so the looks stay mixed: with four
    // looks, a table of two seats takes 0 and 1 and the next table goes on with 2.
    int look = 0;
    // Starts at 1 because table 0 has no marker. A marker has its own tap box on the very spot of
    // its table, so one left active could take the table's tap.
    for (int k = 1; k < layout::kDiningTables; ++k) Find("Dining/Markers/Table" + std::to_string(k))->SetActive(false);
    for (int t = 0; t < layout::kDiningTables; ++t) {
      Table(t)->SetActive(true);
      for (auto& seat : TableOf(t)->Anchors_Custome) {
        SceneObject* c = world.Instantiate(service().CustomerPrefabs[look++ % kCustomerLooks]);
        // Navigation is switched off before the customer is placed, so that the agent does not
        // steer it away from the seat, which is set directly and not walked to.
        c->GetComponent<platform::NavAgent>()->SetEnabled(false);
        c->transform().SetPosition(seat->transform().position());
        c->transform().SetRotation(seat->transform().rotation());
        // The sitting pose matters to the tap tests: the bodies should be where seated customers
        // really are around the table.
        c->GetComponent<platform::Animator>()->SetInteger("State", CustomerAi::kSit);
      }
    }
    world.Frame(kFrame);
  }

  SceneObject* camera = nullptr;
  // The camera's place before any slide. LookAt and the end-of-slide test both measure from it, so
  // it must not follow the camera.
  glm::vec3 start{0.0f};
};

TEST_F(DiningRoomTest, TheRoomHoldsTwelveTablesEachWithItsSceneValues) {
  for (int i = 0; i < layout::kDiningTables; ++i) {
    SCOPED_TRACE("table " + std::to_string(i));
    SceneObject* t = Table(i);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->activeSelf(), i == 0) << "only table 0 is in use before any purchase";
    const DinnerTable* table = t->GetComponent<DinnerTable>();
    ASSERT_NE(table, nullptr);
    const size_t seats = table->Anchors_Custome.size();
    EXPECT_TRUE(seats == 2 || seats == 4) << seats;
    // Sofa seats have no chair objects: a sofa table with four seats lists no chairs, a plain
    // table with four seats lists four.
    EXPECT_EQ(table->Chair.size(), table->sofa ? 0u : seats);
    for (const auto& chair : table->Chair) EXPECT_NE(chair->GetComponent<ChairScript>(), nullptr);
    // An assertion that ends the test, since the lines below dereference these references.
    ASSERT_TRUE(table->Anchor_Cake && table->Money && table->Cleanpos && table->Food_Left);
    EXPECT_FALSE(table->Food_Left->activeSelf()) << "leftovers show only after a meal";
    EXPECT_FALSE(table->Flower.empty());
    const auto* box = t->GetComponent<platform::BoxCollider>();
    ASSERT_NE(box, nullptr) << "the hand delivery taps the table";
    // The cake and the money stand on the top, inside the table's tap box.
    for (const SceneObject* spot : {table->Anchor_Cake.get(), table->Money.get()}) {
      // The spot is brought into the table's local space, where the box's centre and size are
      // given, so the same check works however the table is turned. For example, a box centred at
      // y 0.5 with height 1 has its top at 1.0, and the spot must lie at that height.
      const glm::vec3 local = t->transform().InverseTransformPoint(spot->transform().position());
      EXPECT_NEAR(local.y, box->center.y + box->size.y * 0.5f, 1e-4f);
      EXPECT_LE(std::abs(local.x - box->center.x), box->size.x * 0.5f);
      EXPECT_LE(std::abs(local.z - box->center.z), box->size.z * 0.5f);
    }
    // Each seated customer and the cleaning waiter face the table.
    const glm::vec3 middle = t->transform().position();
    for (const SceneObject* facing : {table->Cleanpos.get(), table->Anchors_Custome.front().get()}) {
      const glm::vec3 toTable = glm::normalize(middle - facing->transform().position());
      // With level, unit-length directions, 0.85 allows about 31 degrees off the straight line to
      // the table. The vector is normalised before its height is dropped, so a height difference
      // lowers the product and makes the check a little stricter.
      EXPECT_GT(glm::dot(facing->transform().forward(), glm::vec3(toTable.x, 0.0f, toTable.z)), 0.85f);
    }
  }
  int sofas = 0, pairs = 0;
  for (int i = 0; i < layout::kDiningTables; ++i) {
    // The flag adds 0 or 1, as does the comparison below. The totals only have to show that the
    // room has at least one sofa table and at least one table for two.
    sofas += TableOf(i)->sofa;
    pairs += TableOf(i)->Anchors_Custome.size() == 2;
  }
  EXPECT_GT(sofas, 0);
  EXPECT_GT(pairs, 0);
}

// Marker k carries level k - 1, opens table k and names marker k + 1 as its successor. Marker 1
// thus has level 0, opens table 1 and leads to marker 2.
TEST_F(DiningRoomTest, TableMarkersFormAChainOfLevelsZeroToTen) {
  for (int k = 1; k < layout::kDiningTables; ++k) {
    SCOPED_TRACE("marker " + std::to_string(k));
    SceneObject* marker = Find("Dining/Markers/Table" + std::to_string(k));
    ASSERT_NE(marker, nullptr);
    const UnlockTable* unlock = marker->GetComponent<UnlockTable>();
    ASSERT_NE(unlock, nullptr);
    EXPECT_EQ(unlock->level, k - 1);
    EXPECT_EQ(unlock->Table.get(), Table(k));
    EXPECT_EQ(marker->activeSelf(), k == 1) << "only the first marker shows";
    EXPECT_NE(unlock->text.get(), nullptr);
    EXPECT_NE(marker->GetComponent<platform::BoxCollider>(), nullptr);
    // The last marker has no successor, so its NextLock must be null, not a reference to a marker
    // that does not exist.
    SceneObject* next = k + 1 < layout::kDiningTables ? Find("Dining/Markers/Table" + std::to_string(k + 1)) : nullptr;
    EXPECT_EQ(unlock->NextLock.get(), next);
    EXPECT_LT(glm::distance(marker->transform().position(), Table(k)->transform().position()), 1e-4f)
        << "a marker stands where its table will";
  }
  // The hiring marker stands outside the table chain and is checked by itself: what it creates,
  // where, its label and its tap box.
  SceneObject* hire = Find("Dining/HireMarker");
  ASSERT_NE(hire, nullptr);
  const AddServer* add = hire->GetComponent<AddServer>();
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add->ServerPrefab.name, kWaiterTemplate);
  EXPECT_EQ(add->Anchor.get(), Find("Dining/WaiterSpawn"));
  EXPECT_NE(add->text.get(), nullptr);
  EXPECT_NE(hire->GetComponent<platform::BoxCollider>(), nullptr);
}

TEST_F(DiningRoomTest, TheServiceManagerHasEveryPlaceAndTemplate) {
  const ServerManger& s = service();
  EXPECT_EQ(s.Anchors.size(), 6u);
  for (size_t i = 0; i < s.Anchors.size(); ++i)
    EXPECT_EQ(s.Anchors[i].get(), Find("Dining/Counter/Slot" + std::to_string(i))) << "search order is slot order";
  EXPECT_EQ(s.QueueLocation.size(), 8u);
  EXPECT_EQ(s.CreatPos.size(), 3u);
  EXPECT_EQ(s.AllVisitPos.size(), 3u);
  EXPECT_EQ(s.SeverRestpos.size(), 2u);
  EXPECT_EQ(s.CustomerPrefabs.size(), 4u);
  EXPECT_GT(s.Radius, 0.0f);
  // A set name is not enough: the world must also know a template under it, or there would be
  // nothing to instantiate.
  for (const platform::Template& t : {s.CakePlate, s.Smoke, s.Buff}) {
    EXPECT_TRUE(t.valid());
    EXPECT_TRUE(world.HasTemplate(t.name)) << t.name;
  }
  // The queue runs from its head at the door, one place after the other.
  for (size_t i = 1; i < s.QueueLocation.size(); ++i) {
    // The lower bound is two body radii of 0.35, so neighbours do not overlap. Places 0.75 apart
    // pass, lying between 0.7 and 1.0.
    const float gap = glm::distance(s.QueueLocation[i]->transform().position(), s.QueueLocation[i - 1]->transform().position());
    EXPECT_GT(gap, 2.0f * 0.35f) << "two customers side by side";
    EXPECT_LT(gap, 1.0f) << "and no gap between them";
  }
  // Customers appear at entry 1, outside the street wall.
  EXPECT_GT(s.CreatPos[ServerManger::kSpawnEntry]->transform().position().z,
            (layout::kDiningOrigin.z + layout::kDiningFarWallZ));
}

TEST_F(DiningRoomTest, CounterSlotsAreTappableUpToARaisedCake) {
  for (int i = 0; i < layout::kCounterSlots; ++i) {
    SCOPED_TRACE("slot " + std::to_string(i));
    SceneObject* slot = Find("Dining/Counter/Slot" + std::to_string(i));
    const auto* box = slot->GetComponent<platform::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_NE(slot->GetComponent<CakeAnchor>(), nullptr);
    // From the counter top to over the tallest cake standing on its plate, lifted.
    EXPECT_LE(box->center.y - box->size.y * 0.5f, 0.0f);
    // The box must reach past the plate's cake height, the lift of a selected cake and 1.5 units
    // for the cake itself. The plate and cake have no colliders of their own, so above this box a
    // finger would miss the slot.
    EXPECT_GE(box->center.y + box->size.y * 0.5f, ServerManger::kCakeOnPlate.y + CakeAnchor::kSelectRaise + 1.5f);
  }
}

// One character to test by template name; the flag chooses between the waiter's checks and the
// customer's.
struct CharacterCase {
  const char* name;
  bool waiter;
};

class TemplateTest : public DiningRoomTest, public ::testing::WithParamInterface<CharacterCase> {};

TEST_P(TemplateTest, APersonWalksIsAnimatedAndCannotBeTapped) {
  const CharacterCase c = GetParam();
  SceneObject* person = world.Instantiate(world.LoadTemplate(c.name));
  ASSERT_NE(person, nullptr);
  const auto* agent = person->GetComponent<platform::NavAgent>();
  ASSERT_NE(agent, nullptr);
  // The queue spacing check counts on this body radius, so a wider agent needs wider queue places
  // too.
  EXPECT_NEAR(agent->radius, 0.35f, 0.05f);
  // Brisk enough to cross the room, door to counter, in well under the 20 s a walk may take.
  EXPECT_LT(layout::kDiningFarWallZ / agent->maxSpeed, 10.0f);
  // Queue places are 0.75 apart: arriving must not need pushing into the one ahead.
  EXPECT_LT(agent->endReachedDistance, 0.75f);
  EXPECT_NE(person->GetComponent<platform::Animator>(), nullptr);
  // Picking goes through colliders, so one on a person could take a tap meant for the table or the
  // money behind.
  EXPECT_TRUE(person->GetComponentsInChildren<platform::Collider>(true).empty()) << "nobody taps a person";
  if (c.waiter) {
    const ServerScript* waiter = person->GetComponent<ServerScript>();
    ASSERT_NE(waiter, nullptr);
    ASSERT_TRUE(waiter->Cakepos && waiter->Besom);
    EXPECT_EQ(waiter->Cakepos->parent(), person) << "its local place is the carried cake's";
    EXPECT_FALSE(waiter->Besom->activeSelf()) << "the broom shows only while sweeping";
  } else {
    EXPECT_NE(person->GetComponent<CustomerAi>(), nullptr);
  }
}

// The last argument names each case after its template. GoogleTest accepts only letters, digits
// and underscores in such names, and they must be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Everyone, TemplateTest,
                         ::testing::Values(CharacterCase{"Customer0", false}, CharacterCase{"Customer1", false},
                                           CharacterCase{"Customer2", false}, CharacterCase{"Customer3", false},
                                           CharacterCase{kWaiterTemplate, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DiningRoomTest, TheFourCustomersLookDifferent) {
  std::set<std::string> bodies;
  // Collects the distinct x scales of the models. With four customers and at least three values
  // required, two of them may share a build, while their body meshes must all differ.
  std::set<float> builds;
  for (const platform::Template& t : service().CustomerPrefabs) {
    SceneObject* c = world.Instantiate(t);
    bodies.insert(c->Find("Model/Body")->GetComponent<platform::MeshFilter>()->sharedMesh->name);
    builds.insert(c->Find("Model")->transform().localScale().x);
  }
  EXPECT_EQ(bodies.size(), 4u) << "four bodies of their own";
  EXPECT_GE(builds.size(), 3u) << "and builds a player tells apart";
}

// --- the walkable floor ------------------------------------------------------------------------

// Groups the mesh's walkable nodes into pieces joined edge to edge.
class Floor {
 public:
  // A flood fill from each walkable node that has no piece yet. A piece is labelled with the index
  // of its first node, so labels are not consecutive: if nodes 0, 1 and 4 join and 2 and 3 join,
  // the labels are 0, 0, 2, 2, 0. Unwalkable nodes keep -1. The nodes are a copy, so a Floor
  // describes the mesh as it was when built.
  explicit Floor(const platform::NavMesh& mesh) : nodes_(mesh.Nodes()), piece_(nodes_.size(), -1) {
    for (size_t seed = 0; seed < nodes_.size(); ++seed) {
      if (piece_[seed] >= 0 || !nodes_[seed].walkable) continue;
      std::queue<size_t> open;
      open.push(seed);
      // A node is labelled when it is queued, not when it is taken out, so it cannot enter the
      // queue twice.
      piece_[seed] = static_cast<int>(seed);
      while (!open.empty()) {
        const size_t n = open.front();
        open.pop();
        // Each node taken out is compared with the whole list, so the work grows with the square
        // of the node count.
        for (size_t m = 0; m < nodes_.size(); ++m)
          if (piece_[m] < 0 && nodes_[m].walkable && Touch(nodes_[n], nodes_[m])) {
            piece_[m] = piece_[seed];
            open.push(m);
          }
      }
    }
  }

  // The piece of floor under `point` (-1: none within reach).
  int PieceAt(const platform::NavMesh& mesh, const glm::vec3& point) const {
    glm::vec3 nearest;
    const uint64_t id = mesh.NearestNode(point, &nearest);
    // Only the x and z distance counts, so a point somewhat above or below the floor still stands
    // on it. Node id 0 is taken as no node found.
    if (id == 0 || glm::distance(glm::vec2(nearest.x, nearest.z), glm::vec2(point.x, point.z)) > kOnFloor) return -1;
    for (size_t i = 0; i < nodes_.size(); ++i)
      if (nodes_[i].id == id) return piece_[i];
    // The id is not among the copied nodes, which is treated as no floor.
    return -1;
  }

 private:
  static constexpr float kOnFloor = 0.05f;  // world units between a point and the floor under it

  // Two nodes share an edge (both of its ends), or an end lies on the other's edge (tile seams).
  static bool Touch(const platform::NavNode& a, const platform::NavNode& b) {
    // Counts the corners of a that lie on the outline of b. Two squares side by side give 2 and
    // are joined; two that meet only at a corner give 1 and are not, since nobody can walk through
    // a point.
    int shared = 0;
    for (int i = 0; i < a.vertexCount; ++i)
      for (int j = 0; j < b.vertexCount; ++j) {
        const glm::vec3 p = a.vertices[static_cast<size_t>(i)];
        const glm::vec3 q0 = b.vertices[static_cast<size_t>(j)];
        // The remainder closes the outline: after the last corner comes the first again.
        const glm::vec3 q1 = b.vertices[static_cast<size_t>((j + 1) % b.vertexCount)];
        if (DistanceToSegment(p, q0, q1) < 1e-2f) {
          ++shared;
          // Each corner of a may count only once. A shared corner lies on two edges of b, so
          // without this break squares touching at one corner would reach 2 and be joined.
          break;
        }
      }
    return shared >= 2;
  }
  static float DistanceToSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 ab = b - a;
    // The clamp keeps the nearest point on the segment: from x = 0 to x = 4, a point at x = 6
    // gives 1.5, is held at 1, and lies 2 away. The lower limit on the divisor avoids dividing by
    // zero for an edge of no length, which then acts as its first end.
    const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-9f), 0.0f, 1.0f);
    return glm::distance(p, a + ab * t);
  }

  std::vector<platform::NavNode> nodes_;
  // Declared after nodes_ on purpose: members are initialised in this order, and its size is taken
  // from nodes_.
  std::vector<int> piece_;
};

class WalkTargetsTest : public DiningRoomTest {
 protected:
  // Every point a customer or a waiter is sent to, named.
  std::vector<std::pair<std::string, glm::vec3>> Targets() {
    std::vector<std::pair<std::string, glm::vec3>> out;
    const ServerManger& s = service();
    for (const auto* list : {&s.QueueLocation, &s.CreatPos, &s.AllVisitPos, &s.SeverRestpos})
      for (const auto& o : *list) out.emplace_back(o->PathName(), o->transform().position());
    // Tables not yet bought are included, because their seats and cleaning places must be
    // reachable as soon as they come into use.
    for (int t = 0; t < layout::kDiningTables; ++t) {
      const DinnerTable* table = TableOf(t);
      out.emplace_back(table->Cleanpos->PathName(), table->Cleanpos->transform().position());
      for (const auto& seat : table->Anchors_Custome) out.emplace_back(seat->PathName(), seat->transform().position());
    }
    out.emplace_back("waiter spawn", Find("Dining/WaiterSpawn")->transform().position());
    return out;
  }

  void ExpectAllOnOneFloorWithTheEntry() {
    const platform::NavMesh& mesh = platform::NavMesh::Of(world);
    ASSERT_TRUE(mesh.built());
    // Built anew at each call, so that obstacles added to the mesh beforehand are taken into
    // account.
    const Floor floor(mesh);
    const glm::vec3 entry = service().CreatPos[ServerManger::kSpawnEntry]->transform().position();
    // Comparing labels with this one checks two things at once: a target off the floor gives -1,
    // which cannot equal a street label of 0 or more, and a target on a separate piece gives
    // another label.
    const int street = floor.PieceAt(mesh, entry);
    ASSERT_GE(street, 0) << "entry 1 is on the sidewalk";
    for (const auto& [name, point] : Targets()) EXPECT_EQ(floor.PieceAt(mesh, point), street) << name;
  }
};

TEST_F(WalkTargetsTest, EveryWalkTargetIsOnTheFloorAndReachableFromTheStreet) { ExpectAllOnOneFloorWithTheEntry(); }

TEST_F(WalkTargetsTest, WithEveryTableCutOutEveryTargetStaysReachable) {
  // Each table makes the floor under its top unwalkable when it comes into use.
  platform::NavMesh& mesh = platform::NavMesh::Of(world);
  // The tables are not activated here; their boxes are cut out of the mesh directly. An obstacle
  // is given by its centre in world space, its half extents and its turn about the vertical axis.
  for (int t = 0; t < layout::kDiningTables; ++t) {
    const SceneObject* table = Table(t);
    const auto* box = table->GetComponent<platform::BoxCollider>();
    ASSERT_TRUE(mesh.AddBoxObstacle({table->transform().TransformPoint(box->center), box->size * 0.5f,
                                     table->transform().eulerAngles().y}));
  }
  ExpectAllOnOneFloorWithTheEntry();
}

// --- taps from the dining camera -------------------------------------------------------------

TEST_F(DiningRoomTest, TheFirstViewShowsTheCounterTableZeroAndBothMarkers) {
  // LookAt is not used here: these points must all fit the view as the view button leaves it,
  // before the player drags.
  const std::vector<std::pair<std::string, glm::vec3>> points = {
      {"slot 0", Find("Dining/Counter/Slot0")->transform().position()},
      {"slot 5", Find("Dining/Counter/Slot5")->transform().position()},
      {"a cake on slot 0, raised", Find("Dining/Counter/Slot0")->transform().position() + glm::vec3(0, 2.0f, 0)},
      {"table 0", Table(0)->transform().position()},
      {"the hiring marker", Find("Dining/HireMarker")->transform().position()},
      {"the first table marker", Find("Dining/Markers/Table1")->transform().position()},
  };
  for (const auto& [what, where] : points) EXPECT_TRUE(BetweenTheBars(PixelOf(where))) << what;
}

TEST_F(DiningRoomTest, TheEndOfTheSlideLooksAtTheStreetWallAndTheQueue) {
  // The far end of what a drag allows. The last two tables are still inactive here, but only their
  // positions are projected, so that does not matter.
  camera->transform().SetPosition(start + glm::vec3(0, 0, CameraControl::kSlideLength));
  const glm::vec3 wall = layout::kDiningOrigin + glm::vec3(0, 2.0f, layout::kDiningFarWallZ);
  EXPECT_TRUE(BetweenTheBars(PixelOf(wall))) << "the door";
  for (const auto& place : service().QueueLocation) EXPECT_TRUE(BetweenTheBars(PixelOf(place->transform().position())));
  for (int t : {10, 11}) EXPECT_TRUE(BetweenTheBars(PixelOf(Table(t)->transform().position()))) << "table " << t;
}

TEST_F(DiningRoomTest, EachCounterCakeIsTappedThroughItsSlot) {
  const platform::Template cakes = GameManager::manger()->CakePrefab.front();
  for (float raise : {0.0f, CakeAnchor::kSelectRaise}) {
    for (int i = 0; i < layout::kCounterSlots; ++i) {
      SCOPED_TRACE("slot " + std::to_string(i) + " raised by " + std::to_string(raise));
      SceneObject* slot = Find("Dining/Counter/Slot" + std::to_string(i));
      // The plate copy with its cake, as the service manager stands it: not the slot's child.
      SceneObject* plate = world.Instantiate(service().CakePlate);
      // With no collider on the plate or cake, the tap can only be answered through the slot's
      // box.
      EXPECT_TRUE(plate->GetComponentsInChildren<platform::Collider>(true).empty());
      SceneObject* linePlate = world.Instantiate(cakes);
      SceneObject* cake = linePlate->Find("Cake");
      // The cake must change parents before the line plate is destroyed, or it would be destroyed
      // along with it.
      cake->transform().SetParent(&plate->transform(), false);
      cake->transform().SetLocalPosition(ServerManger::kCakeOnPlate);
      world.Destroy(linePlate);
      // Only the plate moves up; the slot and its box stay where they are. The raised round
      // therefore tests that the box is tall enough.
      plate->transform().SetPosition(slot->transform().position() + glm::vec3(0, raise, 0));
      world.Frame(kFrame);
      // A finger on the cake's middle.
      EXPECT_EQ(TapLands(cake->transform().position() + glm::vec3(0, 0.3f, 0), {slot}), slot);
      world.Destroy(plate);
    }
  }
}

TEST_F(DiningRoomTest, WithEverySeatTakenEachTableAndItsMoneyAnswerATap) {
  FillEverySeat();
  for (int t = 0; t < layout::kDiningTables; ++t) {
    SCOPED_TRACE("table " + std::to_string(t));
    SceneObject* table = Table(t);
    // The camera is moved for each table, since the room is longer than one view.
    LookAt(table->transform().position());
    // The table is tapped before there is money on it, because the money would take the tap
    // afterwards.
    EXPECT_EQ(TapLands(table->transform().position() + glm::vec3(0, 0.9f, 0), {table}), table);
    SceneObject* money = world.Instantiate(world.LoadTemplate("Money"));
    money->transform().SetPosition(TableOf(t)->Money->transform().position());
    world.Frame(kFrame);
    // The money's own box gives the point to tap. Only the table carries a probe, so a null result
    // means the tap did not reach it, and the inactive money below shows that the money did
    // answer.
    const auto* box = money->GetComponent<platform::BoxCollider>();
    // The money collects itself at the tap (it leaves the table at once), and the table under it sees nothing.
    EXPECT_EQ(TapLands(money->transform().TransformPoint(box->center), {table}), nullptr);
    EXPECT_FALSE(money->activeSelf());
    world.Destroy(money);
  }
}

TEST_F(DiningRoomTest, EveryMarkerAnswersATapWhereItStands) {
  std::vector<SceneObject*> markers = {Find("Dining/HireMarker")};
  for (int k = 1; k < layout::kDiningTables; ++k) markers.push_back(Find("Dining/Markers/Table" + std::to_string(k)));
  for (SceneObject* marker : markers) {
    SCOPED_TRACE(marker->PathName());
    // Only the first table marker is active at the start, so the later ones are switched on here
    // to be tapped.
    marker->SetActive(true);
    LookAt(marker->transform().position());
    // The sign over the post, where a finger goes for it.
    EXPECT_EQ(TapLands(marker->transform().position() + glm::vec3(0, 1.5f, 0), {marker}), marker);
  }
}

TEST_F(DiningRoomTest, TheServingHintsPointAtTheCounterCakeTheTableAndTheBell) {
  // Shows one hint just long enough to measure its centre on the screen, then hides it again so
  // that the hints are measured one at a time.
  const auto hintAt = [&](int i) {
    SceneObject* hint = Find("UI/Dining/Hint" + std::to_string(i));
    hint->SetActive(true);
    const auto at = platform::ui::ControlCenter(world, *hint);
    hint->SetActive(false);
    EXPECT_TRUE(at.has_value());
    // A hint without a centre gets a point far off the screen, so the nearness checks below fail
    // as well and no empty value is read.
    return at.value_or(glm::vec2(-1000.0f));
  };
  const glm::vec2 slotCake = PixelOf(Find("Dining/Counter/Slot0")->transform().position() + glm::vec3(0, 0.8f, 0));
  const glm::vec2 table = PixelOf(Table(0)->transform().position());
  const glm::vec2 bell = PixelOf(Find("Dining/HireMarker")->transform().position() + glm::vec3(0, 1.3f, 0));
  EXPECT_LT(glm::distance(hintAt(2), slotCake), 50.0f) << "picking up points at the cake on the counter";
  // Nearness alone could be satisfied by a hint between the two, so this one must also lie closer
  // to the cake than to the table.
  EXPECT_LT(glm::distance(hintAt(2), slotCake), glm::distance(hintAt(2), table));
  EXPECT_LT(glm::distance(hintAt(3), table), 80.0f);
  EXPECT_LT(glm::distance(hintAt(4), bell), 50.0f);
}

}  // namespace
}  // namespace content::testing
