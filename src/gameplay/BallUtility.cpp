/*
 * Keeps the player's ball choice and turns it into a model. The index is read from the settings on
 * first use, checked against the catalogue and cached; an accepted selection updates both the
 * cache and the settings.
 */
#include "gameplay/BallUtility.h"

#include "gameplay/Switches.h"
#include "platform/log/Log.h"
#include "platform/storage/SettingsStore.h"

bool BallUtility::InCatalogue(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < ballInfos.size();
}

void BallUtility::SetBallInfos(std::vector<BallInfo> value) {
  ballInfos = std::move(value);
  // Dropping the cached index makes the next read check the stored one against the new list.
  selectedBallIndex = -1;
}

int BallUtility::SelectedBallIndex() {
  if (selectedBallIndex == -1) {
    const int stored = GetScene().Settings().GetInt(SELECTED_BALL, 0);
    // A stored 0 is the normal fallback even with an empty catalogue, so it is not reported. With
    // 3 balls, a stored 5 is logged and 0 is used.
    if (!InCatalogue(stored) && stored != 0) {
      engine::LogWarning("stored {} {} is not among the {} balls; using ball 0", SELECTED_BALL,
                         stored, ballInfos.size());
    }
    selectedBallIndex = InCatalogue(stored) ? stored : 0;
  }
  return selectedBallIndex;
}

void BallUtility::SetSelectedBallIndex(int index) {
  if (!InCatalogue(index)) {
    engine::LogWarning("ball {} is not among the {} balls; the selection stays", index,
                       ballInfos.size());
    return;
  }
  selectedBallIndex = index;
  GetScene().Settings().SetInt(SELECTED_BALL, index);
}

engine::Template BallUtility::GetUserBall() {
  if (!SwitchOn(&ABSettings::BallSkins)) return baseBall;
  const int index = SelectedBallIndex();
  // Index 0 still fails this check when the catalogue is empty.
  return InCatalogue(index) ? ballInfos[static_cast<std::size_t>(index)].Template : baseBall;
}

const BallInfo* BallUtility::GetBallInfo(int index) const {
  return InCatalogue(index) ? &ballInfos[static_cast<std::size_t>(index)] : nullptr;
}
