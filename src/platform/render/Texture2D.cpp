/*
 * Copies rectangles of a frame into a tightly packed RGB picture and encodes that picture with
 * stb_image_write. The library's implementation is compiled here, so no other source file of the
 * program may define its macro.
 */
#include "platform/render/Texture2D.h"

#include <algorithm>
#include <cstring>

#include "platform/render/FrameSource.h"

// stb initialises its structs with "= { 0 }", which -Wextra reports.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {

constexpr int kChannels = 3;

// Appends, so the file comes out whole however many pieces stb passes.
void AppendBytes(void* context, void* data, int size) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* begin = static_cast<const std::uint8_t*>(data);
  bytes->insert(bytes->end(), begin, begin + size);
}

}  // namespace

Texture2D::Texture2D(int width, int height)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<std::size_t>(width_) * height_ * kChannels, 0) {}

bool Texture2D::ReadPixels(FrameSource& source, int x, int y, int w, int h, int destX, int destY) {
  // Subtracting keeps destX + w from overflowing: at width 100 and w 40, destX may be at most 60.
  if (w < 0 || h < 0 || destX < 0 || destY < 0 || destX > width_ - w || destY > height_ - h) return false;
  // Read into a buffer first, so a failed read leaves pixels_ untouched.
  std::vector<std::uint8_t> rect(static_cast<std::size_t>(w) * h * kChannels);
  if (!source.ReadRgb(x, y, w, h, rect.data())) return false;
  const std::size_t rowBytes = static_cast<std::size_t>(w) * kChannels;
  for (int row = 0; row < h; ++row) {
    // At width 10, destination (2, 3) starts at byte (3 * 10 + 2) * 3 = 96.
    const std::size_t offset = (static_cast<std::size_t>(destY + row) * width_ + destX) * kChannels;
    std::memcpy(pixels_.data() + offset, rect.data() + row * rowBytes, rowBytes);
  }
  return true;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
  std::vector<std::uint8_t> png;
  if (width_ == 0 || height_ == 0) return png;
  if (!stbi_write_png_to_func(AppendBytes, &png, width_, height_, kChannels, pixels_.data(), width_ * kChannels)) {
    // Drops whatever was written before the failure.
    png.clear();
  }
  return png;
}

}  // namespace engine
