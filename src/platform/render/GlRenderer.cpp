/*
 * Draws one frame of the scene with OpenGL and can read the result back. Draw times DrawFrame,
 * which refreshes the cached drawable and text lists, renders the shadow map, then draws what each
 * camera sees and finishes with the overlay. Passes, caches and lists live in Impl from frame to
 * frame, and its frame counter drives the cache sweeps. SetDrawableArea only stores values that
 * the next DrawFrame reads, while ReadPixels expects a finished Draw whose back buffer is not yet
 * shown.
 */
#include "platform/render/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/render/WorldText.h"
#include "platform/render/WorldTextBatch.h"
#include "platform/render/gl/GlBlendedPass.h"
#include "platform/render/gl/GlCameraView.h"
#include "platform/render/gl/GlFrameContext.h"
#include "platform/render/gl/GlFrameLighting.h"
#include "platform/render/gl/GlMeshCache.h"
#include "platform/render/gl/GlMeshPass.h"
#include "platform/render/gl/GlScreenArea.h"
#include "platform/render/gl/GlShadowPass.h"
#include "platform/render/gl/GlTextureCache.h"
#include "platform/render/gl/GlUiPass.h"
#include "platform/render/gl/GlVisibleSet.h"
#include "platform/render/gl/GlWorldTextPass.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/UiSystem.h"

namespace engine {
namespace {

// Counted in frames, so about five seconds at 60 frames a second.
constexpr std::uint64_t kCacheKeepFrames = 300;
// Serves both as the interval between UI sweeps and as the age passed to them.
constexpr std::uint64_t kTextSweepFrames = 30;

// Time the thread spends waiting is not counted, so a wall time well above this one means the draw
// was blocked. Gives 0 when the clock cannot be read.
double ThreadCpuSeconds() {
  timespec t{};
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0) return 0;
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

struct GlRenderer::Impl {
  gl::GlMeshPass meshPass;
  gl::GlShadowPass shadowPass;
  gl::GlBlendedPass blendedPass;
  gl::GlMeshCache meshes;
  gl::GlTextureCache textures;
  gl::GlUiPass ui;
  gl::GlWorldTextPass worldTextPass;
  WorldTextBatch worldTexts;
  UiDrawList uiList;
  // The frame's lists, kept to keep their storage.
  std::vector<Drawable*> sceneDrawables;  // as the scene listed them at drawablesVersion
  // DrawFrame also refills the list on frame 1, because a registry whose version equals this
  // initial 0 would otherwise look unchanged.
  std::uint64_t drawablesVersion = 0;
  std::vector<Drawable*> drawables;
  std::vector<const WorldText*> sceneTexts;  // as the scene listed them at textsVersion
  std::uint64_t textsVersion = 0;
  // One entry per element of drawables; those still 0 after the last camera are counted as culled.
  std::vector<char> seen;
  std::vector<gl::Placement> placements;
  gl::VisibleSet visible;
  // In the order of the frame's cameras: the camera loop uses one index for both.
  std::vector<gl::CameraView> views;
  bool ready = false;
  // The game's screen within the window's drawable (see SetDrawableArea).
  glm::ivec2 origin{0};
  glm::ivec2 drawable{0};
  bool reportedGlError = false;
  // Raised at the start of DrawFrame, so the first frame is 1.
  std::uint64_t frame = 0;

  bool Build() {
    // Stops at the first pass that fails, leaving the later ones unbuilt; no pass may be used
    // unless ready is true.
    ready = meshPass.Build() && shadowPass.Build() && blendedPass.Build() && ui.Build() &&
            worldTextPass.Build();
    return ready;
  }

