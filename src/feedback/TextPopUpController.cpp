/*
 * Creates a text pop-up under an overlay container, places it and shows it. PopUp settles the
 * template and container, picks one of the two CreatePopUp overloads by whether a world position
 * was given, then shows the text on what comes back. The overload with a world position builds on
 * the plain one, and it alone runs MoveClear against the rectangles registered to stay uncovered.
 */
#include "feedback/TextPopUpController.h"

#include <algorithm>

#include "core/CameraManager.h"
#include "feedback/TextPopUp.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"

TextPopUp* TextPopUpController::PopUp(engine::Scene& scene, std::string text,
                                      const Options& options) const {
  // An option given for this call wins over the stored default; the two are settled separately, so
  // a call may override just one.
  const engine::Template& popUpTemplate =
      options.popUpTemplate ? options.popUpTemplate : defaultTextPopUpTemplate;
  engine::RectTransform* container =
      options.container ? options.container.Get() : defaultContainer.Get();
  if (!popUpTemplate || !container) {
    engine::LogWarning("TextPopUpController: no {} for the pop-up \"{}\"",
                       popUpTemplate ? "container" : "template", text);
    return nullptr;
  }
  TextPopUp* popUp = options.worldPosition
                         ? CreatePopUp(scene, *options.worldPosition, popUpTemplate, *container)
                         : CreatePopUp(scene, popUpTemplate, *container);
  // Null here means the template carried no TextPopUp; its object has already been destroyed.
  if (!popUp) return nullptr;
  if (options.color)
    popUp->Show(std::move(text), *options.color);
  else
    popUp->Show(std::move(text));
  return popUp;
}

TextPopUp* TextPopUpController::CreatePopUp(engine::Scene& scene,
                                            const engine::Template& popUpTemplate,
                                            engine::RectTransform& container) const {
  engine::SceneObject& object = scene.Instantiate(popUpTemplate, &container.Object());
  TextPopUp* popUp = object.GetComponent<TextPopUp>();
  if (!popUp) {
    engine::LogWarning("TextPopUpController: template \"{}\" has no TextPopUp; removed",
                       popUpTemplate.Name());
    // The instance is already in the scene, so it must be destroyed or it would stay in the
    // container with nothing to remove it.
    scene.Destroy(object);
  }
  return popUp;
}

TextPopUp* TextPopUpController::CreatePopUp(engine::Scene& scene, const glm::vec3& worldPosition,
                                            const engine::Template& popUpTemplate,
                                            engine::RectTransform& container) const {
  TextPopUp* popUp = CreatePopUp(scene, popUpTemplate, container);
  if (!popUp) return nullptr;
  auto* cameras = Hypercasual::Core::CameraManager::Instance();
  const engine::Camera* camera = cameras ? cameras->ActiveCamera().Get() : nullptr;
  auto* rect = popUp->Object().GetComponent<engine::RectTransform>();
  if (!camera || !rect) {
    engine::LogWarning(
        "TextPopUpController: no active camera or rectangle; \"{}\" stays where "
        "its template puts it",
        popUpTemplate.Name());
    // Still returned, not null, so PopUp shows the text even though it could not be placed.
    return popUp;
  }
  const glm::vec3 screen = camera->WorldToScreenPoint(worldPosition);
  const std::optional<glm::vec2> local = container.ScreenToLocal({screen.x, screen.y});
  if (!local) return popUp;
  // Anchored at the container's pivot, the anchored position is a point in the container's space.
  rect->SetAnchors(container.Pivot(), container.Pivot());
  rect->SetAnchoredPosition(*local);
  MoveClear(*popUp, *rect);
  return popUp;
}

void TextPopUpController::MoveClear(TextPopUp& popUp, engine::RectTransform& rect) const {
  const engine::UiRect at = rect.ScreenBounds();
  const glm::vec2 size = rect.SizeDelta();
  // Both heights become divisors: size.y just below, and the bounds' height through pixelsPerUnit
  // at the end.
  if (size.y <= 0 || at.Height() <= 0) return;
  // Screen pixels per canvas unit: bounds 80 pixels high for a size of 40 units give 2.
  const float pixelsPerUnit = at.Height() / size.y;
  const TextPopUp::Settings& settings = popUp.PopUpSettings();
  // Everything it covers while it lives: the rise above it, the punch round it.
  const glm::vec2 punch = glm::abs(size * settings.PunchScale * 0.5f) * pixelsPerUnit;
  engine::UiRect swept{at.min - punch, at.max + punch};
  // Screen y grows upward here, so the rise extends the top edge; a negative UpDistance counts as
  // no rise.
  swept.max.y += std::max(settings.UpDistance, 0.0f) * pixelsPerUnit;
  constexpr float kGapPixels = 6.0f;
  float down = 0;
  for (const engine::Ref<engine::RectTransform>& keep : keepClear) {
    const engine::RectTransform* k = keep.Get();
    if (!k || !k->Object().ActiveInHierarchy()) continue;
    const engine::UiRect r = k->ScreenBounds();
    const bool overlaps = swept.min.x < r.max.x && swept.max.x > r.min.x &&
                          swept.min.y - down < r.max.y && swept.max.y - down > r.min.y;
    // Measured from the unmoved area, so it replaces the earlier value instead of adding to it.
    // With the top at 500 and a kept rectangle's bottom at 460, down is 46 and the top lands at
    // 454, 6 pixels below.
    if (overlaps) down = swept.max.y - r.min.y + kGapPixels;
  }
  if (down <= 0) return;
  const glm::vec2 position = rect.AnchoredPosition();
  // Back from pixels to canvas units: 46 pixels at 2 per unit lower it by 23.
  rect.SetAnchoredPosition({position.x, position.y - down / pixelsPerUnit});
}
