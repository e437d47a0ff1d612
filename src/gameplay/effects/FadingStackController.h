#pragma once

#include "platform/core/Component.h"
#include "platform/core/Task.h"

namespace engine {
class MeshRenderer;
}

namespace brelloq {

// A ring shape that widens, flattens and fades out where a ring was smashed in immortal mode,
// then frees itself for reuse with its colour restored.
class FadingStackController : public engine::Component {
 public:
  // Its material's colour is faded: the object's own, not shared with another (the template
  // makes one for each copy). Looked up on this object by the first StartFade if unset.
  engine::MeshRenderer* render = nullptr;

  // Over `fadingTime` seconds the width and depth grow by `scaleFactor`, the height and the
  // alpha fall to 0.
  void StartFade(float scaleFactor, float fadingTime);

 private:
  engine::Task CRFading(float scaleFactor, float fadingTime);
};

}  // namespace brelloq
