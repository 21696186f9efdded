#pragma once
// Base of the plain selectors: keeps a weak handle on its provider, which is a component.

#include "generation/ISelector.h"
#include "platform/scene/Ref.h"

template <class TProvider, class TData>
class Selector : public ISelector<TProvider, TData> {
 public:
  TData Select() override = 0;
  void Reset() override = 0;
  void Initialize(TProvider& value) override { provider = engine::Ref<TProvider>(value); }

 protected:
  // Reads as none once the provider is destroyed.
  engine::Ref<TProvider> provider;
};
