#pragma once
// The running score of the whole run and the best score ever reached, which is stored. The best
// score follows the score inside the setter, so on every change OnBestScoreChange is raised
// before any listener of OnScoreChange runs, whenever that listener subscribed.

#include <string_view>

#include "core/SceneSingleton.h"
#include "platform/scene/Event.h"

class ScoreManager : public SceneSingleton<ScoreManager> {
 public:
  static constexpr std::string_view kBestScoreKey = "BestScore";

  int Score() const { return score; }
  // Raises OnScoreChange even when the value is unchanged.
  void SetScore(int value);
  int BestScore() const { return bestScore; }
  // Only a rise counts: it is stored and OnBestScoreChange is raised; anything else is ignored.
  void SetBestScore(int value);
  // Back to no best score, once the store has been erased (a tester's reset); raises
  // OnBestScoreChange.
  void ForgetBestScore();

  engine::Event<> OnScoreChange;
  engine::Event<> OnBestScoreChange;

  // Registers, then reads the stored best score.
  void OnCreate() override;
  void Initialize();

 private:
  int score = 0;
  int bestScore = 0;
};
