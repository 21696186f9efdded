/*
 * Forwards each update to the scene's tween manager with the scene's clock.
 */
#include "platform/tween/TweenRunner.h"

#include "platform/scene/Scene.h"
#include "platform/tween/TweenManager.h"

namespace engine {

void TweenRunner::OnUpdate() {
  TweenManager::Of(GetScene()).Update(GetScene().GetClock());
}

}  // namespace engine
