#pragma once
// The level sequence: level numbers 1, 2, 3, ... play the authored levels in order, except where
// a special level is due; once every level has been played, each further number draws from the
// half of the levels played longest ago.
//
// The draws come from a generator of the selector's own, seeded with 501, so every install sees
// the same sequence for the same content. It runs on the game's shared generator with its own
// saved state swapped in and out around each use: the shared sequence is neither consumed nor
// changed. Asking for level N resolves every number up to N in order first, so an answer never
// depends on the order of the questions.

#include "generation/Selector.h"
#include "platform/scene/Random.h"
#include "platform/scene/Template.h"

namespace Hypercasual::Core {

class LevelProvider;

class LevelSelector : public Selector<LevelProvider, engine::Template> {
 public:
  static constexpr int SEED = 501;
  // Numbers beyond this are folded into the upper half of it, so that a damaged level number
  // cannot make the selector resolve billions of levels.
  static constexpr int MAX_RESOLVED_LEVEL = 100000;

  // For the current level number.
  engine::Template Select() override;
  // None below level 1, for a provider that is gone, or when nothing is due and there are no
  // levels.
  engine::Template Select(int level);
  // Not supported for levels: logged, nothing changes.
  void Reset() override;
  // Binds the provider and starts the private sequence from the seed.
  void Initialize(LevelProvider& value) override;
  void InitRandomState();

  const engine::RandomState& RandomState() const { return randomState; }

 private:
  static void Resolve(LevelProvider& owner, int number);

  engine::RandomState randomState;
};

}  // namespace Hypercasual::Core
