#pragma once
// Keeps at most MaxCount generated objects: every frame the oldest beyond it are cleared.

#include "generation/Collector.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class CountBasedCollectorModifier : public engine::Component {
 public:
  int MaxCount() const { return _maxCount; }
  void SetMaxCount(int value) { _maxCount = value; }

  // Finds the collector on this object.
  void OnCreate() override;
  void OnUpdate() override;

 private:
  engine::Ref<Collector> _collector;
  int _maxCount = 30;
};
