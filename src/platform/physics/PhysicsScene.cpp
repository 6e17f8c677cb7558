#include "platform/physics/PhysicsScene.h"

#include "platform/physics/Collider.h"
#include "platform/physics/ColliderBody.h"
#include "platform/physics/Physics.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

// A cube of edge 1 around the origin; every box collider is this cube scaled.
// Each face is wound counter-clockwise seen from outside.
constexpr std::array<btScalar, 24> kCubeVertices = {
    -0.5f, -0.5f, -0.5f,  0.5f, -0.5f, -0.5f,  0.5f, 0.5f, -0.5f,  -0.5f, 0.5f, -0.5f,
    -0.5f, -0.5f, 0.5f,   0.5f, -0.5f, 0.5f,   0.5f, 0.5f, 0.5f,   -0.5f, 0.5f, 0.5f,
};
constexpr std::array<int, 36> kCubeIndices = {
    0, 3, 2, 0, 2, 1,  // -z
    4, 5, 6, 4, 6, 7,  // +z
    0, 4, 7, 0, 7, 3,  // -x
    1, 2, 6, 1, 6, 5,  // +x
    0, 1, 5, 0, 5, 4,  // -y
    3, 7, 6, 3, 6, 2,  // +y
};

// A direction shorter than this counts as none.
constexpr float kMinDirectionLength = 1e-12f;

// A ray ready for Bullet: unit direction, finite length.
struct PreparedRay {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f};
  float length = 0.0f;
  uint32_t layerMask = 0;
  bool valid = false;
};

PreparedRay Prepare(const RayQuery& query) {
  PreparedRay ray;
  float dirLength = glm::length(query.direction);
  bool finite = std::isfinite(query.origin.x) && std::isfinite(query.origin.y) && std::isfinite(query.origin.z) &&
                std::isfinite(dirLength);
  if (!finite || !(dirLength > kMinDirectionLength) || !(query.maxDistance > 0.0f)) return ray;
  ray.origin = query.origin;
  ray.direction = query.direction / dirLength;
  ray.length = std::min(query.maxDistance, Physics::kMaxDistance);
  ray.layerMask = query.layerMask;
  ray.valid = true;
  return ray;
}

// Takes Bullet's reports: normals made true for scaled shapes and turned to face the
// ray, back faces of solid shapes passed over (a ray from inside does not hit them),
// and the nearest report of each body kept.
class RayHits : public btCollisionWorld::RayResultCallback {
 public:
  struct Found {
    const ColliderBody* body;
    float fraction;
    glm::vec3 normal;
  };

  RayHits(const PreparedRay& ray, bool keepAll) : ray_(ray), keepAll_(keepAll) {
    m_collisionFilterGroup = -1;
    m_collisionFilterMask = static_cast<int>(ray.layerMask);
    // Our own choice of side needs the triangles' true facing; GJK is the more exact
    // of Bullet's two casts against spheres and capsules.
    m_flags = btTriangleRaycastCallback::kF_KeepUnflippedNormal | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    const auto* body = static_cast<const ColliderBody*>(result.m_collisionObject->getUserPointer());
    btVector3 reported = normalInWorldSpace
                             ? result.m_hitNormalLocal
                             : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    glm::vec3 normal = body->TrueNormal(reported);
    if (glm::dot(normal, ray_.direction) > 0.0f) {
      if (body->solid()) return m_closestHitFraction;
      normal = -normal;
    }
    if (!keepAll_) {
      m_collisionObject = result.m_collisionObject;
      m_closestHitFraction = result.m_hitFraction;
      found_.assign(1, Found{body, result.m_hitFraction, normal});
      return result.m_hitFraction;
    }
    auto same = std::find_if(found_.begin(), found_.end(), [body](const Found& f) { return f.body == body; });
    if (same == found_.end())
      found_.push_back({body, result.m_hitFraction, normal});
    else if (result.m_hitFraction < same->fraction)
      *same = {body, result.m_hitFraction, normal};
    return m_closestHitFraction;  // unchanged: keep every report coming
  }

  const std::vector<Found>& found() const { return found_; }

  RaycastHit ToHit(const Found& f) const {
    RaycastHit hit;
    hit.distance = f.fraction * ray_.length;
    hit.point = ray_.origin + ray_.direction * hit.distance;
    hit.normal = f.normal;
    hit.collider = &f.body->collider();
    hit.object = &hit.collider->gameObject();
    return hit;
  }

 private:
  const PreparedRay& ray_;
  bool keepAll_;
  std::vector<Found> found_;
};

btVector3 ToBullet(const glm::vec3& v) { return {v.x, v.y, v.z}; }

}  // namespace

