#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/ResourceStamp.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

// A picture to draw with: 8-bit RGBA, straight alpha, rows stored top row first (as image files
// are). Texture coordinate (0, 0) is the picture's bottom-left corner and (1, 1) its top-right,
// so a renderer uploading the rows as stored samples at (u, 1 - v).
class Texture {
 public:
  // Opaque white until painted. Negative sizes count as 0.
  Texture(int width, int height);
  // Throws std::invalid_argument unless `rgba` holds exactly width x height x 4 bytes.
  Texture(int width, int height, std::vector<std::uint8_t> rgba);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }

  // (x, y) from the top-left; points outside the picture are ignored.
  void SetPixel(int x, int y, Color color);
  // Throws std::invalid_argument unless the size matches.
  void SetPixels(std::vector<std::uint8_t> rgba);

  FilterMode filterMode() const { return filterMode_; }
  void SetFilterMode(FilterMode mode);
  WrapMode wrapMode() const { return wrapMode_; }
  void SetWrapMode(WrapMode mode);

  const ResourceStamp& stamp() const { return stamp_; }

  std::string name;

 private:
  int width_;
  int height_;
  std::vector<std::uint8_t> pixels_;
  FilterMode filterMode_ = FilterMode::Bilinear;
  WrapMode wrapMode_ = WrapMode::Clamp;
  ResourceStamp stamp_;
};

}  // namespace engine
