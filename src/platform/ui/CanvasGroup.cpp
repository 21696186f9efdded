/*
 * Stores the fade value that canvas drawing reads through GroupOpacity, keeping it within 0..1.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"

namespace engine {

void CanvasGroup::SetAlpha(float alpha) {
  if (std::isnan(alpha)) {
    LogWarning("canvas group '{}': alpha {} ignored", Name(), alpha);
    return;
  }
  alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

}  // namespace engine
