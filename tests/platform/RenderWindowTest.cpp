// Runs under a virtual X server (see tests/CMakeLists.txt): real windows, software OpenGL.
#include <SDL.h>

#include <gtest/gtest.h>

#include "GlWindowFixture.h"

#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Window.h"
#include "platform/scene/Transform.h"
#include "platform/storage/SettingsStore.h"

namespace {

using engine::Color;
using engine::Material;
using engine::Shader;

// A window with a scene drawn by the GL back end; a camera at the origin looks along +z.
class RenderWindowTest : public testing_support::GlWindowFixture {
 protected:
  void SetUp() override {
    GlWindowFixture::SetUp();
    // A fatal failure in the base SetUp() only returns from that function, so it has to be asked
    // for here; without the check OpenScene() would run after a failed window setup.
    if (HasFatalFailure()) return;
    OpenScene(Color(0.2f, 0.4f, 0.8f));
  }

  // The object is centred on `at`, so the face towards the camera is nearer by half of size.z: a
  // unit box at z = 10 shows its front at z = 9.5. The renderer comes back rather than the object;
  // callers move the box through GetTransform() or hide it with SetEnabled().
  engine::MeshRenderer& Box(const glm::vec3& at, const Color& color, Shader shader,
                            const glm::vec3& size = glm::vec3(1.0f)) {
    auto& o = scene_->CreateObject("box");
    o.GetTransform().SetPosition(at);
    return o.AddComponent<engine::MeshRenderer>(engine::Primitives::Box(size),
                                                Material::Create(shader, color));
  }
  // The sun straight overhead, a grey ground, the camera above it looking down the ground.
  void SunOverGround() {
    // A pitch of 90 degrees turns the light to shine straight down, so a box's shadow lies at the
    // box's own x and z. The shadow tests pick their sample points by that.
    auto& sun = scene_->CreateObject("sun");
    sun.GetTransform().SetEulerAngles({90, 0, 0});
    sun.AddComponent<engine::DirectionalLight>();
    // From here the sight line to (0, 0, 8) is at y = 0.19 where z = 7.5, well under a unit box
    // floating at y = 2 (its bottom is at 1.5). The camera therefore sees the shaded ground and
    // not the box in front of it.
    camera_->GetTransform().SetPosition({0, 3, 0});
    camera_->GetTransform().LookAt({0, 0, 8});
    auto& ground = scene_->CreateObject("ground");
    ground.AddComponent<engine::MeshRenderer>(
        engine::Primitives::Plane(20, 40), Material::Create(Shader::Lit, Color(0.5f, 0.5f, 0.5f)));
  }
  // Hides the fixture's function of the same name to give it a default tolerance: three steps of
  // an 8-bit channel, about 0.012.
  static void ExpectNear(const Color& actual, const Color& expected, float tolerance = 3 / 255.0f) {
    GlWindowFixture::ExpectNear(actual, expected, tolerance);
  }
};

TEST_F(RenderWindowTest, ACubeShowsItsColourWhereTheNullBackEndSaysItIs) {
  // Off centre on both axes, so that a mirrored or flipped picture would put the cube somewhere
  // else and fail the samples below.
  const glm::vec3 centre(1.5f, 2.0f, 10.0f);
  Box(centre, Color(0.9f, 0.1f, 0.2f), Shader::Unlit);
  const engine::Image picture = Frame();
  // Fatal, because the samples below use screen pixels as picture coordinates, which only works
  // when both have the same size.
  ASSERT_EQ(picture.Width(), renderer_->ScreenWidth());
  ASSERT_EQ(picture.Height(), renderer_->ScreenHeight());

  // The headless back end, on the same screen, answers where things fall.
  const engine::NullRenderer headless(*scene_, renderer_->Screen());
  const auto project = [&](const glm::vec3& p) { return headless.WorldToScreenPoint(*camera_, p); };
  // Compared exactly, not within a tolerance: both back ends have to reach the same floats from
  // the same camera and screen.
  EXPECT_EQ(project(centre), renderer_->WorldToScreenPoint(*camera_, centre));
  EXPECT_GT(project(centre).x, static_cast<float>(renderer_->ScreenWidth()) / 2.0f)
      << "+x is on the right";

  // The point is moved to the front face because perspective separates it from the centre: x / z
  // is 1.5 / 9.5 = 0.158 there but 0.150 at the cube's middle.
  ExpectNear(At(picture, project(centre - glm::vec3(0, 0, 0.5f))), Color(0.9f, 0.1f, 0.2f));
  // Just inside the front face's corners.
  for (const glm::vec2 corner :
       {glm::vec2(1, 1), glm::vec2(-1, 1), glm::vec2(1, -1), glm::vec2(-1, -1)}) {
    SCOPED_TRACE(testing::Message() << corner.x << "," << corner.y);
    // The face reaches 0.5 from its centre, so 0.45 is 0.05 inside it; the first corner samples
    // (1.95, 2.45, 9.5).
    ExpectNear(At(picture, project(centre + glm::vec3(corner * 0.45f, -0.5f))),
               Color(0.9f, 0.1f, 0.2f));
  }
  // Just outside its top and right edges (seen from below left, the cube's bottom and left
  // sides show past the other two).
  for (const glm::vec2 side : {glm::vec2(1, 1), glm::vec2(1, 0), glm::vec2(0, 1)}) {
    SCOPED_TRACE(testing::Message() << side.x << "," << side.y);
    // 0.56 is 0.06 beyond the edge. To the right, the front edge lies at 2.0 / 9.5 = 0.211 and the
    // sample at 2.06 / 9.5 = 0.217, while the back edge is at 2.0 / 10.5 = 0.190 and stays hidden.
    // On the left the back edge is the outer one, so the same offset could still hit the cube.
    ExpectNear(At(picture, project(centre + glm::vec3(side * 0.56f, -0.5f))),
               camera_->BackgroundColor());
  }
}

TEST_F(RenderWindowTest, ALitCubeKeepsItsHueAndFaceCullingKeepsItsOutside) {
  auto& sun = scene_->CreateObject("sun");
  // Pitched down by 45 degrees, the light still travels partly along +z and so falls on the face
  // that the camera sees.
  sun.GetTransform().SetEulerAngles({45, 20, 0});
  sun.AddComponent<engine::DirectionalLight>();
  const glm::vec3 centre(-1.0f, 0.0f, 6.0f);
  Box(centre, Color(0.2f, 0.8f, 0.3f), Shader::Lit);
  const engine::Image picture = Frame();
  const Color c =
      At(picture, renderer_->WorldToScreenPoint(*camera_, centre - glm::vec3(0, 0, 0.5f)));
  // The material's own ratios are 0.8 / 0.2 = 4 and 0.8 / 0.3 = 2.7. Asking for only 1.8 leaves
  // room for what the lighting does to the colour while still telling green from grey.
  EXPECT_GT(c.g, 0.35f);
  EXPECT_GT(c.g, c.r * 1.8f);
  EXPECT_GT(c.g, c.b * 1.8f);
  EXPECT_GT(renderer_->LastFrameStats().drawCalls, 0);
}

TEST_F(RenderWindowTest, TheShadowSwitchDarkensTheGroundUnderABox) {
  SunOverGround();
  Box({0, 2, 8}, Color(1, 1, 1), Shader::Lit);
  // Both points lie on the ground at the same z under the same sun, and the box reaches only 0.5
  // to each side, so the shadow is what sets them apart.
  const glm::vec3 under(0, 0, 8), open(2.5f, 0, 8);
  // The sum of three channels, so it runs from 0 to 3 and a tolerance of 0.05 is about 0.017 a
  // channel.
  const auto brightness = [](const Color& c) { return c.r + c.g + c.b; };

  renderer_->SetShadowsEnabled(true);
  engine::Image picture = Frame();
  const float shaded = brightness(At(picture, camera_->WorldToScreenPoint(under)));
  const float lit = brightness(At(picture, camera_->WorldToScreenPoint(open)));
  EXPECT_LT(shaded, lit * 0.8f);
  EXPECT_GT(shaded, lit * 0.3f) << "shadows are soft, not black";

  // With the switch off the two points have to match, which also shows that the difference above
  // came from the shadow and not from the place on the ground.
  renderer_->SetShadowsEnabled(false);
  picture = Frame();
  EXPECT_NEAR(brightness(At(picture, camera_->WorldToScreenPoint(under))),
              brightness(At(picture, camera_->WorldToScreenPoint(open))), 0.05f);
}

// LastFrameStats().shadowCasters counts what the latest frame drew into the shadow map, so zero
// means that the map was reused. Each check has to follow its own Frame() directly, before another
// one replaces the numbers.
TEST_F(RenderWindowTest, TheShadowMapIsKeptWhileNothingMovesAndFollowsACasterThatDoes) {
  SunOverGround();
  auto& box = Box({0, 2, 8}, Color(1, 1, 1), Shader::Lit);
  const glm::vec3 first(0, 0, 8), second(-2.5f, 0, 8);
  const auto brightness = [](const Color& c) { return c.r + c.g + c.b; };
  const auto at = [&](const engine::Image& p, const glm::vec3& w) {
    return brightness(At(p, camera_->WorldToScreenPoint(w)));
  };
  renderer_->SetShadowsEnabled(true);

  const engine::Image drawn = Frame();
  EXPECT_GT(renderer_->LastFrameStats().shadowCasters, 0);
  const engine::Image kept = Frame();
  EXPECT_EQ(renderer_->LastFrameStats().shadowCasters, 0) << "nothing moved";
  EXPECT_EQ(kept.Bytes(), drawn.Bytes()) << "the kept map shades as the drawn one did";
  EXPECT_LT(at(kept, first), at(kept, second) * 0.8f);

  box.GetTransform().SetPosition({-2.5f, 2, 8});
  const engine::Image moved = Frame();
  EXPECT_GT(renderer_->LastFrameStats().shadowCasters, 0);
  EXPECT_LT(at(moved, second), at(moved, first) * 0.8f) << "the shadow went with the box";

  // A new caster where there was none redraws the map too.
  Box({2.5f, 2, 8}, Color(1, 1, 1), Shader::Lit);
  // More than one caster: the newcomer is not simply added to the kept map, the box that did not
  // move is drawn again as well. The first spot serves as open ground here, since its box has
  // left.
  const engine::Image added = Frame();
  EXPECT_GT(renderer_->LastFrameStats().shadowCasters, 1);
  EXPECT_LT(at(added, glm::vec3(2.5f, 0, 8)), at(added, first) * 0.8f);
}

TEST_F(RenderWindowTest, TheSceneryAtRestShadesFromItsOwnMapAsIfDrawnAgain) {
  auto& sun = scene_->CreateObject("sun");
  sun.GetTransform().SetEulerAngles({55, 30, 0});  // slanted: the map's depth moves with the view
  sun.AddComponent<engine::DirectionalLight>();
  auto& ground = scene_->CreateObject("ground");
  ground.AddComponent<engine::MeshRenderer>(engine::Primitives::Plane(60, 80),
                                            Material::Create(Shader::Lit, Color(0.5f, 0.5f, 0.5f)));
  // Five boxes of growing height, spread in depth and all clear of the ground. For i = 4 the box
  // is at (0, 2.8, 16) and 1.8 tall, so its underside is at 1.9.
  for (int i = 0; i < 5; ++i)
    Box({static_cast<float>(i % 3) * 2.0f - 2.0f, 0.8f + 0.5f * static_cast<float>(i),
         6.0f + 2.5f * static_cast<float>(i)},
        Color(1, 1, 1), Shader::Lit, glm::vec3(1.0f, 0.6f + 0.3f * static_cast<float>(i), 1.0f));
  auto& mover = Box({1, 1.5f, 9}, Color(0.9f, 0.3f, 0.2f), Shader::Lit);
  renderer_->SetShadowsEnabled(true);
  // The look-at point moves along with the eye, so the camera shifts but keeps its direction.
  const auto place = [&](const glm::vec3& eye) {
    camera_->GetTransform().SetPosition(eye);
    camera_->GetTransform().LookAt(eye + glm::vec3(0, -2.5f, 8));
  };
  const glm::vec3 home(0, 4, 0);
  // Neighbouring frames always differ, x running from 1.0 to 1.3 and then jumping back, so this
  // box never rests and stays out of the scenery's map.
  const auto moveTheMover = [&](int frame) {
    mover.GetTransform().SetPosition({1.0f + 0.05f * static_cast<float>(frame % 7), 1.5f, 9});
  };

  // While nothing has rested, every caster is drawn into the frame's map.
  place(home);
  moveTheMover(0);
  const engine::Image drawnWhole = Frame();
  EXPECT_EQ(renderer_->LastFrameStats().shadowSceneryDrawn, 0);
  int sceneryDrawings = 0;
  // The count is summed over 39 frames in which the view keeps shifting, by up to 1.2 sideways and
  // 7.8 forward. A total of one shows that the scenery's map survives those shifts and is not
  // redrawn for them.
  for (int frame = 1; frame < 40; ++frame) {
    moveTheMover(frame);
    place(home +
          glm::vec3(0.3f * static_cast<float>(frame % 5), 0, 0.2f * static_cast<float>(frame)));
    Frame();
    sceneryDrawings += renderer_->LastFrameStats().shadowSceneryDrawn;
  }
  EXPECT_EQ(sceneryDrawings, 1) << "the scenery's map is drawn once it rests, then kept";
  // Camera and mover return to exactly where they were in the first frame; the two pictures can be
  // compared byte for byte only because of that. The mover still changes place here, from x = 1.2
  // to 1.0, so it is drawn as a caster.
  place(home);
  moveTheMover(0);
  const engine::Image fromScenery = Frame();
  EXPECT_EQ(renderer_->LastFrameStats().shadowSceneryDrawn, 0);
  EXPECT_EQ(renderer_->LastFrameStats().shadowCasters, 1) << "only the mover is drawn";
  int differing = 0;
  for (std::size_t i = 0; i < drawnWhole.Bytes().size(); ++i)
    differing += drawnWhole.Bytes()[i] != fromScenery.Bytes()[i] ? 1 : 0;
  EXPECT_EQ(differing, 0) << "the copied scenery shades as drawing it again did";
}

TEST_F(RenderWindowTest, ACasterLeavingTheRestingSceneryTakesItsShadowAlong) {
  SunOverGround();
  auto& box = Box({0, 2, 8}, Color(1, 1, 1), Shader::Lit);
  const glm::vec3 first(0, 0, 8), second(-2.5f, 0, 8);
  const auto brightness = [](const Color& c) { return c.r + c.g + c.b; };
  const auto at = [&](const engine::Image& p, const glm::vec3& w) {
    return brightness(At(p, camera_->WorldToScreenPoint(w)));
  };
  renderer_->SetShadowsEnabled(true);
  const auto rest = [&] {  // long enough to come to rest and join the scenery
    for (int frame = 0; frame < 70; ++frame)
      Frame();
  };

  rest();
  // One more frame, whose statistics are the ones read: even the box now comes from the scenery's
  // map.
  engine::Image picture = Frame();
  EXPECT_EQ(renderer_->LastFrameStats().shadowCasters, 0) << "all of it rests in the scenery";
  EXPECT_LT(at(picture, first), at(picture, second) * 0.8f);

  // Hiding a member of the scenery has to redraw that map in the very next frame, or the old
  // shadow would linger.
  box.SetEnabled(false);
  picture = Frame();
  EXPECT_EQ(renderer_->LastFrameStats().shadowSceneryDrawn, 1);
  EXPECT_NEAR(at(picture, first), at(picture, second), 0.05f) << "a hidden box casts nothing";

  box.SetEnabled(true);
  // The box has to join the scenery again first; otherwise the move below would only test a caster
  // that was still drawn separately.
  rest();
  box.GetTransform().SetPosition({-2.5f, 2, 8});
  picture = Frame();
  EXPECT_EQ(renderer_->LastFrameStats().shadowSceneryDrawn, 1);
  EXPECT_LT(at(picture, second), at(picture, first) * 0.8f) << "the shadow went with the box";
}

TEST_F(RenderWindowTest, FogBlendsDistantThingsTowardsItsColour) {
  const glm::vec3 far(0, 0, 60);
  // Ten metres deep and centred at 60, so the front face is at 55. Linear fog from 0 to 110 gives
  // 55 / 110 = 0.5, and black mixed half and half with (0.2, 1.0, 0.6) is (0.1, 0.5, 0.3).
  Box(far, Color(0, 0, 0), Shader::Unlit, glm::vec3(10.0f));
  // A reference to the renderer's own settings: changes apply from the next Frame().
  auto& settings = renderer_->Settings();
  settings.fog = true;
  settings.fogColor = Color(0.2f, 1.0f, 0.6f);
  settings.fogMode = engine::FogMode::Linear;
  settings.fogStart = 0;
  settings.fogEnd = 110;
  engine::Image picture = Frame();
  // The front face is 55 m away: half fogged.
  ExpectNear(At(picture, camera_->WorldToScreenPoint(far)), Color(0.1f, 0.5f, 0.3f), 0.02f);
  settings.fog = false;
  picture = Frame();
  ExpectNear(At(picture, camera_->WorldToScreenPoint(far)), Color(0, 0, 0));
}

TEST_F(RenderWindowTest, AResizedWindowDrawsAtItsNewSize) {
  // The fixture's window is the one whose GL context is current. The new size is checked only
  // after a Frame().
  SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 600, 800);
  const glm::vec3 centre(0.5f, -1.0f, 8.0f);
  Box(centre, Color(1, 1, 0), Shader::Unlit);
  engine::Image picture = Frame();
  EXPECT_EQ(renderer_->ScreenWidth(), 600);
  EXPECT_EQ(renderer_->ScreenHeight(), 800);
  ASSERT_EQ(picture.Width(), 600);
  // The point is projected with the new size, so a picture still drawn with the old proportions
  // would miss the cube.
  ExpectNear(At(picture, camera_->WorldToScreenPoint(centre - glm::vec3(0, 0, 0.5f))),
             Color(1, 1, 0));
}

