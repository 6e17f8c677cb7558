// Ray casts through Physics: filtering, nearest hit, following transforms, lifecycle.
#include "platform/physics/Physics.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/physics/PhysicsTestUtil.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using test::AddCollider;
using test::Cast;
using test::ExpectVecNear;

// For flat box faces. The one distance measured to a sphere below gets a wider tolerance of its
// own.
constexpr float kTol = 1e-4f;
// Most rays here start at y = 10 and go this way, so the distance to a hit is 10 minus the height
// of the top: 9.5 for an untouched box of edge 1 at the origin.
const glm::vec3 kDown{0.0f, -1.0f, 0.0f};

TEST(PhysicsTest, LayerMaskAndMaxDistanceChooseWhatIsHit) {
  World world;
  // A box of edge 1 at the origin: its top is 9.5 below the rays' origin.
  BoxCollider* box = AddCollider<BoxCollider>(world, "box", {0, 0, 0});
  // A layer is a bit number, not a mask: layer 5 is selected by 1u << 5.
  box->gameObject().layer = 5;
  struct Case {
    const char* what;
    uint32_t mask;
    float maxDistance;
    bool hit;
  };
  // The top is 9.5 away, so the limits 9.51 and 9.49 bracket it by 0.01 on either side. A limit of
  // zero or below means nothing can be hit; it does not stand for an unlimited ray, which has its
  // own constant.
  const Case cases[] = {
      {"all layers, far enough", Physics::kAllLayers, 100.0f, true},
      {"exactly its layer", 1u << 5, 100.0f, true},
      {"its layer among others", (1u << 5) | (1u << 0) | (1u << 31), 100.0f, true},
      {"other layers only", ~(1u << 5), 100.0f, false},
      {"no layers", 0u, 100.0f, false},
      {"just reaches the top", Physics::kAllLayers, 9.51f, true},
      {"stops short of the top", Physics::kAllLayers, 9.49f, false},
      {"infinite", Physics::kAllLayers, Physics::kInfinity, true},
      {"zero", Physics::kAllLayers, 0.0f, false},
      {"negative", Physics::kAllLayers, -5.0f, false},
  };
  for (const Case& c : cases) {
    std::optional<RaycastHit> hit = Cast(world, {0, 10, 0}, kDown, c.maxDistance, c.mask);
    EXPECT_EQ(hit.has_value(), c.hit) << c.what;
    if (hit) {
      EXPECT_NEAR(hit->distance, 9.5f, kTol) << c.what;
    }
  }
}

// Valid layers are 0 to 31, one for each bit of the mask. Shifting a 32-bit 1 by 32 or by -1 is
// undefined in C++, so such a layer has to be ruled out before any shift; the collider is then
// missed even by a ray that names no mask.
TEST(PhysicsTest, LayerOutsideTheRangeIsNeverHitAndLayerChangesTakeEffect) {
  World world;
  BoxCollider* box = AddCollider<BoxCollider>(world, "box", {0, 0, 0});
  EXPECT_TRUE(Cast(world, {0, 10, 0}, kDown, 100.0f, 1u << 0));
  // Changed on a collider that has already been cast at, so a layer remembered from the first cast
  // would show up in the next two checks.
  box->gameObject().layer = 7;
  EXPECT_FALSE(Cast(world, {0, 10, 0}, kDown, 100.0f, 1u << 0));
  EXPECT_TRUE(Cast(world, {0, 10, 0}, kDown, 100.0f, 1u << 7));
  box->gameObject().layer = 32;
  EXPECT_FALSE(Cast(world, {0, 10, 0}, kDown));
  box->gameObject().layer = -1;
  EXPECT_FALSE(Cast(world, {0, 10, 0}, kDown));
}

