/*
 * Copies the manager's two scores into text labels, at once or through short counting tweens.
 * Score events and opening the panel both lead to UpdateLayout, which reads the manager afresh.
 * The score and bestScore fields hold what is displayed, not the true values, so an interrupted
 * count can carry on from them. Events reach the panel only between OnEnable and OnDisable.
 */
#include "gameplay/ScorePanel.h"

#include <algorithm>

#include "gameplay/ScoreManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/TextLabel.h"

namespace Hypercasual::Core {

std::string ScorePanel::Formatted(const std::string& format, int value) {
  std::string text = format;
  const std::string number = std::to_string(value);
  // With "Best: {0}" and 12, the match at 6 is replaced and the search resumes at 8, just behind
  // the inserted digits. A format without the mark comes back unchanged.
  for (std::size_t at = text.find("{0}"); at != std::string::npos;
       at = text.find("{0}", at + number.size()))
    text.replace(at, 3, number);
  return text;
}

void ScorePanel::SetDisplayedScore(int value) {
  score = value;
  if (engine::TextLabel* label = ScoreText.Get()) label->SetText(Formatted(ScoreTextFormat, value));
}

void ScorePanel::SetDisplayedBestScore(int value) {
  bestScore = value;
  if (engine::TextLabel* label = BestScoreText.Get())
    label->SetText(Formatted(BestScoreTextFormat, value));
}

void ScorePanel::UpdateLayout() {
  const ScoreManager* manager = ScoreManager::Instance();
  if (!manager) return;
  if (!TweenScore) {
    SetDisplayedScore(manager->Score());
    SetDisplayedBestScore(manager->BestScore());
    return;
  }
  // A negative duration from scene data counts as 0.
  const float duration = std::max(ScoreTweenDuration, 0.0f);
  // A new count starts from the number on screen, wherever the last one had got to.
  scoreTweener.Kill();
  // Each tick writes the field through the setter. If a count from 10 to 20 is cut at 14 by a new
  // score of 25, the next one runs from 14 to 25.
  scoreTweener = engine::Tween::Value(score, manager->Score(), duration, [this](int v) {
                   SetDisplayedScore(v);
                 }).SetTarget(Object());
  bestScoreTweener.Kill();
  bestScoreTweener = engine::Tween::Value(bestScore, manager->BestScore(), duration, [this](int v) {
                       SetDisplayedBestScore(v);
                     }).SetTarget(Object());
}

void ScorePanel::OnScoreChange() {
  if (engine::TextLabel* label = ScoreText.Get()) {
    // Finish the last punch first, or a quick second goal would leave the text misscaled.
    punch.Kill(true);
    punch =
        engine::Tween::PunchScale(label->Object().GetTransform(), glm::vec3(0.2f), 1.0f, 6, 1.0f);
  }
  // On a new best the best-score event has already run this once; the repeat merely restarts both
  // counts from the displayed numbers.
  UpdateLayout();
}

void ScorePanel::OnOpen() {
  UpdateLayout();
}

void ScorePanel::OnEnable() {
  ScoreManager* manager = ScoreManager::Instance();
  // Without a manager at this moment nothing is subscribed until the panel is enabled again.
  if (!manager) return;
  scoreConnection = manager->OnScoreChange.Subscribe([this] { OnScoreChange(); });
  bestScoreConnection = manager->OnBestScoreChange.Subscribe([this] { UpdateLayout(); });
}

void ScorePanel::OnDisable() {
  scoreConnection.Disconnect();
  bestScoreConnection.Disconnect();
}

}  // namespace Hypercasual::Core
