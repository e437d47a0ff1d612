#pragma once

#include <glm/vec2.hpp>

namespace engine {

// One change of the primary pointer, in drawable pixels (origin top left, y down).
struct PointerEvent {
  enum class Kind { Press, Release, Move };
  Kind kind;
  glm::vec2 position;
};

}  // namespace engine
