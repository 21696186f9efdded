#pragma once
// Arranges the active children of its object in a row or a column, in hierarchy order, inside
// its rectangle less the padding, with spacing between them (see HorizontalLayoutGroup and
// VerticalLayoutGroup). The children are placed from the top-left corner; the child alignment
// places the whole block where it does not fill the room.
//
// A controlled side of a child is set to what the child prefers (a LayoutElement's size, else its
// graphic's, else a nested group's, else its current size); force expand then shares the room
// left over equally along the row, and fills the room across it. An uncontrolled side keeps the
// child's size. Children are arranged by their canvas before pointer events and before drawing
// (Canvas::UpdateLayout).

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/ui/Alignment.h"
#include "platform/ui/UiRect.h"

namespace engine {

struct Padding {
  float left = 0;
  float right = 0;
  float top = 0;
  float bottom = 0;
};

class LayoutGroup : public Component {
 public:
  const Padding& GetPadding() const { return padding_; }
  void SetPadding(const Padding& padding) { padding_ = padding; }
  float Spacing() const { return spacing_; }
  void SetSpacing(float spacing) { spacing_ = spacing; }
  Alignment ChildAlignment() const { return alignment_; }
  void SetChildAlignment(Alignment alignment) { alignment_ = alignment; }
  bool ChildControlWidth() const { return controlWidth_; }
  void SetChildControlWidth(bool control) { controlWidth_ = control; }
  bool ChildControlHeight() const { return controlHeight_; }
  void SetChildControlHeight(bool control) { controlHeight_ = control; }
  bool ChildForceExpandWidth() const { return expandWidth_; }
  void SetChildForceExpandWidth(bool expand) { expandWidth_ = expand; }
  bool ChildForceExpandHeight() const { return expandHeight_; }
  void SetChildForceExpandHeight(bool expand) { expandHeight_ = expand; }
  bool Horizontal() const { return horizontal_; }

  // Places the children in the given rectangle (the group's own, in its own space).
  void Arrange(const UiRect& rect);
  // The padding plus what the children take, in canvas units.
  glm::vec2 PreferredSize() const;

  // Canvases arrange the groups in the scene's registry, not by walking their controls.
  void OnEnable() override;
  void OnDisable() override;

 protected:
  explicit LayoutGroup(bool horizontal) : horizontal_(horizontal) {}

 private:
  bool Controls(int axis) const { return axis == 0 ? controlWidth_ : controlHeight_; }
  bool Expands(int axis) const { return axis == 0 ? expandWidth_ : expandHeight_; }

  bool horizontal_;
  Padding padding_;
  float spacing_ = 0;
  Alignment alignment_ = Alignment::UpperLeft;
  bool controlWidth_ = false;
  bool controlHeight_ = false;
  bool expandWidth_ = false;
  bool expandHeight_ = false;
};

}  // namespace engine
