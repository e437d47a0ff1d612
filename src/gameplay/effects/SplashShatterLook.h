#pragma once

#include "platform/core/Component.h"

namespace engine {
class Transform;
}

namespace brelloq {

// Keeps a splash from hanging in the air: when the ring it lies on shatters, its picture shrinks
// away with the flying slices. The splash's own fade, its colour and its pool are untouched; the
// picture is a child of the splash, so the pool's placing and re-attaching never see its scale.
class SplashShatterLook : public engine::Component {
 public:
  engine::Transform* picture = nullptr;  // authored: the child that carries the sprite
  float vanishSeconds = 0.15f;           // from the shatter to nothing

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  float sinceShatter_ = 0;  // seconds of game time since the ring under the splash shattered
};

}  // namespace brelloq
