#pragma once

#include "platform/core/Component.h"

namespace brelloq {

// Turns its own object about the vertical axis at 10 degrees per second, the yaw decreasing.
class CameraRotator : public engine::Component {
 public:
  static constexpr float kDegreesPerSecond = 10;

 protected:
  void Update() override;
};

}  // namespace brelloq
