/*
 * Answers pixel reads from a size and a single colour, with no stored picture.
 */
#include "platform/backend/headless/HeadlessFrameSource.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

std::uint8_t ToByte(float channel) {
  // Clamping first keeps the cast in range; 0.5 gives 127.5, which rounds to 128.
  return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

HeadlessFrameSource::HeadlessFrameSource(int width, int height, Color background) {
  SetSize(width, height);
  SetBackground(background);
}

void HeadlessFrameSource::SetSize(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
}

void HeadlessFrameSource::SetBackground(Color background) {
  rgb_ = {ToByte(background.r), ToByte(background.g), ToByte(background.b)};
}

bool HeadlessFrameSource::ReadRgb(int x, int y, int w, int h, std::uint8_t* dst) {
  if (!Contains(x, y, w, h)) return false;
  // Copy returns the end of what it wrote, so dst moves three bytes a pixel: a 2 x 2 read fills 12
  // bytes.
  for (long i = 0, n = static_cast<long>(w) * h; i < n; ++i) dst = std::copy(rgb_.begin(), rgb_.end(), dst);
  return true;
}

}  // namespace engine
