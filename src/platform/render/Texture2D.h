#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class FrameSource;

// A CPU-side picture in 8-bit RGB, no mipmaps, stored top row first.
class Texture2D {
 public:
  // Starts black. Negative sizes count as 0.
  Texture2D(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }

  // Copies the w x h rectangle at (x, y) of the frame (top-left origin) into this texture with its
  // top-left at (destX, destY). False, with nothing changed, when the rectangle lies outside the
  // frame or does not fit in the texture.
  bool ReadPixels(FrameSource& source, int x, int y, int w, int h, int destX, int destY);

  // This texture is never drawn, so there is nothing to upload: the pixels read are final as they
  // are. Kept so the capture steps read the same on every backend.
  void Apply() {}

  // The picture as a PNG file: RGB, no alpha, rows top to bottom. Empty for a 0-sized texture.
  std::vector<std::uint8_t> EncodeToPNG() const;

 private:
  int width_;
  int height_;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
