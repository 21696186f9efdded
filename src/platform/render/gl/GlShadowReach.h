#pragma once
// Whether a shadow caster's shadow can fall on anything a camera sees: the caster's bounds swept
// along the light out to the far side of the shadow map, tested against the view's clip volume.
// A caster failing it for every view leaves no mark in any texel that is looked up.

#include <glm/glm.hpp>

#include "platform/render/Bounds.h"

namespace engine::gl {

// sweep: the light's direction times how far shadows reach beyond the caster; margin: how far
// (metres) the map's filtered look-up reads beside a point.
bool ShadowReaches(const glm::mat4& viewProjection, const Bounds& caster, const glm::vec3& sweep,
                   float margin);

}  // namespace engine::gl
