// Runs under a virtual X server (see tests/CMakeLists.txt): the platform's fingers and mouse
// work the screens' kit in a real window.
#include <SDL.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/CarouselPrefab.h"
#include "platform/GlWindowFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "ui/NuboButton.h"
#include "ui/PanelManager.h"

namespace {

using Nuboworks::Panels::CarouselState;
using Nuboworks::Panels::NuboButton;

class CarouselWindowTest : public testing_support::GlWindowFixture {
 protected:
  // Two pages the width of the window, a button in the middle of each.
  void SetUp() override {
    GlWindowFixture::SetUp();
    OpenScene();
    scene_->CreateObject("Panels").AddComponent<Nuboworks::Panels::PanelManager>();
    engine::SceneObject& canvas = scene_->CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    std::vector<content::CarouselPage> pages;
    for (int i = 0; i < 2; ++i) {
      pages.push_back([this, i](engine::SceneObject& page) {
        engine::SceneObject& object = scene_->CreateObject("Button", &page);
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta({500, 300});
        object.AddComponent<engine::UiImage>().SetRaycastTarget(true);
        object.AddComponent<NuboButton>().OnClick.SubscribeForever(
            [this, i] { clicks.push_back(i); });
      });
    }
    content::CarouselSetup setup;
    setup.size = {1080, 1200};
    carousel = &content::CarouselPrefab::Build(canvas, setup, pages);
    Settle();
    window = SDL_GL_GetCurrentWindow();
    SDL_GetWindowSize(window, &w, &h);
  }

  void Settle() {
    for (int i = 0; i < 600 && (!carousel->IsOpened() || carousel->State() != CarouselState::Idle);
         ++i)
      Frame();
  }
  // A finger at a point of the window (points from the top-left corner, as the platform has it).
  void Finger(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = 1;
    e.tfinger.x = x / static_cast<float>(w);
    e.tfinger.y = y / static_cast<float>(h);
    SDL_PushEvent(&e);
    Frame();
  }
  void Mouse(Uint32 type, int x, int y) {
    SDL_WarpMouseInWindow(window, x, y);
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(window);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
    Frame();
  }

  Nuboworks::Panels::NuboCarousel* carousel = nullptr;
  SDL_Window* window = nullptr;
  int w = 0;
  int h = 0;
  std::vector<int> clicks;
};

TEST_F(CarouselWindowTest, FingersAndTheMouseTapButtonsAndSwipePages) {
  const float cx = static_cast<float>(w) / 2;
  const float cy = static_cast<float>(h) / 2;
  Finger(SDL_FINGERDOWN, cx, cy);
  Finger(SDL_FINGERUP, cx, cy);
  EXPECT_EQ(clicks, (std::vector<int>{0})) << "a finger's tap";

  // A swipe to the left that starts on the button.
  Finger(SDL_FINGERDOWN, cx, cy);
  Finger(SDL_FINGERMOTION, cx - 20, cy);
  Finger(SDL_FINGERMOTION, cx - 60, cy);
  Finger(SDL_FINGERUP, cx - 100, cy);
  Settle();
  EXPECT_EQ(carousel->SelectedIndex(), 1);
  EXPECT_EQ(clicks, (std::vector<int>{0})) << "the swipe pressed nothing";

  Mouse(SDL_MOUSEBUTTONDOWN, w / 2, h / 2);
  Mouse(SDL_MOUSEBUTTONUP, w / 2, h / 2);
  EXPECT_EQ(clicks, (std::vector<int>{0, 1})) << "the mouse's click on the second page";
}

}  // namespace
