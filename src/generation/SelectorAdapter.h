#pragma once
// A selector authored as a content asset: forwards to the selector it holds. Resetting through
// an adapter is not supported; it logs an error and does nothing.

#include <memory>
#include <utility>

#include "generation/ISelector.h"
#include "generation/Selector.h"
#include "platform/log/Log.h"

template <class TProvider, class TData, class TSelector = Selector<TProvider, TData>>
class SelectorAdapter : public ISelector<TProvider, TData> {
 public:
  TSelector* GetSelector() const { return selector.get(); }
  void SetSelector(std::unique_ptr<TSelector> value) { selector = std::move(value); }

  TData Select() override {
    if (!selector) {
      engine::LogWarning("selector adapter: no selector to select with");
      return TData{};
    }
    return selector->Select();
  }
  void Reset() override { engine::LogError("selector adapter: Reset is not implemented"); }
  void Initialize(TProvider& provider) override {
    if (selector) selector->Initialize(provider);
  }

 protected:
  std::unique_ptr<TSelector> selector;
};
