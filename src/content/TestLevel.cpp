/*
 * Turns one description into a level template from the inside out: balls go into players, the
 * hoop, trampoline, lane and coin into a row, the row into a level part, and the parts and players
 * into the level. The optional finish reuses the same row.
 */
#include "content/TestLevel.h"

#include "content/BallPrefab.h"
#include "content/CoinPrefab.h"
#include "content/FinishPartPrefab.h"
#include "content/HoopPrefab.h"
#include "content/LanePartPrefab.h"
#include "content/LevelPartPrefab.h"
#include "content/LevelPrefab.h"
#include "content/PlayerPrefab.h"
#include "content/PrefabData.h"
#include "content/TrampolinePrefab.h"
#include "content/TubesPrefab.h"
#include "content/WheelPrefab.h"

namespace content {

engine::Template TestLevel::Build(const nlohmann::json& description) {
  const PrefabData data("Test Level", description);
  const engine::Template ball = BallPrefab::Build(BallPrefab::BotBall(data.Section("ball")));
  const engine::Template userBall = BallPrefab::Build(BallPrefab::UserBall(data.Section("ball")));

  LevelPartPieces row;
  row.hoops = {HoopPrefab::Build(data.Section("hoop"))};
  row.trampoline = TrampolinePrefab::Build(data.Section("trampoline"));
  row.lanePart = LanePartPrefab::Build(data.Section("lanePart"));
  if (data.Has("coin")) row.props.push_back(CoinPrefab::Build(data.Section("coin")));
  const nlohmann::json levelPart = data.Section("levelPart");

  LevelPieces pieces;
  pieces.levelPart = LevelPartPrefab::Build(levelPart, row);
  pieces.userPlayer =
      PlayerPrefab::Build(PlayerPrefab::UserPlayer(data.Section("player")), userBall,
                          BallPrefab::BuildPerfectBalls(data.Section("ball")));
  const engine::Template botPlayer =
      PlayerPrefab::Build(PlayerPrefab::BotPlayer(data.Section("bot")), ball);
  // The section that already went to LevelPartPrefab is read here too, because the bots, the
  // course width and the finish need its lane numbers. By default 4 lanes of 3.0 make a course
  // 12.0 wide.
  const PrefabData rowData("Level Part", levelPart);
  const int lanes = rowData.Int("lanes", 4, 1, LevelPartPrefab::kMaxLanes);
  const float laneSpacing = rowData.Float("laneSpacing", 3.0f, 0.5f, 100.0f);
  // One entry per lane, all from the same bot template: 4 lanes give 4 entries.
  pieces.botPlayers.assign(static_cast<std::size_t>(lanes), botPlayer);
  pieces.courseWidth = laneSpacing * static_cast<float>(lanes);
  if (data.Has("finish")) {
    // An empty template stands for "no wheel", whereas the tubes are built for every finish.
    const engine::Template wheel =
        data.Has("wheel") ? WheelPrefab::Build(data.Section("wheel")) : engine::Template();
    pieces.finishPart =
        FinishPartPrefab::BuildAfter(data.Section("finish"), data.Section("hoop"), row, lanes,
                                     laneSpacing, wheel, TubesPrefab::Build(data.Section("tubes")));
  }
  return LevelPrefab::Build(data.Section("level"), pieces);
}

}  // namespace content
