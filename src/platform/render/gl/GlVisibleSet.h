#pragma once
// What one camera sees of the frame's drawables, split as it is drawn: opaque meshes first, near
// to far, then the see-through rest in sorting order, far to near within one.

#include <cstddef>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Bounds.h"
#include "platform/render/gl/GlCameraView.h"

namespace engine {
class Drawable;
class MeshRenderer;
}  // namespace engine

namespace engine::gl {

// Where a drawable is drawn this frame, read once for all the frame's passes and cameras.
struct Placement {
  Bounds bounds;
  glm::mat4 model{1.0f};  // mesh renderers only
};

// One placement per drawable, in the same order; keeps the storage of `out`.
void PlaceAll(std::span<Drawable* const> drawables, std::vector<Placement>& out);

// One see-through thing to draw, in order.
struct BlendedItem {
  const Drawable* drawable;
  const glm::mat4* model;
  float distance;  // along the view
  int order;
  // Coloured geometry only: its range in the frame's vertex buffer.
  std::size_t first = 0;
  std::size_t count = 0;
};

struct OpaqueItem {
  const MeshRenderer* renderer;
  const glm::mat4* model;
  float distance;  // along the view
};

struct VisibleSet {
  std::vector<OpaqueItem> opaque;  // near to far
  std::vector<BlendedItem> blended;
};

// seen: one flag per drawable, set for those in the view (kept across the cameras of a frame).
// Fills `set` afresh, keeping its storage.
void SortVisible(std::span<Drawable* const> drawables, std::span<const Placement> placements,
                 const CameraView& view, std::vector<char>& seen, VisibleSet& set);

}  // namespace engine::gl
