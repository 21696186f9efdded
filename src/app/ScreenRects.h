#pragma once
// Where things are on a frame, as screen rectangles (pixels, y up): the labels a player can read
// and the players and trampolines in view, so that a script can tell whether a pop-up, a tile or
// a panel covers something that matters without reading pixels.

#include <string>
#include <vector>

#include "platform/ui/UiRect.h"

namespace engine {
class Scene;
class TextLabel;
}  // namespace engine

struct ScreenRects {
  struct Label {
    std::string text;
    engine::UiRect rect;
  };
  std::vector<Label> labels;
  std::vector<engine::UiRect> players;
  std::vector<engine::UiRect> trampolines;

  // The label's rectangle on the screen (the box round its corners, turned or not).
  static engine::UiRect OfLabel(const engine::TextLabel& label);
  // Labels are those listed, in the same order; world objects as the first camera that sees
  // them draws them, clipped to the screen. Empty without a renderer.
  static ScreenRects Of(const engine::Scene& scene,
                        const std::vector<const engine::TextLabel*>& shown);
};
