/*
 * Holds the shader sources as constant strings, in vertex and fragment pairs that GlProgram
 * compiles. The uniform names and attribute locations in them are a contract with the C++ side: a
 * misspelt name fails silently there, because setting location -1 does nothing. The mesh pair
 * reads the depth that the shadow and shadow copy pairs write.
 */
#include "platform/render/gl/GlShaders.h"

namespace engine::gl::shaders {

// The light's clip position goes to the fragment stage undivided, and the look-up divides by w
// there. Normals take their own matrix because a non-uniform scale in u_model would tilt them.
const std::string_view kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
uniform mat4 u_model;
uniform mat3 u_normalMatrix;
uniform mat4 u_viewProjection;
uniform mat4 u_lightViewProjection;
out vec3 v_world;
out vec3 v_normal;
out vec4 v_light;
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  v_world = world.xyz;
  v_normal = u_normalMatrix * a_normal;
  v_light = u_lightViewProjection * world;
  gl_Position = u_viewProjection * world;
}
)";

const std::string_view kMeshFragment = R"(#version 330 core
in vec3 v_world;
in vec3 v_normal;
in vec4 v_light;
uniform vec4 u_baseColor;
uniform vec4 u_emission;
uniform int u_lit;
uniform vec4 u_ambient;
uniform vec3 u_lightDirection;  // the way the light travels
uniform vec4 u_lightColor;      // colour times intensity
uniform int u_shadows;
uniform float u_shadowStrength;
uniform float u_shadowTexel;
uniform float u_shadowFar;
uniform sampler2DShadow u_shadowMap;
uniform vec3 u_cameraPosition;
uniform int u_fogMode;  // 0 none, 1 linear, 2 exponential, 3 exponential squared
uniform vec4 u_fogColor;
uniform vec3 u_fogParams;  // start, end, density
out vec4 o_color;

float Fog(float distance) {
  if (u_fogMode == 1) return clamp((distance - u_fogParams.x) / max(u_fogParams.y - u_fogParams.x, 1e-4), 0.0, 1.0);
  if (u_fogMode == 2) return 1.0 - exp(-u_fogParams.z * distance);
  if (u_fogMode == 3) { float d = u_fogParams.z * distance; return 1.0 - exp(-d * d); }
  return 0.0;
}

// How much of the main light arrives: four filtered look-ups (each one the driver's comparison
// of four texels, blended) keep the edges soft; each look-up costs the software rasteriser
// about as much as the rest of the shading.
float Lightness(vec3 n, vec3 toLight) {
  if (u_shadows == 0) return 1.0;
  vec3 p = v_light.xyz / v_light.w * 0.5 + 0.5;
  if (p.z > u_shadowFar || p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0) return 1.0;
  float slope = 1.0 - clamp(dot(n, toLight), 0.0, 1.0);
  float bias = u_shadowTexel * (1.5 + 3.0 * slope);
  vec2 d = vec2(u_shadowTexel * 0.75);
  float z = p.z - bias;
  float lit = texture(u_shadowMap, vec3(p.xy - d, z)) + texture(u_shadowMap, vec3(p.xy + d, z)) +
              texture(u_shadowMap, vec3(p.xy + vec2(d.x, -d.y), z)) +
              texture(u_shadowMap, vec3(p.xy + vec2(-d.x, d.y), z));
  lit *= 0.25;
  return mix(1.0, lit, u_shadowStrength);
}

// Lit colours above 0.8 bend softly towards 1 instead of clipping to white.
vec3 Shoulder(vec3 c) {
  vec3 over = max(c - 0.8, 0.0);
  return min(c, vec3(0.8)) + 0.2 * (1.0 - exp(-over / 0.2));
}

void main() {
  vec3 color = u_baseColor.rgb;
  if (u_lit != 0) {
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    vec3 toLight = -normalize(u_lightDirection);
    float diffuse = max(dot(n, toLight), 0.0);
    vec3 ambient = u_ambient.rgb * mix(0.7, 1.0, n.y * 0.5 + 0.5);
    float light = diffuse > 0.0 ? Lightness(n, toLight) : 1.0;
    color = Shoulder(u_baseColor.rgb * (ambient + u_lightColor.rgb * diffuse * light)) + u_emission.rgb;
  }
  float fog = Fog(distance(v_world, u_cameraPosition));
  o_color = vec4(mix(color, u_fogColor.rgb, fog), u_baseColor.a);
}
)";

