#pragma once
// Shows the running and the best score, counting up (or down) to each new value.

#include <string>

#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"
#include "platform/tween/TweenHandle.h"
#include "ui/NuboPanel.h"

namespace engine {
class TextLabel;
}

namespace Hypercasual::Core {

class ScorePanel : public Nuboworks::Panels::NuboPanel {
 public:
  // Scene data. "{0}" in a format stands for the number.
  engine::Ref<engine::TextLabel> ScoreText;
  std::string ScoreTextFormat = "{0}";
  engine::Ref<engine::TextLabel> BestScoreText;
  std::string BestScoreTextFormat = "Best: {0}";
  bool TweenScore = true;
  float ScoreTweenDuration = 0.3f;

  // The numbers on screen now.
  int DisplayedScore() const { return score; }
  int DisplayedBestScore() const { return bestScore; }
  void SetDisplayedScore(int value);
  void SetDisplayedBestScore(int value);
  // Brings both numbers to the manager's, counting when TweenScore is on.
  void UpdateLayout();

  void OnOpen() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnScoreChange();
  static std::string Formatted(const std::string& format, int value);

  int score = 0;
  int bestScore = 0;
  engine::TweenHandle scoreTweener;
  engine::TweenHandle bestScoreTweener;
  engine::TweenHandle punch;
  engine::ScopedConnection scoreConnection;
  engine::ScopedConnection bestScoreConnection;
};

}  // namespace Hypercasual::Core
