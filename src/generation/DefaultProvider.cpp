/*
 * Resolves piece numbers to templates lazily and in ascending order. Select looks the current
 * number up in the provider's map and has Resolve fill in whatever is absent up to it; Resolve
 * draws one candidate and records it in map and occurrency, the latter being passed back in for
 * the next number. Both records live in the provider, while the random state and the current
 * number live in the selector.
 */
#include "generation/DefaultProvider.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "core/LevelInfo.h"
#include "core/LevelManager.h"
#include "generation/CurrentLevel.h"
#include "generation/PieceWithDistance.h"
#include "platform/log/Log.h"
#include "platform/scene/Time.h"

void DefaultProvider::Initialize() {
  selector = std::make_unique<Selector>();
  SceneObjectProvider::Initialize();
}

DefaultProvider* DefaultProvider::Selector::Owner() const {
  return dynamic_cast<DefaultProvider*>(provider.Get());
}

void DefaultProvider::Selector::Initialize(SceneObjectProvider& value) {
  SceneObjectSelector::Initialize(value);
  // Runs after the base call, because Init reaches the records through the bound provider.
  Init();
  if (LevelManager* levels = LevelManager::Instance())
    levelChange = levels->OnLevelChange.Subscribe([this] { Init(); });
}

void DefaultProvider::Selector::Init() {
  DefaultProvider* owner = Owner();
  if (!owner) return;
  // The piece number is left alone: if it stands at 8 here, the next Select resolves 1 to 8 again
  // from the new seed.
  owner->map.clear();
  owner->occurrency.clear();

  const auto sinceEpoch = engine::Time::UtcNow().time_since_epoch();
  // The remainder keeps the seed within 0 to 999, so the narrowing cast loses nothing.
  auto seed = static_cast<std::int32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count() % 1000);
  if (owner->keepSameLevels) {
    const LevelInfo* level = LevelInfo::Of(owner->Object());
    seed = level ? level->Level() : CurrentLevelNumber();
  }
  const engine::RandomState shared = engine::Random::State();
  engine::Random::InitState(seed);
  randomState = engine::Random::State();
  engine::Random::SetState(shared);
}

engine::Template DefaultProvider::Selector::Select() {
  DefaultProvider* owner = Owner();
  if (!owner) {
    engine::LogWarning("default provider selector: its provider is gone, nothing selected");
    return {};
  }
  auto& resolved = owner->map;
  // After a Reset the numbers are found here, so nothing is drawn and the random state does not
  // advance.
  if (!resolved.contains(pieceNumber)) {
    const engine::RandomState shared = engine::Random::State();
    engine::Random::SetState(randomState);
    for (int n = static_cast<int>(resolved.size()) + 1; n <= pieceNumber; ++n)
      Resolve(*owner, n);
    randomState = engine::Random::State();
    engine::Random::SetState(shared);
  }
  const auto found = resolved.find(pieceNumber);
  ++pieceNumber;
  return found == resolved.end() ? engine::Template() : found->second;
}

void DefaultProvider::Selector::Resolve(DefaultProvider& owner, int number) {
  std::vector<PieceWithDistance> records =
      CandidatesAt(number, owner.specialPieces, owner.pieces, owner.occurrency);
  if (records.empty()) {
    // Recorded as none, so that the map keeps holding exactly 1 .. its size.
    owner.map[number] = engine::Template();
    return;
  }
  // Stable, so that a seed gives the same pieces on every platform.
  std::stable_sort(records.begin(), records.end(),
                   [](const auto& a, const auto& b) { return a.Distance > b.Distance; });

  const int count = static_cast<int>(records.size());
  int chosen;
  // Distances descend, so a non-zero last one means no candidate is new. Range excludes its upper
  // bound: three records give Range(0, 2), index 0 or 1, and rounding up lets a single record be
  // drawn.
  if (records.back().Distance != 0) {
    chosen = engine::Random::Range(0, (count + 1) / 2);  // the half chosen longest ago
  } else {
    // With distances 7, 4, 0, 0 the draw is from index 2 or 3.
    const auto firstNew =
        std::find_if(records.begin(), records.end(), [](const auto& r) { return r.Distance == 0; });
    chosen = engine::Random::Range(static_cast<int>(firstNew - records.begin()), count);
  }
  const engine::Template& choice = records[static_cast<std::size_t>(chosen)].Template;
  owner.occurrency[choice] = number;
  owner.map[number] = choice;
}
