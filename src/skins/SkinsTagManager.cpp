/*
 * Keeps ordered lists of skin tags and sorts a flat list of tags into them by kind. Tags are
 * matched by id, that is by name, so a tag's kind plays no part in finding, removing or rejecting
 * duplicates.
 */
#include "skins/SkinsTagManager.h"

#include <algorithm>

namespace Hypercasual::Core {

void SkinsTagsContainer::Add(const SkinTag& tag, bool preventAdditionOfDuplicateTags) {
  if (preventAdditionOfDuplicateTags && Contains(tag)) return;
  skinTags.push_back(tag);
}

// A result of 0 can also mean the first entry; Contains tells the two apart.
std::size_t SkinsTagsContainer::FindIndex(const SkinTag& tag) const {
  const auto it = std::find(skinTags.begin(), skinTags.end(), tag);
  return it == skinTags.end() ? 0 : static_cast<std::size_t>(it - skinTags.begin());
}

bool SkinsTagsContainer::Contains(const SkinTag& tag) const {
  return std::find(skinTags.begin(), skinTags.end(), tag) != skinTags.end();
}

bool SkinsTagsContainer::Remove(const SkinTag& tag) {
  // Removes the first match; copies added without the duplicate check stay.
  const auto it = std::find(skinTags.begin(), skinTags.end(), tag);
  if (it == skinTags.end()) return false;
  skinTags.erase(it);
  return true;
}

SkinsTagManager SkinsTagManager::Of(const std::vector<SkinTag>& tags) {
  using Type = SkinTag::SkinTagType;
  SkinsTagManager manager;
  // The placeholders must go in first to hold index 0, so the first colour tag gets index 1.
  manager.colorSkinTagsContainer.Add(SkinTag::NotSetColor, false);
  manager.gradientSkinTagsContainer.Add(SkinTag::NotSetGradient, false);
  manager.spriteSkinTagsContainer.Add(SkinTag::NotSetSprite, false);
  for (const SkinTag& tag : tags) {
    // Equality ignores the kind, so this skips NotSetColor, NotSetGradient and NotSetSprite as
    // well.
    if (tag == SkinTag::NotSet) continue;
    manager.allSkinTagsContainer.Add(tag, true);
    switch (tag.Type()) {
      case Type::Color:
        manager.colorSkinTagsContainer.Add(tag, true);
        break;
      case Type::Gradient:
        manager.gradientSkinTagsContainer.Add(tag, true);
        break;
      case Type::Sprite:
        manager.spriteSkinTagsContainer.Add(tag, true);
        break;
      // A tag of no kind is listed among all tags alone.
      case Type::Undefined:
        break;
    }
  }
  return manager;
}

}  // namespace Hypercasual::Core
