#pragma once
// A real window with a scene drawn by the GL back end, for the tests that run under a virtual X
// server: open the window, then the scene, run frames and read back their pictures.

#include <memory>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Color.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Image.h"
#include "platform/render/Window.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace testing_support {

class GlWindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::WindowConfig config;
    config.vsync = false;
    window_ = engine::Window::Open(config);
    ASSERT_TRUE(window_) << "no window: these tests run under scripts/with-xvfb";
  }
  void TearDown() override {
    scene_.reset();
    window_.reset();
  }

  // A scene with the input, the GL back end and a camera.
  void OpenScene() {
    scene_ = std::make_unique<engine::Scene>();
    input_ = &scene_->AddSystem<engine::Input>();
    renderer_ = &scene_->AddSystem<engine::GlRenderer>(*scene_, window_->Metrics());
    ASSERT_TRUE(renderer_->Ready());
    camera_ = &scene_->CreateObject("Camera").AddComponent<engine::Camera>();
  }
  // The same, with a camera that clears to `background`.
  void OpenScene(const engine::Color& background) {
    OpenScene();
    if (camera_) camera_->SetBackgroundColor(background);
  }

  // Runs one frame and returns its picture.
  engine::Image Frame() {
    window_->Poll(input_);
    renderer_->SetScreen(window_->Metrics());
    scene_->Frame(1.0 / 60.0);
    engine::Image picture;
    EXPECT_TRUE(renderer_->ReadPixels(picture));
    window_->Present();
    return picture;
  }
  // The pixel at a screen point (pixels, y up).
  static engine::Color At(const engine::Image& picture, const glm::vec2& screen) {
    return picture.Pixel(static_cast<int>(screen.x),
                         picture.Height() - 1 - static_cast<int>(screen.y));
  }
  // A projected world point (its depth is left out).
  static engine::Color At(const engine::Image& picture, const glm::vec3& screen) {
    return At(picture, glm::vec2(screen));
  }
  static void ExpectNear(const engine::Color& actual, const engine::Color& expected,
                         float tolerance = 4 / 255.0f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
  }

  std::unique_ptr<engine::Window> window_;
  std::unique_ptr<engine::Scene> scene_;
  engine::Input* input_ = nullptr;
  engine::GlRenderer* renderer_ = nullptr;
  engine::Camera* camera_ = nullptr;
};

}  // namespace testing_support
