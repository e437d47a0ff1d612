#pragma once

#include <vector>

#include <glm/vec2.hpp>

namespace engine {

// One raw pointer event, as a backend or a script gave it.
struct InputEvent {
  enum class Kind { Press, Release, Move };
  Kind kind = Kind::Press;
  glm::vec2 position{0.0f};  // screen pixels
  bool operator==(const InputEvent&) const = default;
};

// The primary pointer (the left mouse button, the first touch), latched once per frame.
// Positions are in screen pixels, origin top left, y down.
class Input {
 public:
  // Raw events from the backend or an input script, in the order they happened.
  void Press(glm::vec2 position);
  void Release(glm::vec2 position);
  void Move(glm::vec2 position);
  // Feeds one event of the kinds above.
  void Apply(const InputEvent& event);
  // The raw events since the last latch, in order: what a recording keeps of the frame's input.
  const std::vector<InputEvent>& PendingEvents() const { return pendingEvents_; }

  // Called once at the start of each frame's input phase.
  void Latch();

  // Went down this frame.
  bool GetPointerDown() const { return down_; }
  // Is held now (false after a press and release within one frame).
  bool GetPointer() const { return held_; }
  // Was released this frame.
  bool GetPointerUp() const { return up_; }
  glm::vec2 pointerPosition() const { return position_; }

 private:
  std::vector<InputEvent> pendingEvents_;
  bool pendingDown_ = false;
  bool pendingUp_ = false;
  bool pendingHeld_ = false;
  glm::vec2 pendingPosition_{0.0f};
  bool down_ = false;
  bool held_ = false;
  bool up_ = false;
  glm::vec2 position_{0.0f};
};

}  // namespace engine
