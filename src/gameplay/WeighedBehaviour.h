#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

// A component that a random pick may switch on, and its share of the pick.
struct WeighedBehaviour {
  engine::Ref<engine::Component> Behaviour;
  float Weight = 0;  // non-negative
};
