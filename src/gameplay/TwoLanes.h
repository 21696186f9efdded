#pragma once
// Shows the two-lane or the three-lane layout of a piece of level, by the cohort's switch, once,
// when created.

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

class TwoLanes : public engine::Component {
 public:
  void SetThreeLanes(engine::SceneObject* root) { threeLanes = root; }
  void SetTwoLanes(engine::SceneObject* root) { twoLanes = root; }

  void OnCreate() override;

 private:
  engine::Ref<engine::SceneObject> threeLanes;
  engine::Ref<engine::SceneObject> twoLanes;
};
