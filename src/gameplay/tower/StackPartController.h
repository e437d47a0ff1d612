#pragma once

#include <glm/vec3.hpp>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Task.h"

namespace engine {
class Material;
class MeshRenderer;
class RigidBody;
}  // namespace engine

namespace brelloq {

// One slice of a ring: a direct child of the ring with a renderer and a rigid body. Kinematic
// while the ring is whole; thrown off by the physics between Shatter and the ring's
// deactivation, after which it puts itself back in its authored place.
class StackPartController : public engine::Component {
 public:
  // Authored, or looked up on this object when the slice is enabled.
  engine::RigidBody* rigid = nullptr;
  engine::MeshRenderer* meshRenderer = nullptr;

  bool IsDeadlyPart() const { return isDeadlyPart; }
  void SetDeadlyPart(bool deadly) { isDeadlyPart = deadly; }
  // Assigned as it is, shared with every slice given the same material.
  void SetMaterial(const std::shared_ptr<engine::Material>& material);
  // Centre of the renderer's world box.
  glm::vec3 GetCenterMeshPosition() const;
  void Shatter();
  // Detaches every child object, keeping its world placement.
  void RemoveAllChilds();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Task CRHandleShattering();

  bool isDeadlyPart = false;
  glm::vec3 originalLocalPos{0.0f};
  glm::vec3 originalLocalAngles{0.0f};  // degrees
};

}  // namespace brelloq
