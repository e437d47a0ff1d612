#pragma once

#include <glm/vec3.hpp>

namespace brelloq {

// A critically damped step from `current` towards `target` over `dt` seconds: closes most of the
// gap in about `smoothTime` seconds (at least 0.0001) and never passes the target. `velocity`
// (units per second) carries from one step to the next; it is zeroed when the target is reached.
glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime, float dt);

}  // namespace brelloq
