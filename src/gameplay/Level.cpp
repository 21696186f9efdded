/*
 * Turns rows of lane parts into lanes once the first frame is over. BuildLanes walks the level
 * parts in order, and lane part j of each row joins lane j, which is created with its player when
 * first needed. Hoop events then drive the rest: one listener moves the lane's current index and,
 * in the user's lane, another adds to the level progress. The lists read here are filled by each
 * LevelPart in its own OnStart, so building must come after that.
 */
#include "gameplay/Level.h"

#include "core/LevelInfo.h"
#include "core/LevelManager.h"
#include "gameplay/GameLayers.h"
#include "gameplay/HoopBase.h"
#include "gameplay/LanePart.h"
#include "gameplay/LevelPart.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Random.h"
#include "platform/scene/Scene.h"

namespace {

HoopBase* HoopOf(const LanePart& lanePart) {
  return lanePart.Object().GetComponentInChildren<HoopBase>();
}

}  // namespace

Lane* Level::UserLane() const {
  for (const auto& lane : lanes) {
    if (lane && lane->IsUserLane()) return lane.get();
  }
  return nullptr;
}

void Level::OnCreate() {
  engine::Random::InitState(LevelInfo::LevelOf(Object()));
  GameLayers::Apply(engine::PhysicsWorld::Of(GetScene()));
}

void Level::OnStart() {
  StartRoutine(BuildAtEndOfFirstFrame());
}

engine::Routine Level::BuildAtEndOfFirstFrame() {
  co_await engine::EndOfFrame{};
  BuildLanes();
}

void Level::BuildLanes() {
  if (lanesBuilt) return;
  lanesBuilt = true;
  levelParts.clear();
  for (LevelPart* part : Object().GetComponentsInChildren<LevelPart>())
    levelParts.emplace_back(part);
  // Set before any lane is created, because CreateLane compares against it. Three lane parts in
  // the first row give 2; an empty row gives -1, which TieLevelProgress turns away.
  if (!levelParts.empty())
    userPlayerIndex = static_cast<int>(levelParts.front()->LaneParts().size()) - 1;

  for (const auto& partRef : levelParts) {
    const LevelPart* part = partRef.Get();
    if (!part) continue;
    const auto& laneParts = part->LaneParts();
    for (std::size_t j = 0; j < laneParts.size(); ++j) {
      LanePart* lanePart = laneParts[j].Get();
      if (!lanePart) continue;
      if (j >= lanes.size()) lanes.push_back(CreateLane(j, lanePart->ThrowOrigin()));
      const std::shared_ptr<Lane>& lane = lanes[j];
      lanePart->SetLane(lane);
      // Must come before AddLanePart: the hoop's next index is worked out from the lane's size
      // while this part is not yet counted.
      TieLaneIndex(*lanePart, lane);
      lane->AddLanePart(*lanePart);
    }
  }
  TieLevelProgress();
}

std::shared_ptr<Lane> Level::CreateLane(std::size_t index, const engine::Transform* throwOrigin) {
  auto lane = std::make_shared<Lane>();
  const bool isUser = static_cast<int>(index) == userPlayerIndex;
  lane->SetIsUserLane(isUser);
  const engine::Template* tmpl = nullptr;
  if (isUser) {
    tmpl = &userPlayerTemplate;
  } else if (index < botPlayerTemplates.size()) {
    tmpl = &botPlayerTemplates[index];
  }
  if (!tmpl || !*tmpl) {
    // A lane without a player is still returned and still collects its lane parts, so lane indices
    // stay in step with the rows.
    engine::LogWarning("level '{}': no player template for lane {}; the lane has no player", Name(),
                       index);
    return lane;
  }
  const glm::vec3 base = throwOrigin ? throwOrigin->Position() : GetTransform().Position();
  const glm::vec3 position = base + glm::vec3(0.0f, initYOffset, 0.0f);
  lane->SetPlayer(
      &GetScene().Instantiate(*tmpl, &Object(), position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)));
  return lane;
}

// The index is set, not counted up: it always names the lane part after the one passed.
void Level::TieLaneIndex(LanePart& lanePart, const std::shared_ptr<Lane>& lane) {
  HoopBase* hoop = HoopOf(lanePart);
  if (!hoop) return;
  // The size equals this part's own index here. For the third part it is 2, so passing its hoop
  // sets the index to 3, one past the end if the lane has three parts.
  const int next = static_cast<int>(lane->LaneParts().size()) + 1;
  std::weak_ptr<Lane> weak = lane;
  hoopConnections.emplace_back(hoop->OnLevelPartPassed.Subscribe([weak, next] {
    if (auto passed = weak.lock()) passed->SetCurrentPlayerLanePartIndex(next);
  }));
}

void Level::TieLevelProgress() {
  if (levelParts.empty() || userPlayerIndex < 0) return;
  // Each row is worth the same: with four level parts, passing a hoop in the user's lane adds
  // 0.25. A row that has no hoop there is skipped below but still counts in the division.
  const float share = 1.0f / static_cast<float>(levelParts.size());
  for (const auto& partRef : levelParts) {
    const LevelPart* part = partRef.Get();
    if (!part) continue;
    const auto& laneParts = part->LaneParts();
    if (static_cast<std::size_t>(userPlayerIndex) >= laneParts.size()) continue;
    const LanePart* lanePart = laneParts[static_cast<std::size_t>(userPlayerIndex)].Get();
    HoopBase* hoop = lanePart ? HoopOf(*lanePart) : nullptr;
    if (!hoop) continue;
    hoopConnections.emplace_back(hoop->OnLevelPartPassed.Subscribe([share] {
      if (LevelManager* manager = LevelManager::Instance())
        manager->SetProgress(manager->Progress() + share);
    }));
  }
}
