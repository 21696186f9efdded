#include "content/UiPieces.h"

#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

namespace content {

engine::SceneObject& UiPieces::Node(engine::SceneObject& parent, const std::string& name,
                                    const glm::vec2& anchor, const glm::vec2& position,
                                    const glm::vec2& size) {
  engine::SceneObject& object = parent.GetScene().CreateObject(name, &parent);
  auto& rect = object.AddComponent<engine::RectTransform>();
  rect.SetAnchors(anchor, anchor);
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(size);
  return object;
}

engine::UiImage& UiPieces::Image(engine::SceneObject& object, const engine::Color& color,
                                 bool takesTouches) {
  auto& image = object.AddComponent<engine::UiImage>();
  image.SetColor(color);
  image.SetRaycastTarget(takesTouches);
  return image;
}

}  // namespace content