// The farthest collider is made first and the nearest second, so neither taking the first one made
// nor the last one made would give the right answer.
TEST(PhysicsTest, NearestOfSeveralCollidersWinsWhateverTheOrderOfCreation) {
  World world;
  // Along +z: a sphere at z = 8, a box at z = 3, a box at z = 5, made in that order.
  SphereCollider* far = AddCollider<SphereCollider>(world, "far", {0, 0, 8});
  BoxCollider* near = AddCollider<BoxCollider>(world, "near", {0, 0, 3});
  AddCollider<BoxCollider>(world, "middle", {0, 0, 5});

  std::optional<RaycastHit> hit = Cast(world, {0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, near);
  EXPECT_EQ(hit->object.get(), &near->gameObject());
  EXPECT_NEAR(hit->distance, 2.5f, kTol);
  ExpectVecNear(hit->point, {0, 0, 2.5f}, kTol);
  ExpectVecNear(hit->normal, {0, 0, -1}, kTol);

  // From the other end the sphere comes first.
  hit = Cast(world, {0, 0, 20}, {0, 0, -1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, far);

  // RaycastAll returns its hits sorted by distance, one for each collider: the boxes at 3 - 0.5 =
  // 2.5 and 5 - 0.5 = 4.5, then the sphere at 8 - 0.5 = 7.5.
  std::vector<RaycastHit> all = Physics::RaycastAll(world, {0, 0, 0}, {0, 0, 1}, 100.0f, Physics::kAllLayers);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].object->name(), "near");
  EXPECT_EQ(all[1].object->name(), "middle");
  EXPECT_EQ(all[2].object->name(), "far");
  EXPECT_NEAR(all[1].distance, 4.5f, kTol);
  // Wider than kTol because the surface is round, and Bullet finds such a surface by iteration.
  EXPECT_NEAR(all[2].distance, 7.5f, 2e-3f);
}

TEST(PhysicsTest, DirectionNeedNotBeUnitButMustNotBeZero) {
  World world;
  AddCollider<BoxCollider>(world, "box", {0, 0, 0});
  // The limit of 20 is in world units too. Counted in multiples of this direction it would reach
  // only 0.02 down and miss the box.
  std::optional<RaycastHit> hit = Cast(world, {0, 10, 0}, {0, -0.001f, 0}, 20.0f);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 9.5f, kTol);  // world units, not multiples of the direction
  // The opposite slip: nine multiples of this direction would reach 2250 down and hit, but nine
  // world units stop 0.5 short of the top.
  hit = Cast(world, {0, 10, 0}, {0, -250, 0}, 9.0f);
  EXPECT_FALSE(hit);

  // Filled with a leftover value first, so the checks show that even a ray rejected for its zero
  // direction clears the caller's hit.
  RaycastHit stale;
  stale.distance = 42.0f;
  EXPECT_FALSE(Physics::Raycast(world, {0, 10, 0}, {0, 0, 0}, 100.0f, Physics::kAllLayers, &stale));
  EXPECT_EQ(stale.distance, 0.0f);  // a miss resets the hit
  EXPECT_EQ(stale.collider, nullptr);
  // A NaN direction is a miss as well. This call and the next pass no place for the hit, which is
  // allowed whether the ray misses or hits.
  EXPECT_FALSE(Physics::Raycast(world, {0, 10, 0}, {0, std::nanf(""), 0}, 100.0f, Physics::kAllLayers, nullptr));
  EXPECT_TRUE(Physics::Raycast(world, {0, 10, 0}, kDown, 100.0f, Physics::kAllLayers, nullptr));
  EXPECT_TRUE(Physics::RaycastAll(world, {0, 10, 0}, {0, 0, 0}, 100.0f, Physics::kAllLayers).empty());
}

