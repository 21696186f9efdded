#pragma once
// Base of the provider components: a provider owns the selector that makes its choices and
// hands it the provider's data when initialised.

#include <memory>
#include <utility>

#include "generation/IProvider.h"
#include "platform/log/Log.h"
#include "platform/scene/Component.h"

// TSelf is the concrete provider the selector is initialised with.
template <class TSelf, class TSelector, class TData>
class Provider : public engine::Component, public IProvider<TData> {
 public:
  TSelector* GetSelector() const { return selector.get(); }
  void SetSelector(std::unique_ptr<TSelector> value) { selector = std::move(value); }

  TData Provide() override {
    if (!selector) {
      engine::LogWarning("provider '{}': not initialised, nothing to provide", Name());
      return TData{};
    }
    return selector->Select();
  }
  void ResetState() override {
    if (selector) selector->Reset();
  }
  virtual void Initialize() {
    if (selector) selector->Initialize(static_cast<TSelf&>(*this));
  }

 protected:
  Provider() = default;

  std::unique_ptr<TSelector> selector;
};
