/*
 * Turns a boss hoop into targets for the throw planner: a part off the boss's side whose goal is
 * not yet triggered becomes one opening, measured from the goal's lower trigger box less a margin
 * for the ball.
 */
#include "app/BossAim.h"

#include "gameplay/GoalTrigger.h"
#include "gameplay/GoalTriggerPart.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/SceneObject.h"
#include "race/BossHoop.h"
#include "race/BossHoopPart.h"

std::vector<GoalOpening> BossAim::Openings(const BossHoop& hoop, float ballRadius) {
  std::vector<GoalOpening> openings;
  for (const auto& partRef : hoop.BossHoopParts()) {
    const BossHoopPart* part = partRef.Get();
    const GoalTrigger* goal = part ? part->GetGoalTrigger() : nullptr;
    if (!goal || part->BossSide() || goal->IsTriggered()) continue;
    // The lower volume is the narrow one: a ball that comes down through it has scored.
    const GoalTriggerPart* bot = goal->Bot();
    const auto* box = bot ? bot->Object().GetComponent<engine::BoxCollider>() : nullptr;
    if (!box) continue;
    const glm::vec3 half = box->WorldBounds().Size() * 0.5f;
    GoalOpening opening;
    opening.centre = goal->GetTransform().Position();
    // Half the ball's radius comes off the half width, with a floor of 0.05: 0.5 with a radius of
    // 0.3 gives 0.35.
    opening.halfWidth = std::max(half.x - ballRadius * 0.5f, 0.05f);
    opening.nearZ = -std::max(half.z - ballRadius * 0.5f, 0.05f);
    opening.farZ = -opening.nearZ;
    openings.push_back(opening);
  }
  return openings;
}
