#pragma once
// A colour theme of the scene: colours, gradients and sprites, each under a skin tag. Within one
// catalogue every skin holds the same tags in the same order (that of the tag manager), since
// blending pairs entries by position.

#include <string>
#include <vector>

#include "platform/render/Color.h"
#include "platform/render/Gradient.h"
#include "platform/render/Sprite.h"
#include "skins/SkinTag.h"

namespace Hypercasual::Core {

class SkinsTagManager;

struct SkinColor {
  SkinTag skinTag;
  engine::Color color = engine::Color::White();
  void SetColor(const engine::Color& value) { color = value; }
};

struct SkinGradient {
  SkinTag skinTag;
  engine::Gradient gradient;
};

struct SkinSprite {
  SkinTag skinTag;
  engine::Sprite sprite;  // may be none
};

class Skin {
 public:
  // White and opaque over the whole range: what a missing gradient reads as.
  static const engine::Gradient s_defaultGradient;

  // Empty. Use Shaped for a skin with an entry per tag.
  Skin() = default;
  explicit Skin(std::string skinName) : name(std::move(skinName)) {}
  // One entry per tag of the manager (after each container's placeholder): white, the default
  // gradient, no sprite.
  static Skin Shaped(const SkinsTagManager& tags, std::string name = {});

  const std::string& Name() const { return name; }
  void SetName(std::string value) { name = std::move(value); }

  std::vector<SkinColor> Colors;
  std::vector<SkinGradient> Gradients;
  std::vector<SkinSprite> Sprites;

  // Transparent black when no entry has the tag.
  engine::Color GetColor(const SkinTag& tag) const;
  // Changes the first entry with the tag; nothing when there is none.
  void SetColor(const SkinTag& tag, const engine::Color& color);
  const engine::Gradient& GetGradient(const SkinTag& tag) const;
  void SetGradient(const SkinTag& tag, const engine::Gradient& gradient);
  std::vector<engine::Gradient> GetGradients(const SkinTag& tag) const;
  // None when no entry has the tag.
  engine::Sprite GetSprite(const SkinTag& tag) const;
  void SetSprite(const SkinTag& tag, const engine::Sprite& sprite);
  std::vector<engine::Sprite> GetSprites(const SkinTag& tag) const;

  // From `left` (t = 0) to `right` (t = 1), t clamped; entries paired by position, up to the
  // shorter list. `shape` (the scene's tag manager, when there is one) gives the new skin its
  // entries first. Sprites are not blended: the result has none.
  static Skin Lerp(const Skin& left, const Skin& right, float t,
                   const SkinsTagManager* shape = nullptr);

  // Re-shapes the lists to the manager's tags, in its order: entries of listed tags are kept,
  // missing ones added with defaults, the rest dropped.
  void UpdateSkin(const SkinsTagManager& skinsTagManager);

  friend bool operator==(const Skin& a, const Skin& b);

 private:
  std::string name;
};

}  // namespace Hypercasual::Core
