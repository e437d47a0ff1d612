#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/DrawStats.h"

namespace engine {

// Frame time and draw counts for `--stats`, summed over one second of frames.
class FrameStats {
 public:
  // Counts one frame of `frameSeconds` (the time since the previous one). Once a second's worth of
  // frames is in, returns the line "stats: frame MS ms, draw calls N, triangles N", with MS the mean
  // frame time over that second and the counts of its last frame, and starts the next second.
  std::optional<std::string> Add(double frameSeconds, const DrawStats& drawn);
  // The overlay's lines for the last full second (empty before the first).
  const std::vector<std::string>& panelLines() const { return panelLines_; }

 private:
  double seconds_ = 0;
  int frames_ = 0;
  std::vector<std::string> panelLines_;
};

}  // namespace engine
