#pragma once
// A player's perfect mode: after a perfect shot its next balls come from a sequence of special
// ball templates, one step further along it with each further perfect shot (then staying on the
// last), until it misses, wins or loses, when the normal ball comes back and the sequence starts
// over. Only in the perfect cohort.

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Template.h"

class PlayerStateBehaviour;
class PlayerThrowBehaviour;

class PlayerPerfectBehaviour : public engine::Component {
 public:
  // The player's normal ball, which ending the mode gives back.
  const engine::Template& BallTemplate() const { return ballTemplate; }
  void SetBallTemplate(engine::Template value) { ballTemplate = std::move(value); }
  const std::vector<engine::Template>& PerfectBallTemplates() const { return perfectBallTemplates; }
  void SetPerfectBallTemplates(std::vector<engine::Template> value) {
    perfectBallTemplates = std::move(value);
  }
  // The entry the next perfect shot takes.
  int CurrentIndex() const { return currentIndex; }
  bool IsInPerfectMode() const { return isInPerfectMode; }

  void StartPerfect();

  void OnCreate() override;
  void OnUpdate() override;

 private:
  void StopPerfect();

  engine::Template ballTemplate;
  std::vector<engine::Template> perfectBallTemplates;
  int currentIndex = 0;
  bool isInPerfectMode = false;
  engine::Ref<PlayerThrowBehaviour> playerThrowBehaviour;
  engine::Ref<PlayerStateBehaviour> playerStateBehaviour;
  engine::ScopedConnection onWin;
  engine::ScopedConnection onLose;
};
