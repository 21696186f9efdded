/*
 * Keeps a node's place in the tree, its activity and its components in step with the scene. A
 * change of parent goes through the scene's Detach and Adopt, and a change of activity through its
 * SyncTree, while version counters on the scene show when kept answers have gone stale. SetActive
 * and Attach raise their counter before they tell the scene, so that whatever asks during that
 * call gets a fresh answer.
 */
#include "platform/scene/SceneObject.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/Scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    LogWarning("layer {} of '{}' is outside 0..31; keeping {}", layer, name_, layer_);
    return;
  }
  if (layer_ == layer) return;
  layer_ = layer;
  transform_.LayerChanged();
}

// Asked for every component every frame: the answer is kept, up the branch, until any object's
// activity or parent changes.
bool SceneObject::ActiveInHierarchy() const {
  if (activeAt_ != scene_->activityVersion_) {
    activeKept_ = activeSelf_ && (!parent_ || parent_->ActiveInHierarchy());
    activeAt_ = scene_->activityVersion_;
  }
  return activeKept_;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  ++scene_->activityVersion_;
  scene_->SyncTree(*this);
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPlacement) {
  if (parent == parent_) return;
  if (parent && (parent == this || parent->IsDescendantOf(*this))) {
    LogWarning("'{}' cannot become a child of '{}', which is itself or below it", name_,
               parent->name_);
    return;
  }
  // Read before the move, since these getters go through the current parent.
  const glm::vec3 position = transform_.Position();
  const glm::quat rotation = transform_.Rotation();
  const glm::vec3 scale = transform_.LossyScale();
  const bool wasActive = ActiveInHierarchy();

  auto self = scene_->Detach(*this);
  scene_->Adopt(std::move(self), parent, parent ? parent->children_.size() : scene_->RootCount());

  if (keepWorldPlacement) {
    transform_.SetPosition(position);
    transform_.SetRotation(rotation);
    // LossyScale multiplies axis by axis, so dividing by the parent's undoes it: a world scale of
    // 2 under a parent of 4 gives 0.5. An axis on which the parent is almost flat keeps the world
    // figure instead of dividing by nearly zero.
    const glm::vec3 parentScale = parent ? parent->transform_.LossyScale() : glm::vec3(1.0f);
    glm::vec3 local = scale;
    for (int i = 0; i < 3; ++i) {
      if (std::abs(parentScale[i]) > 1e-12f) local[i] = scale[i] / parentScale[i];
    }
    transform_.SetLocalScale(local);
  }
  // Both answers cover the whole chain above, so a move between two active branches needs no sync.
  if (wasActive != ActiveInHierarchy()) scene_->SyncTree(*this);
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
  for (const auto& child : children_) {
    if (child->name_ == name) return child.get();
  }
  return nullptr;
}

std::size_t SceneObject::SiblingIndex() const {
  const auto& siblings = scene_->SiblingsOf(const_cast<SceneObject&>(*this));
  for (std::size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == this) return i;
  }
  return 0;
}

void SceneObject::SetSiblingIndex(std::size_t index) {
  auto& siblings = scene_->SiblingsOf(*this);
  const std::size_t from = SiblingIndex();
  const std::size_t to = std::min(index, siblings.size() - 1);
  if (from == to) return;
  ++scene_->structureVersion_;
  // Erasing first shifts the later siblings down, yet the target is still the final index: in A B
  // C D, moving A to 2 leaves B C D, then B C A D.
  auto self = std::move(siblings[from]);
  siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(to), std::move(self));
}

void SceneObject::SetAsLastSibling() {
  SetSiblingIndex(scene_->SiblingsOf(*this).size() - 1);
}

bool SceneObject::IsDescendantOf(const SceneObject& ancestor) const {
  for (const SceneObject* o = parent_; o; o = o->parent_) {
    if (o == &ancestor) return true;
  }
  return false;
}

void SceneObject::Attach(std::unique_ptr<Component> component, unsigned hooks) {
  Component& c = *component;
  c.object_ = this;
  ++scene_->structureVersion_;
  components_.push_back(std::move(component));
  // A null kept for this type would hide the new component from GetComponent.
  ForgetLookups();
  scene_->Attached(c, hooks);
}

}  // namespace engine
