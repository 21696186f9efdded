#pragma once
// The running tweens of one scene. Kept with the scene (Scene::SingletonState) and advanced once a
// frame, in the per-frame step, by a TweenRunner on a persistent object that it creates itself.
//
// A tween made during a frame first advances in the next one, wherever in the frame it was made,
// so a one-second tween ends exactly one second of frames after it was asked for.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/scene/Random.h"
#include "platform/scene/Ref.h"
#include "platform/tween/TweenHandle.h"

namespace engine {

class Clock;
class Scene;
class TweenRunner;
struct TweenInstance;

class TweenManager {
 public:
  // The scene's manager, with its runner in place.
  static TweenManager& Of(Scene& scene);

  TweenHandle Add(std::shared_ptr<TweenInstance> tween);
  // Advances every tween by the frame's game or real time; once a frame at most.
  void Update(const Clock& clock);

  // The tweens tied to the target, in the order they were made.
  std::vector<TweenHandle> TweensOf(EntityId target) const;
  std::size_t ActiveCount() const;
  // Jumps every tween of the target to its end and stops them; returns how many.
  int Complete(EntityId target, bool withCallbacks);
  // Stops every tween of the target where it is (or at its end); returns how many.
  int Kill(EntityId target, bool complete);
  void KillAll();

  // Shakes draw from here, not from the shared generator, so that a shake never shifts the
  // sequence the level draws from.
  RandomGenerator& ShakeRandom() { return random_; }

  // Finishing a tween: its end value, then (when asked) its callbacks, in the order added.
  static void Finish(TweenInstance& tween, bool withCallbacks);

 private:
  void Advance(TweenInstance& tween, float seconds);
  void Compact();

  std::vector<std::shared_ptr<TweenInstance>> tweens_;
  Ref<TweenRunner> runner_;
  const Clock* clock_ = nullptr;  // the scene's, which outlives its state
  RandomGenerator random_{0x7eed};
  std::uint64_t lastFrame_ = ~std::uint64_t{0};
  int updating_ = 0;
};

}  // namespace engine
