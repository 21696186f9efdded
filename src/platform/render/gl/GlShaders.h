#pragma once
// The GLSL sources of the window back end (GLSL 3.30 core).

#include <string_view>

namespace engine::gl::shaders {

// Meshes: lit (lambert, hemisphere ambient, the main light's soft shadow) or unlit; with fog.
extern const std::string_view kMeshVertex;
extern const std::string_view kMeshFragment;
// Depth only, into the shadow map.
extern const std::string_view kShadowVertex;
extern const std::string_view kShadowFragment;
// A window of the scenery's depth map over the whole shadow map, its depths rescaled; what falls
// outside the shadow map's depth is nothing there.
extern const std::string_view kShadowCopyVertex;
extern const std::string_view kShadowCopyFragment;
// Coloured vertices: lines, trails, particles (round) and sprites (textured, gradient).
extern const std::string_view kColoredVertex;
extern const std::string_view kColoredFragment;

}  // namespace engine::gl::shaders
