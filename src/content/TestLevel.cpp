#include "content/TestLevel.h"

#include "content/BallPrefab.h"
#include "content/FinishPartPrefab.h"
#include "content/HoopPrefab.h"
#include "content/LanePartPrefab.h"
#include "content/LevelPartPrefab.h"
#include "content/LevelPrefab.h"
#include "content/PlayerPrefab.h"
#include "content/PrefabData.h"
#include "content/TrampolinePrefab.h"
#include "gameplay/InputPlayerController.h"
#include "platform/scene/SceneObject.h"

namespace content {

namespace {

void AddFinish(nlohmann::json finish, nlohmann::json hoop, const LevelPartPieces& row,
               LevelPieces& pieces) {
  // The finish hoops ride on their pole stacks: their own poles reach down to the stack's top.
  if (finish.contains("hoop") && finish["hoop"].is_object()) hoop = finish["hoop"];
  const PrefabData finishData("Finish Part", finish);
  if (!hoop.contains("poleHeight") && finishData.Bool("poleStack", true)) {
    hoop["poleHeight"] =
        finishData.Float("rimAboveStack", FinishPartPrefab::kDefaultRimAboveStack, 0.0f, 10.0f);
  }
  if (!finish.contains("lanes")) finish["lanes"] = pieces.botPlayers.size();
  if (!finish.contains("laneSpacing"))
    finish["laneSpacing"] = pieces.courseWidth / static_cast<float>(pieces.botPlayers.size());
  FinishPartPieces parts;
  parts.hoop = HoopPrefab::Build(hoop);
  parts.trampoline = row.trampoline;
  parts.lanePart = row.lanePart;
  pieces.finishPart = FinishPartPrefab::Build(finish, parts);
  // The finish tells the user's player from the bots by its touch controller.
  const engine::Template player = pieces.userPlayer;
  pieces.userPlayer = engine::Template(player.Name(), [player](engine::SceneObject& root) {
    player.Build(root);
    root.AddComponent<InputPlayerController>();
  });
}

}  // namespace

engine::Template TestLevel::Build(const nlohmann::json& description) {
  const PrefabData data("Test Level", description);
  const engine::Template ball = BallPrefab::Build(data.Section("ball"));
  nlohmann::json bot = data.Section("bot");
  if (!bot.contains("color")) bot["color"] = {1.0, 0.3, 0.4};
  if (!bot.contains("name")) bot["name"] = "Bot";

  LevelPartPieces row;
  row.hoops = {HoopPrefab::Build(data.Section("hoop"))};
  row.trampoline = TrampolinePrefab::Build(data.Section("trampoline"));
  row.lanePart = LanePartPrefab::Build(data.Section("lanePart"));
  const nlohmann::json levelPart = data.Section("levelPart");

  LevelPieces pieces;
  pieces.levelPart = LevelPartPrefab::Build(levelPart, row);
  pieces.userPlayer = PlayerPrefab::Build(data.Section("player"), ball);
  const engine::Template botPlayer = PlayerPrefab::Build(bot, ball);
  const PrefabData rowData("Level Part", levelPart);
  const int lanes = rowData.Int("lanes", 4, 1, LevelPartPrefab::kMaxLanes);
  const float laneSpacing = rowData.Float("laneSpacing", 3.0f, 0.5f, 100.0f);
  pieces.botPlayers.assign(static_cast<std::size_t>(lanes), botPlayer);
  pieces.courseWidth = laneSpacing * static_cast<float>(lanes);
  if (data.Has("finish")) AddFinish(data.Section("finish"), data.Section("hoop"), row, pieces);
  return LevelPrefab::Build(data.Section("level"), pieces);
}

}  // namespace content
