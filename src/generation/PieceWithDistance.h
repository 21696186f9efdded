#pragma once
// A candidate of a sequence choice: its position in the candidate list and how many numbers ago
// it was last chosen (0 if never).

#include "platform/scene/Template.h"

struct PieceWithDistance {
  engine::Template Template;
  int Index = 0;
  int Distance = 0;
};
