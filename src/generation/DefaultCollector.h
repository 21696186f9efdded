#pragma once
// The standard collector: one list, oldest first.

#include <vector>

#include "generation/Collector.h"

class DefaultCollector : public Collector {
 public:
  const std::vector<engine::Ref<engine::SceneObject>>& Collection() const override {
    return collection;
  }
  void Collect(engine::SceneObject& object) override;
  // Destroys every collected object in list order, then forgets them.
  void Clear() override;
  // Forgets the first occurrence of the object and destroys it; an object not held is left alive.
  void Clear(const GenerationObject& object) override;
  void ClearFirst() override;
  void ClearLast() override;
  engine::Ref<engine::SceneObject> FirstCollectedEntity() const override;
  engine::Ref<engine::SceneObject> LastCollectedEntity() const override;

 private:
  std::vector<engine::Ref<engine::SceneObject>> collection;
};
