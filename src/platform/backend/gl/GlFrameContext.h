#pragma once

#include <cstdint>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/render/DrawStats.h"

namespace engine {

// The camera and the light of the frame being drawn, shared by the passes.
struct GlFrameContext {
  glm::ivec2 viewport{0};  // pixels
  glm::mat4 viewProjection{1.0f};
  glm::vec3 cameraPosition{0.0f};
  glm::vec3 cameraRight{1.0f, 0.0f, 0.0f};
  glm::vec3 cameraUp{0.0f, 1.0f, 0.0f};
  glm::vec3 sunDirection{0.0f, -1.0f, 0.0f};  // unit, the way the light travels
  glm::vec3 sunColor{1.0f};                   // colour x intensity
  glm::vec3 ambient{0.35f};
  // Fog: its amount is (view depth - start) x perDistance, clamped to [0, 1] (perDistance 0: none),
  // towards the backdrop's colour at that height of the screen.
  float fogStart = 0;
  float fogPerDistance = 0;
  glm::vec3 fogTop{0.0f};
  glm::vec3 fogBottom{0.0f};
  std::int64_t frame = 0;
  DrawStats* stats = nullptr;
};

}  // namespace engine
