/*
 * Keeps one GL texture per texture id and hands out its name. Get finds or makes the entry, has
 * Upload fill it when the name is still 0 or the version differs, and stamps it with the frame.
 * EvictUnused measures age against those stamps, so both must be given the same frame counter. The
 * constructor, the destructor and uploads need the GL context to be current.
 */
#include "platform/backend/gl/GlTextureCache.h"

#include <array>

#include "platform/backend/gl/GlMipLevels.h"
#include "platform/render/Texture.h"

namespace engine {

namespace {

// The test is strict: an entry last used in frame 100 survives frame 700 and goes in frame 701.
constexpr std::int64_t kEvictAfterFrames = 600;

void UploadRgba(int width, int height, std::span<const std::uint8_t> pixels, bool mipmapped) {
  UploadMipLevels({width, height, 4, pixels}, GL_RGBA8, GL_RGBA, mipmapped ? kEveryMipLevel : 1);
}

void SetSampling(FilterMode filter, WrapMode wrap, bool mipmapped) {
  const GLint magnify = filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
  // Only minifying can use mipmaps in GL, and that filter needs the further levels, so it is
  // chosen only when the upload made them.
  const GLint minify = filter == FilterMode::Point ? GL_NEAREST : (mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  const GLint edge = wrap == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, edge);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, edge);
}

}  // namespace

GlTextureCache::GlTextureCache() {
  constexpr std::array<std::uint8_t, 4> white{255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  UploadRgba(1, 1, white, false);
  SetSampling(FilterMode::Point, WrapMode::Clamp, false);
}

GlTextureCache::~GlTextureCache() {
  for (auto& [id, entry] : entries_) glDeleteTextures(1, &entry.name);
  glDeleteTextures(1, &white_);
}

GLuint GlTextureCache::Get(const Texture* texture, std::int64_t frame) {
  // White leaves a colour unchanged when multiplied in, so callers need no special case for a
  // missing or empty texture.
  if (texture == nullptr || texture->width() == 0 || texture->height() == 0) return white_;
  // A first use creates an entry with name 0, which sends it to Upload.
  Entry& entry = entries_[texture->stamp().id()];
  if (entry.name == 0 || entry.version != texture->stamp().version()) Upload(*texture, entry);
  entry.lastUsedFrame = frame;
  return entry.name;
}

// A texture evicted here gets a new name at its next Get, so callers must not keep names between
// frames.
void GlTextureCache::EvictUnused(std::int64_t frame) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame - it->second.lastUsedFrame > kEvictAfterFrames) {
      glDeleteTextures(1, &it->second.name);
      // Erasing invalidates the iterator, so the loop goes on from the one returned.
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void GlTextureCache::Upload(const Texture& texture, Entry& entry) {
  // A changed texture keeps its name; only its contents are replaced.
  if (entry.name == 0) glGenTextures(1, &entry.name);
  glBindTexture(GL_TEXTURE_2D, entry.name);
  // Splash decals are seen at grazing angles on the ring tops: mipmaps keep them from shimmering.
  const bool mipmapped = texture.filterMode() == FilterMode::Bilinear;
  UploadRgba(texture.width(), texture.height(), texture.pixels(), mipmapped);
  // Filter and wrap belong to the bound texture object and are set only here, so a change to them
  // reaches GL along with a new version.
  SetSampling(texture.filterMode(), texture.wrapMode(), mipmapped);
  entry.version = texture.stamp().version();
}

}  // namespace engine
