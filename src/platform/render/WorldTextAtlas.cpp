/*
 * Packs text pictures into shared pages and remembers each one's slot by key. Add tries the
 * existing pages in order, then opens a new one; the picture waits in its page's list until
 * Uploaded drops it. Pages and their free space are parallel vectors, so both must grow together.
 */
#include "platform/render/WorldTextAtlas.h"

#include <algorithm>

namespace engine {

std::optional<WorldTextAtlas::Slot> WorldTextAtlas::Find(std::uint64_t key) const {
  const auto it = slots_.find(key);
  if (it == slots_.end()) return std::nullopt;
  return it->second;
}

std::optional<glm::ivec2> WorldTextAtlas::Place(PageSpace& space, glm::ivec2 size) const {
  const glm::ivec2 padded = size + 2 * kPadding;
  // The lowest shelf it fits on without wasting more than half the shelf's height.
  for (Shelf& shelf : space.shelves) {
    // A picture 30 high needs 34 with padding, so it goes on shelves 34 to 68 high.
    if (padded.y > shelf.height || padded.y * 2 < shelf.height) continue;
    if (shelf.used + padded.x > kPageSize) continue;
    const glm::ivec2 at(shelf.used + kPadding, shelf.top + kPadding);
    shelf.used += padded.x;
    return at;
  }
  if (space.bottom + padded.y > kPageSize || padded.x > kPageSize) return std::nullopt;
  space.shelves.push_back({space.bottom, padded.y, padded.x});
  // The slot starts inside the padding, so a page's first picture sits at (2, 2).
  const glm::ivec2 at(kPadding, space.bottom + kPadding);
  space.bottom += padded.y;
  return at;
}

std::optional<WorldTextAtlas::Slot> WorldTextAtlas::Add(std::uint64_t key, const Image& picture) {
  // A known key keeps its first picture, and the new one is ignored.
  if (auto found = Find(key)) return found;
  const glm::ivec2 size(picture.Width(), picture.Height());
  if (!Fits(picture)) return std::nullopt;
  std::optional<glm::ivec2> at;
  std::size_t page = 0;
  for (; page < spaces_.size() && !at; ++page)
    at = Place(spaces_[page], size);
  if (at) {
    // The loop stepped once past the page that took the picture.
    --page;
  } else {
    if (pages_.size() >= static_cast<std::size_t>(kMaxPages)) return std::nullopt;
    pages_.emplace_back();
    spaces_.emplace_back();
    page = pages_.size() - 1;
    at = Place(spaces_[page], size);
    if (!at) return std::nullopt;
  }
  Page& target = pages_[page];
  target.added.push_back({*at, picture});
  ++target.version;
  const Slot slot{page, *at, size};
  slots_.emplace(key, slot);
  return slot;
}

// Slots handed out earlier no longer hold after this.
void WorldTextAtlas::Clear() {
  slots_.clear();
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    pages_[i].added.clear();
    pages_[i].blank = true;
    ++pages_[i].version;
    spaces_[i] = {};
  }
}

void WorldTextAtlas::Uploaded() {
  // The version stays, since the page's content has not changed.
  for (Page& page : pages_) {
    page.added.clear();
    page.blank = false;
  }
}

}  // namespace engine
