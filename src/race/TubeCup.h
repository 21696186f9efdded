#pragma once
// One cup under the tubes' ends. The first ball that drops into any cup of the finish multiplies
// the score by this cup's number; every later one changes nothing.

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"

namespace engine {
class WorldText;
}

class Ball;
class TubeGoalTrigger;
class TubesFinish;

class TubeCup : public engine::Component {
 public:
  static constexpr int kMaxMultiplier = 100;

  // The cup's number as its label prints it ("x5").
  const std::string& LabelText() const { return labelText; }
  // The label in the world that shows it: the first among its descendants unless set.
  engine::WorldText* Text() const;
  void SetText(engine::WorldText* label);
  int Multiplier() const { return multiplier; }
  // 1..kMaxMultiplier (anything else is refused with a log line); the label follows.
  void SetMultiplier(int value);
  // Found when created: the first detector among its descendants, the finish above it.
  TubeGoalTrigger* GoalTrigger() const;
  TubesFinish* GetTubesFinish() const;

  // A goal in this cup: pays unless a cup of the finish already has. Returns whether it paid.
  bool OnBallTrigger(Ball& ball);

  void OnCreate() override;

 private:
  engine::Ref<engine::WorldText> text;
  std::string labelText = "x1";
  engine::Ref<TubeGoalTrigger> goalTrigger;
  int multiplier = 1;
  engine::Ref<TubesFinish> tubesFinish;
  engine::ScopedConnection onGoal;
};
