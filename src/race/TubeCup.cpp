/*
 * Pays the cup's multiplier when the goal detector below it reports a ball. OnCreate finds the
 * label, finish and detector and subscribes; a goal then runs through OnBallTrigger, which checks
 * the finish's shared cup flag, raises the score, shows the gain and sets the flag. That flag is
 * what makes the cups of one finish exclude each other.
 */
#include "race/TubeCup.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "feedback/EffectsManager.h"
#include "feedback/HapticManager.h"
#include "gameplay/ScoreManager.h"
#include "platform/log/Log.h"
#include "platform/render/WorldText.h"
#include "platform/scene/SceneObject.h"
#include "race/TubeGoalTrigger.h"
#include "race/TubesFinish.h"

void TubeCup::SetMultiplier(int value) {
  if (value < 1 || value > kMaxMultiplier) {
    engine::LogWarning("tube cup '{}': multiplier {} refused; keeping {}", Name(), value,
                       multiplier);
    return;
  }
  multiplier = value;
  labelText = fmt::format("x{}", multiplier);
  if (engine::WorldText* label = text.Get()) label->SetText(labelText);
}

engine::WorldText* TubeCup::Text() const {
  return text.Get();
}

void TubeCup::SetText(engine::WorldText* label) {
  text = label;
  if (label) label->SetText(labelText);
}

TubeGoalTrigger* TubeCup::GoalTrigger() const {
  return goalTrigger.Get();
}

TubesFinish* TubeCup::GetTubesFinish() const {
  return tubesFinish.Get();
}

void TubeCup::OnCreate() {
  // SetText rather than a plain assignment, so that the label found shows the current multiplier
  // at once.
  if (!text) SetText(Object().GetComponentInChildren<engine::WorldText>(true));
  tubesFinish = Object().GetComponentInParent<TubesFinish>();
  goalTrigger = Object().GetComponentInChildren<TubeGoalTrigger>(true);
  if (TubeGoalTrigger* goal = goalTrigger.Get()) {
    onGoal = goal->OnBallTrigger.Subscribe([this](Ball& ball) { OnBallTrigger(ball); });
  } else {
    engine::LogWarning("tube cup '{}' has no goal detector: it never pays", Name());
  }
}

bool TubeCup::OnBallTrigger(Ball& /*ball*/) {
  TubesFinish* finish = tubesFinish.Get();
  if (finish && finish->IsCupTriggered()) return false;
  long long bonus = 0;
  if (ScoreManager* score = ScoreManager::Instance()) {
    const long long before = score->Score();
    // Multiplied as long long and capped at the int maximum, since the score is set as an int: 40
    // at x5 becomes 200, a bonus of 160, while 30,000,000 at x100 would pass the range and stops
    // at 2,147,483,647.
    const long long after =
        std::min<long long>(before * multiplier, std::numeric_limits<int>::max());
    bonus = after - before;
    score->SetScore(static_cast<int>(after));
  }
  if (auto* effects = EffectsManager::Instance())
    effects->ShowText(fmt::format("+{}", bonus), GetTransform().Position());
  if (auto* haptics = HapticManager::Instance()) haptics->Vibrate(HapticTypes::HeavyImpact);
  if (finish) finish->TriggerCup();
  return true;
}
