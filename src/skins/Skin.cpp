/*
 * Keeps a skin as three lists of tagged entries and reads, shapes, blends and compares them.
 * Lookups take the first entry with a tag, and setters only change entries that exist, so a skin
 * has to be shaped by UpdateSkin, directly or through Shaped, before it can be filled by tag. Lerp
 * works by position instead and relies on both skins having the same order of tags.
 */
#include "skins/Skin.h"

#include <algorithm>

#include "skins/SkinsTagManager.h"

namespace Hypercasual::Core {

// A static object, so that GetGradient can return a reference to it when a tag has no entry.
const engine::Gradient Skin::s_defaultGradient{};

namespace {

// Serves all three lists, since each entry type has a skinTag; the const overload below does the
// same for the const getters.
template <class Entry>
auto FindEntry(std::vector<Entry>& entries, const SkinTag& tag) {
  return std::find_if(entries.begin(), entries.end(),
                      [&](const Entry& e) { return e.skinTag == tag; });
}

template <class Entry>
auto FindEntry(const std::vector<Entry>& entries, const SkinTag& tag) {
  return std::find_if(entries.begin(), entries.end(),
                      [&](const Entry& e) { return e.skinTag == tag; });
}

// The tags of a container after its placeholder.
std::vector<SkinTag> TagsAfterPlaceholder(const SkinsTagsContainer& container) {
  const auto& all = container.skinTags;
  // The first tag is the placeholder. The size test also covers an empty container, where begin()
  // + 1 would pass the end.
  if (all.size() <= 1) return {};
  return {all.begin() + 1, all.end()};
}

}  // namespace

Skin Skin::Shaped(const SkinsTagManager& tags, std::string name) {
  Skin skin(std::move(name));
  // The lists are still empty here, so UpdateSkin finds nothing to keep and adds a default entry
  // for each tag.
  skin.UpdateSkin(tags);
  return skin;
}

engine::Color Skin::GetColor(const SkinTag& tag) const {
  const auto it = FindEntry(Colors, tag);
  return it == Colors.end() ? engine::Color::Clear() : it->color;
}

void Skin::SetColor(const SkinTag& tag, const engine::Color& color) {
  if (auto it = FindEntry(Colors, tag); it != Colors.end()) *it = {tag, color};
}

// The reference points into Gradients or at the shared default; one into the list does not survive
// a re-shaping by UpdateSkin.
const engine::Gradient& Skin::GetGradient(const SkinTag& tag) const {
  const auto it = FindEntry(Gradients, tag);
  return it == Gradients.end() ? s_defaultGradient : it->gradient;
}

void Skin::SetGradient(const SkinTag& tag, const engine::Gradient& gradient) {
  if (auto it = FindEntry(Gradients, tag); it != Gradients.end()) *it = {tag, gradient};
}

std::vector<engine::Gradient> Skin::GetGradients(const SkinTag& tag) const {
  std::vector<engine::Gradient> found;
  for (const SkinGradient& entry : Gradients)
    if (entry.skinTag == tag) found.push_back(entry.gradient);
  return found;
}

engine::Sprite Skin::GetSprite(const SkinTag& tag) const {
  const auto it = FindEntry(Sprites, tag);
  return it == Sprites.end() ? engine::Sprite() : it->sprite;
}

void Skin::SetSprite(const SkinTag& tag, const engine::Sprite& sprite) {
  if (auto it = FindEntry(Sprites, tag); it != Sprites.end()) *it = {tag, sprite};
}

std::vector<engine::Sprite> Skin::GetSprites(const SkinTag& tag) const {
  std::vector<engine::Sprite> found;
  for (const SkinSprite& entry : Sprites)
    if (entry.skinTag == tag) found.push_back(entry.sprite);
  return found;
}

// Tags come from the left skin and are not compared with the right one's, so differently ordered
// skins would mix unrelated entries. The blend gets no name unless the caller sets one.
Skin Skin::Lerp(const Skin& left, const Skin& right, float t, const SkinsTagManager* shape) {
  t = std::clamp(t, 0.0f, 1.0f);
  Skin blended = shape ? Shaped(*shape) : Skin();
  // With a shape the slot already exists and is overwritten; without one the list starts empty and
  // grows. Shaped slots past the shorter input keep their defaults.
  const auto put = [](auto& list, std::size_t i, auto entry) {
    if (i < list.size()) {
      list[i] = std::move(entry);
    } else {
      list.push_back(std::move(entry));
    }
  };
  const std::size_t colors = std::min(left.Colors.size(), right.Colors.size());
  for (std::size_t i = 0; i < colors; ++i) {
    put(blended.Colors, i,
        SkinColor{left.Colors[i].skinTag,
                  engine::Color::LerpUnclamped(left.Colors[i].color, right.Colors[i].color, t)});
  }
  // Six colour keys, at 0, 2/6, 3/6, 4/6, 5/6 and 1.
  const std::size_t gradients = std::min(left.Gradients.size(), right.Gradients.size());
  for (std::size_t i = 0; i < gradients; ++i) {
    std::vector<engine::GradientColorKey> keys;
    for (int k = 0; k < 6; ++k) {
      // k = 1 gives 2/6 and k = 5 gives 1, so nothing is sampled at 1/6. Both gradients are read
      // at the same times because their own keys may differ in number and place.
      const float time = k == 0 ? 0.0f : static_cast<float>(k + 1) / 6.0f;
      const engine::Color from = left.Gradients[i].gradient.Evaluate(time);
      const engine::Color to = right.Gradients[i].gradient.Evaluate(time);
      keys.push_back({engine::Color::LerpUnclamped(from, to, t), time});
    }
    // The two alpha keys hold 1 at both ends, whatever alpha keys the inputs had.
    put(blended.Gradients, i,
        SkinGradient{left.Gradients[i].skinTag,
                     engine::Gradient(std::move(keys), {{1.0f, 0.0f}, {1.0f, 1.0f}})});
  }
  for (SkinSprite& sprite : blended.Sprites)
    sprite.sprite = engine::Sprite();
  return blended;
}

// Entries [B, A, X] against the tags [placeholder, A, B, C] become [A, B, C], with A and B kept, C
// at its default and X gone. The new lists are built completely before the members are replaced,
// because the lookups still read the old ones.
void Skin::UpdateSkin(const SkinsTagManager& skinsTagManager) {
  std::vector<SkinColor> colors;
  for (const SkinTag& tag : TagsAfterPlaceholder(skinsTagManager.ColorSkinTagsContainer())) {
    const auto it = FindEntry(Colors, tag);
    colors.push_back(it != Colors.end() ? *it : SkinColor{tag, engine::Color::White()});
  }
  std::vector<SkinGradient> gradients;
  for (const SkinTag& tag : TagsAfterPlaceholder(skinsTagManager.GradientSkinTagsContainer())) {
    const auto it = FindEntry(Gradients, tag);
    gradients.push_back(it != Gradients.end() ? *it : SkinGradient{tag, engine::Gradient()});
  }
  std::vector<SkinSprite> sprites;
  for (const SkinTag& tag : TagsAfterPlaceholder(skinsTagManager.SpriteSkinTagsContainer())) {
    const auto it = FindEntry(Sprites, tag);
    sprites.push_back(it != Sprites.end() ? *it : SkinSprite{tag, engine::Sprite()});
  }
  Colors = std::move(colors);
  Gradients = std::move(gradients);
  Sprites = std::move(sprites);
}

// Compares entries in order, so the same entries in another order are unequal. The name takes no
// part. Giving std::equal both ends makes lists of different length unequal instead of reading
// past the shorter one.
bool operator==(const Skin& a, const Skin& b) {
  const auto sameColors = std::equal(a.Colors.begin(), a.Colors.end(), b.Colors.begin(),
                                     b.Colors.end(), [](const SkinColor& x, const SkinColor& y) {
                                       return x.skinTag == y.skinTag && x.color == y.color;
                                     });
  const auto sameGradients =
      std::equal(a.Gradients.begin(), a.Gradients.end(), b.Gradients.begin(), b.Gradients.end(),
                 [](const SkinGradient& x, const SkinGradient& y) {
                   return x.skinTag == y.skinTag && x.gradient == y.gradient;
                 });
  const auto sameSprites =
      std::equal(a.Sprites.begin(), a.Sprites.end(), b.Sprites.begin(), b.Sprites.end(),
                 [](const SkinSprite& x, const SkinSprite& y) {
                   return x.skinTag == y.skinTag && x.sprite == y.sprite;
                 });
  return sameColors && sameGradients && sameSprites;
}

}  // namespace Hypercasual::Core
