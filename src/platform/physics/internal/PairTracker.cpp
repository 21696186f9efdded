#include "platform/physics/internal/PairTracker.h"

#include <algorithm>

namespace engine::physics_detail {
namespace {

bool ByPair(const Touch& x, const Touch& y) {
  if (x.seqA != y.seqA) return x.seqA < y.seqA;
  if (x.seqB != y.seqB) return x.seqB < y.seqB;
  return x.distance < y.distance;
}

bool SamePair(const Touch& x, const Touch& y) {
  return x.seqA == y.seqA && x.seqB == y.seqB;
}

}  // namespace

void PairTracker::Update(std::vector<Touch>& now, std::vector<PhysicsEvent>& changes) {
  // One touch per pair, the deepest point, in a fixed order. The sort moves small keys instead
  // of whole touches; it compares the same values in the same order, so it leaves the touches
  // in the order sorting them would (ties included).
  keys_.clear();
  for (std::size_t i = 0; i < now.size(); ++i)
    keys_.push_back({now[i].seqA, now[i].seqB, now[i].distance, static_cast<std::uint32_t>(i)});
  std::sort(keys_.begin(), keys_.end(), [](const Key& x, const Key& y) {
    if (x.seqA != y.seqA) return x.seqA < y.seqA;
    if (x.seqB != y.seqB) return x.seqB < y.seqB;
    return x.distance < y.distance;
  });
  sorted_.clear();
  for (const Key& key : keys_) {
    if (sorted_.empty() || !SamePair(sorted_.back(), now[key.index]))
      sorted_.push_back(now[key.index]);
  }
  now.swap(sorted_);

  // Entries go straight to the end of the changes; exits and contacts follow them.
  exits_.clear();
  contacts_.clear();
  std::size_t i = 0, j = 0;
  while (i < touching_.size() || j < now.size()) {
    const bool oldOnly = j == now.size() || (i < touching_.size() && ByPair(touching_[i], now[j]) &&
                                             !SamePair(touching_[i], now[j]));
    if (oldOnly) {
      if (touching_[i].Trigger()) exits_.push_back({PhysicsEvent::Kind::Exit, touching_[i]});
      ++i;
    } else if (i == touching_.size() || !SamePair(touching_[i], now[j])) {
      if (now[j].Trigger()) {
        changes.push_back({PhysicsEvent::Kind::Enter, now[j]});
      } else {
        contacts_.push_back({PhysicsEvent::Kind::Contact, now[j]});
      }
      ++j;
    } else {
      ++i;
      ++j;
    }
  }
  touching_.swap(now);
  now.clear();
  changes.insert(changes.end(), exits_.begin(), exits_.end());
  changes.insert(changes.end(), contacts_.begin(), contacts_.end());
}

void PairTracker::Forget(std::uint64_t seq, std::vector<PhysicsEvent>& exits) {
  std::erase_if(touching_, [&](const Touch& t) {
    if (t.seqA != seq && t.seqB != seq) return false;
    if (t.Trigger()) exits.push_back({PhysicsEvent::Kind::Exit, t});
    return true;
  });
}

}  // namespace engine::physics_detail
