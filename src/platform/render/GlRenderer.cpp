#include "platform/render/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/ColoredGeometry.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/gl/GlMeshCache.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlShaders.h"
#include "platform/render/gl/GlShadowMap.h"
#include "platform/render/gl/GlTextureCache.h"
#include "platform/render/gl/GlUiPass.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UiSystem.h"

namespace engine {
namespace {

constexpr std::uint64_t kCacheKeepFrames = 300;
constexpr std::uint64_t kTextSweepFrames = 30;
constexpr float kShadowCasterReach = 60.0f;  // casters this far behind the view still cast

struct LightState {
  bool present = false;
  glm::vec3 direction{0, -1, 0};
  Color color = Color::Black();
  float shadowStrength = 0;
};

struct FogState {
  int mode = 0;
  Color color;
  glm::vec3 params{0.0f};
};

// One see-through thing to draw, in order.
struct BlendedItem {
  Drawable* drawable;
  float distance;
  int order;
  // Coloured geometry only: its range in the frame's vertex buffer.
  std::size_t first = 0;
  std::size_t count = 0;
};

}  // namespace

struct GlRenderer::Impl {
  gl::GlProgram meshProgram;
  gl::GlProgram shadowProgram;
  gl::GlProgram coloredProgram;
  gl::GlMeshCache meshes;
  gl::GlTextureCache textures;
  gl::GlShadowMap shadowMap;
  gl::GlUiPass ui;
  UiDrawList uiList;
  GLuint streamVao = 0;
  GLuint streamBuffer = 0;
  std::size_t streamCapacity = 0;
  bool ready = false;
  // The game's screen within the window's drawable (see SetDrawableArea).
  glm::ivec2 origin{0};
  glm::ivec2 drawable{0};
  bool reportedGlError = false;
  std::uint64_t frame = 0;

  std::vector<ColoredVertex> vertices;

  ~Impl() {
    if (streamVao) glDeleteVertexArrays(1, &streamVao);
    if (streamBuffer) glDeleteBuffers(1, &streamBuffer);
  }

  bool Build() {
    ready =
        meshProgram.Build("mesh", gl::shaders::kMeshVertex, gl::shaders::kMeshFragment) &&
        shadowProgram.Build("shadow", gl::shaders::kShadowVertex, gl::shaders::kShadowFragment) &&
        coloredProgram.Build("colored", gl::shaders::kColoredVertex,
                             gl::shaders::kColoredFragment) &&
        ui.Build();
    glGenVertexArrays(1, &streamVao);
    glGenBuffers(1, &streamBuffer);
    glBindVertexArray(streamVao);
    glBindBuffer(GL_ARRAY_BUFFER, streamBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(ColoredVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ColoredVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ColoredVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ColoredVertex, uv)));
    glBindVertexArray(0);
    return ready;
  }

  void Upload() {
    glBindBuffer(GL_ARRAY_BUFFER, streamBuffer);
    const std::size_t bytes = vertices.size() * sizeof(ColoredVertex);
    if (bytes > streamCapacity) {
      streamCapacity = std::max(bytes, streamCapacity * 2);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(streamCapacity), nullptr,
                   GL_STREAM_DRAW);
    }
    if (bytes > 0)
      glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
  }
};

