#pragma once
// A set of skin setters toggled together: every setter on its object and below it.

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "skins/SkinSetter.h"

class SkinSetterGroup : public engine::Component {
 public:
  std::vector<engine::Ref<SkinSetter>> targetsSkinSetters;

  // Collects the setters, inactive ones included.
  void Initialize();
  virtual void Toggle() = 0;

  void OnCreate() override { Initialize(); }
};
