// Runs under a virtual X server (see tests/CMakeLists.txt): the canvases drawn by the GL back end
// agree with what the headless back end says is there.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "GlWindowFixture.h"

#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/PngWriter.h"
#include "platform/render/Window.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"

namespace {

using engine::Alignment;
using engine::Color;
using engine::RectTransform;
using engine::SceneObject;
using engine::TextLabel;
using engine::UiImage;

constexpr Color kBackdrop{0.10f, 0.14f, 0.30f, 1.0f};
constexpr Color kPlay{0.98f, 0.55f, 0.10f, 1.0f};
constexpr Color kRadial{1.0f, 0.85f, 0.15f, 1.0f};
const Color kRow[3] = {{0.9f, 0.2f, 0.25f}, {0.2f, 0.8f, 0.35f}, {0.25f, 0.45f, 0.95f}};

RectTransform& Rect(SceneObject& o, const glm::vec2& anchor, const glm::vec2& position,
                    const glm::vec2& size) {
  auto& rt = o.AddComponent<RectTransform>();
  rt.SetAnchors(anchor, anchor);
  rt.SetAnchoredPosition(position);
  rt.SetSizeDelta(size);
  return rt;
}

TextLabel& Label(engine::Scene& scene, SceneObject& parent, const std::string& name,
                 const std::string& text, float size) {
  auto& o = scene.CreateObject(name, &parent);
  auto& rt = o.AddComponent<RectTransform>();
  rt.Stretch();
  auto& label = o.AddComponent<TextLabel>();
  label.SetText(text);
  label.SetFontSize(size);
  label.SetAlignment(Alignment::MiddleCenter);
  return label;
}

// A small game screen: a panel, a title with an outline, mixed Latin and Chinese, a row laid out
// by a group, a button and a disabled one, a slider, a radial timer and a wrapped paragraph.
void BuildScreen(engine::Scene& scene) {
  auto& root = scene.CreateObject("Canvas");
  root.AddComponent<engine::Canvas>();

  auto& backdrop = scene.CreateObject("Backdrop", &root);
  backdrop.AddComponent<RectTransform>().Stretch({40, 40}, {40, 40});
  backdrop.AddComponent<UiImage>().SetColor(kBackdrop);

  auto& title = scene.CreateObject("TitleBox", &root);
  Rect(title, {0.5f, 1.0f}, {0, -170}, {1000, 160});
  auto& titleLabel = Label(scene, title, "Title", "Springshot", 110);
  titleLabel.SetBold(true);
  titleLabel.SetOutlineColor(Color(0.05f, 0.05f, 0.1f));
  titleLabel.SetOutlineWidth(8);

  auto& score = scene.CreateObject("ScoreBox", &root);
  Rect(score, {0.5f, 1.0f}, {0, -320}, {1000, 90});
  Label(scene, score, "Score", "Score 1250 \xE6\x9C\x80\xE9\xAB\x98 3400", 60)
      .SetColor(Color(1.0f, 0.9f, 0.4f));

  auto& row = scene.CreateObject("Row", &root);
  Rect(row, {0.5f, 1.0f}, {0, -480}, {900, 160});
  auto& group = row.AddComponent<engine::HorizontalLayoutGroup>();
  group.SetSpacing(30);
  group.SetPadding({20, 20, 10, 10});
  group.SetChildControlWidth(true);
  group.SetChildControlHeight(true);
  group.SetChildForceExpandWidth(true);
  group.SetChildForceExpandHeight(true);
  for (int i = 0; i < 3; ++i) {
    auto& cell = scene.CreateObject("Cell" + std::to_string(i), &row);
    cell.AddComponent<RectTransform>();
    cell.AddComponent<UiImage>().SetColor(kRow[i]);
  }

  auto& play = scene.CreateObject("Play", &root);
  Rect(play, {0.5f, 0.5f}, {-230, 80}, {400, 150});
  play.AddComponent<UiImage>().SetColor(kPlay);
  play.AddComponent<engine::Button>();
  auto& playLabel = Label(scene, play, "PlayLabel", "PLAY", 80);
  playLabel.SetBold(true);
  playLabel.SetRaycastTarget(false);

  auto& locked = scene.CreateObject("Locked", &root);
  Rect(locked, {0.5f, 0.5f}, {230, 80}, {400, 150});
  locked.AddComponent<UiImage>().SetColor(kPlay);
  locked.AddComponent<engine::Button>().SetInteractable(false);
  Label(scene, locked, "LockedLabel", "Locked", 64).SetRaycastTarget(false);

  auto& slider = scene.CreateObject("Slider", &root);
  Rect(slider, {0.5f, 0.5f}, {0, -120}, {860, 50});
  slider.AddComponent<UiImage>().SetColor(Color(0.3f, 0.3f, 0.35f));
  auto& fill = scene.CreateObject("Fill", &slider);
  auto& fillRect = fill.AddComponent<RectTransform>();
  fillRect.Stretch();
  fill.AddComponent<UiImage>().SetColor(Color(0.3f, 0.9f, 0.4f));
  auto& s = slider.AddComponent<engine::Slider>();
  s.SetFillRect(&fillRect);
  s.SetValue(0.6f);

  auto& timer = scene.CreateObject("Timer", &root);
  Rect(timer, {0.5f, 0.5f}, {0, -330}, {260, 260});
  auto& radial = timer.AddComponent<UiImage>();
  radial.SetColor(kRadial);
  radial.SetType(UiImage::Type::Filled);
  radial.SetFillMethod(UiImage::FillMethod::Radial360);
  radial.SetFillOrigin(2);
  radial.SetFillAmount(0.65f);

  auto& text = scene.CreateObject("TextBox", &root);
  Rect(text, {0.5f, 0.0f}, {0, 360}, {860, 300});
  auto& paragraph = Label(scene, text, "Paragraph",
                          "Bounce on the trampoline and throw the ball through every hoop "
                          "before the others do.",
                          52);
  paragraph.SetAlignment(Alignment::UpperLeft);

  auto& cjk = scene.CreateObject("CjkBox", &root);
  Rect(cjk, {0.5f, 0.0f}, {0, 140}, {1000, 90});
  Label(scene, cjk, "Cjk",
        "\xE3\x81\x93\xE3\x82\x93\xE3\x81\xAB\xE3\x81\xA1\xE3\x81\xAF "
        "\xEC\x95\x88\xEB\x85\x95\xED\x95\x98\xEC\x84\xB8\xEC\x9A\x94",
        60)
      .SetUseUniversalFont(true);
}

// What the headless back end reports: every rectangle on the screen and every label's lines.
struct Report {
  std::map<std::string, engine::UiRect> rects;
  std::map<std::string, std::vector<std::string>> lines;
  std::map<std::string, std::vector<int>> lineWidths;
  std::map<std::string, engine::UiRect> textRects;

