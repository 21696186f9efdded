#pragma once
// The look of the procedural character: low-poly shapes in two colours, one for the clothes and
// one for the head and hands.

#include "platform/anim/CharacterBuilder.h"
#include "platform/render/Color.h"

namespace engine {

CharacterMeshFactory CharacterMeshes(const Color& clothes, const Color& skin);

}  // namespace engine
