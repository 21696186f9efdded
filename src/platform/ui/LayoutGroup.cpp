/*
 * Measures and places a group's children in two passes over the same list. The first pass collects
 * the children that take part, with their wished sizes; the second either sums them into the
 * group's own preferred size or turns them into anchors, size and position on each child. Row and
 * column share one path, with axis 0 or 1 chosen as the direction along the group. Measuring a
 * nested group recurses through its preferred size, while placing touches direct children only.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <vector>

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

struct Child {
  RectTransform* rect;
  glm::vec2 size;  // what the group gives it before any expansion
};

// Each axis is settled on its own by the first offer that is not negative, so the order of the
// take calls is the order of priority. An element offering (120, -1) above a graphic offering (80,
// 30) gives (120, 30).
glm::vec2 PreferredOf(const SceneObject& object, const RectTransform& rect) {
  glm::vec2 wish(-1.0f);
  const auto take = [&](const glm::vec2& offered) {
    for (int axis = 0; axis < 2; ++axis) {
      if (wish[axis] < 0 && offered[axis] >= 0) wish[axis] = offered[axis];
    }
  };
  if (const LayoutElement* e = object.GetComponent<LayoutElement>(); e && e->Enabled())
    take(e->PreferredSize());
  for (const Graphic* g : object.GetComponents<Graphic>()) {
    if (g->Enabled()) take(g->PreferredSize());
  }
  if (const LayoutGroup* group = object.GetComponent<LayoutGroup>(); group && group->Enabled())
    take(group->PreferredSize());
  take(rect.Size());
  return wish;
}

std::vector<Child> ChildrenOf(const SceneObject& object, bool controlWidth, bool controlHeight) {
  std::vector<Child> children;
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    SceneObject& child = object.Child(i);
    if (!child.ActiveSelf()) continue;
    RectTransform* rect = child.GetComponent<RectTransform>();
    if (!rect) continue;
    if (const LayoutElement* e = child.GetComponent<LayoutElement>();
        e && e->Enabled() && e->IgnoreLayout())
      continue;
    glm::vec2 size = rect->Size();
    // Wishes are gathered only when a side is controlled, which spares the walk into nested groups
    // otherwise.
    if (controlWidth || controlHeight) {
      const glm::vec2 wish = PreferredOf(child, *rect);
      if (controlWidth) size.x = wish.x;
      if (controlHeight) size.y = wish.y;
    }
    children.push_back({rect, size});
  }
  return children;
}

}  // namespace

glm::vec2 LayoutGroup::PreferredSize() const {
  const auto children = ChildrenOf(Object(), controlWidth_, controlHeight_);
  const int along = horizontal_ ? 0 : 1;
  const int across = 1 - along;
  glm::vec2 total(0.0f);
  for (const Child& c : children) {
    total[along] += c.size[along];
    total[across] = std::max(total[across], c.size[across]);
  }
  // Spacing lies between children only. The guard matters because size() - 1 on an empty list
  // would wrap to a huge unsigned number.
  if (!children.empty()) total[along] += spacing_ * static_cast<float>(children.size() - 1);
  return total + glm::vec2(padding_.left + padding_.right, padding_.top + padding_.bottom);
}

void LayoutGroup::Arrange(const UiRect& rect) {
  auto children = ChildrenOf(Object(), controlWidth_, controlHeight_);
  if (children.empty()) return;
  const int along = horizontal_ ? 0 : 1;
  const int across = 1 - along;
  const glm::vec2 room(rect.Width() - padding_.left - padding_.right,
                       rect.Height() - padding_.top - padding_.bottom);
  const glm::vec2 align = AlignmentFraction(alignment_);  // x from the left, y from the top
  const auto count = static_cast<float>(children.size());

  float taken = spacing_ * (count - 1);
  for (const Child& c : children)
    taken += c.size[along];
  // Room 300, children 50 and 70, spacing 10: taken is 130, so expansion gives each child (300 -
  // 130) / 2 = 85 more. Children that overflow the room get no share and are not shrunk.
  const float share = Expands(along) && room[along] > taken ? (room[along] - taken) / count : 0;
  const float block = taken + share * count;
  // With expansion the block fills the room and this is 0. When the children overflow, it goes
  // negative for centre or far alignment, so they stick out on the near side too.
  float cursor = (room[along] - block) * align[along];

  for (Child& c : children) {
    const float slot = c.size[along] + share;
    // A controlled child grows to its whole slot; an uncontrolled one keeps its size and is
    // aligned inside the slot below.
    if (Controls(along)) c.size[along] = slot;
    if (Controls(across) && Expands(across)) c.size[across] = room[across];
    glm::vec2 offset;  // of the child's top-left corner from the room's, y downwards
    offset[along] = cursor + (slot - c.size[along]) * align[along];
    offset[across] = (room[across] - c.size[across]) * align[across];
    cursor += slot + spacing_;

    RectTransform& r = *c.rect;
    // With both anchors on the parent's top-left corner, the size delta is the child's whole size.
    r.SetAnchors({0, 1}, {0, 1});
    r.SetSizeDelta(c.size);
    const glm::vec2 topLeft(padding_.left + offset.x, -(padding_.top + offset.y));
    const glm::vec2 pivot = r.Pivot();
    // Moves from the child's top-left corner to its pivot, with y upwards. A 100 by 40 child with
    // a centred pivot and its corner at (10, -10) gets (60, -30).
    r.SetAnchoredPosition(topLeft + glm::vec2(pivot.x * c.size.x, -(1.0f - pivot.y) * c.size.y));
  }
}

void LayoutGroup::OnEnable() {
  GetScene().Registry<LayoutGroup>().Add(*this);
}

void LayoutGroup::OnDisable() {
  GetScene().Registry<LayoutGroup>().Remove(*this);
}

}  // namespace engine
