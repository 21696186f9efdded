#include "gameplay/PlayerCameraFollow.h"

#include "core/LevelInfo.h"
#include "gameplay/InputPlayerController.h"
#include "gameplay/Level.h"
#include "platform/scene/SceneObject.h"

engine::Transform* PlayerCameraFollow::Target() const {
  engine::SceneObject* object = target.Get();
  return object ? &object->GetTransform() : nullptr;
}

void PlayerCameraFollow::SetTarget(engine::Transform* transform) {
  target = transform ? engine::Ref<engine::SceneObject>(transform->Object())
                     : engine::Ref<engine::SceneObject>();
}

float PlayerCameraFollow::FollowHeight(float anchorY, float targetY, float yOffset) {
  if (targetY < anchorY) return targetY;
  if (targetY > anchorY + yOffset) return targetY - yOffset;
  return anchorY;
}

void PlayerCameraFollow::OnStart() {
  StartRoutine(FindTargetAtEndOfFirstFrame());
}

engine::Routine PlayerCameraFollow::FindTargetAtEndOfFirstFrame() {
  co_await engine::EndOfFrame{};
  // The user's player of the same generated level; a level built without its number tag (tests,
  // the code-built level) is searched from its Level instead.
  const engine::SceneObject* scope = nullptr;
  if (const LevelInfo* info = LevelInfo::Of(Object())) {
    scope = &info->Object();
  } else if (const Level* level = Object().GetComponentInParent<Level>()) {
    scope = &level->Object();
  }
  if (!scope) co_return;
  if (const auto* user = scope->GetComponentInChildren<InputPlayerController>()) {
    SetTarget(&user->Object().GetTransform());
    OnLateUpdate();  // on the player at once: a camera that starts following sees no jump
  }
}

void PlayerCameraFollow::OnLateUpdate() {
  const engine::Transform* followed = Target();
  if (!followed) return;
  const glm::vec3 t = followed->Position();
  engine::Transform& anchor = GetTransform();
  anchor.SetPosition({t.x, FollowHeight(anchor.Position().y, t.y, yOffset), t.z});
}
