#pragma once

#include <array>
#include <cstdint>

#include "platform/core/Color.h"
#include "platform/render/FrameSource.h"

namespace engine {

// Headless: nothing is drawn, so the finished frame is the cleared screen, one plain colour (the
// camera's background) over the whole frame.
class HeadlessFrameSource final : public FrameSource {
 public:
  HeadlessFrameSource(int width, int height, Color background);

  void SetSize(int width, int height);
  void SetBackground(Color background);

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  bool ReadRgb(int x, int y, int w, int h, std::uint8_t* dst) override;

 private:
  int width_ = 0;
  int height_ = 0;
  std::array<std::uint8_t, 3> rgb_{};
};

}  // namespace engine
