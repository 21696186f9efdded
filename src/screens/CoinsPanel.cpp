/*
 * Writes the coin balance into a label when the panel opens and again whenever the coins manager
 * announces a change.
 */
#include "screens/CoinsPanel.h"

#include <string>

#include "platform/scene/Scene.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/TextLabel.h"
#include "ui/CoinsManager.h"

void CoinsPanel::OnInit() {
  if (CoinsManager* coins = CoinsManager::Instance())
    coinsChange = coins->OnCoinsChange.Subscribe([this] { ShowCoins(); });
}

void CoinsPanel::OnOpen() {
  ShowCoins();
}

void CoinsPanel::ShowCoins() {
  engine::TextLabel* label = CoinsText.Get();
  if (!label) return;
  const CoinsManager* coins = CoinsManager::Instance();
  // Without a manager the balance is read from the settings store, 0 if none is stored.
  const int balance = coins ? coins->Coins() : GetScene().Settings().GetInt("Coins", 0);
  label->SetText(std::to_string(balance));
}
