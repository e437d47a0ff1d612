/*
 * Gathers raw pointer events into pending state, which Latch copies out as one frame's fixed
 * answers. Held and position carry over to the next frame; the down and up edges and the event
 * list start again empty.
 */
#include "platform/input/Input.h"

namespace engine {

void Input::Press(glm::vec2 position) {
  pendingEvents_.push_back({InputEvent::Kind::Press, position});
  pendingPosition_ = position;
  // A repeated press while held is still recorded and moves the pointer, but makes no second down
  // edge.
  if (pendingHeld_) return;
  pendingHeld_ = true;
  pendingDown_ = true;
}

void Input::Release(glm::vec2 position) {
  pendingEvents_.push_back({InputEvent::Kind::Release, position});
  pendingPosition_ = position;
  if (!pendingHeld_) return;
  pendingHeld_ = false;
  pendingUp_ = true;
}

void Input::Move(glm::vec2 position) {
  pendingEvents_.push_back({InputEvent::Kind::Move, position});
  pendingPosition_ = position;
}

void Input::Apply(const InputEvent& event) {
  switch (event.kind) {
    case InputEvent::Kind::Press: return Press(event.position);
    case InputEvent::Kind::Release: return Release(event.position);
    case InputEvent::Kind::Move: return Move(event.position);
  }
}

void Input::Latch() {
  pendingEvents_.clear();
  down_ = pendingDown_;
  up_ = pendingUp_;
  // Press then release before one latch: down and up true, held false.
  held_ = pendingHeld_;
  position_ = pendingPosition_;
  pendingDown_ = false;
  pendingUp_ = false;
}

}  // namespace engine
