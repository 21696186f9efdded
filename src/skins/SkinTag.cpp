/*
 * Builds skin keys from their names, deriving from each name the hash id that equality and hashing
 * use, and a spaced label.
 */
#include "skins/SkinTag.h"

#include <cctype>

namespace Hypercasual::Core {

using TagKind = SkinTag::SkinTagType;

const SkinTag SkinTag::Button("Button", TagKind::Undefined);
const SkinTag SkinTag::ButtonText("ButtonText", TagKind::Undefined);
const SkinTag SkinTag::SliderBackground("SliderBackground", TagKind::Undefined);
const SkinTag SkinTag::SliderFill("SliderFill", TagKind::Undefined);
const SkinTag SkinTag::Text("Text", TagKind::Undefined);
const SkinTag SkinTag::GradientBackground("GradientBackground", TagKind::Undefined);
// The four NotSet tags share one name and so one id: they compare equal whatever their kind, and
// Type() tells them apart.
const SkinTag SkinTag::NotSet(std::string(NOT_SET_SKIN_TAG_NAME), TagKind::Undefined);
const SkinTag SkinTag::NotSetColor(std::string(NOT_SET_SKIN_TAG_NAME), TagKind::Color);
const SkinTag SkinTag::NotSetGradient(std::string(NOT_SET_SKIN_TAG_NAME), TagKind::Gradient);
const SkinTag SkinTag::NotSetSprite(std::string(NOT_SET_SKIN_TAG_NAME), TagKind::Sprite);

// The class declares name before id, so name is already filled when IdOf reads it.
SkinTag::SkinTag(std::string tagName, SkinTagType type)
    : name(std::move(tagName)), id(IdOf(name)), skinTagType(type) {}

std::int32_t SkinTag::IdOf(std::string_view text) {
  std::uint32_t h = 2166136261u;
  for (const char c : text) {
    // The cast keeps a byte of 0x80 or above from being sign-extended where char is signed, which
    // would change the id.
    h ^= static_cast<std::uint8_t>(c);
    h *= 16777619u;
  }
  return static_cast<std::int32_t>(h);
}

std::string SkinTag::ToString() const {
  std::string shown;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    // Capitals in a row are split too: "ABTest" reads "A B Test".
    if (i > 0 && std::isupper(static_cast<unsigned char>(c)) && name[i - 1] != ' ') shown += ' ';
    shown += c;
  }
  return shown;
}

}  // namespace Hypercasual::Core
