#pragma once

#include "platform/scene/Template.h"

// A candidate model and its share of a weighted pick.
struct WeighedTemplate {
  engine::Template Template;
  float Weight = 0;  // non-negative
};