namespace {

FogState FogOf(const RenderSettings& s) {
  FogState f;
  if (!s.fog) return f;
  f.mode = 1 + static_cast<int>(s.fogMode);
  f.color = s.fogColor;
  f.params = {s.fogStart, s.fogEnd, s.fogDensity};
  return f;
}

void SetFog(gl::GlProgram& p, const FogState& fog, const glm::vec3& eye) {
  p.Set("u_fogMode", fog.mode);
  p.Set("u_fogColor", fog.color);
  p.Set("u_fogParams", fog.params);
  p.Set("u_cameraPosition", eye);
}

bool InClip(const glm::mat4& viewProjection, const Bounds& b) {
  if (b.IsEmpty()) return false;
  const glm::mat4& m = viewProjection;
  const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
  for (const glm::vec4& p : {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2}) {
    const glm::vec3 far(p.x >= 0 ? b.max.x : b.min.x, p.y >= 0 ? b.max.y : b.min.y,
                        p.z >= 0 ? b.max.z : b.min.z);
    if (glm::dot(glm::vec3(p), far) + p.w < 0) return false;
  }
  return true;
}

// An orthographic light view around the part of the camera's view that gets shadows, moved in
// whole texels so that shadow edges do not crawl as the camera moves.
glm::mat4 FitShadow(const Camera& camera, float aspect, float distance, const glm::vec3& lightDir,
                    int resolution) {
  const float nearPlane = camera.NearClipPlane();
  const float farPlane = std::clamp(distance, nearPlane + 0.1f, camera.FarClipPlane());
  const float tanHalf = std::tan(glm::radians(camera.FieldOfView()) * 0.5f);
  const glm::mat4 toWorld = glm::inverse(camera.ViewMatrix());
  std::array<glm::vec3, 8> corners;
  for (int i = 0; i < 8; ++i) {
    const float z = (i & 4) ? farPlane : nearPlane;
    const float x = ((i & 1) ? 1.0f : -1.0f) * tanHalf * aspect * z;
    const float y = ((i & 2) ? 1.0f : -1.0f) * tanHalf * z;
    corners[static_cast<std::size_t>(i)] = glm::vec3(toWorld * glm::vec4(x, y, z, 1.0f));
  }
  glm::vec3 centre(0.0f);
  for (const auto& c : corners)
    centre += c / 8.0f;
  float radius = 0;
  for (const auto& c : corners)
    radius = std::max(radius, glm::distance(c, centre));
  radius = std::ceil(radius);  // a steady size keeps texels steady
  const glm::vec3 up = std::abs(lightDir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const glm::vec3 eye = centre - lightDir * (radius + kShadowCasterReach);
  const glm::mat4 view = glm::lookAtLH(eye, centre, up);
  glm::mat4 projection =
      glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, 2.0f * radius + kShadowCasterReach);
  // Snap the world origin to a texel.
  glm::vec4 origin = projection * view * glm::vec4(0, 0, 0, 1);
  const float half = static_cast<float>(resolution) * 0.5f;
  const glm::vec2 texel(origin.x * half, origin.y * half);
  const glm::vec2 offset = (glm::round(texel) - texel) / half;
  projection[3][0] += offset.x;
  projection[3][1] += offset.y;
  return projection * view;
}

}  // namespace

GlRenderer::GlRenderer(Scene& scene, const ScreenMetrics& screen)
    : Renderer(scene), impl_(std::make_unique<Impl>()) {
  SetScreen(screen);
  if (!impl_->Build()) LogError("the renderer's shaders did not build: nothing will be drawn");
}

GlRenderer::~GlRenderer() = default;

void GlRenderer::SetDrawableArea(const glm::ivec2& drawableSize, const glm::ivec2& origin) {
  impl_->drawable = drawableSize;
  impl_->origin = origin;
}

bool GlRenderer::Ready() const {
  return impl_->ready;
}

