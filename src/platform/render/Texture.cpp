/*
 * Holds four bytes per pixel on the CPU. Each setter here that changes pixels, filter or wrap mode
 * touches the stamp, which tells a renderer caching by it to upload again.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace engine {

namespace {

std::size_t ByteCount(int width, int height) {
  // Widened before multiplying, so the product is not computed in int.
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

std::uint8_t ToByte(float channel) {
  // Rounds to nearest: 0.5 becomes 127.5, then 128.
  return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

Texture::Texture(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(ByteCount(width_, height_), 255) {}

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba) : Texture(width, height) {
  SetPixels(std::move(rgba));
}

void Texture::SetPixels(std::vector<std::uint8_t> rgba) {
  // Checked before the move, so a refused buffer leaves pixels and version as they were.
  if (rgba.size() != ByteCount(width_, height_)) {
    throw std::invalid_argument("texture '" + name + "': " + std::to_string(rgba.size()) + " bytes for " +
                                std::to_string(width_) + " x " + std::to_string(height_) + " RGBA pixels");
  }
  pixels_ = std::move(rgba);
  stamp_.Touch();
}

void Texture::SetPixel(int x, int y, Color color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // Skips the y full rows above: at width 4, pixel (1, 2) starts at byte 32 + 4 = 36.
  std::uint8_t* pixel = &pixels_[ByteCount(width_, y) + static_cast<std::size_t>(x) * 4];
  pixel[0] = ToByte(color.r);
  pixel[1] = ToByte(color.g);
  pixel[2] = ToByte(color.b);
  pixel[3] = ToByte(color.a);
  stamp_.Touch();
}

void Texture::SetFilterMode(FilterMode mode) {
  filterMode_ = mode;
  stamp_.Touch();
}

void Texture::SetWrapMode(WrapMode mode) {
  wrapMode_ = mode;
  stamp_.Touch();
}

}  // namespace engine
