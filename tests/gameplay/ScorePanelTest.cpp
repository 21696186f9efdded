/*
 * Runs a score panel on a headless canvas and reads its two labels back as text. The constructor
 * builds the score manager, the canvas and the panel, then steps frames until the panel is open.
 * Tests change the score only through the manager, and the panel follows: counted up over
 * simulated time by default, or at once when TweenScore is off.
 */
#include <gtest/gtest.h>

#include "gameplay/ScoreManager.h"
#include "gameplay/ScorePanel.h"
#include "platform/input/Input.h"
#include "platform/render/NullRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "support/SceneFixture.h"
#include "ui/PanelManager.h"

namespace {

using Hypercasual::Core::ScorePanel;

class ScorePanelTest : public testing_support::SceneFixture {
 protected:
  ScorePanelTest() {
    GetScene().AddSystem<engine::Input>();
    GetScene().AddSystem<engine::NullRenderer>(GetScene());
    score_ = &Create("Score").AddComponent<ScoreManager>();
    auto& canvas = Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    Create("Panels").AddComponent<Nuboworks::Panels::PanelManager>();
    auto& object = Create("ScorePanel", &canvas);
    // The object stays inactive until the labels and OpenOnStart are set, so the panel becomes
    // active with everything in place.
    object.SetActive(false);
    object.AddComponent<engine::RectTransform>().Stretch();
    auto& scoreLabel = Create("ScoreText", &object).AddComponent<engine::TextLabel>();
    auto& bestLabel = Create("BestText", &object).AddComponent<engine::TextLabel>();
    panel_ = &object.AddComponent<ScorePanel>();
    panel_->ScoreText = scoreLabel;
    panel_->BestScoreText = bestLabel;
    panel_->PanelProperties().OpenOnStart = true;
    object.SetActive(true);
    // Opening can take several frames. The cap of 60 keeps a panel that does not open from looping
    // forever.
    for (int i = 0; i < 60 && !panel_->IsOpened(); ++i)
      Step();
  }

  const std::string& ScoreText() const { return panel_->ScoreText.Get()->Text(); }
  const std::string& BestText() const { return panel_->BestScoreText.Get()->Text(); }

  ScoreManager* score_ = nullptr;
  ScorePanel* panel_ = nullptr;
};

TEST_F(ScorePanelTest, AScoreChangeCountsUpOverItsDurationWhileTheTextPunches) {
  ASSERT_TRUE(panel_->IsOpened());
  // Taken before any score change, so the last check also shows that two punches in a row leave no
  // lasting change of scale.
  const glm::vec3 rest = panel_->ScoreText.Get()->Object().GetTransform().LocalScale();
  score_->SetScore(30);
  Simulate(0.35);
  EXPECT_EQ(ScoreText(), "30");
  EXPECT_EQ(BestText(), "Best: 30");

  score_->SetScore(60);
  // Stops in the middle of the count, where the shown number lies strictly between 30 and 60; the
  // further 0.2 s makes 0.35 s in all, by which time the count has ended.
  Simulate(0.15);
  EXPECT_GT(panel_->DisplayedScore(), 30);
  EXPECT_LT(panel_->DisplayedScore(), 60);
  EXPECT_NE(panel_->ScoreText.Get()->Object().GetTransform().LocalScale(), rest);
  Simulate(0.2);
  EXPECT_EQ(ScoreText(), "60");
  EXPECT_EQ(BestText(), "Best: 60");
  Simulate(1.0);  // the punch ends where it began
  EXPECT_EQ(panel_->ScoreText.Get()->Object().GetTransform().LocalScale(), rest);
}

TEST_F(ScorePanelTest, WithoutCountingTheNumbersJumpAndALossKeepsTheBest) {
  panel_->TweenScore = false;
  score_->SetScore(45);
  // No frame is stepped after SetScore(), so the label must already have changed within that call.
  EXPECT_EQ(ScoreText(), "45");
  score_->SetScore(0);
  EXPECT_EQ(ScoreText(), "0");
  EXPECT_EQ(BestText(), "Best: 45");
}

}  // namespace