// Position sits at location 0 as in the mesh shader, so the same vertex arrays serve both.
const std::string_view kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
uniform mat4 u_model;
uniform mat4 u_lightViewProjection;
void main() { gl_Position = u_lightViewProjection * u_model * vec4(a_position, 1.0); }
)";

// Nothing is output: the rasteriser writes the depth by itself.
const std::string_view kShadowFragment = R"(#version 330 core
void main() {}
)";

// The three corners (-1,-1), (3,-1) and (-1,3) make one triangle that covers the whole target,
// built from gl_VertexID without a vertex buffer. Its depth of 0 does not matter, since the
// fragment stage writes its own.
const std::string_view kShadowCopyVertex = R"(#version 330 core
void main() {
  gl_Position = vec4(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0, 0.0, 1.0);
}
)";

// gl_FragCoord lies at texel centres, so 0.5 truncates to texel 0 before the offset is added. A
// texel still at the cleared depth 1 stays 1 whatever the scale, and a depth that leaves the 0 to
// 1 range becomes 1 too, so it casts nothing.
const std::string_view kShadowCopyFragment = R"(#version 330 core
uniform sampler2D u_scenery;
uniform vec2 u_offset;  // the scenery map's texel under the first one, whole texels
uniform vec2 u_depth;   // scale and shift to this map's depth
void main() {
  float s = texelFetch(u_scenery, ivec2(gl_FragCoord.xy) + ivec2(u_offset), 0).r;
  float d = s * u_depth.x + u_depth.y;
  gl_FragDepth = (s >= 1.0 || d < 0.0 || d > 1.0) ? 1.0 : d;
}
)";

// There is no model matrix: positions arrive in world space and serve directly for the fog
// distance.
const std::string_view kColoredVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_viewProjection;
out vec3 v_world;
out vec4 v_color;
out vec2 v_uv;
void main() {
  v_world = a_position;
  v_color = a_color;
  v_uv = a_uv;
  gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

// In mode 1 the uv becomes a position from -1 to 1: alpha is full up to a radius of 0.55 and
// reaches 0 at 1, so the quad's corners vanish. Mode 3 samples the texture like mode 2, then
// blends from u_bottomColor at v = 0 to u_topColor at v = 1. Nearly clear fragments are discarded
// and so write no depth either. Fog changes the colour but keeps the alpha.
const std::string_view kColoredFragment = R"(#version 330 core
in vec3 v_world;
in vec4 v_color;
in vec2 v_uv;
uniform int u_mode;  // 0 plain, 1 round dot, 2 sprite, 3 sprite with gradient
uniform vec4 u_tint;
uniform vec4 u_topColor;
uniform vec4 u_bottomColor;
uniform sampler2D u_texture;
uniform vec3 u_cameraPosition;
uniform int u_fogMode;
uniform vec4 u_fogColor;
uniform vec3 u_fogParams;
out vec4 o_color;

float Fog(float distance) {
  if (u_fogMode == 1) return clamp((distance - u_fogParams.x) / max(u_fogParams.y - u_fogParams.x, 1e-4), 0.0, 1.0);
  if (u_fogMode == 2) return 1.0 - exp(-u_fogParams.z * distance);
  if (u_fogMode == 3) { float d = u_fogParams.z * distance; return 1.0 - exp(-d * d); }
  return 0.0;
}

void main() {
  vec4 c = v_color * u_tint;
  if (u_mode == 1) {
    float r = length(v_uv * 2.0 - 1.0);
    c.a *= 1.0 - smoothstep(0.55, 1.0, r);
  } else if (u_mode >= 2) {
    c *= texture(u_texture, v_uv);
    if (u_mode == 3) c *= mix(u_bottomColor, u_topColor, v_uv.y);
  }
  if (c.a < 0.004) discard;
  float fog = Fog(distance(v_world, u_cameraPosition));
  o_color = vec4(mix(c.rgb, u_fogColor.rgb, fog), c.a);
}
)";

}  // namespace engine::gl::shaders
