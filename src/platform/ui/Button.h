#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace engine {

// A pressable interface element. Its hit area is its object's interface rectangle; an image on
// the same object with raycastTarget off makes it unhittable. The event system clicks it when the
// pointer goes down and comes up over it.
class Button : public Component {
 public:
  // `handlerName` is "Class.Handler" ("HomeViewController.PlayBtn"): input scripts find buttons by it.
  void AddListener(std::string handlerName, std::function<void()> handler) {
    listeners_.push_back({std::move(handlerName), std::move(handler)});
  }
  bool HasListener(std::string_view handlerName) const;
  // Runs the listeners in the order they were added, whether or not the button is interactable.
  void Click() const;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }

  // Multiplies the colour of the image on this object while the button is held down.
  static constexpr Color kPressedTint{0.78f, 0.78f, 0.78f, 1.0f};
  bool IsPressed() const { return pressed_; }
  void SetPressed(bool pressed) { pressed_ = pressed; }
  Color CurrentTint() const { return pressed_ ? kPressedTint : Color::White(); }

 private:
  struct Listener {
    std::string name;
    std::function<void()> handler;
  };

  std::vector<Listener> listeners_;
  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace engine
