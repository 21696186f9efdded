#pragma once
// The smallest pieces the screens are made of, shared by every screen's prefab.

#include <string>

#include <glm/vec2.hpp>

#include "platform/render/Color.h"

namespace engine {
class SceneObject;
class UiImage;
}  // namespace engine

namespace content {

class UiPieces {
 public:
  UiPieces() = delete;

  // A rectangle under `parent`: both anchors at `anchor` (a fraction of the parent), the
  // rectangle at `position` from it, `size` in canvas units.
  static engine::SceneObject& Node(engine::SceneObject& parent, const std::string& name,
                                   const glm::vec2& anchor, const glm::vec2& position,
                                   const glm::vec2& size);
  // A plain coloured image on `object`; with `takesTouches` it catches presses (and so blocks
  // them from what lies below).
  static engine::UiImage& Image(engine::SceneObject& object, const engine::Color& color,
                                bool takesTouches = false);
  // A button's face: corners rounded to a share of its height and a short soft shadow below,
  // so it stands off the screen.
  static engine::UiImage& ButtonFace(engine::UiImage& image, float height);
  // A card: large rounded corners and a wide soft shadow.
  static engine::UiImage& CardFace(engine::UiImage& image);
  // Rounded corners alone, for bars, pills and tiles that lie flat.
  static engine::UiImage& Rounded(engine::UiImage& image, float radius);
};

}  // namespace content
