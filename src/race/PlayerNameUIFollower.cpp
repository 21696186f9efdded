#include "race/PlayerNameUIFollower.h"

#include <algorithm>

#include "core/CameraManager.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

namespace {

constexpr float kOutOfSight = -100000.0f;

void GrowLabelBounds(engine::UiRect& bounds, const engine::UiRect& other) {
  bounds.min = glm::min(bounds.min, other.min);
  bounds.max = glm::max(bounds.max, other.max);
}

// How far to move [low, high] so that it lies inside [from, to]; a label wider than that keeps
// its left (or bottom) edge in.
float ShiftInside(float low, float high, float from, float to) {
  if (low < from) return from - low;
  if (high > to) return std::max(to - high, from - low);
  return 0.0f;
}

}  // namespace

engine::UiRect PlayerNameUIFollower::DrawnBounds(const engine::RectTransform& label) {
  engine::UiRect bounds = label.CanvasBounds();
  for (const engine::UiRect& part : label.CanvasBoundsInChildren())
    GrowLabelBounds(bounds, part);
  if (const auto* text = label.GetComponent<engine::TextLabel>()) {
    // Text that does not fit runs over its rectangle on the side its alignment leaves open.
    const engine::UiRect own = label.CanvasBounds();
    const float width = text->PreferredWidth();
    const float left =
        own.min.x + engine::AlignmentFraction(text->GetAlignment()).x * (own.Width() - width);
    GrowLabelBounds(bounds, {{left, own.min.y}, {left + width, own.max.y}});
  }
  return bounds;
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
  if (screen.z <= 0) {
    label->SetAnchoredPosition(glm::vec2(kOutOfSight));
    return;
  }
  const glm::vec2 at = glm::vec2(screen) / canvas->ScaleFactor();
  label->SetAnchoredPosition(at);
  // A player at the screen's edge keeps a readable label.
  const engine::UiRect drawn = DrawnBounds(*label);
  const glm::vec2 size = canvas->Size();
  const float top = size.y * (1.0f - kTopBand);
  label->SetAnchoredPosition(
      at + glm::vec2(ShiftInside(drawn.min.x, drawn.max.x, kEdgeMargin, size.x - kEdgeMargin),
                     ShiftInside(drawn.min.y, drawn.max.y, kEdgeMargin, top)));
}