  static Report Of(engine::Scene& scene) {
    Report r;
    for (RectTransform* rt : scene.FindAll<RectTransform>())
      r.rects[rt->Object().Name()] = rt->ScreenBounds();
    for (TextLabel* label : scene.FindAll<TextLabel>()) {
      const std::string& name = label->Object().Name();
      for (const auto& line : label->Layout().lines) {
        r.lines[name].push_back(line.text);
        r.lineWidths[name].push_back(line.width);
      }
      r.textRects[name] = label->TextRect();
    }
    return r;
  }
};

class UiWindowTest : public testing_support::GlWindowFixture {
 protected:
  // A scene drawn by the GL back end, with a camera that clears to grey behind the canvas.
  void OpenScene() { GlWindowFixture::OpenScene(Color(0.5f, 0.5f, 0.5f)); }
};

TEST_F(UiWindowTest, TheDrawnScreenIsWhereTheHeadlessBackEndSaysItIs) {
  const engine::ScreenMetrics screen = window_->Metrics();
  Report headless;
  {
    engine::Scene scene;
    scene.AddSystem<engine::NullRenderer>(scene, screen);
    BuildScreen(scene);
    scene.Frame(1.0 / 60.0);
    headless = Report::Of(scene);
  }
  OpenScene();
  BuildScreen(*scene_);
  const engine::Image picture = Frame();
  const Report drawn = Report::Of(*scene_);

  // Sizes, positions and texts, measured and wrapped, are the same in both back ends.
  EXPECT_EQ(drawn.rects, headless.rects);
  EXPECT_EQ(drawn.lines, headless.lines);
  EXPECT_EQ(drawn.lineWidths, headless.lineWidths);
  EXPECT_EQ(drawn.textRects, headless.textRects);
  ASSERT_GE(drawn.lines.at("Paragraph").size(), 2u) << "the paragraph wraps";

  const std::filesystem::path shot = std::filesystem::current_path() / "ui_canvas.png";
  ASSERT_TRUE(engine::WritePng(shot, picture));
  std::cout << "picture of the canvas: " << shot.string() << "\n";

  // Plain images show their colours where their rectangles are; the row's cells share it.
  const auto centre = [&](const std::string& name) { return drawn.rects.at(name).Center(); };
  ExpectNear(At(picture, drawn.rects.at("Backdrop").min + glm::vec2(6, 6)), kBackdrop);
  ExpectNear(At(picture, drawn.rects.at("Backdrop").min - glm::vec2(6, 6)),
             Color(0.5f, 0.5f, 0.5f));
  for (int i = 0; i < 3; ++i)
    ExpectNear(At(picture, centre("Cell" + std::to_string(i))), kRow[i]);
  // The disabled button is drawn dimmed.
  const Color locked = At(picture, drawn.rects.at("Locked").min + glm::vec2(4, 4));
  EXPECT_LT(locked.r, kPlay.r - 0.1f);
  // The radial timer, filled 65% clockwise from the top: the right half is filled, the upper
  // left quarter is not.
  const engine::UiRect timer = drawn.rects.at("Timer");
  ExpectNear(At(picture, timer.Center() + glm::vec2(timer.Width() * 0.3f, 0)), kRadial);
  ExpectNear(At(picture, timer.Center() + glm::vec2(-timer.Width() * 0.2f, timer.Height() * 0.3f)),
             kBackdrop);
}

// The glyphs of a label fall inside the text rectangle the headless back end measures, and fill
// it: as many bands of ink as lines, and ink reaching its edges.
TEST_F(UiWindowTest, TextInkFillsItsMeasuredRectangle) {
  OpenScene();
  auto& root = scene_->CreateObject("Canvas");
  root.AddComponent<engine::Canvas>();
  auto& box = scene_->CreateObject("Box", &root);
  Rect(box, {0.5f, 0.5f}, {0, 0}, {700, 600});
  auto& label = Label(*scene_, box, "Text", "Hoops and balls bounce higher every single level", 64);
  label.SetColor(Color(1, 1, 1));
  engine::Image picture = Frame();

  const engine::Canvas& canvas = *root.GetComponent<engine::Canvas>();
  const float scale = canvas.ScaleFactor();
  const engine::UiRect text = label.TextRect();
  const engine::UiRect onScreen{text.min * scale, text.max * scale};
  // Around the block in screen pixels; the label's rectangle is centred on the screen.
  const glm::vec2 centre = canvas.Size() * 0.5f * scale;
  const engine::UiRect block{onScreen.min + centre, onScreen.max + centre};

  int left = picture.Width(), right = -1, top = picture.Height(), bottom = -1;
  std::vector<int> inkRows(static_cast<std::size_t>(picture.Height()), 0);
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      if (picture.Pixel(x, y).r < 0.75f) continue;  // the grey background is 0.5
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
      inkRows[static_cast<std::size_t>(y)] = 1;
    }
  }
  ASSERT_GE(right, 0) << "no text was drawn";
  const float blockTop = static_cast<float>(picture.Height()) - block.max.y;  // rows from the top
  const float blockBottom = static_cast<float>(picture.Height()) - block.min.y;
  EXPECT_GE(static_cast<float>(left), block.min.x - 1);
  EXPECT_LE(static_cast<float>(right), block.max.x + 1);
  EXPECT_GE(static_cast<float>(top), blockTop - 1);
  EXPECT_LE(static_cast<float>(bottom), blockBottom + 1);
  EXPECT_LE(static_cast<float>(left), block.min.x + 8) << "ink starts at the left edge";
  EXPECT_GE(static_cast<float>(right), block.max.x - 8) << "the widest line reaches the right";

  int bands = 0;
  for (std::size_t y = 1; y < inkRows.size(); ++y)
    bands += inkRows[y] && !inkRows[y - 1] ? 1 : 0;
  ASSERT_GE(label.LineCount(), 2);
  EXPECT_EQ(bands, label.LineCount());
}

