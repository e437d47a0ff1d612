#pragma once

#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/core/BlockPool.h"

namespace engine {

class GameObject;
class Transform;

// A local placement: position and rotation relative to the parent.
struct LocalPlacement {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// Works a transform's placement out when it is read, in place of writing it every step: a rigid
// body in free flight. A write to the transform from outside takes it over: the driver is told
// and let go.
class TransformDriver {
 public:
  // The local placement the transform holds now.
  virtual LocalPlacement DrivenPlacement(const Transform& transform) = 0;
  // The transform, brought up to date, is about to be set from outside; it is no longer driven.
  virtual void DriverReleased() = 0;

 protected:
  ~TransformDriver() = default;
};

// Whether re-parenting keeps the object where it is in the world or keeps its local values.
enum class Placement { KeepWorld, KeepLocal };

// Euler angles are in degrees, applied z, then x, then y (yaw about +y last), and read back in
// [0, 360). Local Euler angles that were set are read back as set (wrapped), without a round trip
// through the quaternion, as engines of this kind do. World values are derived from the parent
// chain on every call (hierarchies are shallow), from local matrices kept until they change.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  glm::vec3 localPosition() const {
    Sync();
    return localPosition_;
  }
  void SetLocalPosition(glm::vec3 position) {
    Release();
    localPosition_ = position;
    localMatrixKept_ = false;
  }
  glm::quat localRotation() const {
    Sync();
    return localRotation_;
  }
  void SetLocalRotation(glm::quat rotation) {
    Release();
    localRotation_ = rotation;
    localEulerHint_.reset();
    localMatrixKept_ = false;
  }
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(glm::vec3 degrees);
  // Both at once, as the two setters one after the other would leave them; a driven transform
  // lets its driver go without first taking the placement it gives, since both are replaced.
  void SetLocalPositionAndEulerAngles(glm::vec3 position, glm::vec3 degrees);
  glm::vec3 localScale() const { return localScale_; }
  void SetLocalScale(glm::vec3 scale) {
    localScale_ = scale;
    localMatrixKept_ = false;
  }

  glm::vec3 position() const;
  void SetPosition(glm::vec3 position);
  glm::quat rotation() const;
  void SetRotation(glm::quat rotation);
  glm::vec3 eulerAngles() const;
  void SetEulerAngles(glm::vec3 degrees);
  // The world scale, ignoring the skew a rotated parent with a non-uniform scale would add.
  glm::vec3 lossyScale() const;

  glm::mat4 localMatrix() const;
  glm::mat4 localToWorldMatrix() const;
  glm::vec3 TransformPoint(glm::vec3 local) const;

  Transform* parent() const { return parent_; }
  void SetParent(Transform* parent, Placement placement = Placement::KeepWorld);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_[static_cast<std::size_t>(index)]; }
  using Children = PooledVector<Transform*>;
  const Children& children() const { return children_; }
  bool IsChildOf(const Transform& ancestor) const;

  static glm::quat EulerToQuat(glm::vec3 degrees);
  static glm::vec3 QuatToEuler(glm::quat rotation);

  // Hands the local position and rotation to `driver` until DropDriver or a write from outside.
  void SetDriver(TransformDriver& driver) { driver_ = &driver; }
  // Keeps the placement the driver gives now and lets it go, without telling it.
  void DropDriver() {
    Sync();
    driver_ = nullptr;
  }
  bool IsDriven() const { return driver_ != nullptr; }

 private:
  // A driven transform's placement is brought up to date before each read.
  void Sync() const {
    if (driver_) [[unlikely]] TakeDrivenPlacement();
  }
  void TakeDrivenPlacement() const;
  // Before a write from outside.
  void Release() {
    if (driver_) [[unlikely]] ReleaseDriver();
  }
  void ReleaseDriver();

  GameObject& owner_;
  Transform* parent_ = nullptr;
  Children children_;
  TransformDriver* driver_ = nullptr;
  // Mutable so that a driven transform can take its placement when it is read.
  mutable glm::vec3 localPosition_{0.0f};
  mutable glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  // The local Euler angles last set, wrapped; none once rotated otherwise.
  mutable std::optional<glm::vec3> localEulerHint_;
  glm::vec3 localScale_{1.0f};
  // localMatrix() as last worked out, kept while the three above stay as they were: a ring's
  // slices are read many times a frame and seldom move. Every write to them clears the flag.
  mutable glm::mat4 localMatrix_{1.0f};
  mutable bool localMatrixKept_ = false;
};

}  // namespace engine
