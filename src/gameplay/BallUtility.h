#pragma once
// The ball models the user can own and which one is selected, persisted under "SelectedBall".

#include <string_view>
#include <vector>

#include "core/SceneSingleton.h"
#include "gameplay/BallInfo.h"
#include "platform/scene/Template.h"

class BallUtility : public SceneSingleton<BallUtility> {
 public:
  static constexpr std::string_view SELECTED_BALL = "SelectedBall";

  // The model shown when ball skins are off.
  const engine::Template& BaseBall() const { return baseBall; }
  void SetBaseBall(engine::Template value) { baseBall = std::move(value); }
  // Every model, in shop order. A new list is checked against the stored selection again.
  const std::vector<BallInfo>& BallInfos() const { return ballInfos; }
  void SetBallInfos(std::vector<BallInfo> value);

  // Loaded once (0 when absent). A stored index outside the catalogue, which the game never
  // writes, reads as 0 and is left in the store as it is.
  int SelectedBallIndex();
  // Kept and stored; an index outside the catalogue is refused with a log line.
  void SetSelectedBallIndex(int index);

  // The selected model when ball skins are on, else the base ball (also when the catalogue is
  // empty).
  engine::Template GetUserBall();
  // nullptr outside the catalogue.
  const BallInfo* GetBallInfo(int index) const;

 private:
  bool InCatalogue(int index) const;

  engine::Template baseBall;
  std::vector<BallInfo> ballInfos;
  int selectedBallIndex = -1;  // not loaded
};
