#pragma once
// Keeps the hoops the players have left behind out of the way: a hoop of any lane wholly behind
// both its lane's player and the user's (its current lane part's, once flown past, and the two
// before) is not drawn while it stands on the line from the camera to the user or within 8 m of
// the camera. Looked at once a frame; what it hid it draws again when the hoop is out of the
// way, no longer looked at, or when the hider is reset.

#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Ref.h"

namespace engine {
class Drawable;
}
class HoopBase;
class Level;

class PassedHoopHider {
 public:
  PassedHoopHider() = default;
  PassedHoopHider(const PassedHoopHider&) = delete;
  PassedHoopHider& operator=(const PassedHoopHider&) = delete;
  ~PassedHoopHider() { ShowAll(); }

  // `eye` is where the camera is, `body` the middle of the user's player.
  void Update(const Level& level, const glm::vec3& eye, const glm::vec3& body);
  // Draws again everything it hid.
  void ShowAll();

  // Whether the segment from `from` to `to` passes through the box (min, max).
  static bool SegmentCrosses(const glm::vec3& from, const glm::vec3& to, const glm::vec3& min,
                             const glm::vec3& max);

 private:
  struct Hidden {
    engine::Ref<HoopBase> hoop;
    std::vector<engine::Ref<engine::Drawable>> drawables;
  };
  std::vector<Hidden> hidden;
};
