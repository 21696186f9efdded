#pragma once
// The default positioner as an authored asset.

#include "generation/DefaultPositioner.h"
#include "generation/PositionerAdapter.h"

class DefaultGenerator;

class DefaultPositionerAdapter
    : public PositionerAdapter<DefaultPositioner, DefaultPositioner::Data, DefaultGenerator> {
 public:
  // Always a fresh positioner, initialised with the generator.
  void Initialize(DefaultGenerator& generator) override;
};
