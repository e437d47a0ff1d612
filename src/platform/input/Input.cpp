#include "platform/input/Input.h"

namespace engine {

void Input::Press(glm::vec2 position) {
  pendingPosition_ = position;
  if (pendingHeld_) return;
  pendingHeld_ = true;
  pendingDown_ = true;
}

void Input::Release(glm::vec2 position) {
  pendingPosition_ = position;
  if (!pendingHeld_) return;
  pendingHeld_ = false;
  pendingUp_ = true;
}

void Input::Latch() {
  down_ = pendingDown_;
  up_ = pendingUp_;
  held_ = pendingHeld_;
  position_ = pendingPosition_;
  pendingDown_ = false;
  pendingUp_ = false;
}

}  // namespace engine
