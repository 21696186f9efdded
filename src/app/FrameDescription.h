#pragma once
// What a frame shows, in words: the texts a player can read and the world objects in the camera's
// view, by kind. Written next to a screenshot so that a script can check the picture's content
// without reading pixels.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/FramingFigures.h"
#include "app/ScreenRects.h"

namespace engine {
class Scene;
}

struct FrameDescription {
  std::uint64_t frame = 0;
  double gameSeconds = 0;
  int screenWidth = 0;
  int screenHeight = 0;
  // Active, enabled, non-empty text labels on active root canvases, not faded out and at least
  // partly on the screen; canvases in drawing order, labels in the row's order.
  std::vector<std::string> texts;
  // World texts that show, with the screen point (pixels, y up) of their centre as the first
  // camera that has it on screen sees it; hidden or not behind what stands before them.
  struct ShownWorldText {
    std::string text;
    float x = 0;
    float y = 0;
  };
  std::vector<ShownWorldText> worldTexts;
  // Objects of each kind whose drawn bounds some enabled camera sees.
  int players = 0;
  int hoops = 0;
  int laneParts = 0;
  int balls = 0;
  // The colour skin the scenery shows; empty without one.
  std::string skin;
  // Where the texts above and the players and trampolines in view are on the screen.
  ScreenRects rects;
  // How the main camera frames the race.
  FramingFigures framing;

  // The scene as its renderer would draw it now; all empty without a renderer.
  static FrameDescription Of(const engine::Scene& scene);

  // Indented by `indent` spaces; on one line when it is negative.
  std::string ToJson(int indent = 2) const;
  // False, with a log line, when the file cannot be written.
  bool Write(const std::filesystem::path& file) const;

  // Where the description of a screenshot goes: the picture's name with .json in place of its
  // extension (shot.png -> shot.json; a picture already named .json gets .json appended).
  static std::filesystem::path PathFor(const std::filesystem::path& screenshot);
};
