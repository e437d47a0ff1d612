/*
 * Keeps one vertex array, vertex buffer and index buffer for each mesh id and hands them out ready
 * to draw. Bind finds or creates the entry, uploads when the version differs, stamps the frame and
 * leaves the vertex array bound. EvictUnused compares those stamps with the current frame, so both
 * must be given the same frame count.
 */
#include "platform/backend/gl/GlMeshCache.h"

#include <cstddef>

#include "platform/backend/gl/GlInstance.h"
#include "platform/render/Mesh.h"

namespace engine {

namespace {

constexpr std::int64_t kEvictAfterFrames = 600;  // ten seconds at 60 frames per second

const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// Needs the mesh's vertex array and its vertex buffer bound, since the pointers are recorded from
// both.
void PointVertexAttributes() {
  constexpr GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, color)));
}

}  // namespace

GlMeshCache::~GlMeshCache() {
  for (auto& [id, entry] : entries_) Release(entry);
}

const GlMeshCache::Entry& GlMeshCache::Bind(const Mesh& mesh, std::int64_t frame) {
  // An unknown id inserts an empty entry whose vertexArray is 0, which sends it to Upload.
  Entry& entry = entries_[mesh.stamp().id()];
  if (entry.vertexArray == 0 || entry.version != mesh.stamp().version()) Upload(mesh, entry);
  entry.lastUsedFrame = frame;
  glBindVertexArray(entry.vertexArray);
  return entry;
}

void GlMeshCache::EvictUnused(std::int64_t frame) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // A mesh last used at frame 100 is kept through frame 700 and freed at 701.
    if (frame - it->second.lastUsedFrame > kEvictAfterFrames) {
      Release(it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void GlMeshCache::Upload(const Mesh& mesh, Entry& entry) {
  // The objects and their attribute pointers are made once; a changed mesh refills the same
  // buffers, so the pointers stay valid.
  if (entry.vertexArray == 0) {
    glGenVertexArrays(1, &entry.vertexArray);
    glGenBuffers(1, &entry.vertexBuffer);
    glGenBuffers(1, &entry.indexBuffer);
    glBindVertexArray(entry.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
    PointVertexAttributes();
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    PointInstanceAttributes(0);
    // The index buffer binding is part of the vertex array. Binding the array again, as in the
    // other branch, brings it back, and the index uploads below rely on that.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);
  } else {
    glBindVertexArray(entry.vertexArray);
  }

  const auto& vertices = mesh.vertices();
  // GL_ARRAY_BUFFER is not part of the vertex array and may still be the instance buffer here.
  glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
               GL_STATIC_DRAW);
  if (mesh.indexFormat() == IndexFormat::UInt16) {
    const std::vector<std::uint16_t> indices = mesh.Indices16();
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    entry.indexType = GL_UNSIGNED_SHORT;
  } else {
    const auto& indices = mesh.indices();
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    entry.indexType = GL_UNSIGNED_INT;
  }
  entry.indexCount = static_cast<GLsizei>(mesh.indices().size());
  entry.version = mesh.stamp().version();
}

void GlMeshCache::Release(Entry& entry) {
  glDeleteVertexArrays(1, &entry.vertexArray);
  glDeleteBuffers(1, &entry.vertexBuffer);
  glDeleteBuffers(1, &entry.indexBuffer);
  entry = {};
}

}  // namespace engine
