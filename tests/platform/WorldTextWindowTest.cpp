// Runs under a virtual X server (see tests/CMakeLists.txt): real windows, software OpenGL.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "GlWindowFixture.h"

#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/WorldText.h"
#include "platform/scene/Transform.h"

namespace {

using engine::Color;

// A camera at the origin looking along +z over a blue background, a red wall far behind.
class WorldTextWindowTest : public testing_support::GlWindowFixture {
 protected:
  void SetUp() override {
    GlWindowFixture::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so without this check
    // the scene would be built on a window that failed to open.
    if (HasFatalFailure()) return;
    OpenScene(Color(0.2f, 0.4f, 0.8f));
    // The wall's near face is at z = 11.9, behind the labels in these tests, which stand at 6 or
    // 9.
    Box({0, 0, 12}, {20, 20, 0.2f}, Color(0.8f, 0.1f, 0.1f));
  }

  engine::SceneObject& Box(const glm::vec3& at, const glm::vec3& size, const Color& color) {
    auto& o = scene_->CreateObject("box");
    o.GetTransform().SetPosition(at);
    // Unlit, so the colour read back from the picture is the one given here.
    o.AddComponent<engine::MeshRenderer>(engine::Primitives::Box(size),
                                         engine::Material::Create(engine::Shader::Unlit, color));
    return o;
  }
  engine::WorldText& Label(const std::string& text, const glm::vec3& at) {
    auto& o = scene_->CreateObject(text);
    o.GetTransform().SetPosition(at);
    auto& label = o.AddComponent<engine::WorldText>();
    label.SetText(text);
    label.SetHeight(1.0f);
    label.SetBold(true);
    label.SetColor(Color(1, 1, 1));
    return label;
  }
  // Nearly white pixels within `radius` pixels of the screen point.
  static int WhiteAround(const engine::Image& picture, const glm::vec3& screen, int radius) {
    // Scans a square, not a circle: radius 20 covers 41 by 41 pixels. The 0.9 limit on all three
    // channels leaves out the red wall, the blue background and the blended edges of glyphs.
    int count = 0;
    for (int dy = -radius; dy <= radius; ++dy)
      for (int dx = -radius; dx <= radius; ++dx) {
        const Color c = At(picture, glm::vec2(screen) + glm::vec2(dx, dy));
        if (c.r > 0.9f && c.g > 0.9f && c.b > 0.9f) ++count;
      }
    return count;
  }
};

TEST_F(WorldTextWindowTest, ALabelFacesTheCameraAndHidesBehindWhatStandsBeforeIt) {
  const glm::vec3 at(0, 0, 6);
  Label("WWW", at);
  engine::Image picture = Frame();
  const glm::vec3 centre = camera_->WorldToScreenPoint(at);
  EXPECT_GT(WhiteAround(picture, centre, 20), 100) << "drawn over the wall behind it";
  // Beside it, only the wall.
  ExpectNear(At(picture, centre + glm::vec3(0.4f * static_cast<float>(picture.Width()), 0, 0)),
             Color(0.8f, 0.1f, 0.1f));

  // Seen from the side, it still turns its face to the camera.
  camera_->GetTransform().SetPosition({8, 0, 6});
  // From x = 8 the camera looks along -x. A label fixed facing its first viewpoint would now be
  // edge-on and show almost no white.
  camera_->GetTransform().LookAt(at);
  picture = Frame();
  EXPECT_GT(WhiteAround(picture, camera_->WorldToScreenPoint(at), 20), 100);

  // A wall between the camera and the label hides it.
  camera_->GetTransform().SetPosition({0, 0, 0});
  camera_->GetTransform().LookAt(at);
  Box({0, 0, 4}, {4, 4, 0.2f}, Color(0.1f, 0.7f, 0.2f));
  picture = Frame();
  // The camera is back at its first pose, so the centre found earlier still applies. The green box
  // at z = 4 lies before the label at 6 and covers all of it.
  EXPECT_EQ(WhiteAround(picture, centre, 30), 0);
  ExpectNear(At(picture, centre), Color(0.1f, 0.7f, 0.2f));
}

TEST_F(WorldTextWindowTest, ALabelFadesIntoTheFogAsTheSceneDoes) {
  const glm::vec3 at(0, 0, 6);
  Label("WWW", at);
  auto& settings = renderer_->Settings();
  settings.fog = true;
  settings.fogColor = Color(0, 0, 0);
  settings.fogMode = engine::FogMode::Linear;
  settings.fogStart = 0;
  // At depth 6 linear fog leaves (12 - 6) / 12 = 0.5 of the colour, so white over black fog
  // becomes 0.5. The wall at nearly 12 is almost black and cannot be taken for grey glyphs.
  settings.fogEnd = 12;
  const engine::Image picture = Frame();
  const glm::vec3 centre = camera_->WorldToScreenPoint(at);
  EXPECT_EQ(WhiteAround(picture, centre, 20), 0);
  // Half way into the fog: white glyphs turn mid grey.
  int grey = 0;
  for (int dy = -20; dy <= 20; ++dy)
    for (int dx = -20; dx <= 20; ++dx) {
      const Color c = At(picture, glm::vec2(centre) + glm::vec2(dx, dy));
      if (std::abs(c.r - 0.5f) < 0.04f && std::abs(c.g - 0.5f) < 0.04f) ++grey;
    }
  EXPECT_GT(grey, 100);
}

TEST_F(WorldTextWindowTest, ThirtyLabelsCostOneDrawCall) {
  Frame();
  // Taken before any label exists, so the difference later is the labels' cost alone.
  const int without = renderer_->LastFrameStats().drawCalls;
  for (int i = 0; i < 30; ++i) {
    // Six columns by five rows, with twelve distinct texts. Bold follows i % 2, which agrees with
    // the parity of i % 12, so each text appears in one font only.
    engine::WorldText& label =
        Label("x" + std::to_string(i % 12),
              {static_cast<float>(i % 6) - 2.5f, static_cast<float>(i / 6) - 2.0f, 9.0f});
    label.SetBold(i % 2 == 0);
    label.SetHeight(0.4f);
  }
  const engine::Image picture = Frame();
  EXPECT_EQ(renderer_->LastFrameStats().drawCalls, without + 1);
  // Looks at the first label, at the grid's corner, to show that the single draw really put glyphs
  // on screen.
  EXPECT_GT(WhiteAround(picture, camera_->WorldToScreenPoint({-2.5f, -2.0f, 9.0f}), 12), 10);
}

}  // namespace
