#include "platform/physics/ColliderBody.h"

#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Flatter than this along an axis, an object or a shape has nothing left to hit.
constexpr float kMinExtent = 1e-6f;
// Axes this close to one plane (volume over the product of their lengths) give no
// turn to hold: the object is flat, whatever its scale says.
constexpr float kMinVolumeRatio = 1e-6f;
// Colliders let every ray through the filter; the ray's mask does the choosing.
constexpr int kEveryGroup = -1;
constexpr int kLayerCount = 32;

static_assert(sizeof(glm::vec3) == 3 * sizeof(btScalar), "vertices are handed to Bullet as they are");

btVector3 ToBullet(const glm::vec3& v) { return {v.x, v.y, v.z}; }

float MaxAbs(const glm::vec3& v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

float MinAbs(const glm::vec3& v) { return std::min({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

int FilterGroup(int layer) { return layer >= 0 && layer < kLayerCount ? static_cast<int>(1u << layer) : 0; }

// A world matrix split into what Bullet can hold: a turn and a place for the
// collision object, and a scale for its shape. A mirror goes into the scale's x; a
// shear (non-uniform scale under a turned parent) is dropped.
struct Placement {
  btTransform transform;
  glm::vec3 scale{1.0f};
  bool valid = false;
};

Placement Decompose(const glm::mat4& matrix, const glm::vec3& center) {
  Placement p;
  glm::vec3 x(matrix[0]), y(matrix[1]), z(matrix[2]);
  p.scale = {glm::length(x), glm::length(y), glm::length(z)};
  glm::vec3 origin(matrix * glm::vec4(center, 1.0f));
  if (!Finite(p.scale) || !Finite(origin) || MinAbs(p.scale) < kMinExtent) return p;
  float volume = glm::dot(glm::cross(x, y), z);
  if (std::abs(volume) < kMinVolumeRatio * p.scale.x * p.scale.y * p.scale.z) return p;
  if (volume < 0.0f) p.scale.x = -p.scale.x;
  glm::vec3 ax = x / p.scale.x;
  glm::vec3 ay = glm::normalize(y - glm::dot(y, ax) * ax);
  glm::vec3 az = glm::cross(ax, ay);
  btMatrix3x3 basis(ax.x, ay.x, az.x, ax.y, ay.y, az.y, ax.z, ay.z, az.z);
  p.transform = btTransform(basis, ToBullet(origin));
  p.valid = true;
  return p;
}

}  // namespace

ColliderBody::ColliderBody(Collider& collider, int layer, btCollisionWorld& world, btBvhTriangleMeshShape& unitCube)
    : collider_(collider), world_(world), unitCube_(unitCube), layer_(layer) {
  object_.setUserPointer(this);
}

ColliderBody::~ColliderBody() { Leave(); }

void ColliderBody::Place(const glm::mat4& matrix, const ColliderShape& fields, bool reshape) {
  // A reshape asked for while the matrix holds nothing waits for a matrix that does.
  reshapePending_ = reshapePending_ || reshape;
  Placement placement = Decompose(matrix, fields.center);
  if (!placement.valid) {
    Leave();
    return;
  }
  if (reshapePending_ || placement.scale != scale_) {
    if (fields.kind == ColliderShape::Kind::Mesh && fields.triangles != triangles_) {
      Leave();  // the old shape refers to the old triangles
      BuildMesh(fields.triangles);
    }
    std::unique_ptr<btCollisionShape> shape = MakeShape(fields, placement.scale);
    object_.setCollisionShape(shape.get());
    shape_ = std::move(shape);
    scale_ = placement.scale;
    solid_ = fields.kind != ColliderShape::Kind::Mesh;
    reshapePending_ = false;
  }
  object_.setWorldTransform(placement.transform);
  if (!shape_) {
    Leave();
  } else if (inWorld_) {
    world_.updateSingleAabb(&object_);
  } else {
    Enter();
  }
}

std::unique_ptr<btCollisionShape> ColliderBody::MakeShape(const ColliderShape& fields, const glm::vec3& scale) {
  switch (fields.kind) {
    case ColliderShape::Kind::Box: {
      glm::vec3 edges = glm::abs(fields.size * scale);
      if (!(MinAbs(edges) >= kMinExtent)) return nullptr;
      return std::make_unique<btScaledBvhTriangleMeshShape>(&unitCube_, ToBullet(edges));
    }
    case ColliderShape::Kind::Sphere: {
      float radius = std::abs(fields.radius) * MaxAbs(scale);
      if (!(radius >= kMinExtent)) return nullptr;
      return std::make_unique<btSphereShape>(radius);
    }
    case ColliderShape::Kind::Capsule: {
      const int axis = fields.direction;
      float across = std::max(std::abs(scale[(axis + 1) % 3]), std::abs(scale[(axis + 2) % 3]));
      float radius = std::abs(fields.radius) * across;
      float height = std::abs(fields.height) * std::abs(scale[axis]);
      if (!(radius >= kMinExtent)) return nullptr;
      // Bullet's height is the straight part between the caps' centres.
      float straight = std::max(0.0f, height - 2.0f * radius);
      if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, straight);
      if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, straight);
      return std::make_unique<btCapsuleShape>(radius, straight);
    }
    case ColliderShape::Kind::Mesh:
      if (!meshShape_) return nullptr;
      return std::make_unique<btScaledBvhTriangleMeshShape>(meshShape_.get(), ToBullet(scale));
  }
  return nullptr;
}

void ColliderBody::BuildMesh(const ColliderTriangles* triangles) {
  shape_.reset();
  object_.setCollisionShape(nullptr);
  meshShape_.reset();
  meshArrays_.reset();
  triangles_ = triangles;
  if (!triangles_ || triangles_->indices.size() < 3) return;
  // Bullet takes mutable pointers but only reads through them.
  auto arrays = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(triangles_->indices.size() / 3), const_cast<int*>(triangles_->indices.data()),
      static_cast<int>(3 * sizeof(int)), static_cast<int>(triangles_->vertices.size()),
      const_cast<btScalar*>(&triangles_->vertices[0].x), static_cast<int>(sizeof(glm::vec3)));
  constexpr bool kQuantizedTree = true;
  meshShape_ = std::make_unique<btBvhTriangleMeshShape>(arrays.get(), kQuantizedTree);
  meshArrays_ = std::move(arrays);
}

glm::vec3 ColliderBody::TrueNormal(const btVector3& reported) const {
  // Normals go through a scale inversely: n' ~ R S^-1 R^T n.
  const btMatrix3x3& basis = object_.getWorldTransform().getBasis();
  btVector3 local = basis.transpose() * reported;
  if (shape_) local = local / shape_->getLocalScaling();
  btVector3 n = basis * local;
  btScalar length = n.length();
  if (!(length > 0.0f)) return glm::vec3(0.0f);
  n /= length;
  return {n.x(), n.y(), n.z()};
}

void ColliderBody::SetLayer(int layer) {
  if (layer == layer_) return;
  layer_ = layer;
  if (inWorld_) object_.getBroadphaseHandle()->m_collisionFilterGroup = FilterGroup(layer_);
}

void ColliderBody::Enter() {
  if (inWorld_) return;
  world_.addCollisionObject(&object_, FilterGroup(layer_), kEveryGroup);
  inWorld_ = true;
}

void ColliderBody::Leave() {
  if (!inWorld_) return;
  world_.removeCollisionObject(&object_);
  inWorld_ = false;
}

}  // namespace platform
