#pragma once

#include <cstdint>

namespace engine {

// The finished frame, readable after it has been drawn (end of frame).
// Coordinates are pixels from the frame's top-left corner, x to the right, y downwards, and rows
// come out top row first, whatever order the graphics API stores them in.
class FrameSource {
 public:
  virtual ~FrameSource() = default;

  virtual int Width() const = 0;
  virtual int Height() const = 0;

  // Copies the w x h rectangle whose top-left pixel is (x, y) into `dst` as 8-bit RGB, rows top
  // first, tightly packed (w * 3 bytes per row). False, with `dst` untouched, when the rectangle
  // does not lie inside the frame.
  virtual bool ReadRgb(int x, int y, int w, int h, std::uint8_t* dst) = 0;

 protected:
  bool Contains(int x, int y, int w, int h) const {
    return x >= 0 && y >= 0 && w >= 0 && h >= 0 && x <= Width() - w && y <= Height() - h;
  }
};

}  // namespace engine
