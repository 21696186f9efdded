#pragma once
// The components of one type that are active and enabled now, kept by the components' own
// OnEnable and OnDisable, so that a system serving them never searches the scene for them.
// Reached through Scene::Registry<T>().

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"

namespace engine {

// Whether a comes before b in the scene's depth-first order (roots in order, an object before
// its children, components in the order added): the order Scene::FindAll lists them in.
bool PrecedesInHierarchy(const Component& a, const Component& b);

template <class T>
class ComponentRegistry {
 public:
  void Add(T& item) {
    if (std::find(items_.begin(), items_.end(), &item) == items_.end()) items_.push_back(&item);
    ++version_;
  }
  void Remove(T& item) {
    std::erase(items_, &item);
    ++version_;
  }
  // Changes with every add and remove: a list made from the registry holds while it stays.
  std::uint64_t Version() const { return version_; }
  // In the order they were enabled; valid until the next enable or disable.
  const std::vector<T*>& Items() const { return items_; }
  // A copy in the scene's depth-first order.
  std::vector<T*> InHierarchyOrder() const {
    std::vector<T*> sorted = items_;
    SortInHierarchyOrder(sorted);
    return sorted;
  }
  static void SortInHierarchyOrder(std::vector<T*>& items) {
    std::stable_sort(items.begin(), items.end(),
                     [](const T* a, const T* b) { return PrecedesInHierarchy(*a, *b); });
  }

 private:
  std::vector<T*> items_;
  std::uint64_t version_ = 0;
};

}  // namespace engine
