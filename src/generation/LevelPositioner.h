#pragma once
// Lays the levels of one run end to end: the first stays where its template put it; each later
// one is moved so that its beginning lands on the previous level's ending. The previous level is
// normally cleared in the same frame, before the next is placed, and a destroyed object stays
// readable until the end of its frame, so its ending is still there to attach to.

#include "generation/IPositioner.h"
#include "generation/LevelPositionerData.h"

namespace Hypercasual::Core {

class LevelGenerator;

class LevelPositioner : public IPositioner<LevelPositionerData, LevelGenerator> {
 public:
  using Data = LevelPositionerData;

  // Records the new level's interval as the generator's last generated entity. Returns the new
  // pivot position, or the zero vector when the level stays where it is.
  glm::vec3 Place(const Data& data) override;
  // Nothing to set up: everything comes with each record.
  void Initialize(LevelGenerator& /*generator*/) override {}
};

}  // namespace Hypercasual::Core
