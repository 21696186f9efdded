#pragma once
// Base of the screen controls that draw (images and text labels): colour, a tint that buttons
// use for their pressed and disabled looks, and whether the pointer can hit it.
//
// Drawn in hierarchy order on its canvas (a later sibling on top of an earlier one, children on
// top of their parent), only while active and enabled.

#include <glm/glm.hpp>

#include "platform/render/Color.h"
#include "platform/scene/Component.h"
#include "platform/tween/Fadable.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiRect.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component, public Fadable {
 public:
  const Color& GetColor() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  float Alpha() const override { return color_.a; }
  void SetAlpha(float alpha) override { color_.a = alpha; }
  // Multiplies the colour when drawn; set by a button for its state, white otherwise.
  const Color& Tint() const { return tint_; }
  void SetTint(const Color& tint) { tint_ = tint; }
  Color DrawnColor() const { return color_ * tint_; }

  // Whether the pointer hits it (and so stops at it); on by default. A target hit at any point
  // of its rectangle, even where it is see-through.
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }

  // Its object's rectangle; none when the object has no RectTransform (it covers its parent's).
  RectTransform* GetRectTransform() const;
  Canvas* GetCanvas() const;

  // Adds what it draws; placement is where its object is, pixelsPerUnit the canvas's scale.
  virtual void AppendDrawing(UiDrawList& out, const UiPlacement& placement,
                             float pixelsPerUnit) const = 0;
  // The size it would like in a layout group, in canvas units; negative where it has no wish.
  virtual glm::vec2 PreferredSize() const { return glm::vec2(-1.0f); }

 protected:
  Graphic() = default;

 private:
  Color color_ = Color::White();
  Color tint_ = Color::White();
  bool raycastTarget_ = true;
};

}  // namespace engine
