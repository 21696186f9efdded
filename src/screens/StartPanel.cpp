/*
 * Waits for a touch and hands over to the level. The touch subscription is tried at setup and
 * again on each panel update until it succeeds, since the input panel may appear later. Opening
 * also fills the best score, at once or when the language loads.
 */
#include "screens/StartPanel.h"

#include "core/LevelManager.h"
#include "gameplay/InputManager.h"
#include "gameplay/ScoreManager.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/ui/TextLabel.h"
#include "screens/PlayingPanel.h"
#include "screens/ScreenTexts.h"
#include "ui/PanelManager.h"

void StartPanel::OnInit() {
  if (engine::PublisherSdk* sdk = engine::PublisherSdk::Of(GetScene())) {
    sdk->ShowBanner();
    sdk->ShowGDPRBanner();
  }
  SubscribeToInput();
}

void StartPanel::SubscribeToInput() {
  // Makes the repeated calls cheap and prevents a second subscription, which would handle each
  // touch twice.
  if (inputStart.Connected()) return;
  InputManager* input = InputManager::Instance();
  if (!input || !input->InputPanel()) return;
  inputStart = input->OnInputStart([this](glm::vec2) { OnInputStart(); });
}

void StartPanel::PanelUpdate() {
  SubscribeToInput();
}

void StartPanel::OnInputStart() {
  LevelManager* level = LevelManager::Instance();
  // Closing does not drop the subscription, so this turns away touches that arrive during play.
  if (!level || !level->IsNotPlaying()) return;
  Close();
  Nuboworks::Panels::PanelManager::Open<PlayingPanel>();
  // Comes last because the playing panel listens for the level's end and should be open before the
  // level begins.
  level->StartLevel();
}

void StartPanel::OnOpen() {
  if (engine::PublisherSdk* sdk = engine::PublisherSdk::Of(GetScene())) sdk->ShowCrossPromo();
  languageLoaded = ScreenTexts::FillWhenLoaded([this] { UpdateLayout(); });
}

void StartPanel::OnClose() {
  if (engine::PublisherSdk* sdk = engine::PublisherSdk::Of(GetScene())) sdk->HideCrossPromo();
}

void StartPanel::UpdateLayout() {
  engine::TextLabel* label = BestScoreText.Get();
  const ScoreManager* score = ScoreManager::Instance();
  if (!label || !score) return;
  ScreenTexts::UseLanguageFont(label);
  label->SetText(ScreenTexts::BestLine(score->BestScore()));
}
