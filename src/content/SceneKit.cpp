#include "content/SceneKit.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshMakers.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Shader.h"

namespace brelloq {

namespace {

constexpr float kFieldOfView = 60;  // degrees, vertical
// How far down the tower the camera sees: the rings fade into the backdrop over the last stretch.
// The tallest towers would otherwise draw a hundred rings more, one behind the other, at the bottom
// of the screen, and a phone's fill rate pays for every one of them.
constexpr float kFogStartDistance = 20;
constexpr float kViewDistance = 34;
constexpr float kBackgroundDistance = 0.95f * kViewDistance;  // inside the camera's far plane

}  // namespace

std::shared_ptr<engine::Material> LitMaterial(engine::Color color) {
  auto material = engine::Material::Create(*engine::Shader::Find("Self-Illumin/Diffuse"));
  material->SetColor(color);
  return material;
}

engine::Transform& BuildSun(engine::World& world, glm::vec3 position, glm::vec3 target) {
  engine::GameObject& sun = world.CreateGameObject("Sun");
  sun.transform().SetPosition(position);
  auto& light = sun.AddComponent<engine::Light>();
  light.target = target;
  light.intensity = 0.9f;
  return sun.transform();
}

engine::GameObject& BuildCamera(engine::World& world, glm::vec3 position, glm::vec3 lookAt,
                                std::shared_ptr<engine::Material>& background) {
  engine::GameObject& camera = world.CreateGameObject("Main Camera");
  camera.transform().SetPosition(position);
  camera.transform().SetRotation(glm::quatLookAt(glm::normalize(lookAt - position), glm::vec3(0, 1, 0)));
  auto& lens = camera.AddComponent<engine::Camera>();
  lens.fieldOfView = kFieldOfView;
  lens.farClipPlane = kViewDistance;
  auto& settings = world.System<engine::RenderSettings>();
  settings.fog = true;
  settings.fogStartDistance = kFogStartDistance;
  settings.fogEndDistance = kViewDistance;

  background = engine::Material::Create(*engine::Shader::Find("Gradient/Vertical"));
  engine::GameObject& backdrop = world.CreateGameObject("Background", &camera);
  backdrop.transform().SetLocalPosition(glm::vec3(0, 0, -kBackgroundDistance));
  const float side = 2.7f * kBackgroundDistance;  // wider than the view at any phone's aspect
  backdrop.AddComponent<engine::MeshRenderer>(engine::MakeQuad(side, side), background);
  return camera;
}

}  // namespace brelloq
