#pragma once
// A pole of stacked parts with a hoop riding on top. At start it is built from the ordinary part
// templates up to a height drawn from a range, with one chance of an exploding part in its upper
// half and, in the pole-stack-fix cohort, a dedicated top part. The draws are seeded by the level
// number and the stack's z, so the same stack in the same level is always built the same way.
// The top part cannot be knocked out; as lower parts go, it settles and the hoop comes down with
// it.

#include <vector>

#include <glm/glm.hpp>

#include "feedback/RangeFloat.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"

class Ball;

class PoleStack : public engine::Component {
 public:
  const std::vector<engine::Template>& StackParts() const { return stackParts; }
  void SetStackParts(std::vector<engine::Template> value) { stackParts = std::move(value); }
  const engine::Template& TNT() const { return tnt; }
  void SetTNT(engine::Template value) { tnt = std::move(value); }
  const RangeFloat& MaxHeightRange() const { return maxHeightRange; }
  void SetMaxHeightRange(RangeFloat value) { maxHeightRange = value; }
  // Valid within the call; none when not set or gone.
  engine::SceneObject* Hoop() const { return hoop.Get(); }
  void SetHoop(engine::SceneObject* value) { hoop = value; }
  // From the top part's centre to the hoop; building raises it by half the top part's height.
  const glm::vec3& Offset() const { return offset; }
  void SetOffset(const glm::vec3& value) { offset = value; }
  const engine::Template& LastPartTemplate() const { return lastPartTemplate; }
  void SetLastPartTemplate(engine::Template value) { lastPartTemplate = std::move(value); }

  engine::SceneObject* LastPart() const { return lastPart.Get(); }
  bool WasTNTAdded() const { return wasTNTadded; }
  // Every ball that has struck a part of this stack, whether it knocked one out or not.
  const std::vector<engine::Ref<Ball>>& CollisionBalls() const { return collisionBalls; }
  bool HasCollisionBall(const Ball& ball) const;
  void AddCollisionBall(Ball& ball);
  // The parts in the order they were stacked, bottom first.
  const std::vector<engine::Ref<engine::SceneObject>>& Parts() const { return parts; }

  void OnStart() override;
  void OnLateUpdate() override;

 private:
  void Build();
  // Creates the part on top of the stack so far; its height, 0 when it has no collider.
  float Stack(const engine::Template& part, float sum);

  std::vector<engine::Template> stackParts;
  engine::Template tnt;
  RangeFloat maxHeightRange{0.0f, 0.0f};
  engine::Ref<engine::SceneObject> hoop;
  glm::vec3 offset{0.0f};
  engine::Template lastPartTemplate;
  engine::Ref<engine::SceneObject> lastPart;
  bool wasTNTadded = false;
  std::vector<engine::Ref<Ball>> collisionBalls;
  std::vector<engine::Ref<engine::SceneObject>> parts;
};
