/*
 * Each Initialize puts a new DefaultPositioner in place before handing it the generator.
 */
#include "generation/DefaultPositionerAdapter.h"

#include <memory>

void DefaultPositionerAdapter::Initialize(DefaultGenerator& generator) {
  positioner = std::make_unique<DefaultPositioner>();
  positioner->Initialize(generator);
}