// A box of edge 1 on an object that is then moved, turned or scaled (directly or
// through its parent); a ray straight down at a given x, z finds the top at `topY`.
TEST(PhysicsTest, ColliderFollowsItsObjectsTransform) {
  struct Case {
    const char* what;
    void (*change)(Transform& box, Transform& parent);
    glm::vec2 rayXZ;
    std::optional<float> topY;  // none: the ray misses
    glm::vec3 normal;
  };
  // The expected tops follow from half the edge times the scale, plus the position. Scaled by (4,
  // 2, 1), the box reaches x = 2, y = 1 and z = 0.5, so a ray at x = 1.9 meets it and one at z =
  // 0.6 does not. Zero scale, a single flattened axis and a NaN position all leave nothing to hit,
  // and a mirrored box still gives an outward normal.
  const Case cases[] = {
      {"unchanged", [](Transform&, Transform&) {}, {0.4f, 0.0f}, 0.5f, {0, 1, 0}},
      {"moved", [](Transform& b, Transform&) { b.SetPosition({3, 1, 0}); }, {3.4f, 0.0f}, 1.5f, {0, 1, 0}},
      {"moved away", [](Transform& b, Transform&) { b.SetPosition({3, 1, 0}); }, {0.0f, 0.0f}, std::nullopt, {}},
      {"scaled", [](Transform& b, Transform&) { b.SetLocalScale({4, 2, 1}); }, {1.9f, 0.0f}, 1.0f, {0, 1, 0}},
      {"scaled, beyond", [](Transform& b, Transform&) { b.SetLocalScale({4, 2, 1}); }, {0.0f, 0.6f},
       std::nullopt, {}},
      // Turned 45 degrees about z: the upper edge is at y = sqrt(2)/2, and right of it
      // lies the face that was +x.
      {"turned about z", [](Transform& b, Transform&) { b.SetEulerAngles({0, 0, 45}); }, {0.1f, 0.0f},
       0.70710678f - 0.1f, {0.70710678f, 0.70710678f, 0}},
      {"turned about y and moved", [](Transform& b, Transform&) { b.SetEulerAngles({0, 30, 0}); b.SetPosition({0, -1, 0}); },
       {0.0f, 0.0f}, -0.5f, {0, 1, 0}},
      {"parent moved", [](Transform&, Transform& p) { p.SetPosition({0, 2, 0}); }, {0.0f, 0.0f}, 2.5f, {0, 1, 0}},
      {"parent scaled", [](Transform&, Transform& p) { p.SetLocalScale({1, 3, 1}); }, {0.0f, 0.0f}, 1.5f, {0, 1, 0}},
      {"parent turned upside down", [](Transform& b, Transform& p) {
         // Two above the parent becomes two below it once the parent is turned over, so the box
         // spans y -2.5 to -1.5. The ray meets what was its underside, yet the normal is given in
         // world space and points up.
         b.SetLocalPosition({0, 2, 0});
         p.SetEulerAngles({180, 0, 0});
       }, {0.0f, 0.0f}, -1.5f, {0, 1, 0}},
      {"mirrored", [](Transform& b, Transform&) { b.SetLocalScale({-2, 1, 1}); }, {0.9f, 0.0f}, 0.5f, {0, 1, 0}},
      {"scaled to nothing", [](Transform& b, Transform&) { b.SetLocalScale({0, 0, 0}); }, {0.0f, 0.0f},
       std::nullopt, {}},
      {"flattened into a plane", [](Transform& b, Transform&) { b.SetLocalScale({1, 0, 1}); }, {0.0f, 0.0f},
       std::nullopt, {}},
      {"moved to nowhere", [](Transform& b, Transform&) { b.SetPosition({std::nanf(""), 0, 0}); }, {0.0f, 0.0f},
       std::nullopt, {}},
  };
  for (const Case& c : cases) {
    // A new world for each case, so no transform carries over from the one before.
    World world;
    SceneObject* parent = world.CreateObject("parent");
    BoxCollider* box = AddCollider<BoxCollider>(world, "box", {0, 0, 0}, parent);
    // A first cast syncs the untouched box, so each case checks a change after a sync.
    Cast(world, {0, 10, 0}, kDown);
    c.change(box->transform(), parent->transform());
    std::optional<RaycastHit> hit = Cast(world, {c.rayXZ.x, 10, c.rayXZ.y}, kDown);
    // Ends the test on a mismatch, since the checks below read the expected height, which is empty
    // for a miss.
    ASSERT_EQ(hit.has_value(), c.topY.has_value()) << c.what;
    if (!hit) continue;
    EXPECT_NEAR(hit->point.y, *c.topY, kTol) << c.what;
    ExpectVecNear(hit->normal, c.normal, kTol);
  }
}

