/*
 * Builds a fixed tower scene for tests that need something to draw. BuildTower fills a world with
 * backdrop, light, camera, pillar, rings, ball and splash, taking materials from MakeMaterial and
 * sizes from RingLook. The tower's axis stands at x 0, z 4, and the rings go down from y -1 in
 * steps of 2. Nothing is random, so the same ring count gives the same layout.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "content/RingLook.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshMakers.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/render/SpriteRenderer.h"

namespace engine::testing {

// The shader name must be one that Find knows, since its result is dereferenced unchecked.
inline std::shared_ptr<Material> MakeMaterial(const char* shader, Color color) {
  auto material = Material::Create(*Shader::Find(shader));
  material->SetColor(color);
  return material;
}

// A small stand-in for the game's tower, laid out as the game lays it: a gradient backdrop, a
// sun, a camera above the top looking down at it, a pillar and `rings` rings of 8 slices in three
// colour groups with two deadly slices each, a ball and a splash on the top ring.
inline void BuildTower(World& world, int rings) {
  auto background = MakeMaterial("Gradient/Vertical", Color::White());
  background->SetColor("_TopColor", {0.98f, 0.62f, 0.45f, 1});
  background->SetColor("_BottomColor", {0.36f, 0.22f, 0.55f, 1});
  world.CreateGameObject("Background").AddComponent<MeshRenderer>(MakeQuad(1, 1), background);

  GameObject& sun = world.CreateGameObject("Sun");
  sun.transform().SetPosition({5, 12, 12});
  Light& light = sun.AddComponent<Light>();
  light.target = {0, 0, 4};
  light.intensity = 0.9f;

  GameObject& eye = world.CreateGameObject("Camera");
  eye.AddComponent<Camera>();
  const glm::vec3 eyeAt{0, 7.5f, 14};
  eye.transform().SetPosition(eyeAt);
  // quatLookAt needs a direction of length 1. From the eye it is (0, -9, -9.5) before normalizing,
  // about 43 degrees downwards.
  eye.transform().SetRotation(glm::quatLookAt(glm::normalize(glm::vec3(0, -1.5f, 4.5f) - eyeAt), glm::vec3(0, 1, 0)));

  const float height = 2.0f * static_cast<float>(rings) + 3;
  GameObject& pillar = world.CreateGameObject("Pillar");
  pillar.AddComponent<MeshRenderer>(MakeCylinder(brelloq::RingLook::kPillarRadius, height, 32),
                                    MakeMaterial("Self-Illumin/Diffuse", {0.96f, 0.96f, 0.94f, 1}));
  // Keeps the top at y 2.25 for any ring count, with the mesh centred on its origin. For 4 rings
  // the height is 11 and the centre -3.25, so the foot is at -8.75, below the last ring at -7.
  pillar.transform().SetPosition({0, 2.25f - 0.5f * height, 4});

  const std::vector<std::shared_ptr<Material>> groups{MakeMaterial("Self-Illumin/Diffuse", {0.16f, 0.78f, 0.96f, 1}),
                                                      MakeMaterial("Self-Illumin/Diffuse", {0.98f, 0.35f, 0.62f, 1}),
                                                      MakeMaterial("Self-Illumin/Diffuse", {0.55f, 0.90f, 0.25f, 1})};
  auto deadly = MakeMaterial("Self-Illumin/Diffuse", {0.12f, 0.12f, 0.16f, 1});
  // One mesh serves all slices; they differ only in rotation and material.
  const std::shared_ptr<Mesh> slice = brelloq::MakeTowerSlice(8);
  for (int ring = 0; ring < rings; ++ring) {
    GameObject& root = world.CreateGameObject("Ring");
    root.transform().SetPosition({0, -1.0f - 2.0f * static_cast<float>(ring), 4});
    // Each ring is turned 12 degrees further than the one above, so the deadly slices do not line
    // up in columns.
    root.transform().SetEulerAngles({0, 12.0f * static_cast<float>(ring), 0});
    for (int part = 0; part < 8; ++part) {
      GameObject& piece = world.CreateGameObject("Slice", &root);
      // Relative to the ring, whose turn is added: part 5 of ring 2 ends up at 24 + 225 = 249
      // degrees.
      piece.transform().SetLocalEulerAngles({0, 45.0f * static_cast<float>(part), 0});
      const bool isDeadly = part == 2 || part == 5;
      // Three rings in a row share a colour: 0 to 2 take the first, 3 to 5 the second, 6 to 8 the
      // third, and 9 starts over.
      piece.AddComponent<MeshRenderer>(slice, isDeadly ? deadly : groups[static_cast<std::size_t>(ring / 3) % 3]);
    }
  }

  // Halfway between the ring's inner and outer edge, on the camera's side of the axis.
  const float ballZ = 4 + 0.5f * (brelloq::RingLook::kInnerRadius + brelloq::RingLook::kOuterRadius);
  GameObject& ball = world.CreateGameObject("Ball");
  ball.transform().SetPosition({0, 0.3f, ballZ});
  ball.AddComponent<MeshRenderer>(MakeUvSphere(0.4f, 16, 24),
                                  MakeMaterial("Self-Illumin/Diffuse", {1.0f, 0.85f, 0.2f, 1}));

  GameObject& splash = world.CreateGameObject("Splash");
  // Half the slice height leads from the ring's centre to its top face; the extra 0.05 keeps the
  // splash from flickering against that face.
  splash.transform().SetPosition({0, -1.0f + 0.5f * brelloq::RingLook::kHeight + 0.05f, ballZ});
  splash.transform().SetEulerAngles({90, 30, 0});
  SpriteRenderer& decal = splash.AddComponent<SpriteRenderer>();
  decal.sprite.size = {1.2f, 1.2f};
  decal.SetColor({1.0f, 0.85f, 0.2f, 0.7f});
}

}  // namespace engine::testing
