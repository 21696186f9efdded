/*
 * Works out each drawable's matrix and bounds once, then sorts the drawables for one camera at a
 * time into opaque and blended lists. PlaceAll goes first: SortVisible reads the placements by the
 * same index as the drawables, and its items keep pointers into them, so the placements must not
 * be resized or moved while a set is in use.
 */
#include "platform/render/gl/GlVisibleSet.h"

#include <algorithm>

#include "platform/render/MeshRenderer.h"
#include "platform/scene/Transform.h"

namespace engine::gl {

void PlaceAll(std::span<Drawable* const> drawables, std::vector<Placement>& out) {
  out.resize(drawables.size());
  for (std::size_t i = 0; i < drawables.size(); ++i) {
    const Drawable* d = drawables[i];
    Placement& p = out[i];
    if (const auto* mr = d->AsMeshRenderer()) {
      p.model = mr->GetTransform().LocalToWorld();
      const Mesh* mesh = mr->GetMesh().get();
      p.bounds = mesh && mesh->TriangleCount() > 0 ? mesh->GetBounds().Transformed(p.model)
                                                   : Bounds::Empty();
    } else {
      // The model is not written here and may be left over from another drawable that had this
      // slot.
      p.bounds = d->WorldBounds();
    }
  }
}

void SortVisible(std::span<Drawable* const> drawables, std::span<const Placement> placements,
                 const CameraView& view, std::vector<char>& seen, VisibleSet& set) {
  set.opaque.clear();
  set.blended.clear();
  for (std::size_t i = 0; i < drawables.size(); ++i) {
    const Drawable* d = drawables[i];
    const Bounds& bounds = placements[i].bounds;
    if (!InClip(view.viewProjection, bounds)) continue;
    // Flags are only ever set here, so the caller clears them and provides one per drawable.
    seen[i] = 1;
    const auto* mr = d->AsMeshRenderer();
    if (mr && !mr->GetMesh()) continue;
    const float distance = glm::dot(bounds.Center() - view.eye, view.forward);
    if (mr && !mr->EffectiveMaterial().Transparent()) {
      set.opaque.push_back({mr, &placements[i].model, distance});
      continue;
    }
    set.blended.push_back({d, &placements[i].model, distance, d->SortingOrder()});
  }
  // Near to far: what lies behind fails the depth test before it is shaded.
  std::stable_sort(
      set.opaque.begin(), set.opaque.end(),
      [](const OpaqueItem& a, const OpaqueItem& b) { return a.distance < b.distance; });
  // Items of order 0 at distances 5 and 9 and one of order 1 at 20 come out as 9, 5, 20. Full ties
  // keep the drawables' order.
  std::stable_sort(set.blended.begin(), set.blended.end(),
                   [](const BlendedItem& a, const BlendedItem& b) {
                     if (a.order != b.order) return a.order < b.order;
                     return a.distance > b.distance;
                   });
}

}  // namespace engine::gl
