#pragma once
// Makes text pop-ups from a template inside an overlay rectangle, optionally placed where the
// active camera sees a point of the world.

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Color.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Template.h"

namespace engine {
class RectTransform;
class Scene;
}  // namespace engine

class TextPopUp;

class TextPopUpController {
 public:
  struct Options {
    std::optional<engine::Color> color;  // none keeps the template's colour
    // None leaves the pop-up where its template puts it in the container.
    std::optional<glm::vec3> worldPosition;
    engine::Template popUpTemplate;                // none: the default template
    engine::Ref<engine::RectTransform> container;  // none: the default container
  };

  const engine::Template& DefaultTemplate() const { return defaultTextPopUpTemplate; }
  void SetDefaultTemplate(engine::Template popUpTemplate) {
    defaultTextPopUpTemplate = std::move(popUpTemplate);
  }
  engine::Ref<engine::RectTransform> DefaultContainer() const { return defaultContainer; }
  void SetDefaultContainer(engine::Ref<engine::RectTransform> container) {
    defaultContainer = container;
  }

  // Rectangles a pop-up placed at a world point must stay clear of (the score, say), all the way
  // up its rise and at the top of its punch: one that would cover them is moved down below them.
  void AddKeepClear(engine::Ref<engine::RectTransform> rect) { keepClear.push_back(rect); }

  // The shown pop-up; none (with a log line) without a template or a container.
  TextPopUp* PopUp(engine::Scene& scene, std::string text, const Options& options = {}) const;
  TextPopUp* CreatePopUp(engine::Scene& scene, const engine::Template& popUpTemplate,
                         engine::RectTransform& container) const;
  TextPopUp* CreatePopUp(engine::Scene& scene, const glm::vec3& worldPosition,
                         const engine::Template& popUpTemplate,
                         engine::RectTransform& container) const;

 private:
  engine::Template defaultTextPopUpTemplate;
  engine::Ref<engine::RectTransform> defaultContainer;
  std::vector<engine::Ref<engine::RectTransform>> keepClear;

  void MoveClear(TextPopUp& popUp, engine::RectTransform& rect) const;
};
