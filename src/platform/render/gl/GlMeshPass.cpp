#include "platform/render/gl/GlMeshPass.h"

#include <epoxy/gl.h>

#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/gl/GlMeshCache.h"
#include "platform/render/gl/GlShaders.h"
#include "platform/scene/Transform.h"

namespace engine::gl {

bool GlMeshPass::Build() {
  return program_.Build("mesh", shaders::kMeshVertex, shaders::kMeshFragment);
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
  p.Set("u_shadowMap", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  SetFog(p, lighting.fog, view.eye);
}

void GlMeshPass::Resume() {
  program_.Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
}

void GlMeshPass::Draw(const GlFrameContext& context, const MeshRenderer& mr) {
  auto& p = program_;
  const auto& entry = context.meshes.Get(*mr.GetMesh(), context.frame);
  const Material& m = mr.EffectiveMaterial();
  const glm::mat4 model = mr.GetTransform().LocalToWorld();
  p.Set("u_model", model);
  p.Set("u_normalMatrix", glm::transpose(glm::inverse(glm::mat3(model))));
  p.Set("u_baseColor", m.GetColor(Material::kBaseColor));
  const bool lit = m.GetShader() == Shader::Lit;
  p.Set("u_lit", lit ? 1 : 0);
  p.Set("u_emission", lit ? m.GetColor(Material::kEmissionColor) : Color::Black());
  p.Set("u_shadows", shadows_ && mr.ReceiveShadows() ? 1 : 0);
  glBindVertexArray(entry.vao);
  glDrawElements(GL_TRIANGLES, entry.indexCount, GL_UNSIGNED_INT, nullptr);
  ++context.stats.drawCalls;
  context.stats.triangles += entry.indexCount / 3;
}

}  // namespace engine::gl
