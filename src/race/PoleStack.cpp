/*
 * OnStart seeds the generator and builds the pole once: Build picks the templates, and Stack
 * creates, measures and places each part. The running sum is the height of the pole so far above
 * this object. Afterwards the late update sets the hoop at the last created part plus the offset.
 * The parts share the list of balls kept here, through which a ball gets to act on the stack once.
 */
#include "race/PoleStack.h"

#include "gameplay/Ball.h"

#include "core/LevelInfo.h"
#include "gameplay/LocalRandomSeed.h"
#include "gameplay/Switches.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Random.h"
#include "platform/scene/Scene.h"
#include "race/PoleStackPart.h"

namespace {

// A stack of parts without height would never reach its height.
constexpr float kMinPartHeight = 1.0e-3f;
// Bounds the loop when the height range is large and the parts are thin.
constexpr std::size_t kMaxParts = 256;

// The height in world space of the box around all the part's colliders, so the part's scale and
// tilt count.
float HeightOf(const engine::SceneObject& part) {
  engine::Bounds bounds = engine::Bounds::Empty();
  for (const engine::Collider* collider : part.GetComponentsInChildren<engine::Collider>(true))
    bounds.Encapsulate(collider->WorldBounds());
  return bounds.IsEmpty() ? 0.0f : bounds.Size().y;
}

}  // namespace

bool PoleStack::HasCollisionBall(const Ball& ball) const {
  return std::any_of(collisionBalls.begin(), collisionBalls.end(),
                     [&ball](const engine::Ref<Ball>& struck) { return struck.Get() == &ball; });
}

void PoleStack::AddCollisionBall(Ball& ball) {
  if (!HasCollisionBall(ball)) collisionBalls.emplace_back(ball);
}

void PoleStack::OnStart() {
  // A named local, so that it lives until Build has made its draws.
  const LocalRandomSeed seed(LevelInfo::LevelOf(Object()), GetTransform());
  Build();
}

void PoleStack::Build() {
  const float height = maxHeightRange.GetRandom();
  // Written as a negation so that a height that is not a number is refused as well.
  if (!(height > 0.0f)) return;  // no stack: the hoop stays where the scene put it
  if (stackParts.empty()) {
    engine::LogWarning("pole stack '{}' has no part templates: no stack", Name());
    return;
  }
  float sum = 0.0f;
  while (sum < height) {
    if (parts.size() >= kMaxParts) {
      engine::LogWarning("pole stack '{}': stopped at {} parts", Name(), parts.size());
      break;
    }
    const int pick = engine::Random::Range(0, static_cast<int>(stackParts.size()));
    engine::Template part = stackParts[static_cast<std::size_t>(pick)];
    // The sum is taken before this part is added. For a height of 5 and parts 2 high, the sums are
    // 0, 2 and 4, so the third part gets the chance. The flag is set whichever way the draw goes.
    if (sum > height * 0.5f && !wasTNTadded) {
      // One chance per stack, so at most one explosive part.
      if (engine::Random::Value() > 0.5f && tnt) part = tnt;
      wasTNTadded = true;
    }
    const float partHeight = Stack(part, sum);
    if (partHeight < kMinPartHeight) {
      engine::LogWarning("pole stack '{}': part '{}' has no height; the stack ends there", Name(),
                         part.Name());
      break;
    }
    sum += partHeight;
    if (sum >= height) {
      float placedLast = partHeight;
      if (SwitchOn(&ABSettings::PoleStackFix) && lastPartTemplate) {
        placedLast = Stack(lastPartTemplate, sum);
        sum += placedLast;
      }
      // Reached once, since the loop ends with it. In the same example the last part is 2 high, so
      // the hoop's offset rises by 1, from the part's centre to its top.
      offset.y += placedLast * 0.5f;
    }
  }
  if (engine::SceneObject* top = lastPart.Get()) {
    if (auto* topPart = top->GetComponent<PoleStackPart>()) topPart->SetIsDestructible(false);
  }
}

float PoleStack::Stack(const engine::Template& part, float sum) {
  if (!part) return 0.0f;
  engine::SceneObject& created = GetScene().Instantiate(part, &Object());
  lastPart = &created;
  parts.emplace_back(created);
  const float partHeight = HeightOf(created);
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  // The position is taken as the part's middle: with 4 stacked and a part 2 high, it goes 5 above
  // the base.
  created.GetTransform().SetPosition(GetTransform().Position() + up * (sum + partHeight * 0.5f));
  return partHeight;
}

void PoleStack::OnLateUpdate() {
  const engine::SceneObject* top = lastPart.Get();
  engine::SceneObject* carried = hoop.Get();
  if (!top || !carried) return;
  carried->GetTransform().SetPosition(top->GetTransform().Position() + offset);
}
