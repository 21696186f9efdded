#pragma once
// What the result screens share about their texts: the lines built from the localized words,
// the language's font, and filling once the language is loaded.

#include <functional>
#include <string>

#include "platform/scene/Event.h"

namespace engine {
class TextLabel;
}

class ScreenTexts {
 public:
  ScreenTexts() = delete;

  // "Level 3": the localized word and the number.
  static std::string LevelLine(int level);
  // "Best: 120".
  static std::string BestLine(int bestScore);
  // "99% Complete": the progress (0..1) in whole percent, truncated.
  static std::string CompleteLine(float progress);
  // When the language has a font of its own, the label takes it without outline.
  static void UseLanguageFont(engine::TextLabel* label);
  // Fills now when the table is loaded (or there is no localization at all, logged), else when
  // it loads; the returned subscription is to be kept as long as the fill may run.
  static engine::ScopedConnection FillWhenLoaded(std::function<void()> fill);
};
