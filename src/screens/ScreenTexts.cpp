/*
 * Builds short display lines around localized words and helps panels fill their labels at the
 * right time. Each call looks the localization manager up again, and a missing one leads to a
 * fallback, not a failure.
 */
#include "screens/ScreenTexts.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/log/Log.h"
#include "platform/ui/TextLabel.h"
#include "ui/LocalizationManager.h"

namespace {

// Without a manager the word is empty and the line keeps its number: level 3 then reads " 3".
std::string Word(const char* key) {
  const LocalizationManager* manager = LocalizationManager::Instance();
  return manager ? manager->GetText(key) : std::string();
}

}  // namespace

std::string ScreenTexts::LevelLine(int level) {
  return fmt::format("{0} {1}", Word("Generic.Level"), level);
}

std::string ScreenTexts::BestLine(int bestScore) {
  return fmt::format("{0}: {1}", Word("Generic.Best"), bestScore);
}

std::string ScreenTexts::CompleteLine(float progress) {
  // NaN and infinity have no int value, so they become 0 before the cast; 0.756 shows as 75.
  const float clamped = std::isfinite(progress) ? progress : 0.0f;
  const int percent = static_cast<int>(clamped * 100.0f);
  return fmt::format("{0}% {1}", percent, Word("Generic.Complete"));
}

void ScreenTexts::UseLanguageFont(engine::TextLabel* label) {
  const LocalizationManager* manager = LocalizationManager::Instance();
  if (!label || !manager || !manager->Font()) return;
  if (const auto& font = manager->FontWithoutOutline()) font->ApplyTo(*label);
}

engine::ScopedConnection ScreenTexts::FillWhenLoaded(std::function<void()> fill) {
  LocalizationManager* manager = LocalizationManager::Instance();
  if (!manager) {
    engine::LogWarning("screens: no localization manager; texts are filled without words");
    fill();
    return {};
  }
  if (manager->LanguageIsLoad()) {
    fill();
    // Nothing is left to wait for, so the connection is empty.
    return {};
  }
  return manager->OnLoadLanguage.Subscribe(std::move(fill));
}
