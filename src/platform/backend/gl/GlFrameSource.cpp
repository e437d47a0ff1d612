#include "platform/backend/gl/GlFrameSource.h"

#include <GLES3/gl3.h>

namespace engine {

bool GlFrameSource::ReadRgb(int x, int y, int w, int h, std::uint8_t* dst) {
  if (!Contains(x, y, w, h)) return false;
  if (w == 0 || h == 0) return true;
  // GL counts rows from the bottom; RGBA bytes are the one read format every GLES driver takes.
  const int glY = Height() - y - h;
  rgba_.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, glY, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba_.data());
  const auto width = static_cast<std::size_t>(w);
  for (int row = 0; row < h; ++row) {
    const std::uint8_t* from = rgba_.data() + static_cast<std::size_t>(h - 1 - row) * width * 4;
    std::uint8_t* to = dst + static_cast<std::size_t>(row) * width * 3;
    for (std::size_t column = 0; column < width; ++column) {
      to[column * 3 + 0] = from[column * 4 + 0];
      to[column * 3 + 1] = from[column * 4 + 1];
      to[column * 3 + 2] = from[column * 4 + 2];
    }
  }
  return true;
}

}  // namespace engine
