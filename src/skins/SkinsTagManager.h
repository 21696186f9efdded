#pragma once
// Which skin tags exist: all of them, and those of each kind. Entry 0 of the colour, gradient
// and sprite containers is the placeholder meaning no tag; skins hold entries for the tags after
// it.

#include <vector>

#include "skins/SkinTag.h"

namespace Hypercasual::Core {

class SkinsTagsContainer {
 public:
  static constexpr std::size_t DEFAULT_SKIN_TAGS_CAPACITY = 32;

  SkinsTagsContainer() { skinTags.reserve(DEFAULT_SKIN_TAGS_CAPACITY); }

  std::vector<SkinTag> skinTags;

  std::vector<SkinTag> SkinTags() const { return skinTags; }
  void Add(const SkinTag& tag, bool preventAdditionOfDuplicateTags);
  // 0 when absent, the same as the placeholder.
  std::size_t FindIndex(const SkinTag& tag) const;
  bool Contains(const SkinTag& tag) const;
  bool Remove(const SkinTag& tag);
  void Clear() { skinTags.clear(); }
};

class SkinsTagManager {
 public:
  SkinsTagsContainer allSkinTagsContainer;
  SkinsTagsContainer colorSkinTagsContainer;
  SkinsTagsContainer gradientSkinTagsContainer;
  SkinsTagsContainer spriteSkinTagsContainer;

  const SkinsTagsContainer& AllSkinTagsContainer() const { return allSkinTagsContainer; }
  const SkinsTagsContainer& ColorSkinTagsContainer() const { return colorSkinTagsContainer; }
  const SkinsTagsContainer& GradientSkinTagsContainer() const { return gradientSkinTagsContainer; }
  const SkinsTagsContainer& SpriteSkinTagsContainer() const { return spriteSkinTagsContainer; }

  // Placeholders first, then each tag in its kind's container and in the list of all.
  static SkinsTagManager Of(const std::vector<SkinTag>& tags);
};

}  // namespace Hypercasual::Core
