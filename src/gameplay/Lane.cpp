/*
 * Keeps the lane's parts in the order they were added and finds a part's neighbours by looking up
 * its index on each call.
 */
#include "gameplay/Lane.h"

#include "gameplay/LanePart.h"

void Lane::AddLanePart(LanePart& lanePart) {
  laneParts.emplace_back(lanePart);
}

int Lane::IndexOf(const LanePart& lanePart) const {
  for (std::size_t i = 0; i < laneParts.size(); ++i) {
    if (laneParts[i].Id() == lanePart.Id()) return static_cast<int>(i);
  }
  return -1;
}

LanePart* Lane::LanePartAt(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= laneParts.size()) return nullptr;
  return laneParts[static_cast<std::size_t>(index)].Get();
}

LanePart* Lane::GetPreviousLanePart(const LanePart& lanePart) const {
  const int index = IndexOf(lanePart);
  return index > 0 ? LanePartAt(index - 1) : nullptr;
}

LanePart* Lane::GetNextLanePart(const LanePart& lanePart) const {
  const int index = IndexOf(lanePart);
  // The check matters for a part of another lane: its index is -1, and -1 + 1 would wrongly name
  // the first lane part.
  return index >= 0 ? LanePartAt(index + 1) : nullptr;
}
