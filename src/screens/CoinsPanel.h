#pragma once
// The coin counter: the stored balance, again after every change of it.

#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"
#include "ui/NuboPanel.h"

namespace engine {
class TextLabel;
}

class CoinsPanel : public Nuboworks::Panels::NuboPanel {
 public:
  // Scene data.
  engine::Ref<engine::TextLabel> CoinsText;

  void OnInit() override;
  void OnOpen() override;

 private:
  void ShowCoins();

  engine::ScopedConnection coinsChange;
};
