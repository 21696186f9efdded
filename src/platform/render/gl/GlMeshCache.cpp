/*
 * Keeps a vertex array and two buffers for each mesh drawn lately. Get finds or makes the entry by
 * serial, uploads again only when the version differs, and stamps the frame; Sweep frees entries
 * by that stamp. A returned reference holds until Sweep erases its entry, and freeing needs the GL
 * context, in the destructor too.
 */
#include "platform/render/gl/GlMeshCache.h"

#include <vector>

#include <epoxy/gl.h>

namespace engine::gl {

GlMeshCache::~GlMeshCache() {
  for (auto& [serial, entry] : entries_)
    Release(entry);
}

void GlMeshCache::Release(Entry& entry) {
  if (entry.vao) glDeleteVertexArrays(1, &entry.vao);
  if (entry.vertexBuffer) glDeleteBuffers(1, &entry.vertexBuffer);
  if (entry.indexBuffer) glDeleteBuffers(1, &entry.indexBuffer);
  entry = {};
}

const GlMeshCache::Entry& GlMeshCache::Get(const Mesh& mesh, std::uint64_t frame) {
  Entry& e = entries_[mesh.Serial()];
  e.lastUsedFrame = frame;
  // The vao test catches a fresh entry, whose version of 0 could equal the mesh's.
  if (e.vao && e.version == mesh.Version()) return e;
  if (!e.vao) {
    glGenVertexArrays(1, &e.vao);
    glGenBuffers(1, &e.vertexBuffer);
    glGenBuffers(1, &e.indexBuffer);
  }
  e.version = mesh.Version();
  // Interleaved position and normal; a mesh without normals gets up.
  const auto& positions = mesh.Vertices();
  const auto& normals = mesh.Normals();
  std::vector<float> data;
  data.reserve(positions.size() * 6);
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const glm::vec3 n = i < normals.size() ? normals[i] : glm::vec3(0, 1, 0);
    data.insert(data.end(), {positions[i].x, positions[i].y, positions[i].z, n.x, n.y, n.z});
  }
  glBindVertexArray(e.vao);
  glBindBuffer(GL_ARRAY_BUFFER, e.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  // Six floats make a stride of 24 bytes, with the normal 12 bytes in.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                        reinterpret_cast<const void*>(3 * sizeof(float)));
  // The index buffer binding is kept by the bound vertex array, so a draw needs only the vao
  // bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.indexBuffer);
  const auto& indices = mesh.Triangles();
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
  e.indexCount = static_cast<int>(indices.size());
  return e;
}

void GlMeshCache::Sweep(std::uint64_t frame, std::uint64_t unusedFrames) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // With a limit of 60 at frame 100, an entry last used in 40 stays and one from 39 goes.
    if (frame - it->second.lastUsedFrame > unusedFrames) {
      Release(it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine::gl
