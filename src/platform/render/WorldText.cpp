/*
 * Keeps a world text's measurements within range and decides whether there is anything to draw.
 * Enabling adds the text to the scene's registry and disabling removes it.
 */
#include "platform/render/WorldText.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace engine {

void WorldText::SetHeight(float metres) {
  if (!std::isfinite(metres) || metres < kMinHeight || metres > kMaxHeight) {
    // A finite height goes to the nearer bound, so 0.005 becomes 0.01; NaN or infinity leaves the
    // current height.
    const float kept = std::isfinite(metres) ? std::clamp(metres, kMinHeight, kMaxHeight) : height_;
    LogWarning("world text '{}': height {} m is out of range; using {}", Name(), metres, kept);
    metres = kept;
  }
  height_ = metres;
}

void WorldText::SetOutlineWidth(float shareOfHeight) {
  outlineWidth_ = std::isfinite(shareOfHeight) ? std::clamp(shareOfHeight, 0.0f, 0.25f) : 0.0f;
}

float WorldText::WorldHeight() const {
  // A mirrored object has a negative scale, but its text still has a positive height.
  const float scale = std::abs(GetTransform().LossyScale().y);
  return std::isfinite(scale) ? height_ * scale : 0.0f;
}

glm::vec3 WorldText::WorldPosition() const {
  return GetTransform().Position();
}

bool WorldText::Shows() const {
  // A clear fill can still show through its outline.
  return IsActiveAndEnabled() && !PendingDestroy() && !text_.empty() &&
         (color_.a > 0.0f || (outlineWidth_ > 0.0f && outlineColor_.a > 0.0f)) &&
         WorldHeight() > 0.0f;
}

void WorldText::OnEnable() {
  GetScene().Registry<WorldText>().Add(*this);
}

void WorldText::OnDisable() {
  GetScene().Registry<WorldText>().Remove(*this);
}

}  // namespace engine
