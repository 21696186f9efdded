/*
 * Fills the three result labels through a callback that ScreenTexts runs, and passes the close
 * click on to the shared ResultScreenClose.
 */
#include "screens/WinPanel.h"

#include <string>

#include "core/LevelManager.h"
#include "gameplay/ScoreManager.h"
#include "platform/ui/TextLabel.h"
#include "screens/ResultScreenClose.h"
#include "screens/ScreenTexts.h"

void WinPanel::OnOpen() {
  // The callback captures this, so its connection is held by the panel, not by a local that would
  // end with OnOpen.
  languageLoaded = ScreenTexts::FillWhenLoaded([this] { FillTexts(); });
}

void WinPanel::FillTexts() {
  for (const auto* label : {&LevelText, &ScoreText, &BestScoreText})
    ScreenTexts::UseLanguageFont(label->Get());
  const LevelManager* level = LevelManager::Instance();
  const ScoreManager* score = ScoreManager::Instance();
  // A missing manager leaves its labels' text as it was.
  if (auto* label = LevelText.Get(); label && level)
    label->SetText(ScreenTexts::LevelLine(level->Level()));
  if (auto* label = ScoreText.Get(); label && score) label->SetText(std::to_string(score->Score()));
  if (auto* label = BestScoreText.Get(); label && score)
    label->SetText(ScreenTexts::BestLine(score->BestScore()));
}

void WinPanel::OnCloseClick() {
  ResultScreenClose::Run(GetScene());
}
