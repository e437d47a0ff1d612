#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <GLES3/gl3.h>

namespace engine {

// A texture's smaller levels, averaged here rather than by glGenerateMipmap: a driver may draw
// those with shaders of its own, and a software rasteriser compiles them on first use, which
// costs a tenth of a second at start-up and again at the first textured sprite.

// Every level down to 1 x 1.
inline constexpr int kEveryMipLevel = 32;

// 8-bit pixels with `channels` per texel, rows in order.
struct PixelView {
  int width = 0;
  int height = 0;
  int channels = 1;
  std::span<const std::uint8_t> pixels;
};

// The next level down: half the width and height (at least 1), each texel the rounded mean of the
// 2 x 2 block it stands for; an odd last row or column is left out, and a side of 1 stays 1.
std::vector<std::uint8_t> HalveImage(const PixelView& image);

// Uploads `image` to the bound 2D texture as level 0 and up to `levels` - 1 averaged levels after
// it, and makes the last of them the texture's maximum level: the texture is complete for
// mipmapped sampling however many levels it has.
void UploadMipLevels(const PixelView& image, GLenum internalFormat, GLenum format, int levels);

}  // namespace engine
