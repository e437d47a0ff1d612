#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

// A whole frame's pixels as the device hands them over: 8-bit channels, `channels` bytes a pixel
// (3 for RGB; with 4 the fourth is not colour), red, green, blue in that order unless
// `blueFirst` (blue, green, red: how some devices keep a window), rows tightly packed, top row
// first unless `bottomUp` (the order GL stores them in).
struct FramePixels {
  int width = 0;
  int height = 0;
  int channels = 3;
  bool bottomUp = false;
  bool blueFirst = false;
  std::vector<std::uint8_t> bytes;
};

// A read-back of a finished frame on its way from the graphics device.
class FrameRead {
 public:
  virtual ~FrameRead() = default;
  // The pixels once the device has copied them, then never again; none while they are still on
  // their way. With `wait`, waits for them.
  virtual std::optional<FramePixels> Take(bool wait) = 0;
};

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

  // Starts reading the whole frame as it is now, without waiting for the device: a screenshot
  // that does not hold up the frame. Here the pixels are read at once; a GPU backend copies them
  // in the background.
  virtual std::unique_ptr<FrameRead> StartFrameRead();

 protected:
  bool Contains(int x, int y, int w, int h) const {
    return x >= 0 && y >= 0 && w >= 0 && h >= 0 && x <= Width() - w && y <= Height() - h;
  }
};

}  // namespace engine
