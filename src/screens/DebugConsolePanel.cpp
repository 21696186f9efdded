/*
 * Rebuilds the console text from the log's last lines at opening and again whenever enough real
 * time has gathered in sinceRefresh, which each rebuild sets back to zero.
 */
#include "screens/DebugConsolePanel.h"

#include <string_view>

#include <fmt/format.h>

#include "platform/log/Log.h"
#include "platform/scene/Time.h"
#include "platform/ui/TextLabel.h"

namespace {

// Every line starts so; the console has no room to spare for it.
constexpr std::string_view kLinePrefix = "springshot: ";

}  // namespace

void DebugConsolePanel::OnOpen() {
  Refresh();
}

void DebugConsolePanel::PanelUpdate() {
  sinceRefresh += engine::Time::RealDeltaTime();
  if (sinceRefresh < kRefreshSeconds) return;
  Refresh();
}

void DebugConsolePanel::OnCloseClick() {
  Close();
}

void DebugConsolePanel::Refresh() {
  sinceRefresh = 0;
  std::string text;
  if (const auto dropped = engine::LogLinesDropped(); dropped > 0)
    text = fmt::format("({} lines dropped by the log file)\n", dropped);
  for (std::string_view line : engine::LastLogLines(lineCount)) {
    if (line.starts_with(kLinePrefix)) line.remove_prefix(kLinePrefix.size());
    text.append(line);
    text.push_back('\n');
  }
  // Each line was given a break, and the last one would show as an empty row. The test is needed
  // because pop_back on an empty string is undefined.
  if (!text.empty()) text.pop_back();
  shown = std::move(text);
  if (engine::TextLabel* label = ConsoleText.Get()) label->SetText(shown);
}