// A sprite is drawn upright and unmirrored: its top-left pixel at the image's top left.
TEST_F(UiWindowTest, ASpriteShowsTheRightWayUp) {
  OpenScene();
  auto& root = scene_->CreateObject("Canvas");
  root.AddComponent<engine::Canvas>();
  engine::Image pixels(2, 2);
  const Color topLeft{1, 0, 0}, topRight{0, 1, 0}, bottomLeft{0, 0, 1}, bottomRight{1, 1, 1};
  pixels.SetPixel(0, 0, topLeft);
  pixels.SetPixel(1, 0, topRight);
  pixels.SetPixel(0, 1, bottomLeft);
  pixels.SetPixel(1, 1, bottomRight);
  auto& o = scene_->CreateObject("Flag", &root);
  auto& rt = Rect(o, {0.5f, 0.5f}, {0, 0}, {400, 400});
  o.AddComponent<UiImage>().SetSprite(engine::Sprite("flag", pixels));
  const engine::Image picture = Frame();
  // Texel centres, a quarter of the way in from each side.
  const engine::UiRect r = rt.ScreenBounds();
  const glm::vec2 q = r.Size() * 0.25f;
  ExpectNear(At(picture, {r.min.x + q.x, r.max.y - q.y}), topLeft, 0.02f);
  ExpectNear(At(picture, {r.max.x - q.x, r.max.y - q.y}), topRight, 0.02f);
  ExpectNear(At(picture, {r.min.x + q.x, r.min.y + q.y}), bottomLeft, 0.02f);
  ExpectNear(At(picture, {r.max.x - q.x, r.min.y + q.y}), bottomRight, 0.02f);
}

}  // namespace
