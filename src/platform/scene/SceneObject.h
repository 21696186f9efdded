#pragma once
// A node of the scene: a name, an active flag, a physics layer, a transform, components and
// ordered children. Owned by its parent, or by the scene when it is a root.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace engine {

class Scene;

class SceneObject final : public SceneEntity {
 public:
  SceneObject(Scene& scene, std::string name);
  ~SceneObject() override;

  Scene& GetScene() const { return *scene_; }
  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int Layer() const { return layer_; }
  void SetLayer(int layer);

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;
  // Delivers OnEnable or OnDisable to the components below that change, parents first.
  void SetActive(bool active);
  bool PendingDestroy() const { return destroyMarked_; }
  // Kept across scene loads (the managers are).
  bool Persistent() const { return persistent_; }
  void SetPersistent(bool persistent) { persistent_ = persistent; }

  // Hierarchy. Re-parenting keeps the world placement unless told otherwise; an object cannot
  // become a child of itself or of its own descendant.
  SceneObject* Parent() const { return parent_; }
  void SetParent(SceneObject* parent, bool keepWorldPlacement = true);
  std::size_t ChildCount() const { return children_.size(); }
  SceneObject& Child(std::size_t index) const { return *children_.at(index); }
  SceneObject* FindChild(std::string_view name) const;
  std::size_t SiblingIndex() const;
  void SetSiblingIndex(std::size_t index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsDescendantOf(const SceneObject& ancestor) const;

  // Components.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component), detail::HooksOf<T>());
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    // Kept per type until the components change: a failing dynamic_cast costs a walk of the
    // component's type tree, and systems ask every frame.
    // An object of one component asks once and keeps nothing, as most of a level's do.
    const std::type_info* type = &typeid(T);
    for (const Lookup& lookup : lookups_) {
      if (lookup.type == type) return static_cast<T*>(lookup.found);
    }
    T* found = nullptr;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyMarked_) {
        found = t;
        break;
      }
    }
    if (components_.size() > 1) lookups_.push_back({type, found});
    return found;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyMarked_) found.push_back(t);
    }
    return found;
  }
  // This object first, then its descendants depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    return FirstBelow<T>(includeInactive);
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive);
    return found;
  }
  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  std::size_t ComponentCount() const { return components_.size(); }
  Component& ComponentAt(std::size_t index) const { return *components_.at(index); }

 private:
  friend class Scene;

  void Attach(std::unique_ptr<Component> component, unsigned hooks);
  // The components were added to, marked for destruction or removed.
  void ForgetLookups() const { lookups_.clear(); }
  template <class T>
  void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    CollectBelow(found, includeInactive);
  }
  // Whether the answers GetComponent keeps already say that there is no T here (asking nothing
  // new, so that a walk over a fresh subtree keeps no answers).
  template <class T>
  bool KnownWithout() const {
    const std::type_info* type = &typeid(T);
    for (const Lookup& lookup : lookups_) {
      if (lookup.type == type) return lookup.found == nullptr;
    }
    return false;
  }
  // The walks below an object already found active: a child is active in the hierarchy when it
  // is active itself. An object known to have no T costs no dynamic_cast.
  template <class T>
  void CollectBelow(std::vector<T*>& found, bool includeInactive) const {
    if (!KnownWithout<T>()) {
      for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyMarked_) found.push_back(t);
      }
    }
    for (const auto& child : children_) {
      if (includeInactive || child->activeSelf_) child->CollectBelow(found, includeInactive);
    }
  }
  template <class T>
  T* FirstBelow(bool includeInactive) const {
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_) {
      if (!includeInactive && !child->activeSelf_) continue;
      if (T* t = child->FirstBelow<T>(includeInactive)) return t;
    }
    return nullptr;
  }

  Scene* scene_;  // the scene outlives every object in it
  std::string name_;
  Transform transform_;
  SceneObject* parent_ = nullptr;  // our owner, when not a root
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  struct Lookup {
    const std::type_info* type;
    void* found;  // the T* GetComponent<T> answers, none included
  };
  mutable std::vector<Lookup> lookups_;
  int layer_ = 0;
  bool activeSelf_ = true;
  mutable bool activeKept_ = false;
  mutable std::uint64_t activeAt_ = ~std::uint64_t{0};  // the scene's activity version it holds for
  bool destroyMarked_ = false;
  bool persistent_ = false;
};

template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}

}  // namespace engine