  // Frees what has not been drawn for a while, and says once that GL reported an error.
  void EndFrame() {
    if (frame % 120 == 0) {
      meshes.Sweep(frame, kCacheKeepFrames);
      textures.Sweep(frame, kCacheKeepFrames);
    }
    // The error is fetched on each frame that gets here, even after the report, so that a recorded
    // flag is cleared; only the log line is limited to once.
    if (const GLenum error = glGetError(); error != GL_NO_ERROR && !reportedGlError) {
      reportedGlError = true;
      LogWarning("OpenGL reported error 0x{:x} while drawing", static_cast<unsigned>(error));
    }
  }
};

// A failed build does not throw: the object stays usable, and Draw then just clears the screen to
// black.
GlRenderer::GlRenderer(Scene& scene, const ScreenMetrics& screen)
    : Renderer(scene), impl_(std::make_unique<Impl>()) {
  SetScreen(screen);
  if (!impl_->Build()) LogError("the renderer's shaders did not build: nothing will be drawn");
}

// Defined here because deleting Impl through the unique_ptr needs its full type, which the header
// only declares.
GlRenderer::~GlRenderer() = default;

void GlRenderer::SetDrawableArea(const glm::ivec2& drawableSize, const glm::ivec2& origin) {
  impl_->drawable = drawableSize;
  impl_->origin = origin;
}

bool GlRenderer::Ready() const {
  return impl_->ready;
}

// DrawFrame is a separate method so that its early return is timed too. GL may queue commands, so
// neither figure tells how long the GPU worked.
void GlRenderer::Draw() {
  const auto wallStart = std::chrono::steady_clock::now();
  const double cpuStart = ThreadCpuSeconds();
  DrawFrame();
  lastDrawTime_.wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  lastDrawTime_.cpu = ThreadCpuSeconds() - cpuStart;
}

void GlRenderer::DrawFrame() {
  Stats() = {};
  Impl& im = *impl_;
  ++im.frame;
  const ScreenMetrics screen = Screen();
  const gl::GlScreenArea area(screen, im.origin, im.drawable);
  area.Begin();
  const auto cameras = Cameras();
  // Without a camera the screen controls are still drawn, over black, as they need only the
  // shaders. This path skips EndFrame, so no mesh or texture sweep happens on such a frame.
  if (!im.ready || cameras.empty()) {
    glClearColor(0, 0, 0, 1);
    area.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (im.ready) DrawOverlay();
    return;
  }
  const RenderSettings& settings = Settings();
  const float aspect = screen.Aspect();
  const gl::GlFrameContext context{im.meshes, im.textures, im.frame, Stats()};

  // What there is to draw: the scene's drawables in its order, searched for again only when
  // one was enabled or disabled since. Only those the registry holds are kept, so that none can
  // go without the version changing.
  const std::uint64_t drawablesVersion = GetScene().Registry<Drawable>().Version();
  if (drawablesVersion != im.drawablesVersion || im.frame == 1) {
    im.sceneDrawables = GetScene().Registry<Drawable>().Items();
    ComponentRegistry<Drawable>::SortInHierarchyOrder(im.sceneDrawables);
    im.drawablesVersion = drawablesVersion;
  }
  std::vector<Drawable*>& drawables = im.drawables;
  drawables.clear();
  // Tested on every frame, not just when the cached list is rebuilt, so an object marked for
  // destruction drops out at once.
  for (Drawable* d : im.sceneDrawables) {
    if (d->Enabled() && !d->PendingDestroy()) drawables.push_back(d);
  }
  // The placements are made from this filtered list and travel with it to the shadow pass and
  // SortVisible, so drawables must not change from here on.
  gl::PlaceAll(drawables, im.placements);

  gl::FrameLighting lighting;
  lighting.light = gl::LightOf(MainLight());
  // The shadow map, fitted to the main camera.
  im.views.clear();
  for (const Camera* camera : cameras)
    im.views.push_back(gl::ViewOf(*camera, aspect));
  lighting.shadow = im.shadowPass.Draw(context, drawables, im.placements, im.views,
                                       *cameras.front(), aspect, settings, lighting.light);
  // Rendering the shadow map leaves its own viewport set; the cameras need the screen's again.
  if (lighting.shadow.drawn) area.Viewport();
  lighting.fog = gl::FogOf(settings);
  lighting.ambient = settings.ambientColor;

  // The world texts, laid out with the screen controls' fonts, once for every camera.
  const ComponentRegistry<WorldText>& textRegistry = GetScene().Registry<WorldText>();
  // Same scheme as for the drawables. The sort is stable, so texts that the hierarchy does not
  // order keep the registry's order.
  if (textRegistry.Version() != im.textsVersion || im.frame == 1) {
    im.sceneTexts.assign(textRegistry.Items().begin(), textRegistry.Items().end());
    std::stable_sort(
        im.sceneTexts.begin(), im.sceneTexts.end(),
        [](const WorldText* a, const WorldText* b) { return PrecedesInHierarchy(*a, *b); });
    im.textsVersion = textRegistry.Version();
  }
  // When the last text has gone, the batch is built once more from an empty list, so that the
  // camera loop does not draw the old texts again. After that Draws() is empty and both branches
  // are skipped.
  if (!im.sceneTexts.empty()) {
    im.worldTexts.Build(im.sceneTexts, UiSystem::Ensure(GetScene()).Fonts(), im.frame);
    im.worldTextPass.Upload(im.worldTexts);
  } else if (!im.worldTexts.Draws().empty()) {
    im.worldTexts.Build({}, UiSystem::Ensure(GetScene()).Fonts(), im.frame);
  }

  std::vector<char>& seen = im.seen;
  // Reset per frame, not per camera: a drawable counts as seen if one camera sees it.
  seen.assign(drawables.size(), 0);
  bool first = true;
  for (std::size_t c = 0; c < cameras.size(); ++c) {
    const Camera* camera = cameras[c];
    const gl::CameraView& view = im.views[c];
    // Only the first camera clears the colour, with its background. Later ones clear just the
    // depth, so they draw over the picture so far without being hidden by its geometry.
    if (first) {
      const Color bg = camera->BackgroundColor();
      glClearColor(bg.r, bg.g, bg.b, 1.0f);
      area.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      first = false;
    } else {
      area.Clear(GL_DEPTH_BUFFER_BIT);
    }
    gl::VisibleSet& visible = im.visible;
    gl::SortVisible(drawables, im.placements, view, seen, visible);
    // Begin hands the view and lighting to the mesh pass before its draws. Opaque meshes come
    // first, so that blended surfaces and texts mix with what lies behind them.
    im.meshPass.Begin(view, lighting);
    for (const gl::OpaqueItem& item : visible.opaque)
      im.meshPass.Draw(context, *item.renderer, *item.model);
    im.blendedPass.Draw(context, visible.blended, view, lighting.fog, im.meshPass);
    im.worldTextPass.Draw(im.worldTexts, view, lighting.fog, Stats());
  }
  // The element buffer binding belongs to the bound vertex array, so unbinding keeps later code
  // from altering the last one used.
  glBindVertexArray(0);
  // With 10 drawables of which two cameras together marked 7, this gives 3.
  Stats().culled = static_cast<int>(std::count(seen.begin(), seen.end(), 0));
  DrawOverlay();
  im.EndFrame();
}

// Runs at the end of both paths through DrawFrame. A scene without a UI system has nothing to
// overlay.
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

// On failure out keeps its former content, since it is assigned only at the end.
bool GlRenderer::ReadPixels(Image& out) {
  const ScreenMetrics screen = Screen();
  Image image(screen.width, screen.height);
  // Reads from the window's own framebuffer, whichever one was bound before.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  // No padding between rows, to match Image's layout of width * 4 bytes a row.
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
