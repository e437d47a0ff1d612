#pragma once

#include <cstdint>

namespace engine {

// The frame's clocks. Game time is the sum of the frames' scaled elapsed times; real time ignores
// the time scale.
struct Time {
  static constexpr float kMaxFrameSeconds = 1.0f / 3.0f;
  static constexpr float kFixedStepSeconds = 0.02f;

  float deltaTime = 0;          // seconds of game time this frame: capped real elapsed x timeScale
  float unscaledDeltaTime = 0;  // seconds of real time this frame, capped
  double time = 0;              // seconds of game time since start
  double realtimeSinceStartup = 0;
  float timeScale = 1;
  std::int64_t frameCount = 0;  // frames run so far; the running frame's number
  int targetFrameRate = -1;     // frames per second the scenes ask for; -1 = platform default
};

}  // namespace engine
