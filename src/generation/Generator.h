#pragma once
// Base of the generator components: a generator makes objects, has its positioner place them
// and hands them to its collector. TSelf is the concrete generator the positioner is
// initialised with.

#include <memory>

#include "generation/Collector.h"
#include "generation/ICollectingGenerator.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

template <class TSelf, class TCollector, class TPositioner, class TOutValue, class TInValue>
class Generator : public engine::Component, public ICollectingGenerator<TOutValue, TInValue> {
 public:
  // The collector wired by content; when none was, the first one on the generator's own object.
  // Valid within the call; nullptr when there is none.
  TCollector* Collector() {
    if (!collector.Id()) {
      if (auto* found = Object().template GetComponent<TCollector>()) collector = found;
    }
    return collector.Get();
  }
  void SetCollector(TCollector* value) { collector = value; }
  ::Collector* BaseCollector() override { return Collector(); }
  TPositioner* Positioner() const { return positioner.get(); }

  void Clear() override {
    if (auto* c = Collector()) c->Clear();
  }
  void Clear(const GenerationObject& object) override {
    if (auto* c = Collector()) c->Clear(object);
  }
  void ResetPosition() override = 0;
  TOutValue Generate(const TInValue& value) override = 0;
  virtual void Initialize() {
    if (positioner) positioner->Initialize(static_cast<TSelf&>(*this));
  }

 protected:
  Generator() = default;

  engine::Ref<TCollector> collector;
  std::unique_ptr<TPositioner> positioner;
};
