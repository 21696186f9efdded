/*
 * Makes the rectangles and images that screens are built from. Node creates the object and its
 * RectTransform, Image adds the picture, and the face helpers restyle that image and return it, so
 * calls nest: CardFace(Image(card, color, true)).
 */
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
  // Both anchors share one point, so the rectangle does not stretch with its parent and the size
  // delta is its whole size.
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

engine::UiImage& UiPieces::ButtonFace(engine::UiImage& image, float height) {
  // The height is passed in, not read from the rectangle, so it must match the node's: 120 gives a
  // radius of 38.4.
  image.SetCornerRadius(height * 0.32f);
  image.SetShadow({engine::Color(0.05f, 0.07f, 0.16f, 0.45f), {0.0f, -10.0f}, 22.0f});
  return image;
}

engine::UiImage& UiPieces::CardFace(engine::UiImage& image) {
  image.SetCornerRadius(56.0f);
  image.SetShadow({engine::Color(0.0f, 0.0f, 0.08f, 0.45f), {0.0f, -18.0f}, 70.0f});
  return image;
}

engine::UiImage& UiPieces::Rounded(engine::UiImage& image, float radius) {
  image.SetCornerRadius(radius);
  return image;
}

}  // namespace content
