#pragma once
// A development panel: the newest log lines, newest at the bottom, read from the log's kept
// lines a few times a second, and how many lines the log file's writer had to drop.

#include <cstddef>
#include <string>

#include "platform/scene/Ref.h"
#include "ui/NuboPanel.h"

namespace engine {
class TextLabel;
}

class DebugConsolePanel : public Nuboworks::Panels::NuboPanel {
 public:
  static constexpr float kRefreshSeconds = 0.25f;

  // Scene data.
  engine::Ref<engine::TextLabel> ConsoleText;
  std::size_t lineCount = 17;

  // What the console shows now.
  const std::string& Shown() const { return shown; }

  void OnCloseClick();

  void OnOpen() override;
  void PanelUpdate() override;

 private:
  void Refresh();

  float sinceRefresh = 0;
  std::string shown;
};
