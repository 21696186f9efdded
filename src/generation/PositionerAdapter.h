/*
 * Makes an owned positioner usable through the IPositioner interface; set it before Initialize(),
 * because SetPositioner() does not initialise a positioner that arrives later.
 */
#pragma once
// A positioner authored as a content asset: forwards to the positioner it holds.

#include <memory>
#include <utility>

#include "generation/IPositioner.h"
#include "platform/log/Log.h"

template <class TPositioner, class TData, class TGenerator>
class PositionerAdapter : public IPositioner<TData, TGenerator> {
 public:
  // Borrowed: the adapter keeps ownership, and replacing the positioner destroys the old one.
  TPositioner* Positioner() const { return positioner.get(); }
  void SetPositioner(std::unique_ptr<TPositioner> value) { positioner = std::move(value); }

  glm::vec3 Place(const TData& data) override {
    if (!positioner) {
      engine::LogWarning("positioner adapter: no positioner to place with");
      // Callers cannot tell this fallback from a real placement at the origin.
      return glm::vec3(0.0f);
    }
    return positioner->Place(data);
  }
  void Initialize(TGenerator& generator) override {
    if (positioner) positioner->Initialize(generator);
  }

 protected:
  std::unique_ptr<TPositioner> positioner;
};