// Rays that cannot hit a collider leave it where it was; the first ray that can finds
// it where it is now, whatever came in between: moves, a new shape, a change of layer.
TEST(PhysicsTest, ChangesMadeWhileOnlyOtherLayersWereCastAtAreSeenByTheNextRayThatCanHit) {
  World world;
  BoxCollider* box = AddCollider<BoxCollider>(world, "box", {0, 0, 0});
  box->gameObject().layer = 3;
  BoxCollider* other = AddCollider<BoxCollider>(world, "other", {10, 0, 0});
  other->gameObject().layer = 4;
  const uint32_t boxLayer = 1u << 3, otherLayer = 1u << 4;
  ASSERT_TRUE(Cast(world, {0, 10, 0}, kDown, 100.0f, boxLayer));

  box->transform().SetPosition({3, 1, 0});
  // This cast runs between the move and the next ray that can hit the box. If it marked the
  // pending move as dealt with, the two casts after it would still find the box at its old place.
  EXPECT_TRUE(Cast(world, {10, 10, 0}, kDown, 100.0f, otherLayer)) << "a ray at the other layer";
  EXPECT_FALSE(Cast(world, {0, 10, 0}, kDown, 100.0f, boxLayer)) << "not where it was";
  std::optional<RaycastHit> moved = Cast(world, {3, 10, 0}, kDown, 100.0f, boxLayer);
  ASSERT_TRUE(moved);
  EXPECT_NEAR(moved->point.y, 1.5f, kTol);

  // Shape and position change together before another ray at the other layer. The box is now 4
  // high, so its top is at 2, and both changes must have arrived for the cast at x = 5 to find it
  // there.
  box->size = {1, 4, 1};
  box->transform().SetPosition({5, 0, 0});
  EXPECT_TRUE(Cast(world, {10, 10, 0}, kDown, 100.0f, otherLayer));
  std::optional<RaycastHit> reshaped = Cast(world, {5, 10, 0}, kDown, 100.0f, boxLayer);
  ASSERT_TRUE(reshaped);
  EXPECT_NEAR(reshaped->point.y, 2.0f, kTol);

  // Moved onto the other layer while only its old layer was cast at.
  box->gameObject().layer = 4;
  box->transform().SetPosition({-4, 0, 0});
  // This ray goes through the box's new place but asks for its old layer. It must miss, and must
  // not use up the move that the next ray relies on.
  EXPECT_FALSE(Cast(world, {-4, 10, 0}, kDown, 100.0f, boxLayer));
  std::optional<RaycastHit> relayered = Cast(world, {-4, 10, 0}, kDown, 100.0f, otherLayer);
  ASSERT_TRUE(relayered);
  EXPECT_NEAR(relayered->point.y, 2.0f, kTol);
}

// A position of NaN at creation must not shut the collider out for good: the first cast finds no
// usable place for it, and a later valid position brings it in.
TEST(PhysicsTest, AColliderFirstSeenNowhereIsHitOnceItIsSomewhere) {
  World world;
  BoxCollider* box = AddCollider<BoxCollider>(world, "box", {std::nanf(""), 0, 0});
  EXPECT_FALSE(Cast(world, {0, 10, 0}, kDown));
  box->transform().SetPosition({0, 0, 0});
  std::optional<RaycastHit> hit = Cast(world, {0, 10, 0}, kDown);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, 0.5f, kTol);
}

