#pragma once
// How the main camera frames the race in one frame, in figures a script can add up over a run:
// whether the user's player and its rivals are on the screen, the camera's pose and where the
// horizon falls, the largest share of the screen covered by anything close to the camera, and
// the players' name labels with their screen rectangles. Part of the frame description.

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class Scene;
}

struct FramingFigures {
  // Within this distance of the camera a thing counts as near (metres).
  static constexpr float kNearMetres = 5.0f;
  // The near-cover share is sampled on a grid with a cell of this many pixels.
  static constexpr int kSampleStep = 12;

  int level = 0;
  std::string levelState;  // "Playing", "NotPlaying", ... ("" without a level manager)
  std::string liveView;    // the object name of the camera view shown ("" for none)
  bool blending = false;   // the camera is on its way between two views

  bool userFound = false;
  // The middle of the player's body lies on the screen, in front of the camera.
  bool userInView = false;
  int rivals = 0;
  int rivalsInView = 0;
  bool userLongJump = false;
  // Something drawn (and not see-through) stands on the line from the camera to the middle of the
  // user's body (by its bounding box, so a rim's hole counts as covering).
  bool userCovered = false;
  std::string userCoveredBy;
  glm::vec3 userPosition{0.0f};
  // Each rival's position less the user's.
  std::vector<glm::vec3> rivalOffsets;

  bool cameraFound = false;
  glm::vec3 cameraPosition{0.0f};
  // Degrees: pitch positive looking down, roll positive with the right side down.
  float pitch = 0;
  float roll = 0;
  float fieldOfView = 0;
  // Screen height (pixels from the bottom) of the far point straight ahead at the camera's
  // height; NaN when the camera looks straight up or down.
  float horizonY = 0;

  // The largest share of the screen one drawn thing covers within kNearMetres of the camera (the
  // rays from the eye that meet it that close), what it is and how near it comes.
  float nearShare = 0;
  std::string nearName;
  float nearDistance = 0;

  struct Label {
    std::string text;
    glm::vec2 min{0.0f};  // screen pixels, y up, flag included
    glm::vec2 max{0.0f};
    bool cut = false;  // partly outside the screen
  };
  // Name labels shown at least partly on the screen.
  std::vector<Label> labels;

  static FramingFigures Of(const engine::Scene& scene);
};
