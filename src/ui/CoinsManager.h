#pragma once
// The player's coin balance: one stored integer, read from the settings store on every access
// (nothing cached), and an event after every write so that counters on screen follow it.

#include <string>

#include "core/SceneSingleton.h"
#include "platform/scene/Event.h"

class CoinsManager : public SceneSingleton<CoinsManager> {
 public:
  // The stored balance; 0 when absent (or stored as something that is not an integer).
  int Coins() const;
  // Stores the value, then raises OnCoinsChange (also when the value was already stored).
  void SetCoins(int value);

  const std::string& CoinsKey() const { return coinsKey; }
  // An empty key is refused with a log line.
  void SetCoinsKey(std::string key);

  // Raised after every write; holds one empty listener from the start.
  engine::Event<> OnCoinsChange;

 private:
  std::string coinsKey = "Coins";
};
