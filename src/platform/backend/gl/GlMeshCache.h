#pragma once

#include <cstdint>
#include <unordered_map>

#include <GLES3/gl3.h>

namespace engine {

class Mesh;

// The GPU copies of meshes, keyed by the mesh's resource id and re-uploaded when its version
// changes. Every mesh's vertex array also reads the per-instance attributes (model matrix, tint)
// from the one shared instance buffer; the batch sets their offset before each draw.
//
// Vertex inputs: 0 position, 1 normal, 2 uv, 3 colour; 4..7 the instance's model matrix columns,
// 8 the instance's tint.
class GlMeshCache {
 public:
  struct Entry {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
    GLenum indexType = GL_UNSIGNED_SHORT;
    std::uint64_t version = 0;
    std::int64_t lastUsedFrame = 0;
  };

  explicit GlMeshCache(GLuint instanceBuffer) : instanceBuffer_(instanceBuffer) {}
  GlMeshCache(const GlMeshCache&) = delete;
  GlMeshCache& operator=(const GlMeshCache&) = delete;
  ~GlMeshCache();

  // The mesh's buffers, uploaded now if new or changed. Leaves its vertex array bound.
  const Entry& Bind(const Mesh& mesh, std::int64_t frame);
  // Frees meshes no frame has drawn for a while: destroyed meshes never come back (ids are not
  // reused), so their buffers would otherwise pile up level after level.
  void EvictUnused(std::int64_t frame);

  std::size_t size() const { return entries_.size(); }

 private:
  void Upload(const Mesh& mesh, Entry& entry);
  static void Release(Entry& entry);

  GLuint instanceBuffer_;
  std::unordered_map<std::uint64_t, Entry> entries_;
};

}  // namespace engine
