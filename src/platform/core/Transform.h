#pragma once

#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

class GameObject;

// Whether re-parenting keeps the object where it is in the world or keeps its local values.
enum class Placement { KeepWorld, KeepLocal };

// Euler angles are in degrees, applied z, then x, then y (yaw about +y last), and read back in
// [0, 360). Local Euler angles that were set are read back as set (wrapped), without a round trip
// through the quaternion, as engines of this kind do. World values are derived from the parent
// chain on every call: hierarchies are shallow.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  glm::vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(glm::vec3 position) { localPosition_ = position; }
  glm::quat localRotation() const { return localRotation_; }
  void SetLocalRotation(glm::quat rotation) {
    localRotation_ = rotation;
    localEulerHint_.reset();
  }
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(glm::vec3 degrees);
  glm::vec3 localScale() const { return localScale_; }
  void SetLocalScale(glm::vec3 scale) { localScale_ = scale; }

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
  const std::vector<Transform*>& children() const { return children_; }
  bool IsChildOf(const Transform& ancestor) const;

  static glm::quat EulerToQuat(glm::vec3 degrees);
  static glm::vec3 QuatToEuler(glm::quat rotation);

 private:
  GameObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  std::optional<glm::vec3> localEulerHint_;  // the local Euler angles last set, wrapped; none once rotated otherwise
  glm::vec3 localScale_{1.0f};
};

}  // namespace engine
