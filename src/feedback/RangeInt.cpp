/*
 * Passes both int bounds to the shared generator for the draw.
 */
#include "feedback/RangeInt.h"

#include "platform/scene/Random.h"

int RangeInt::GetRandom() const {
  return engine::Random::Range(Min, Max);
}