// Size and centre are plain fields, and the next cast picks up a new value without the collider
// being moved or enabled again. The top goes from 0.5 to 4 / 2 = 2, then to 1 + 2 = 3 with the
// offset.
TEST(PhysicsTest, ChangedFieldsTakeEffectWithoutMoving) {
  World world;
  BoxCollider* box = AddCollider<BoxCollider>(world, "box", {0, 0, 0});
  ASSERT_TRUE(Cast(world, {0, 10, 0}, kDown));
  box->size = {1, 4, 1};
  EXPECT_NEAR(Cast(world, {0, 10, 0}, kDown)->point.y, 2.0f, kTol);
  box->center = {0, 1, 0};
  EXPECT_NEAR(Cast(world, {0, 10, 0}, kDown)->point.y, 3.0f, kTol);
}

// A collider that cannot be hit any more, and what brings it back.
TEST(PhysicsTest, DisabledInactiveAndDestroyedCollidersAreNotHit) {
  struct Case {
    const char* what;
    void (*remove)(World& world, BoxCollider& box, SceneObject& parent);
    void (*restore)(World& world, BoxCollider& box, SceneObject& parent);  // null: gone for good
  };
  const Case cases[] = {
      {"collider disabled", [](World&, BoxCollider& b, SceneObject&) { b.SetEnabled(false); },
       [](World&, BoxCollider& b, SceneObject&) { b.SetEnabled(true); }},
      {"object inactive", [](World&, BoxCollider& b, SceneObject&) { b.gameObject().SetActive(false); },
       [](World&, BoxCollider& b, SceneObject&) { b.gameObject().SetActive(true); }},
      {"parent inactive", [](World&, BoxCollider&, SceneObject& p) { p.SetActive(false); },
       [](World&, BoxCollider&, SceneObject& p) { p.SetActive(true); }},
      {"object destroyed", [](World& w, BoxCollider& b, SceneObject&) {
         // A frame runs between the destroy and the next cast, here and in the two cases below, so
         // these cases say nothing about a ray cast in the same frame as the destroy.
         w.Destroy(&b.gameObject());
         w.Frame(0.01f);
       }, nullptr},
      {"collider destroyed", [](World& w, BoxCollider& b, SceneObject&) {
         w.Destroy(&b);
         w.Frame(0.01f);
       }, nullptr},
      {"parent destroyed", [](World& w, BoxCollider&, SceneObject& p) {
         w.Destroy(&p);
         w.Frame(0.01f);
       }, nullptr},
  };
  for (const Case& c : cases) {
    World world;
    SceneObject* parent = world.CreateObject("parent");
    BoxCollider* box = AddCollider<BoxCollider>(world, "box", {0, 0, 0}, parent);
    // Lies under the box with its top at -4.5, so a ray that no longer meets the box still has
    // something to hit.
    AddCollider<BoxCollider>(world, "floor", {0, -5, 0});
    ASSERT_EQ(Cast(world, {0, 10, 0}, kDown)->object->name(), "box") << c.what;
    c.remove(world, *box, *parent);
    std::optional<RaycastHit> hit = Cast(world, {0, 10, 0}, kDown);
    ASSERT_TRUE(hit) << c.what;
    EXPECT_EQ(hit->object->name(), "floor") << c.what;  // the ray goes on to what lies behind
    EXPECT_EQ(Physics::RaycastAll(world, {0, 10, 0}, kDown, 100.0f, Physics::kAllLayers).size(), 1u) << c.what;
    // The destroyed cases must leave here: the box pointer may no longer be used once its object
    // or component is gone.
    if (!c.restore) continue;
    // Moved while out of the world: it comes back where its object now is.
    box->transform().SetPosition({0, 1, 0});
    c.restore(world, *box, *parent);
    hit = Cast(world, {0, 10, 0}, kDown);
    ASSERT_TRUE(hit) << c.what;
    EXPECT_EQ(hit->collider, box) << c.what;
    // The box was moved up by 1 while it was out, so its top is at 1.5. A pose kept from before
    // the removal would give 0.5.
    EXPECT_NEAR(hit->point.y, 1.5f, kTol) << c.what;
  }
}

