#include "feedback/TextPopUpController.h"

#include "core/CameraManager.h"
#include "feedback/TextPopUp.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"

TextPopUp* TextPopUpController::PopUp(engine::Scene& scene, std::string text,
                                      const Options& options) const {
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
    return popUp;
  }
  const glm::vec3 screen = camera->WorldToScreenPoint(worldPosition);
  const std::optional<glm::vec2> local = container.ScreenToLocal({screen.x, screen.y});
  if (!local) return popUp;
  // Anchored at the container's pivot, the anchored position is a point in the container's space.
  rect->SetAnchors(container.Pivot(), container.Pivot());
  rect->SetAnchoredPosition(*local);
  return popUp;
}
