#pragma once
// A named key of a skin value. Two tags are the same key when their names are: the id is a hash
// of the name, stable across runs, since stored skins carry it.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Hypercasual::Core {

class SkinTag {
 public:
  enum class SkinTagType { Undefined = 0, Color = 1, Gradient = 2, Sprite = 3 };

  static constexpr std::string_view NOT_SET_SKIN_TAG_NAME = "NotSet";

  SkinTag() : SkinTag(std::string(NOT_SET_SKIN_TAG_NAME), SkinTagType::Undefined) {}
  SkinTag(std::string name, SkinTagType skinTagType);

  // FNV-1a over the name's bytes.
  static std::int32_t IdOf(std::string_view name);

  const std::string& Name() const { return name; }
  std::int32_t Id() const { return id; }
  SkinTagType Type() const { return skinTagType; }

  bool Equals(const SkinTag& other) const { return id == other.id; }
  friend bool operator==(const SkinTag& a, const SkinTag& b) { return a.Equals(b); }

  // "GradientBackground" reads "Gradient Background".
  std::string ToString() const;

  static const SkinTag Button;
  static const SkinTag ButtonText;
  static const SkinTag SliderBackground;
  static const SkinTag SliderFill;
  static const SkinTag Text;
  static const SkinTag GradientBackground;
  static const SkinTag NotSet;
  static const SkinTag NotSetColor;
  static const SkinTag NotSetGradient;
  static const SkinTag NotSetSprite;

 private:
  std::string name;
  std::int32_t id = 0;
  SkinTagType skinTagType = SkinTagType::Undefined;
};

}  // namespace Hypercasual::Core

template <>
struct std::hash<Hypercasual::Core::SkinTag> {
  std::size_t operator()(const Hypercasual::Core::SkinTag& tag) const noexcept {
    return std::hash<std::int32_t>{}(tag.Id());
  }
};
