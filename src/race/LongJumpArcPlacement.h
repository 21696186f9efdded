#pragma once
// Puts its object on the long jump that carries a lane's player onto its lane part, so that only
// a player who scored at the hoop before flies through it. Once the level has built its lanes the
// object goes to the point of that arc ArcPoint of the horizontal way along, launched from the
// middle of a bounce over the previous lane part's throw origin: a goal launches the player from
// wherever it is in its bounce, and late on the arc the jumps from every height of it come close.
// On the first lane part of a lane no long jump arrives, and the object is destroyed.

#include "platform/scene/Component.h"

class LanePart;

class LongJumpArcPlacement : public engine::Component {
 public:
  static constexpr float kDefaultArcPoint = 0.85f;

  // Scene data: 0 the launch, 1 the landing.
  float ArcPoint = kDefaultArcPoint;

  void OnStart() override;

 private:
  engine::Routine PlaceWhenLanesBuilt();
  void Place(const LanePart& lanePart);
};