// Bullet's collision world with what it needs. Nothing here ever asks which
// colliders overlap, so the broadphase keeps no pairs.
struct PhysicsScene::Bullet {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btNullPairCache noPairs;
  btDbvtBroadphase broadphase{&noPairs};
  btCollisionWorld world{&dispatcher, &broadphase, &configuration};
  btTriangleIndexVertexArray cubeArrays{static_cast<int>(kCubeIndices.size() / 3),
                                        const_cast<int*>(kCubeIndices.data()),
                                        static_cast<int>(3 * sizeof(int)),
                                        static_cast<int>(kCubeVertices.size() / 3),
                                        const_cast<btScalar*>(kCubeVertices.data()),
                                        static_cast<int>(3 * sizeof(btScalar))};
  btBvhTriangleMeshShape unitCube{&cubeArrays, true};
};

PhysicsScene::PhysicsScene() : bullet_(std::make_unique<Bullet>()) {}

PhysicsScene::~PhysicsScene() = default;

PhysicsScene& PhysicsScene::Of(World& world) { return world.Static<PhysicsScene>(); }

void PhysicsScene::Add(Collider& collider) {
  if (collider.body_) return;
  const int layer = collider.gameObject().layer;
  auto body = std::make_unique<ColliderBody>(collider, layer, bullet_->world, bullet_->unitCube);
  std::vector<Entry>& group = groups_[static_cast<size_t>(collider.Shape().kind) % kShapeKinds];
  body->group = static_cast<size_t>(&group - groups_.data());
  body->slot = group.size();
  collider.body_ = body.get();
  collider.scene_ = this;
  Entry entry;
  entry.collider = &collider;
  entry.transform = &collider.transform();
  entry.object = &collider.gameObject();
  entry.body = std::move(body);
  entry.layer = layer;
  group.push_back(std::move(entry));
}

void PhysicsScene::Remove(Collider& collider) {
  ColliderBody* body = collider.body_;
  collider.body_ = nullptr;
  collider.scene_ = nullptr;
  if (!body) return;
  std::vector<Entry>& group = groups_[body->group];
  const size_t slot = body->slot;
  if (slot + 1 != group.size()) {
    std::swap(group[slot], group.back());
    group[slot].body->slot = slot;
  }
  group.pop_back();
}

size_t PhysicsScene::colliderCount() const {
  size_t count = 0;
  for (const std::vector<Entry>& group : groups_) count += group.size();
  return count;
}

void PhysicsScene::Sync(uint32_t layerMask) {
  for (std::vector<Entry>& group : groups_)
    for (Entry& e : group) Sync(e, layerMask);
}

void PhysicsScene::Sync(Entry& e, uint32_t layerMask) {
  if (e.object->layer != e.layer) {
    e.layer = e.object->layer;
    e.body->SetLayer(e.layer);
  }
  // A collider this query cannot hit may stand where it stood until one that can:
  // the icing tools' rays, a few every step, then never pay for the walkers and the
  // bobbing coins of the other layers.
  const uint32_t bit = e.layer >= 0 && e.layer < kLayers ? 1u << e.layer : 0u;
  if ((bit & layerMask) == 0) return;
  const glm::mat4& matrix = e.transform->localToWorldMatrix();
  ColliderShape fields = e.collider->Shape();
  const bool reshape = !e.placed || fields != e.fields;
  // Bit for bit: a matrix gone NaN counts as unchanged instead of rebuilding forever.
  if (!reshape && std::memcmp(&matrix, &e.matrix, sizeof matrix) == 0) return;
  e.body->Place(matrix, fields, reshape);
  e.placed = true;
  e.matrix = matrix;
  e.fields = fields;
}

bool PhysicsScene::Raycast(const RayQuery& query, RaycastHit* hit) {
  if (hit) *hit = RaycastHit{};
  PreparedRay ray = Prepare(query);
  if (!ray.valid) return false;
  Sync(ray.layerMask);
  RayHits hits(ray, false);
  btVector3 from = ToBullet(ray.origin), to = ToBullet(ray.origin + ray.direction * ray.length);
  bullet_->world.rayTest(from, to, hits);
  if (hits.found().empty()) return false;
  if (hit) *hit = hits.ToHit(hits.found().front());
  return true;
}

std::vector<RaycastHit> PhysicsScene::RaycastAll(const RayQuery& query) {
  std::vector<RaycastHit> all;
  PreparedRay ray = Prepare(query);
  if (!ray.valid) return all;
  Sync(ray.layerMask);
  RayHits hits(ray, true);
  btVector3 from = ToBullet(ray.origin), to = ToBullet(ray.origin + ray.direction * ray.length);
  bullet_->world.rayTest(from, to, hits);
  all.reserve(hits.found().size());
  for (const RayHits::Found& f : hits.found()) all.push_back(hits.ToHit(f));
  std::stable_sort(all.begin(), all.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return all;
}

}  // namespace platform
