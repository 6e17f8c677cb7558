#pragma once
// Transform: where a scene object stands. Local position, rotation and scale
// relative to the parent; world values derived on demand and cached.
//
// Space: up (0,1,0), right (1,0,0), forward (0,0,1). A turn of θ degrees about up
// takes forward to (sin θ, 0, cos θ); every turn about an axis follows the
// right-hand rule in that sense (the standard rotation formulas). Euler angles
// (x, y, z) are degrees, applied as a turn about z, then x, then y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace platform {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& gameObject() const { return owner_; }

  // --- local placement (relative to the parent) -------------------------------
  glm::vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(const glm::vec3& p);
  glm::quat localRotation() const { return localRotation_; }
  void SetLocalRotation(const glm::quat& q);
  glm::vec3 localEulerAngles() const;               // degrees, each in [0, 360)
  void SetLocalEulerAngles(const glm::vec3& degrees);
  glm::vec3 localScale() const { return localScale_; }
  void SetLocalScale(const glm::vec3& s);

  // --- world placement ---------------------------------------------------------
  glm::vec3 position() const;                       // world units
  void SetPosition(const glm::vec3& p);
  glm::quat rotation() const;
  void SetRotation(const glm::quat& q);
  glm::vec3 eulerAngles() const;                    // world, degrees, each in [0, 360)
  void SetEulerAngles(const glm::vec3& degrees);
  glm::vec3 lossyScale() const;                     // product of the scales up the chain

  glm::vec3 up() const;                             // world direction of local +y
  void SetUp(const glm::vec3& direction);           // shortest turn taking world up to it
  glm::vec3 right() const;                          // world direction of local +x
  glm::vec3 forward() const;                        // world direction of local +z

  const glm::mat4& localToWorldMatrix() const;
  const glm::mat4& worldToLocalMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const;  // rotation only

  // Turns the object by `degrees` about the line through `point` along `axis`
  // (world space): both its position and its rotation turn.
  void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
  // Turns the object by `degrees` about its own (world) axis through its position.
  void Rotate(const glm::vec3& axis, float degrees);

  // --- hierarchy ---------------------------------------------------------------
  Transform* parent() const { return parent_; }
  // Moves the object under `parent` (null: to the root). With keepWorld the world
  // placement is kept; otherwise the local values are kept.
  void SetParent(Transform* parent, bool keepWorld = true);
  size_t childCount() const { return children_.size(); }
  Transform* GetChild(size_t index) const { return children_.at(index); }
  const std::vector<Transform*>& children() const { return children_; }
  size_t GetSiblingIndex() const;
  bool IsChildOf(const Transform& ancestor) const;  // true for itself too

 private:
  friend class SceneObject;
  friend class World;
  void Invalidate();
  void DetachFromParent();

  SceneObject& owner_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;

  mutable glm::mat4 world_{1.0f};
  mutable glm::mat4 inverse_{1.0f};  // of world_, kept while it holds: children placed in world space ask for it
  mutable bool dirty_ = true;        // world_ (and with it inverse_) is to be made again
  mutable bool inverseDirty_ = true; // inverse_ is to be made again; always set while dirty_ is
};

// Euler helpers in the game's convention (degrees; z, then x, then y).
glm::quat QuatFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromQuat(const glm::quat& q);  // each in [0, 360)
// Forward turned `degrees` about up: (sin θ, 0, cos θ).
glm::vec3 Dir(float degrees);
// The shortest rotation taking direction `from` to direction `to`.
glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to);
// A turn of `degrees` about `axis` (right-hand rule).
glm::quat AngleAxis(float degrees, const glm::vec3& axis);

}  // namespace platform
