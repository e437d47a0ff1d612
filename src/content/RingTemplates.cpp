#include "content/RingTemplates.h"

#include <array>
#include <iterator>
#include <memory>
#include <string>

#include "content/RingLook.h"
#include "gameplay/level/StackType.h"
#include "gameplay/tower/StackController.h"
#include "gameplay/tower/StackPartController.h"
#include "platform/core/World.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshMakers.h"
#include "platform/render/MeshRenderer.h"

namespace brelloq {

namespace {

// Heavy enough that the shatter's 30-45 N s impulse throws a slice a few metres, not across
// the screen, and a little drag so the pieces slow before they leave the view.
constexpr float kSliceMass = 2.5f;
constexpr float kSliceDrag = 0.2f;

constexpr StackType kStackTypes[] = {StackType::STACK_6_PARTS, StackType::STACK_8_PARTS, StackType::STACK_10_PARTS,
                                     StackType::STACK_12_PARTS, StackType::STACK_16_PARTS};

// The slice meshes never change: made once for the program and shared by every scene (and by the
// balance report's worlds on their threads).
const std::shared_ptr<engine::Mesh>& SliceMesh(StackType stackType) {
  static const auto meshes = [] {
    std::array<std::shared_ptr<engine::Mesh>, std::size(kStackTypes)> made;
    for (std::size_t i = 0; i < made.size(); ++i) made[i] = MakeTowerSlice(SliceCount(kStackTypes[i]));
    return made;
  }();
  return meshes[static_cast<std::size_t>(stackType)];
}

void AddSlice(engine::World& world, StackController& ring, int index, int sliceCount,
              const std::shared_ptr<engine::Mesh>& mesh, const std::shared_ptr<engine::Material>& material) {
  engine::GameObject& slice = world.CreateGameObject("Slice " + std::to_string(index), &ring.gameObject());
  slice.transform().SetLocalEulerAngles(
      glm::vec3(0, static_cast<float>(index) * 360.0f / static_cast<float>(sliceCount), 0));
  auto& renderer = slice.AddComponent<engine::MeshRenderer>(mesh, material);
  auto& body = slice.AddComponent<engine::RigidBody>();
  body.mass = kSliceMass;
  body.drag = kSliceDrag;
  body.boxSize = mesh->bounds().size();
  body.centerOfMass = mesh->bounds().center;
  body.SetKinematic(true);
  auto& part = slice.AddComponent<StackPartController>();
  part.rigid = &body;
  part.meshRenderer = &renderer;
  ring.stackPartControls.push_back(&part);
}

engine::Prefab MakeRingTemplate(engine::World& world, StackType stackType) {
  const int sliceCount = SliceCount(stackType);
  const std::string name(StackTypeName(stackType));
  const auto& mesh = SliceMesh(stackType);
  // Placeholder until InitValues gives every slice its group's or the deadly material.
  auto material = engine::Material::Create(*engine::Shader::Find("Self-Illumin/Diffuse"));
  return world.CreatePrefab(name, [=](engine::World& w) -> engine::GameObject& {
    engine::GameObject& root = w.CreateGameObject(name);
    auto& ring = root.AddComponent<StackController>();
    ring.stackType = stackType;
    for (int i = 0; i < sliceCount; ++i) AddSlice(w, ring, i, sliceCount, mesh, material);
    ring.stackPartMeshRender = ring.stackPartControls.front()->meshRenderer;
    return root;
  });
}

}  // namespace

std::vector<engine::Prefab> MakeRingTemplates(engine::World& world) {
  std::vector<engine::Prefab> templates;
  for (const StackType stackType : kStackTypes) templates.push_back(MakeRingTemplate(world, stackType));
  return templates;
}

}  // namespace brelloq