// Mouse and touch events from the platform reach the scene's input, in pixels with y up.
TEST_F(RenderWindowTest, PlatformPointerEventsReachTheInput) {
  const Uint32 windowId = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
  int w = 0, h = 0;
  // Window size in points, which can differ from the pixel size in `screen` on a dense display;
  // WindowPointToPixels() needs both.
  SDL_GetWindowSize(SDL_GL_GetCurrentWindow(), &w, &h);
  const engine::ScreenMetrics screen = window_->Metrics();
  // The pointer first goes where it will press, so that no motion of the real pointer follows.
  SDL_WarpMouseInWindow(SDL_GL_GetCurrentWindow(), 100, 200);
  // These frames take in the motion event that the warp raises before the press is queued.
  Frame();
  Frame();

  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.windowID = windowId;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.state = SDL_PRESSED;
  press.button.x = 100;
  press.button.y = 200;
  SDL_PushEvent(&press);
  Frame();
  ASSERT_EQ(input_->TouchCount(), 1) << "a click is a touch";
  const glm::vec2 expected =
      engine::WindowPointToPixels({100, 200}, {w, h}, {screen.width, screen.height});
  EXPECT_EQ(input_->GetTouch(0).position, expected);
  EXPECT_TRUE(input_->MouseButtonDown(engine::Input::kLeftButton));

  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.touchId = 3;
  finger.tfinger.fingerId = 11;
  // SDL gives finger positions as fractions of the window with y down, so 0.25 from the top
  // becomes 0.75 of the height with y up.
  finger.tfinger.x = 0.25f;
  finger.tfinger.y = 0.25f;
  SDL_PushEvent(&finger);
  Frame();
  // No release was ever pushed for the mouse button, so its touch is still held and the finger
  // becomes the second one.
  ASSERT_EQ(input_->TouchCount(), 2);
  EXPECT_EQ(input_->GetTouch(0).position, expected) << "the older touch stays first";
  EXPECT_NEAR(input_->GetTouch(1).position.x, 0.25f * static_cast<float>(screen.width), 0.01f);
  EXPECT_NEAR(input_->GetTouch(1).position.y, 0.75f * static_cast<float>(screen.height), 0.01f);
}

}  // namespace
