/*
 * Checks text pop-ups from the request to their removal: a template is built under the pop-up
 * area, placed where the active camera sees a world point, animated, and destroyed. The fixture
 * wires the camera, canvas, controller and effects manager together, and tests enter either
 * through the controller or through the effects manager. Positions are compared on screen, with
 * the camera's own projection as the reference. The rest covers keeping clear of the score and
 * working without a camera or template.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/CameraManager.h"
#include "feedback/EffectsManager.h"
#include "feedback/PopUpManager.h"
#include "feedback/TextPopUp.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/NullRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "support/SceneFixture.h"

namespace {

// A camera looking down the lane, an overlay canvas with the pop-up area, and the pop-up manager
// set up as the game scene sets it.
class TextPopUpTest : public testing_support::SceneFixture {
 protected:
  TextPopUpTest() {
    GetScene().AddSystem<engine::NullRenderer>(GetScene());
    auto& cameraObject = Create("Main Camera");
    cameraObject.GetTransform().SetPosition({0.0f, 7.0f, -9.0f});
    cameraObject.GetTransform().LookAt({0.0f, 2.0f, 8.0f});
    camera_ = &cameraObject.AddComponent<engine::Camera>();
    // World points are projected through the active camera; without one a pop-up stays where its
    // template puts it, as the last test shows.
    Create("Cameras").AddComponent<Hypercasual::Core::CameraManager>().SetActiveCamera(*camera_);

    auto& canvas = Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& area = Create("PopUps", &canvas);
    area_ = &area.AddComponent<engine::RectTransform>();
    // The area fills its parent canvas, so its centre is the canvas centre, which the score test
    // uses as its origin.
    area_->Stretch();
    auto& controller = Create("PopUpManager").AddComponent<PopUpManager>().GetTextPopUpController();
    controller.SetDefaultTemplate(MakeTemplate("Standard", {0.0f, 0.0f}));
    controller.SetDefaultContainer(*area_);
    effects_ = &Create("Effects").AddComponent<EffectsManager>();
    // Standard text uses the controller's default template, so that template has to be set first.
    effects_->SetStandardTextPopUpTemplate(controller.DefaultTemplate());
    effects_->SetBigTextPopUpTemplate(MakeTemplate("Big", kBigPlace));
  }

  // A pop-up that sits, unplaced, at `place` from the middle of its container.
  static engine::Template MakeTemplate(const std::string& name, glm::vec2 place) {
    // The place is captured by value because the builder runs for each pop-up, long after this
    // function has returned.
    return engine::Template(name, [place](engine::SceneObject& root) {
      auto& rect = root.AddComponent<engine::RectTransform>();
      // With both anchors in the middle, the anchored position is the offset from the container's
      // centre and the size stays 200 by 80.
      rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
      rect.SetSizeDelta({200.0f, 80.0f});
      rect.SetAnchoredPosition(place);
      root.AddComponent<engine::TextLabel>().SetColor(engine::Color::White());
      root.AddComponent<TextPopUp>();
    });
  }

  TextPopUpController& Controller() { return PopUpManager::Instance()->GetTextPopUpController(); }
  static glm::vec2 Centre(const TextPopUp& popUp) {
    return popUp.Object().GetComponent<engine::RectTransform>()->ScreenBounds().Center();
  }
  // The depth is dropped, leaving a screen point that can be compared with the centre of a rect's
  // screen bounds.
  glm::vec2 SeenAt(const glm::vec3& world) const {
    const glm::vec3 screen = camera_->WorldToScreenPoint(world);
    return {screen.x, screen.y};
  }

  // Well away from the centre, so a big text that was moved or reset to zero would be noticed.
  static constexpr glm::vec2 kBigPlace{0.0f, 250.0f};
  static constexpr engine::Color kRed{1, 0, 0, 1};
  engine::Camera* camera_ = nullptr;
  engine::RectTransform* area_ = nullptr;
  EffectsManager* effects_ = nullptr;
};

TEST_F(TextPopUpTest, PopUpsSitWhereTheActiveCameraSeesTheirWorldPoint) {
  for (const glm::vec3& world :
       {glm::vec3{0.0f, 2.0f, 8.0f}, glm::vec3{1.5f, 3.0f, 12.0f}, glm::vec3{-2.0f, 1.0f, 5.0f}}) {
    SCOPED_TRACE(testing::Message() << world.x << "," << world.y << "," << world.z);
    TextPopUpController::Options options;
    options.worldPosition = world;
    TextPopUp* popUp = Controller().PopUp(GetScene(), "+30", options);
    ASSERT_NE(popUp, nullptr);
    // Half a pixel is allowed for rounding on the way from screen to canvas units and back.
    EXPECT_NEAR(Centre(*popUp).x, SeenAt(world).x, 0.5f);
    EXPECT_NEAR(Centre(*popUp).y, SeenAt(world).y, 0.5f);
    EXPECT_EQ(popUp->TextField()->Text(), "+30");
    EXPECT_EQ(popUp->Object().Parent(), &area_->Object());
  }
}

TEST_F(TextPopUpTest, TheEffectsTextGoesToItsWorldPointAndTheBigTextStaysInItsPlace) {
  engine::ScopedLogCapture log;
  const glm::vec3 ball{0.5f, 4.0f, 10.0f};
  // The order of the two calls fixes the child indices read below: the standard text is child 0
  // and the big one child 1.
  effects_->ShowText("+30", kRed, ball);
  effects_->ShowBigText("Perfect!", kRed);
  ASSERT_EQ(area_->Object().ChildCount(), 2u);
  auto* standard = area_->Object().Child(0).GetComponent<TextPopUp>();
  auto* big = area_->Object().Child(1).GetComponent<TextPopUp>();
  ASSERT_TRUE(standard && big);
  EXPECT_NEAR(Centre(*standard).x, SeenAt(ball).x, 0.5f);
  EXPECT_NEAR(Centre(*standard).y, SeenAt(ball).y, 0.5f);
  EXPECT_EQ(standard->TextField()->GetColor(), kRed);
  EXPECT_EQ(big->TextField()->Text(), "Perfect!");
  EXPECT_EQ(big->Object().GetComponent<engine::RectTransform>()->AnchoredPosition(), kBigPlace);
  EXPECT_EQ(big->TextField()->GetColor(), kRed);
}

TEST_F(TextPopUpTest, APopUpRisesFadesAndIsGoneAfterItsDuration) {
  TextPopUp* popUp = Controller().PopUp(GetScene(), "+1");
  ASSERT_NE(popUp, nullptr);
  // The reference turns false when the object is destroyed, while the raw pop-up pointer would
  // dangle, so only the reference is read after the last step.
  engine::Ref<engine::SceneObject> object = popUp->Object();
  const float startY = popUp->Object().GetComponent<engine::RectTransform>()->AnchoredPosition().y;
  Simulate(0.5);
  ASSERT_TRUE(object);
  EXPECT_GT(popUp->Object().GetComponent<engine::RectTransform>()->AnchoredPosition().y, startY);
  EXPECT_LT(popUp->TextField()->Alpha(), 1.0f);
  EXPECT_GT(popUp->TextField()->Alpha(), 0.8f) << "half way through its life it still reads";
  // This makes 0.95 s, when the pop-up must still exist; the next 0.1 s brings it to 1.05 s, when
  // it must be gone.
  Simulate(0.45);
  EXPECT_TRUE(object);
  Simulate(0.1);
  EXPECT_FALSE(object);
}

// A pop-up whose world point is seen on the score, or just below it so that its rise or punch
// would reach it, moves down until it clears the score all its life; one seen elsewhere stays.
TEST_F(TextPopUpTest, APopUpPlacedOnTheScoreMovesBelowItAndStaysThereAsItRises) {
  // The score is a sibling of the pop-up area under the same canvas, so both use the same units.
  auto& scoreObject = Create("Score", area_->Object().Parent());
  auto& score = scoreObject.AddComponent<engine::RectTransform>();
  score.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  score.SetSizeDelta({600.0f, 150.0f});
  Controller().AddKeepClear(score);
  const glm::vec3 ball{0.0f, 2.0f, 8.0f};  // seen in the middle of the screen
  const glm::vec2 seen = SeenAt(ball);
  const engine::UiRect bounds = score.ScreenBounds();
  struct Case {
    const char* name;
    float scoreAbove;  // the score's centre above the ball's screen point, canvas units
    bool moves;
  };
  // The score reaches 75 units below its centre. At 110 its lower edge is 35 units above the
  // ball's point, within reach of a pop-up whose top half alone is 40. At 400 the edge is 325
  // units above, far out of reach.
  for (const Case& c : {Case{"on the score", 0.0f, true}, Case{"just under it", 110.0f, true},
                        Case{"far under it", 400.0f, false}}) {
    SCOPED_TRACE(c.name);
    // The score is 150 units high, so its height in pixels gives the scale. Moving it does not
    // change its height, which is why bounds read once before the loop will do.
    const float pixelsPerUnit = bounds.Height() / 150.0f;
    // The ball's offset from the centre of the area is in pixels, so it is turned into canvas
    // units before the case's own offset is added.
    score.SetAnchoredPosition(
        {0.0f, (seen.y - area_->ScreenBounds().Center().y) / pixelsPerUnit + c.scoreAbove});
    TextPopUpController::Options options;
    options.worldPosition = ball;
    TextPopUp* popUp = Controller().PopUp(GetScene(), "+30", options);
    ASSERT_NE(popUp, nullptr);
    popUp->PopUpSettings().UpDistance = 0.0f;  // read where it starts; the rise was counted
    const engine::UiRect at = popUp->Object().GetComponent<engine::RectTransform>()->ScreenBounds();
    const engine::UiRect keep = score.ScreenBounds();
    if (!c.moves) {
      EXPECT_NEAR(at.Center().y, seen.y, 0.5f);
      continue;
    }
    EXPECT_LT(at.Center().y, seen.y);
    EXPECT_NEAR(at.Center().x, seen.x, 0.5f) << "moved straight down";
    // At the top of its rise and punch (defaults 0.5 units and half its size) it still clears.
    const float top = at.max.y + (0.5f + 0.25f * 80.0f) * pixelsPerUnit;
    EXPECT_LT(top, keep.min.y);
  }
}

TEST_F(TextPopUpTest, WithoutACameraOrTemplateNothingBreaks) {
  engine::ScopedLogCapture log;
  // A missing camera costs only the placement: the text still appears at the template's offset,
  // here zero, and the log says why.
  Hypercasual::Core::CameraManager::Instance()->SetActiveCamera(nullptr);
  TextPopUpController::Options options;
  options.worldPosition = glm::vec3{1.0f, 2.0f, 3.0f};
  TextPopUp* popUp = Controller().PopUp(GetScene(), "+5", options);
  ASSERT_NE(popUp, nullptr);  // shown where its template puts it
  EXPECT_EQ(popUp->Object().GetComponent<engine::RectTransform>()->AnchoredPosition(),
            glm::vec2(0.0f));
  EXPECT_TRUE(log.Contains("no active camera"));

  Controller().SetDefaultTemplate({});
  // The pop-up made above is still in the area, so the count is taken now and must not grow.
  const std::size_t children = area_->Object().ChildCount();
  EXPECT_EQ(Controller().PopUp(GetScene(), "+5"), nullptr);
  EXPECT_EQ(area_->Object().ChildCount(), children);
  EXPECT_TRUE(log.Contains("no template"));
}

}  // namespace
