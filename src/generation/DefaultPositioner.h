#pragma once
// Lays pieces end to end: each new piece's beginning lands on the previous piece's ending; the
// first one on the generator; after the previous piece was destroyed, on the generator's last
// end point.

#include "generation/DefaultPositionerData.h"
#include "generation/IPositioner.h"

class DefaultGenerator;

class DefaultPositioner : public IPositioner<DefaultPositionerData, DefaultGenerator> {
 public:
  using Data = DefaultPositionerData;

  // Records the new piece's interval as the generator's last generated entity.
  glm::vec3 Place(const Data& data) override;
  // Nothing to set up: everything comes with each record.
  void Initialize(DefaultGenerator& /*generator*/) override {}
};
