#pragma once

#include "platform/core/Component.h"

namespace engine {
class GameObject;
class RectTransform;
class World;
}  // namespace engine

namespace brelloq {

// Teaches the one gesture: at the start of the first levels, until the player has smashed a few
// rings, "HOLD TO SMASH" with a pressing finger shows under the tower's top while the screen is
// not held. Look alone: its words are not traced and it changes nothing the game reads.
class HoldHint : public engine::Component {
 public:
  engine::GameObject* hint = nullptr;       // the words and the finger, shown and hidden together
  engine::RectTransform* finger = nullptr;  // pulses as if pressing
  int lastLevel = 3;                        // shown on levels 1 to this one
  int ringsToLearn = 3;                     // hidden for good once this many rings are broken

 protected:
  void Update() override;
};

// The hint on a canvas of its own, in the Ingame scene.
void BuildHoldHint(engine::World& world);

}  // namespace brelloq
