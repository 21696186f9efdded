#pragma once
// One call to theme a drawable: gets or adds its object's skin setter and the module of its kind,
// and writes the tag, which applies the active skin at once.

#include "skins/SkinTag.h"

namespace engine {
class Camera;
class Drawable;
class Graphic;
class SpriteRenderer;
class TextLabel;
class TrailRenderer;
}  // namespace engine

namespace Hypercasual::Assistance {

using Hypercasual::Core::SkinTag;

void SkinSetBackgroundColorType(engine::Camera& camera, const SkinTag& tag);
void SkinSetColorType(engine::Graphic& graphic, const SkinTag& tag);
void SkinSetBaseColorType(engine::Drawable& renderer, const SkinTag& tag);
void SkinSetEmissionColorType(engine::Drawable& renderer, const SkinTag& tag);
void SkinSetColorType(engine::SpriteRenderer& spriteRenderer, const SkinTag& tag);
void SkinSetSpriteType(engine::SpriteRenderer& spriteRenderer, const SkinTag& tag);
void SkinSetOutlineColorType(engine::TextLabel& label, const SkinTag& tag);
void SkinSetGradientType(engine::TrailRenderer& trailRenderer, const SkinTag& tag);

}  // namespace Hypercasual::Assistance