TEST(PhysicsTest, EachWorldHasItsOwnCollidersAndTheCurrentOneIsTheDefault) {
  World first;
  AddCollider<BoxCollider>(first, "first", {0, 0, 0});
  {
    // The newest world becomes the current one, which the overloads without a world argument use.
    // Both boxes lie on the ray's line, so a mix-up between the worlds would show in the name or
    // in the count.
    World second;  // now the current world
    AddCollider<BoxCollider>(second, "second", {0, 0, 5});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, -10}, {0, 0, 1}, 100.0f, Physics::kAllLayers, &hit));
    EXPECT_EQ(hit.object->name(), "second");
    EXPECT_EQ(Physics::RaycastAll({0, 0, -10}, {0, 0, 1}, 100.0f, Physics::kAllLayers).size(), 1u);
    // Naming a world overrides the current one: the first world is searched although the second is
    // still alive.
    ASSERT_TRUE(Physics::Raycast(first, {0, 0, -10}, {0, 0, 1}, 100.0f, Physics::kAllLayers, &hit));
    EXPECT_EQ(hit.object->name(), "first");
  }
  RaycastHit hit;
  // With the second world gone, the first is current again. The ray comes from the other end,
  // where the box at z = 5 would be met first if it were still found.
  ASSERT_TRUE(Physics::Raycast({0, 0, 10}, {0, 0, -1}, 100.0f, Physics::kAllLayers, &hit));
  EXPECT_EQ(hit.object->name(), "first");
}

TEST(PhysicsTest, CollidersMadeInsideABuildJoinAtItsEnd) {
  World world;
  BoxCollider* box;
  {
    // While this guard lives, new colliders are held back from the physics scene, so the size can
    // be set before the box joins. The inner block ends the guard, and only then does the count go
    // from 0 to 1.
    World::Build build(world);
    box = AddCollider<BoxCollider>(world, "box", {0, 0, 0});
    box->size = {2, 2, 2};
    EXPECT_EQ(PhysicsScene::Of(world).colliderCount(), 0u);
  }
  EXPECT_EQ(PhysicsScene::Of(world).colliderCount(), 1u);
  EXPECT_NEAR(Cast(world, {0, 10, 0}, kDown)->point.y, 1.0f, kTol);
}

// The path of a tap: a ray from the camera through a pixel finds what is drawn there.
TEST(PhysicsTest, ARayFromTheCameraThroughAPixelFindsWhatIsThere) {
  World world;
  SceneObject* eye = world.CreateObject("camera");
  eye->transform().SetPosition({0, 0, -10});
  Camera* camera = eye->AddComponent<Camera>();
  AddCollider<BoxCollider>(world, "middle", {0, 0, 0});
  AddCollider<BoxCollider>(world, "right", {3, 0, 0});  // the camera looks along +z: +x is on its right
  const glm::vec2 screen{540, 960};
  struct Case {
    const char* what;
    glm::vec2 pixel;
    const char* picked;  // null: nothing
  };
  // The second pixel is worked out by projecting the middle of the right box's front face, at z =
  // -0.5, so the ray back through that pixel must meet the box. The corner ray passes both boxes
  // by.
  const Case cases[] = {
      {"centre", screen * 0.5f, "middle"},
      {"right of centre", camera->WorldToScreenPoint({3, 0, -0.5f}, screen), "right"},
      {"top left corner", {0, 0}, nullptr},
  };
  // Projecting a point and casting back through its pixel would agree even if the image were
  // mirrored. This check pins the side: +x must land in the right half of the screen.
  EXPECT_GT(cases[1].pixel.x, screen.x * 0.5f);
  for (const Case& c : cases) {
    Ray ray = camera->ScreenPointToRay(c.pixel, screen);
    // The far clip distance is the ray's limit, so a tap cannot pick something farther along the
    // ray than that.
    std::optional<RaycastHit> hit = Cast(world, ray.origin, ray.direction, camera->farClip);
    ASSERT_EQ(hit.has_value(), c.picked != nullptr) << c.what;
    if (hit) {
      EXPECT_EQ(hit->object->name(), c.picked) << c.what;
    }
  }
}

}  // namespace
}  // namespace platform
