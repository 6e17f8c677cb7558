#include "platform/scene/Transform.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0.0f) d += 360.0f;
  // fmod can hand back 360 after the addition of a tiny negative value.
  if (d >= 360.0f) d -= 360.0f;
  return d;
}

bool Finite(const glm::quat& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

glm::quat AngleAxis(float degrees, const glm::vec3& axis) {
  float len = glm::length(axis);
  if (len < 1e-12f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  return glm::angleAxis(glm::radians(degrees), axis / len);
}

glm::quat QuatFromEuler(const glm::vec3& degrees) {
  return AngleAxis(degrees.y, {0, 1, 0}) * AngleAxis(degrees.x, {1, 0, 0}) *
         AngleAxis(degrees.z, {0, 0, 1});
}

glm::vec3 EulerFromQuat(const glm::quat& q) {
  // R = Ry(b) Rx(a) Rz(c): R[1][2] = -sin a, R[0][2] = sin b cos a, R[2][2] = cos b cos a,
  // R[1][0] = cos a sin c, R[1][1] = cos a cos c (row, column).
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  auto at = [&](int row, int col) { return m[col][row]; };
  float sa = std::clamp(-at(1, 2), -1.0f, 1.0f);
  float a = std::asin(sa);
  float b, c;
  if (std::abs(sa) < 0.99999f) {
    b = std::atan2(at(0, 2), at(2, 2));
    c = std::atan2(at(1, 0), at(1, 1));
  } else {
    // Looking straight up or down: the turns about y and z coincide; keep it all in y.
    b = std::atan2(-at(2, 0), at(0, 0));
    c = 0.0f;
  }
  return {Wrap360(glm::degrees(a)), Wrap360(glm::degrees(b)), Wrap360(glm::degrees(c))};
}

glm::vec3 Dir(float degrees) {
  float r = glm::radians(degrees);
  return {std::sin(r), 0.0f, std::cos(r)};
}

glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to) {
  glm::vec3 f = glm::normalize(from), t = glm::normalize(to);
  float d = glm::dot(f, t);
  if (d > 0.999999f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  if (d < -0.999999f) {
    // Opposite directions: any axis perpendicular to `from` serves.
    glm::vec3 axis = glm::cross(glm::vec3(1, 0, 0), f);
    if (glm::length(axis) < 1e-4f) axis = glm::cross(glm::vec3(0, 0, 1), f);
    return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
  }
  glm::vec3 axis = glm::cross(f, t);
  glm::quat q(1.0f + d, axis.x, axis.y, axis.z);
  return glm::normalize(q);
}

void Transform::Invalidate() {
  if (dirty_) return;  // descendants of a dirty node are dirty already
  dirty_ = true;
  inverseDirty_ = true;
  for (Transform* child : children_) child->Invalidate();
}

void Transform::SetLocalPosition(const glm::vec3& p) {
  localPosition_ = p;
  Invalidate();
}

void Transform::SetLocalRotation(const glm::quat& q) {
  localRotation_ = glm::normalize(q);
  Invalidate();
}

glm::vec3 Transform::localEulerAngles() const { return EulerFromQuat(localRotation_); }

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(QuatFromEuler(degrees)); }

void Transform::SetLocalScale(const glm::vec3& s) {
  localScale_ = s;
  Invalidate();
}

const glm::mat4& Transform::localToWorldMatrix() const {
  if (dirty_) {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    dirty_ = false;
  }
  return world_;
}

const glm::mat4& Transform::worldToLocalMatrix() const {
  const glm::mat4& world = localToWorldMatrix();
  if (inverseDirty_) {
    inverse_ = glm::inverse(world);
    inverseDirty_ = false;
  }
  return inverse_;
}

glm::vec3 Transform::position() const {
  if (!dirty_) return glm::vec3(world_[3]);
  // Moved since its matrix was made: the place alone is the parent's matrix applied to
  // the local place, the very sums of the matrix's last column, so a walker or a coin
  // moved every frame is not turned and scaled into a whole matrix to be read. Those
  // sums stand only for a finite place, turn and scale (a NaN there spreads into the column).
  if (!Finite(localPosition_) || !Finite(localRotation_) || !Finite(localScale_))
    return glm::vec3(localToWorldMatrix()[3]);
  // The matrices' sums add +0 to the place first, which makes a -0 +0.
  const glm::vec3 p = glm::vec3(0.0f) + localPosition_;
  if (!parent_) return p;
  // Summed in the order of glm's matrix product (its matrix-vector product pairs them otherwise).
  const glm::mat4& m = parent_->localToWorldMatrix();
  return glm::vec3(m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3] * 1.0f);
}

void Transform::SetPosition(const glm::vec3& p) {
  SetLocalPosition(parent_ ? glm::vec3(parent_->worldToLocalMatrix() * glm::vec4(p, 1.0f)) : p);
}

glm::quat Transform::rotation() const {
  return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

void Transform::SetRotation(const glm::quat& q) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

glm::vec3 Transform::eulerAngles() const { return EulerFromQuat(rotation()); }

void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }

glm::vec3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }

void Transform::SetUp(const glm::vec3& direction) { SetRotation(FromToRotation({0, 1, 0}, direction)); }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return rotation() * local; }

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
  glm::quat turn = AngleAxis(degrees, axis);
  glm::vec3 p = position();
  SetPosition(point + turn * (p - point));
  SetRotation(turn * rotation());
}

void Transform::Rotate(const glm::vec3& axis, float degrees) { SetRotation(AngleAxis(degrees, axis) * rotation()); }

void Transform::DetachFromParent() {
  if (!parent_) return;
  owner_.world().NamesChanged();
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(*this)) return;  // would make a loop
  glm::vec3 p = position();
  glm::quat r = rotation();
  glm::vec3 s = lossyScale();
  bool wasRoot = parent_ == nullptr;
  DetachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  owner_.world().NamesChanged();
  owner_.OnParentChanged(wasRoot);
  if (keepWorld) {
    localPosition_ = parent_ ? glm::vec3(parent_->worldToLocalMatrix() * glm::vec4(p, 1.0f)) : p;
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * r) : r;
    glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
    localScale_ = glm::vec3(ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y,
                            ps.z != 0 ? s.z / ps.z : s.z);
  }
  dirty_ = false;  // force the walk below to reach every descendant
  Invalidate();
}

size_t Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

}  // namespace platform
