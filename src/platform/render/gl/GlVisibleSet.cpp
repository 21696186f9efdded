#include "platform/render/gl/GlVisibleSet.h"

#include <algorithm>

#include "platform/render/MeshRenderer.h"

namespace engine::gl {

void SortVisible(std::span<Drawable* const> drawables, const CameraView& view,
                 std::vector<char>& seen, VisibleSet& set) {
  set.opaque.clear();
  set.blended.clear();
  for (std::size_t i = 0; i < drawables.size(); ++i) {
    const Drawable* d = drawables[i];
    const Bounds bounds = d->WorldBounds();
    if (!InClip(view.viewProjection, bounds)) continue;
    seen[i] = 1;
    const auto* mr = d->AsMeshRenderer();
    if (mr && !mr->GetMesh()) continue;
    const float distance = glm::dot(bounds.Center() - view.eye, view.forward);
    if (mr && !mr->EffectiveMaterial().Transparent()) {
      set.opaque.push_back({mr, distance});
      continue;
    }
    set.blended.push_back({d, distance, d->SortingOrder()});
  }
  // Near to far: what lies behind fails the depth test before it is shaded.
  std::stable_sort(
      set.opaque.begin(), set.opaque.end(),
      [](const OpaqueItem& a, const OpaqueItem& b) { return a.distance < b.distance; });
  std::stable_sort(set.blended.begin(), set.blended.end(),
                   [](const BlendedItem& a, const BlendedItem& b) {
                     if (a.order != b.order) return a.order < b.order;
                     return a.distance > b.distance;
                   });
}

}  // namespace engine::gl
