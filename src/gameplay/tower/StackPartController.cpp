#include "gameplay/tower/StackPartController.h"

#include <glm/geometric.hpp>

#include "platform/core/World.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"

namespace brelloq {

void StackPartController::SetMaterial(const std::shared_ptr<engine::Material>& material) {
  meshRenderer->SetSharedMaterial(material);
}

glm::vec3 StackPartController::GetCenterMeshPosition() const { return meshRenderer->bounds().center; }

void StackPartController::Shatter() {
  rigid->SetKinematic(false);
  StartTask(CRHandleShattering());
}

engine::Task StackPartController::CRHandleShattering() {
  // The push acts at the ring's pivot, off the slice's centre of mass, so it also sets it spinning.
  const glm::vec3 forcePoint = transform().parent()->position();
  // Only x is compared: a slice whose box centre lies at greater x than the pivot flies to +x.
  const glm::vec3 side = forcePoint.x - GetCenterMeshPosition().x < 0 ? glm::vec3(1, 0, 0) : glm::vec3(-1, 0, 0);
  const glm::vec3 dir = glm::normalize(glm::vec3(0, 1.5f, 0) + side);

  co_await engine::NextPhysicsStep{};

  engine::Random& random = world().random();
  const float r1 = random.Range(30.0f, 45.0f);
  const float r2 = random.Range(110.0f, 180.0f);
  rigid->AddForceAtPosition(dir * r1, forcePoint, engine::ForceMode::Impulse);
  rigid->AddTorque(glm::vec3(-r2, 0, 0), engine::ForceMode::Force);
  // The impulse and torque act at the next physics step, on top of this velocity.
  rigid->SetVelocity(glm::vec3(0, -15, 0));
}

void StackPartController::RemoveAllChilds() {
  while (transform().childCount() > 0) transform().GetChild(0)->SetParent(nullptr, engine::Placement::KeepWorld);
}

void StackPartController::OnEnable() {
  if (!meshRenderer) meshRenderer = GetComponent<engine::MeshRenderer>();
  if (!rigid) rigid = GetComponent<engine::RigidBody>();
  originalLocalPos = transform().localPosition();
  originalLocalAngles = transform().localEulerAngles();
}

void StackPartController::OnDisable() {
  rigid->SetKinematic(true);
  // In one go: the flight it is taken out of is never worked out.
  transform().SetLocalPositionAndEulerAngles(originalLocalPos, originalLocalAngles);
}

}  // namespace brelloq
