/*
 * Averages a texture down to its smaller levels on the CPU and sends them to the bound 2D texture.
 * UploadMipLevels sends the full image, then keeps handing the newest level back to HalveImage, so
 * a level is averaged from the one above it and not from the original.
 */
#include "platform/backend/gl/GlMipLevels.h"

#include <algorithm>
#include <cstddef>

namespace engine {

namespace {

// A side of the next level down.
int HalfSide(int side) { return std::max(1, side / 2); }

}  // namespace

std::vector<std::uint8_t> HalveImage(const PixelView& image) {
  const int width = HalfSide(image.width);
  const int height = HalfSide(image.height);
  const auto channels = static_cast<std::size_t>(image.channels);
  const std::size_t stride = static_cast<std::size_t>(image.width) * channels;
  // Where a side is 1 the block's second row or column is its first again.
  const std::size_t down = image.height > 1 ? stride : 0;
  const std::size_t across = image.width > 1 ? channels : 0;
  std::vector<std::uint8_t> half(static_cast<std::size_t>(width) * height * channels);
  std::uint8_t* out = half.data();
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* top = image.pixels.data() + 2 * static_cast<std::size_t>(y) * stride;
    for (int x = 0; x < width; ++x, top += 2 * channels) {
      for (std::size_t c = 0; c < channels; ++c) {
        // Four bytes sum to at most 1020, and the 2 added before dividing rounds to nearest: 10,
        // 11, 11 and 11 make 43, and 45 / 4 gives 11 where 43 / 4 would give 10.
        const int sum = top[c] + top[c + across] + top[c + down] + top[c + down + across];
        *out++ = static_cast<std::uint8_t>((sum + 2) / 4);
      }
    }
  }
  return half;
}

void UploadMipLevels(const PixelView& image, GLenum internalFormat, GLenum format, int levels) {
  // Rows are packed without padding, but GL's default alignment is 4: a 9-byte row of three RGB
  // texels would be read as 12.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), image.width, image.height, 0, format,
               GL_UNSIGNED_BYTE, image.pixels.data());
  PixelView level = image;
  std::vector<std::uint8_t> smaller;
  int last = 0;
  while (last + 1 < levels && (level.width > 1 || level.height > 1)) {
    // `level` may still view the old `smaller` here; HalveImage has finished reading it before the
    // assignment replaces it, and the next line renews the view.
    smaller = HalveImage(level);
    level = {HalfSide(level.width), HalfSide(level.height), level.channels, smaller};
    ++last;
    glTexImage2D(GL_TEXTURE_2D, last, static_cast<GLint>(internalFormat), level.width, level.height, 0, format,
                 GL_UNSIGNED_BYTE, level.pixels.data());
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, last);
}

}  // namespace engine
