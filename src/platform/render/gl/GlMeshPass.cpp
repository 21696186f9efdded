/*
 * Draws meshes one at a time with one shader program. Build looks up the locations of the uniforms
 * that vary by mesh; Begin sets the GL state and the values shared by a camera's meshes; Draw then
 * sends the two matrices each time, and the surface values only where they differ from the last
 * ones in set_. Draw writes to whichever program is in use, so Begin, or Resume after another
 * program, has to come before it.
 */
#include "platform/render/gl/GlMeshPass.h"

#include <epoxy/gl.h>

#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/gl/GlMeshCache.h"
#include "platform/render/gl/GlShaders.h"

namespace engine::gl {

bool GlMeshPass::Build() {
  if (!program_.Build("mesh", shaders::kMeshVertex, shaders::kMeshFragment)) return false;
  modelAt_ = program_.Location("u_model");
  normalAt_ = program_.Location("u_normalMatrix");
  baseAt_ = program_.Location("u_baseColor");
  litAt_ = program_.Location("u_lit");
  emissionAt_ = program_.Location("u_emission");
  shadowsAt_ = program_.Location("u_shadows");
  return true;
}

void GlMeshPass::Begin(const CameraView& view, const FrameLighting& lighting) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);  // see Mesh.h
  glCullFace(GL_BACK);
  const LightState& light = lighting.light;
  const ShadowState& shadow = lighting.shadow;
  shadows_ = shadow.drawn;
  shadowTexture_ = shadow.texture;
  auto& p = program_;
  p.Use();
  p.Set("u_viewProjection", view.viewProjection);
  p.Set("u_lightViewProjection", shadow.lightViewProjection);
  p.Set("u_ambient", lighting.ambient);
  p.Set("u_lightDirection", light.direction);
  p.Set("u_lightColor", light.present ? light.color : Color::Black());
  p.Set("u_shadowStrength", light.shadowStrength);
  p.Set("u_shadowTexel", shadow.texel);
  p.Set("u_shadowFar", shadow.far);
  p.Set("u_shadowMap", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  SetFog(p, lighting.fog, view.eye);
  // An invalid set_ makes the next Draw send all four surface values.
  set_ = {};
}

// Uniforms stay with their program, so only the program and the texture on unit 0 need binding
// again, and set_ still holds.
void GlMeshPass::Resume() {
  program_.Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
}

void GlMeshPass::Draw(const GlFrameContext& context, const MeshRenderer& mr,
                      const glm::mat4& model) {
  const auto& entry = context.meshes.Get(*mr.GetMesh(), context.frame);
  const Material& m = mr.EffectiveMaterial();
  GlProgram::SetAt(modelAt_, model);
  // The inverse transpose keeps normals square to stretched surfaces: scaling x by 2 turns the
  // tangent (1, -1, 0) into (2, -1, 0) and the normal (1, 1, 0) into (0.5, 1, 0), and their dot
  // product is still 0.
  GlProgram::SetAt(normalAt_, glm::transpose(glm::inverse(glm::mat3(model))));
  const int lit = m.GetShader() == Shader::Lit ? 1 : 0;
  // An unlit mesh gets black emission whatever its material says, and shadows need both a map
  // drawn this frame and a renderer that receives them.
  const Surface surface{true, m.GetColor(Material::kBaseColor),
                        lit ? m.GetColor(Material::kEmissionColor) : Color::Black(), lit,
                        shadows_ && mr.ReceiveShadows() ? 1 : 0};
  if (!set_.valid || surface.base != set_.base) GlProgram::SetAt(baseAt_, surface.base);
  if (!set_.valid || surface.lit != set_.lit) GlProgram::SetAt(litAt_, surface.lit);
  if (!set_.valid || surface.emission != set_.emission)
    GlProgram::SetAt(emissionAt_, surface.emission);
  if (!set_.valid || surface.shadows != set_.shadows) GlProgram::SetAt(shadowsAt_, surface.shadows);
  set_ = surface;
  glBindVertexArray(entry.vao);
  glDrawElements(GL_TRIANGLES, entry.indexCount, GL_UNSIGNED_INT, nullptr);
  ++context.stats.drawCalls;
  context.stats.triangles += entry.indexCount / 3;
}

}  // namespace engine::gl
