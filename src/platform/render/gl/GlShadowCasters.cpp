#include "platform/render/gl/GlShadowCasters.h"

#include <utility>

namespace engine::gl {

void GlShadowCasters::Begin(const glm::mat4& lightViewProjection, int resolution,
                            std::uint64_t base) {
  building_.light = lightViewProjection;
  building_.resolution = resolution;
  building_.base = base;
  building_.casters.clear();
}

void GlShadowCasters::Add(std::uint64_t mesh, std::uint64_t version, const glm::mat4& model) {
  building_.casters.push_back({mesh, version, model});
}

bool GlShadowCasters::SameAsDrawn() {
  if (drawnValid_ && building_ == drawn_) return true;
  // Keeps both lists' storage: no allocation per frame once they are as long as they get.
  std::swap(building_, drawn_);
  drawnValid_ = true;
  return false;
}

}  // namespace engine::gl
