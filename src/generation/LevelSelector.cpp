/*
 * Decides which template each level number plays and records the choice in the provider. A
 * recorded number is answered at once; otherwise the open numbers up to it are resolved one by
 * one, each building on the choices before it, while the shared random generator runs on the
 * selector's private state. Initialize() must run first, as it binds the provider and seeds that
 * state.
 */
#include "generation/LevelSelector.h"

#include <algorithm>
#include <vector>

#include "generation/CurrentLevel.h"
#include "generation/LevelProvider.h"
#include "generation/PieceWithDistance.h"
#include "platform/log/Log.h"

namespace Hypercasual::Core {

namespace {

// Restores the shared generator's state however the selection ends.
class PrivateRandom {
 public:
  explicit PrivateRandom(engine::RandomState& own) : own_(own), shared_(engine::Random::State()) {
    engine::Random::SetState(own_);
  }
  ~PrivateRandom() {
    // The advanced private state has to be read back before the shared one is restored; the other
    // way round, the selector would keep the game's state as its own.
    own_ = engine::Random::State();
    engine::Random::SetState(shared_);
  }
  PrivateRandom(const PrivateRandom&) = delete;
  PrivateRandom& operator=(const PrivateRandom&) = delete;

 private:
  engine::RandomState& own_;
  engine::RandomState shared_;
};

int FoldedLevel(int level) {
  constexpr int kHalf = LevelSelector::MAX_RESOLVED_LEVEL / 2;
  if (level <= LevelSelector::MAX_RESOLVED_LEVEL) return level;
  // With kHalf at 50000, level 100001 gives 50001 + 50000 % 50000 = 50001, 150000 gives 100000,
  // and 150001 starts again at 50001.
  const int folded = kHalf + 1 + (level - kHalf - 1) % kHalf;
  engine::LogWarning("level selector: level {} is beyond {}, playing it as level {}", level,
                     LevelSelector::MAX_RESOLVED_LEVEL, folded);
  return folded;
}

}  // namespace

engine::Template LevelSelector::Select() {
  return Select(CurrentLevelNumber());
}

engine::Template LevelSelector::Select(int level) {
  LevelProvider* owner = provider.Get();
  if (!owner) {
    engine::LogWarning("level selector: its provider is gone, no level selected");
    return {};
  }
  if (level < 1) return {};
  level = FoldedLevel(level);

  auto& map = owner->map;
  if (const auto found = map.find(level); found != map.end()) return found->second;
  {
    const PrivateRandom scope(randomState);
    // The size of the map gives the next open number: with 3 recorded and level 5 asked for, 4 and
    // 5 are resolved.
    for (int n = static_cast<int>(map.size()) + 1; n <= level; ++n)
      Resolve(*owner, n);
  }
  return map[level];
}

void LevelSelector::Reset() {
  engine::LogError("level selector: Reset is not implemented");
}

void LevelSelector::Initialize(LevelProvider& value) {
  Selector::Initialize(value);
  InitRandomState();
}

void LevelSelector::InitRandomState() {
  engine::RandomGenerator own(SEED);
  randomState = own.State();
}

void LevelSelector::Resolve(LevelProvider& owner, int number) {
  std::vector<PieceWithDistance> records =
      CandidatesAt(number, owner.specialLevels, owner.levels, owner.occurrency);
  if (records.empty()) {
    // Recorded as none, so that the map keeps holding exactly 1 .. its size.
    owner.map[number] = engine::Template();
    return;
  }
  // Longest unused first; among equals the later in the list first, so that the last record is
  // the unused one earliest in the list.
  std::sort(records.begin(), records.end(), [](const auto& a, const auto& b) {
    return a.Distance != b.Distance ? a.Distance > b.Distance : a.Index > b.Index;
  });

  std::size_t chosen = records.size() - 1;
  if (records.back().Distance != 0) {
    // No unused record is left, so the draw is limited to the front half: five records give a half
    // of 2, and a single one gives 0, so index 0 is taken without a draw.
    const int half = static_cast<int>(records.size() / 2);
    chosen = half > 0 ? static_cast<std::size_t>(engine::Random::Range(0, half)) : 0;
  }
  const engine::Template& choice = records[chosen].Template;
  owner.occurrency[choice] = number;
  owner.map[number] = choice;
}

}  // namespace Hypercasual::Core
