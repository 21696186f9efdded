#pragma once
// What a hoop wears round its goal: the shake of its rim and board when a ball strikes them, the
// net, the flash at the rim on a goal, and the plain or the polished dressing of the model (both
// a shooter's square and a border painted on the board in the rim's colour; the polished one, for
// the polished cohort, paints them bolder).
//
// Fields read from the hoop's description (all optional): those of HoopNet, and polishColor (of
// the square and the frame; the rim's colour by default).

#include <nlohmann/json_fwd.hpp>

#include <glm/glm.hpp>

#include "content/HoopNet.h"
#include "platform/render/Color.h"

class GoalTrigger;

namespace engine {
class SceneObject;
}

namespace content {

class HoopDressing {
 public:
  struct Parts {
    engine::SceneObject* model = nullptr;
    engine::SceneObject* rim = nullptr;  // the rim's collider, and its mesh below
    engine::SceneObject* rimMesh = nullptr;
    engine::SceneObject* board = nullptr;
    engine::SceneObject* boardMesh = nullptr;
    glm::vec3 boardCenter{0.0f};
    glm::vec3 boardSize{0.0f};
  };

  static HoopDressing Read(const nlohmann::json& description, float rimRadius,
                           const engine::Color& rimColor);

  void AddTo(const Parts& parts) const;
  // Sparks round the rim and a glow of the rim mesh whenever `goal` credits a goal.
  void AddGoalFlash(engine::SceneObject& rimMesh, GoalTrigger& goal) const;
  // The same for any ring of `rimRadius` a goal detector sits in (the boss duel's cups).
  static void AddGoalFlash(engine::SceneObject& rimMesh, GoalTrigger& goal, float rimRadius);

 private:
  HoopNet net;
  float rimRadius = 0.0f;
  engine::Color polishColor;
};

}  // namespace content
