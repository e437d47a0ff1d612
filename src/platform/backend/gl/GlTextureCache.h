#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include <GLES3/gl3.h>

namespace engine {

class Texture;

// GPU copies of textures, keyed by resource id, re-uploaded when the version changes. Rows are
// uploaded as stored (top row first), so the shaders sample at (u, 1 - v).
class GlTextureCache {
 public:
  GlTextureCache();
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;
  ~GlTextureCache();

  // The texture's name, uploaded now if new or changed; null gives 1 x 1 opaque white.
  GLuint Get(const Texture* texture, std::int64_t frame);
  void EvictUnused(std::int64_t frame);

 private:
  struct Entry {
    GLuint name = 0;
    std::uint64_t version = 0;
    std::int64_t lastUsedFrame = 0;
  };

  static void Upload(const Texture& texture, Entry& entry);

  GLuint white_ = 0;
  std::unordered_map<std::uint64_t, Entry> entries_;
};

}  // namespace engine
