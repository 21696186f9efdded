#pragma once
// Keeps its object only on the user's lane: once the level has built its lanes, an object whose
// lane part is on another lane is destroyed. Coins carry it, as the coins a player collects are
// the user's.

#include "platform/scene/Component.h"

class UserLaneOnly : public engine::Component {
 public:
  void OnStart() override;

 private:
  engine::Routine KeepOnUserLane();
};
