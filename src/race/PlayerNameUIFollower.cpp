#include "race/PlayerNameUIFollower.h"

#include "core/CameraManager.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {
constexpr float kOutOfSight = -100000.0f;
}

void PlayerNameUIFollower::OnCreate() {
  MainCamera();
  rect = Object().GetComponentInChildren<engine::RectTransform>(true);
}

engine::Camera* PlayerNameUIFollower::MainCamera() {
  if (engine::Camera* camera = mainCamera.Get()) return camera;
  // Looked up again only once the one found is gone.
  const auto* cameras = Hypercasual::Core::CameraManager::Instance();
  mainCamera = cameras ? cameras->ActiveCamera() : engine::Ref<engine::Camera>();
  if (!mainCamera) mainCamera = GetScene().FindFirst<engine::Camera>();
  return mainCamera.Get();
}

void PlayerNameUIFollower::OnLateUpdate() {
  const engine::Camera* camera = MainCamera();
  if (!camera) return;
  engine::Transform& transform = GetTransform();
  transform.SetRotation(camera->GetTransform().Rotation());

  engine::RectTransform* label = rect.Get();
  const engine::Canvas* canvas = label ? label->GetCanvas() : nullptr;
  if (!canvas || canvas->ScaleFactor() <= 0) return;
  const glm::vec3 screen = camera->WorldToScreenPoint(transform.Position());
  label->SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
  label->SetAnchoredPosition(screen.z > 0 ? glm::vec2(screen) / canvas->ScaleFactor()
                                          : glm::vec2(kOutOfSight));
}
