/*
 * Adds up frame times until they reach one second, then reports the mean and clears both sums,
 * time past the second included. The overlay lines are rebuilt at the same moment and stay
 * unchanged in between.
 */
#include "platform/render/FrameStats.h"

#include <cstdio>

namespace engine {

std::optional<std::string> FrameStats::Add(double frameSeconds, const DrawStats& drawn) {
  seconds_ += frameSeconds;
  ++frames_;
  if (seconds_ < 1.0) return std::nullopt;
  // 50 frames in 1.0 s give 20 ms, shown as 50 fps.
  const double meanMs = seconds_ * 1000.0 / frames_;
  const auto triangles = static_cast<long long>(drawn.triangles);
  char line[160];
  std::snprintf(line, sizeof line, "stats: frame %.2f ms, draw calls %d, triangles %lld", meanMs, drawn.drawCalls,
                triangles);
  char fps[64];
  std::snprintf(fps, sizeof fps, "%.2f ms  %.0f fps", meanMs, meanMs > 0 ? 1000.0 / meanMs : 0.0);
  char calls[64];
  std::snprintf(calls, sizeof calls, "draw calls %d (opaque %d)", drawn.drawCalls,
                drawn.DrawCallsOf(RenderPass::Opaque));
  char count[64];
  std::snprintf(count, sizeof count, "triangles %lld", triangles);
  panelLines_ = {fps, calls, count};
  seconds_ = 0;
  frames_ = 0;
  return std::string(line);
}

}  // namespace engine
