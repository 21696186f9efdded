#pragma once
// The hoop model, made wider in the wider-hoops cohort when created.

#include "platform/scene/Component.h"

class BasketballHoop : public engine::Component {
 public:
  static constexpr float kDefaultSize = 1.0f;
  static constexpr float kBigSize = 1.2f;

  float DefaultSize() const { return defaultSize; }
  void SetDefaultSize(float value) { defaultSize = value; }
  float BigSize() const { return bigSize; }
  void SetBigSize(float value) { bigSize = value; }

  void OnCreate() override;

 private:
  float defaultSize = kDefaultSize;
  float bigSize = kBigSize;
};