void GlRenderer::Draw() {
  Stats() = {};
  Impl& im = *impl_;
  ++im.frame;
  const ScreenMetrics screen = Screen();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  const auto gameViewport = [&] {
    glViewport(im.origin.x, im.origin.y, screen.width, screen.height);
  };
  // Clears touch the whole drawable: keep those of the cameras on the game's screen.
  const bool bars = im.drawable.x > screen.width || im.drawable.y > screen.height;
  if (bars) {
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, im.drawable.x, im.drawable.y);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  const auto clearScreen = [&](GLbitfield what) {
    if (bars) {
      glScissor(im.origin.x, im.origin.y, screen.width, screen.height);
      glEnable(GL_SCISSOR_TEST);
    }
    glClear(what);
    if (bars) glDisable(GL_SCISSOR_TEST);
  };
  gameViewport();
  const auto cameras = Cameras();
  if (!im.ready || cameras.empty()) {
    glClearColor(0, 0, 0, 1);
    clearScreen(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (im.ready) DrawOverlay();
    return;
  }
  const RenderSettings& settings = Settings();
  const float aspect = screen.Aspect();

  // What there is to draw.
  std::vector<Drawable*> drawables;
  for (Drawable* d : GetScene().FindAll<Drawable>()) {
    if (d->Enabled() && !d->PendingDestroy()) drawables.push_back(d);
  }

  LightState light;
  if (const DirectionalLight* main = MainLight()) {
    light.present = true;
    light.direction = glm::normalize(main->GetTransform().Forward());
    light.color = main->GetColor() * main->Intensity();
    light.shadowStrength = main->ShadowStrength();
  }

  // The shadow map, fitted to the main camera.
  bool shadows = false;
  glm::mat4 lightViewProjection(1.0f);
  if (settings.shadows && light.present && light.shadowStrength > 0) {
    const int resolution = std::clamp(settings.shadowResolution, 256, 4096);
    if (im.shadowMap.Ensure(resolution)) {
      shadows = true;
      lightViewProjection =
          FitShadow(*cameras.front(), aspect, settings.shadowDistance, light.direction, resolution);
      im.shadowMap.BeginWrite();
      glEnable(GL_DEPTH_TEST);
      glDepthMask(GL_TRUE);
      glDisable(GL_CULL_FACE);
      glDisable(GL_BLEND);
      glEnable(GL_POLYGON_OFFSET_FILL);
      glPolygonOffset(1.5f, 3.0f);
      im.shadowProgram.Use();
      im.shadowProgram.Set("u_lightViewProjection", lightViewProjection);
      for (Drawable* d : drawables) {
        auto* mr = dynamic_cast<MeshRenderer*>(d);
        if (!mr || !mr->CastShadows() || !mr->GetMesh()) continue;
        if (mr->EffectiveMaterial().Transparent()) continue;
        if (!InClip(lightViewProjection, mr->WorldBounds())) continue;
        const auto& entry = im.meshes.Get(*mr->GetMesh(), im.frame);
        im.shadowProgram.Set("u_model", mr->GetTransform().LocalToWorld());
        glBindVertexArray(entry.vao);
        glDrawElements(GL_TRIANGLES, entry.indexCount, GL_UNSIGNED_INT, nullptr);
        ++Stats().drawCalls;
        Stats().triangles += entry.indexCount / 3;
      }
      glDisable(GL_POLYGON_OFFSET_FILL);
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      gameViewport();
    }
  }

  const FogState fog = FogOf(settings);
  std::vector<char> seen(drawables.size(), 0);
  bool first = true;
  for (Camera* camera : cameras) {
    const glm::mat4 view = camera->ViewMatrix();
    const glm::mat4 viewProjection = camera->ProjectionMatrix(aspect) * view;
    // From the view, so that a shaken camera lights and faces particles as it looks.
    const glm::mat4 camToWorld = glm::inverse(view);
    const glm::vec3 eye(camToWorld[3]);
    const glm::mat3 camRotation(camToWorld);
    const glm::vec3 camRight = camRotation * glm::vec3(1, 0, 0);
    const glm::vec3 camUp = camRotation * glm::vec3(0, 1, 0);
    const glm::vec3 camForward = camRotation * glm::vec3(0, 0, 1);
    if (first) {
      const Color bg = camera->BackgroundColor();
      glClearColor(bg.r, bg.g, bg.b, 1.0f);
      clearScreen(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      first = false;
    } else {
      clearScreen(GL_DEPTH_BUFFER_BIT);
    }

    // Opaque meshes.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);  // see Mesh.h
    glCullFace(GL_BACK);
    auto& mp = im.meshProgram;
    mp.Use();
    mp.Set("u_viewProjection", viewProjection);
    mp.Set("u_lightViewProjection", lightViewProjection);
    mp.Set("u_ambient", settings.ambientColor);
    mp.Set("u_lightDirection", light.direction);
    mp.Set("u_lightColor", light.present ? light.color : Color::Black());
    mp.Set("u_shadowStrength", light.shadowStrength);
    mp.Set("u_shadowTexel", shadows ? 1.0f / static_cast<float>(im.shadowMap.Size()) : 0.0f);
    mp.Set("u_shadowMap", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadows ? im.shadowMap.Texture() : 0);
    SetFog(mp, fog, eye);

    const auto drawMesh = [&](MeshRenderer& mr) {
      const auto& entry = im.meshes.Get(*mr.GetMesh(), im.frame);
      const Material& m = mr.EffectiveMaterial();
      const glm::mat4 model = mr.GetTransform().LocalToWorld();
      mp.Set("u_model", model);
      mp.Set("u_normalMatrix", glm::transpose(glm::inverse(glm::mat3(model))));
      mp.Set("u_baseColor", m.GetColor(Material::kBaseColor));
      const bool lit = m.GetShader() == Shader::Lit;
      mp.Set("u_lit", lit ? 1 : 0);
      mp.Set("u_emission", lit ? m.GetColor(Material::kEmissionColor) : Color::Black());
      mp.Set("u_shadows", shadows && mr.ReceiveShadows() ? 1 : 0);
      glBindVertexArray(entry.vao);
      glDrawElements(GL_TRIANGLES, entry.indexCount, GL_UNSIGNED_INT, nullptr);
      ++Stats().drawCalls;
      Stats().triangles += entry.indexCount / 3;
    };

    std::vector<BlendedItem> blended;
    for (std::size_t i = 0; i < drawables.size(); ++i) {
      Drawable* d = drawables[i];
      const Bounds bounds = d->WorldBounds();
      if (!InClip(viewProjection, bounds)) continue;
      seen[i] = 1;
      auto* mr = dynamic_cast<MeshRenderer*>(d);
      if (mr && !mr->GetMesh()) continue;
      if (mr && !mr->EffectiveMaterial().Transparent()) {
        drawMesh(*mr);
        continue;
      }
      const float distance = glm::dot(bounds.Center() - eye, camForward);
      blended.push_back({d, distance, d->SortingOrder()});
    }
    std::stable_sort(blended.begin(), blended.end(),
                     [](const BlendedItem& a, const BlendedItem& b) {
                       if (a.order != b.order) return a.order < b.order;
                       return a.distance > b.distance;
                     });

    // Coloured geometry of the see-through things, all in one buffer.
    im.vertices.clear();
    for (BlendedItem& item : blended) {
      item.first = im.vertices.size();
      Drawable* d = item.drawable;
      if (auto* line = dynamic_cast<LineRenderer*>(d)) {
        const auto points = line->WorldPositions();
        AppendRibbon(
            im.vertices, points, line->Loop(), eye,
            [&](float t) {
              return line->StartWidth() + (line->EndWidth() - line->StartWidth()) * t;
            },
            [&](float t) { return Color::Lerp(line->StartColor(), line->EndColor(), t); });
      } else if (auto* trail = dynamic_cast<TrailRenderer*>(d)) {
        auto points = trail->DrawPoints();
        // Newest first, so that t = 0 is at the object.
        std::reverse(points.begin(), points.end());
        AppendRibbon(
            im.vertices, points, false, eye,
            [&](float t) {
              return trail->StartWidth() + (trail->EndWidth() - trail->StartWidth()) * t;
            },
            [&](float t) { return trail->ColorGradient().Evaluate(t); });
      } else if (auto* ps = dynamic_cast<ParticleSystem*>(d)) {
        // Far to near within the system too.
        std::vector<std::pair<float, const ParticleSystem::Particle*>> order;
        order.reserve(ps->ParticleCount());
        for (const auto& p : ps->Particles())
          order.emplace_back(glm::dot(ps->ParticleWorldPosition(p) - eye, camForward), &p);
        std::sort(order.begin(), order.end(),
                  [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& [depth, p] : order)
          AppendBillboard(im.vertices, ps->ParticleWorldPosition(*p), ps->ParticleSize(*p),
                          ps->ParticleColor(*p), camRight, camUp);
      } else if (auto* sprite = dynamic_cast<SpriteRenderer*>(d)) {
        const auto c = sprite->WorldCorners();
        const glm::vec3 corners[4] = {c[0], c[1], c[2], c[3]};
        AppendQuad(im.vertices, corners, sprite->GetColor(), sprite->FlipX(), sprite->FlipY());
      }
      item.count = im.vertices.size() - item.first;
    }
    im.Upload();

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    bool coloredBound = false;
    for (const BlendedItem& item : blended) {
      if (auto* mr = dynamic_cast<MeshRenderer*>(item.drawable)) {
        if (coloredBound) {
          mp.Use();
          glActiveTexture(GL_TEXTURE0);
          glBindTexture(GL_TEXTURE_2D, shadows ? im.shadowMap.Texture() : 0);
          coloredBound = false;
        }
        glEnable(GL_CULL_FACE);
        drawMesh(*mr);
        continue;
      }
      if (item.count == 0) continue;
      auto& cp = im.coloredProgram;
      if (!coloredBound) {
        cp.Use();
        cp.Set("u_viewProjection", viewProjection);
        cp.Set("u_texture", 0);
        SetFog(cp, fog, eye);
        glBindVertexArray(im.streamVao);
        glDisable(GL_CULL_FACE);
        coloredBound = true;
      }
      const Material& m = item.drawable->EffectiveMaterial();
      cp.Set("u_tint", m.GetColor(Material::kBaseColor));
      int mode = 0;
      if (auto* sprite = dynamic_cast<SpriteRenderer*>(item.drawable)) {
        mode = m.GetShader() == Shader::SpriteGradient ? 3 : 2;
        cp.Set("u_topColor", m.GetColor(Material::kTopColor));
        cp.Set("u_bottomColor", m.GetColor(Material::kBottomColor));
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, im.textures.Get(sprite->GetSprite(), im.frame));
      } else if (m.GetShader() == Shader::Particle) {
        mode = 1;
      }
      cp.Set("u_mode", mode);
      glBindVertexArray(im.streamVao);
      glDrawArrays(GL_TRIANGLES, static_cast<GLint>(item.first), static_cast<GLsizei>(item.count));
      ++Stats().drawCalls;
      Stats().triangles += static_cast<std::int64_t>(item.count / 3);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glBindVertexArray(0);
  Stats().culled = static_cast<int>(std::count(seen.begin(), seen.end(), 0));
  DrawOverlay();

  if (im.frame % 120 == 0) {
    im.meshes.Sweep(im.frame, kCacheKeepFrames);
    im.textures.Sweep(im.frame, kCacheKeepFrames);
  }
  if (const GLenum error = glGetError(); error != GL_NO_ERROR && !im.reportedGlError) {
    im.reportedGlError = true;
    LogWarning("OpenGL reported error 0x{:x} while drawing", static_cast<unsigned>(error));
  }
}

void GlRenderer::DrawOverlay() {
  UiSystem* ui = UiSystem::Of(GetScene());
  if (!ui) return;
  Impl& im = *impl_;
  im.uiList.Clear();
  ui->BuildDrawList(im.uiList);
  im.ui.Draw(im.uiList, Screen(), im.origin, im.textures, ui->Fonts(), im.frame, Stats());
  // A counter that changes every frame makes a text a frame: let old ones go soon.
  if (im.frame % kTextSweepFrames == 0) im.ui.Sweep(im.frame, kTextSweepFrames);
}

bool GlRenderer::ReadPixels(Image& out) {
  const ScreenMetrics screen = Screen();
  Image image(screen.width, screen.height);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(impl_->origin.x, impl_->origin.y, screen.width, screen.height, GL_RGBA,
               GL_UNSIGNED_BYTE, image.Bytes().data());
  if (glGetError() != GL_NO_ERROR) {
    LogWarning("the picture could not be read back");
    return false;
  }
  image.FlipRows();  // GL reads from the bottom row up
  // The window is opaque whatever the alpha the blending left.
  for (std::size_t i = 3; i < image.Bytes().size(); i += 4)
    image.Bytes()[i] = 255;
  out = std::move(image);
  return true;
}

}  // namespace engine
