/*
 * Keeps the coin balance in the scene's settings under a changeable key, storing before raising
 * the event so that listeners read the new value.
 */
#include "ui/CoinsManager.h"

#include "platform/log/Log.h"
#include "platform/storage/SettingsStore.h"

int CoinsManager::Coins() const {
  return GetScene().Settings().GetInt(coinsKey, 0);
}

void CoinsManager::SetCoins(int value) {
  GetScene().Settings().SetInt(coinsKey, value);
  OnCoinsChange.Raise();
}

void CoinsManager::SetCoinsKey(std::string key) {
  if (key.empty()) {
    engine::LogWarning("CoinsManager: empty coins key refused; keeping \"{}\"", coinsKey);
    return;
  }
  coinsKey = std::move(key);
}
