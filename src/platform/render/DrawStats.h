#pragma once

#include <cstdint>

namespace engine {

// What one frame cost the GPU, counted by the passes as they draw.
struct DrawStats {
  int drawCalls = 0;
  std::int64_t triangles = 0;
  int towerDrawCalls = 0;  // the opaque pass alone: the rings, pillar and ball

  void Count(std::int64_t trianglesDrawn) {
    ++drawCalls;
    triangles += trianglesDrawn;
  }
};

}  // namespace engine
