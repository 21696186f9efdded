#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/UiFixture.h"
#include "platform/log/Log.h"
#include "platform/scene/Transform.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiGeometry.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace {

using engine::Alignment;
using engine::Canvas;
using engine::RectTransform;
using engine::ScreenMetrics;
using engine::UiImage;
using engine::UiRect;
using ui_testing::UiFixture;

void ExpectRectNear(const UiRect& actual, const UiRect& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.min.x, expected.min.x, tolerance);
  EXPECT_NEAR(actual.min.y, expected.min.y, tolerance);
  EXPECT_NEAR(actual.max.x, expected.max.x, tolerance);
  EXPECT_NEAR(actual.max.y, expected.max.y, tolerance);
}

class UiLayoutTest : public UiFixture {};

// The canvas scales the 1080x1920 reference to the screen: by its width, its height, or the
// geometric blend of the two.
TEST_F(UiLayoutTest, TheCanvasScalesTheReferenceResolutionToTheScreen) {
  struct Case {
    ScreenMetrics screen;
    float match;
    float scale;
  };
  const Case cases[] = {
      {{1080, 1920}, 0.0f, 1.0f},
      {{540, 960}, 0.0f, 0.5f},
      {{540, 960}, 1.0f, 0.5f},
      {{1200, 1600}, 0.0f, 1200.0f / 1080.0f},  // a squat tablet matched by width
      {{1200, 1600}, 1.0f, 1600.0f / 1920.0f},  // ... by height
      {{1200, 1600}, 0.5f, std::sqrt(1200.0f / 1080.0f * 1600.0f / 1920.0f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.screen.width << "x" << c.screen.height << " match " << c.match);
    Renderer().SetScreen(c.screen);
    TheCanvas().SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(TheCanvas().ScaleFactor(), c.scale, 1e-5f);
    EXPECT_NEAR(TheCanvas().Size().x * c.scale, static_cast<float>(c.screen.width), 1e-2f);
    EXPECT_NEAR(TheCanvas().Size().y * c.scale, static_cast<float>(c.screen.height), 1e-2f);
  }
  engine::ScopedLogCapture log;
  TheCanvas().SetReferenceResolution({0, 1920});
  EXPECT_TRUE(log.Contains("reference resolution"));
  EXPECT_EQ(TheCanvas().ReferenceResolution(), Canvas::kDefaultReferenceResolution);
}

// Anchors, pivot, size delta and anchored position place a rectangle in its parent; the same
// layout keeps its proportions on a screen of another size.
TEST_F(UiLayoutTest, AnchorsPlaceRectanglesOnTheCanvasAtEveryScreenSize) {
  struct Case {
    const char* what;
    glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
    // In canvas units, as fractions of the canvas's size plus fixed units: min = f0 * size + u0.
    glm::vec2 minFraction, minUnits, maxFraction, maxUnits;
  };
  const Case cases[] = {
      {"centred",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {200, 100},
       {0, 0},
       {0.5f, 0.5f},
       {-100, -50},
       {0.5f, 0.5f},
       {100, 50}},
      {"top right corner, pivot at its own corner",
       {1, 1},
       {1, 1},
       {1, 1},
       {300, 120},
       {-20, -40},
       {1, 1},
       {-320, -160},
       {1, 1},
       {-20, -40}},
      {"bottom bar across the width",
       {0, 0},
       {1, 0},
       {0.5f, 0},
       {-80, 150},
       {0, 30},
       {0, 0},
       {40, 30},
       {1, 0},
       {-40, 180}},
      {"stretched to the right half",
       {0.5f, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {0, 0},
       {0.5f, 0},
       {0, 0},
       {1, 1},
       {0, 0}},
      {"pivot off centre moves the rectangle round the anchor",
       {0.25f, 0.75f},
       {0.25f, 0.75f},
       {0, 1},
       {100, 100},
       {10, -10},
       {0.25f, 0.75f},
       {10, -110},
       {0.25f, 0.75f},
       {110, -10}},
  };
  for (const ScreenMetrics screen : {ScreenMetrics{1080, 1920}, ScreenMetrics{720, 1560}}) {
    Renderer().SetScreen(screen);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << " on " << screen.width << "x" << screen.height);
      auto& o = Create(c.what, &TheCanvas().Object());
      auto& rt = o.AddComponent<RectTransform>();
      rt.SetAnchors(c.anchorMin, c.anchorMax);
      rt.SetPivot(c.pivot);
      rt.SetSizeDelta(c.sizeDelta);
      rt.SetAnchoredPosition(c.position);
      const glm::vec2 size = TheCanvas().Size();
      const UiRect expected{c.minFraction * size + c.minUnits, c.maxFraction * size + c.maxUnits};
      ExpectRectNear(rt.CanvasBounds(), expected);
      const float scale = TheCanvas().ScaleFactor();
      ExpectRectNear(rt.ScreenBounds(), {expected.min * scale, expected.max * scale}, 1e-2f);
      EXPECT_NEAR(rt.Size().x, expected.Width(), 1e-3f);
      GetScene().Destroy(o);
    }
    Step();
  }
}

TEST_F(UiLayoutTest, ChildrenAreAnchoredInTheirParentsRectangle) {
  auto& parent = Control("Parent", nullptr, {300, 400}, {400, 200});  // (100,300)-(500,500)
  parent.SetPivot({0, 0});                                            // now (300,400)-(700,600)
  auto& child = Control("Child", &parent.Object(), {0, 0}, {0, 0});
  child.Stretch({10, 20}, {30, 40});
  ExpectRectNear(child.CanvasBounds(), {{310, 420}, {670, 560}});
  // The offsets are the corners relative to the anchors, and setting one keeps the other.
  EXPECT_EQ(child.OffsetMin(), glm::vec2(10, 20));
  EXPECT_EQ(child.OffsetMax(), glm::vec2(-30, -40));
  child.SetOffsetMin({0, 0});
  ExpectRectNear(child.CanvasBounds(), {{300, 400}, {670, 560}});
  child.SetOffsetMax({0, 0});
  ExpectRectNear(child.CanvasBounds(), {{300, 400}, {700, 600}});
  child.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  child.SetSize({50, 60});
  EXPECT_EQ(child.Size(), glm::vec2(50, 60));
  // A point on the screen, brought into the child's own space, is relative to its pivot.
  child.SetAnchoredPosition({0, 0});
  const auto local = child.ScreenToLocal(glm::vec2(510, 500));
  ASSERT_TRUE(local);
  EXPECT_NEAR(local->x, 10, 1e-3f);
  EXPECT_NEAR(local->y, 0, 1e-3f);
  EXPECT_TRUE(child.ContainsScreenPoint({520, 525}));
  EXPECT_FALSE(child.ContainsScreenPoint({530, 500}));

  // An object under the canvas without a rectangle of its own covers its parent's.
  auto& group = Create("Group", &parent.Object());
  auto& inner = Control("Inner", &group, {0, 0}, {0, 0});
  inner.Stretch();
  ExpectRectNear(inner.CanvasBounds(), parent.CanvasBounds());
  // Outside any canvas there is nothing to be placed in.
  auto& loose = Create("Loose").AddComponent<RectTransform>();
  EXPECT_EQ(loose.GetCanvas(), nullptr);
  EXPECT_EQ(loose.ScreenBounds(), UiRect{});
}

// The object's scale and turn about z act about the pivot, and reach the children.
TEST_F(UiLayoutTest, ScaleAndRotationActAboutThePivot) {
  auto& rt = Control("Badge", nullptr, {500, 500}, {200, 100});
  auto& child = Control("Dot", &rt.Object(), {0, 0}, {10, 10});  // at the badge's bottom left
  rt.GetTransform().SetLocalScale({2, 2, 1});
  ExpectRectNear(rt.CanvasBounds(), {{300, 400}, {700, 600}});
  ExpectRectNear(child.CanvasBounds(), {{290, 390}, {310, 410}});
  rt.GetTransform().SetLocalScale({1, 1, 1});
  rt.GetTransform().SetLocalEulerAngles({0, 0, 90});  // a quarter turn anticlockwise
  const auto corners = rt.CanvasCorners();
  EXPECT_NEAR(corners[0].x, 550, 1e-3f);  // the bottom-left corner went to the bottom right
  EXPECT_NEAR(corners[0].y, 400, 1e-3f);
  ExpectRectNear(rt.CanvasBounds(), {{450, 400}, {550, 600}});
  EXPECT_TRUE(rt.ContainsScreenPoint({540, 590}));
  EXPECT_FALSE(rt.ContainsScreenPoint({590, 510}));
}

// The bounds of a rectangle and everything below it, placed from the top of the branch, are
// bit for bit those each rectangle works out from the canvas down: through turns, scales, an
// object without a rectangle, a second rectangle on one object, and not below what is hidden.
TEST_F(UiLayoutTest, BoundsBelowARectangleAreEachOnesOwnBounds) {
  const auto expectEachOwn = [](const RectTransform& top, const std::string& where) {
    std::vector<UiRect> own;
    for (const RectTransform* part : top.Object().GetComponentsInChildren<RectTransform>())
      own.push_back(part->CanvasBounds());
    const std::vector<UiRect> below = top.CanvasBoundsInChildren();
    ASSERT_EQ(below.size(), own.size()) << where;
    for (std::size_t i = 0; i < own.size(); ++i) {
      EXPECT_EQ(below[i].min, own[i].min) << where << ", rectangle " << i;
      EXPECT_EQ(below[i].max, own[i].max) << where << ", rectangle " << i;
    }
  };
  auto& label = Control("Label", nullptr, {300, 700}, {240, 60});
  label.GetTransform().SetLocalEulerAngles({0, 0, 17});
  auto& flag = Control("Flag", &label.Object(), {10, 30}, {40, 40});
  flag.GetTransform().SetLocalScale({1.5f, 0.75f, 1});
  auto& plain = Create("Plain", &flag.Object());
  plain.GetTransform().SetLocalPosition({3, 4, 0});
  auto& dot = Control("Dot", &plain, {5, 5}, {8, 8});
  dot.Object().AddComponent<RectTransform>();
  auto& hidden = Control("Hidden", &label.Object(), {200, 0}, {500, 500});
  Control("UnderHidden", &hidden.Object(), {0, 0}, {900, 900});
  hidden.Object().SetActive(false);
  Step();
  expectEachOwn(label, "on the canvas");
  EXPECT_EQ(label.CanvasBoundsInChildren().size(), 4u);  // label, flag and the dot's two

  // Outside any canvas, a canvas further down places its own branch.
  auto& loose = Create("Loose");
  loose.AddComponent<RectTransform>();
  auto& inner = Create("Inner", &loose);
  inner.AddComponent<Canvas>();
  Control("OnInner", &inner, {50, 50}, {20, 20});
  Step();
  expectEachOwn(*loose.GetComponent<RectTransform>(), "outside a canvas");
  // An inactive branch has none.
  label.Object().SetActive(false);
  EXPECT_TRUE(flag.CanvasBoundsInChildren().empty());
}

class LayoutGroupTest : public UiFixture {
 protected:
  // A row or column of 1000x400 at the canvas's bottom left, with children of the given sizes.
  template <class Group>
  Group& Make(std::initializer_list<glm::vec2> sizes) {
    auto& rt = Control("Group", nullptr, {500, 200}, {1000, 400});
    auto& group = rt.Object().AddComponent<Group>();
    int i = 0;
    for (const glm::vec2& size : sizes)
      children_.push_back(&Control("Child" + std::to_string(i++), &rt.Object(), {0, 0}, size));
    return group;
  }
  UiRect Bounds(std::size_t i) {
    TheCanvas().UpdateLayout();
    return children_.at(i)->CanvasBounds();
  }
  std::vector<RectTransform*> children_;
};

TEST_F(LayoutGroupTest, ARowPlacesChildrenInOrderWithPaddingAndSpacing) {
  auto& row = Make<engine::HorizontalLayoutGroup>({{100, 50}, {200, 80}, {50, 50}});
  row.SetPadding({10, 20, 30, 40});
  row.SetSpacing(15);
  ExpectRectNear(Bounds(0), {{10, 320}, {110, 370}});
  ExpectRectNear(Bounds(1), {{125, 290}, {325, 370}});
  ExpectRectNear(Bounds(2), {{340, 320}, {390, 370}});

  // The block of children moves as a whole to the aligned place in the room left.
  row.SetChildAlignment(Alignment::MiddleCenter);
  // Room 970 x 330 from (10, 40); the block is 380 wide: starts at 10 + (970 - 380) / 2.
  ExpectRectNear(Bounds(0), {{305, 180}, {405, 230}});
  ExpectRectNear(Bounds(1), {{420, 165}, {620, 245}});
  row.SetChildAlignment(Alignment::LowerRight);
  ExpectRectNear(Bounds(2), {{930, 40}, {980, 90}});

  // Inactive children and those that ask to be left out take no room.
  children_[0]->Object().SetActive(false);
  auto& ignored = children_[1]->Object().AddComponent<engine::LayoutElement>();
  ignored.SetIgnoreLayout(true);
  row.SetChildAlignment(Alignment::UpperLeft);
  ExpectRectNear(Bounds(2), {{10, 320}, {60, 370}});
  EXPECT_EQ(row.PreferredSize(), glm::vec2(10 + 50 + 20, 50 + 30 + 40));
}

TEST_F(LayoutGroupTest, ControlledSizesShareTheRoomOrFollowWhatChildrenPrefer) {
  auto& column = Make<engine::VerticalLayoutGroup>({{100, 50}, {200, 80}});
  column.SetSpacing(20);
  column.SetChildControlWidth(true);
  column.SetChildControlHeight(true);
  column.SetChildForceExpandWidth(true);
  column.SetChildForceExpandHeight(true);
  // 400 high less one gap, shared: each 50 + 125 and 80 + 125; both as wide as the column.
  ExpectRectNear(Bounds(0), {{0, 225}, {1000, 400}});
  ExpectRectNear(Bounds(1), {{0, 0}, {1000, 205}});

  // Without expansion a controlled child takes what it prefers: a label its text's size, an
  // element the size it names (what it does not name stays as it is).
  column.SetChildForceExpandWidth(false);
  column.SetChildForceExpandHeight(false);
  auto& label = children_[0]->Object().AddComponent<engine::TextLabel>();
  label.SetText("Level 12");
  label.SetWrapping(false);
  children_[1]->Object().AddComponent<engine::LayoutElement>().SetPreferredSize({300, -1});
  children_[1]->SetSizeDelta({200, 80});
  const glm::vec2 text(label.PreferredWidth(), label.PreferredHeight());
  ASSERT_GT(text.x, 0);
  ASSERT_GT(text.y, 0);
  const UiRect first = Bounds(0);
  EXPECT_NEAR(first.Width(), text.x, 1e-3f);
  EXPECT_NEAR(first.Height(), label.PreferredHeight(), 1e-3f);
  EXPECT_NEAR(first.max.y, 400, 1e-3f);
  ExpectRectNear(Bounds(1), {{0, first.min.y - 20 - 80}, {300, first.min.y - 20}});
}

// A group inside a group: the inner one is sized from its own children.
TEST_F(LayoutGroupTest, NestedGroupsAskTheirChildren) {
  auto& column = Make<engine::VerticalLayoutGroup>({});
  column.SetChildControlWidth(true);
  column.SetChildControlHeight(true);
  auto& inner = Control("Inner", &column.Object(), {0, 0}, {10, 10});
  auto& innerRow = inner.Object().AddComponent<engine::HorizontalLayoutGroup>();
  innerRow.SetSpacing(10);
  Control("A", &inner.Object(), {0, 0}, {100, 60});
  auto& b = Control("B", &inner.Object(), {0, 0}, {150, 40});
  TheCanvas().UpdateLayout();
  ExpectRectNear(inner.CanvasBounds(), {{0, 340}, {260, 400}});
  ExpectRectNear(b.CanvasBounds(), {{110, 360}, {260, 400}});
}

// Siblings draw in hierarchy order, later ones on top; children draw over their parent.
TEST_F(UiLayoutTest, ControlsDrawInHierarchyOrder) {
  auto& back = Panel("Back", nullptr, {500, 500}, {400, 400});
  auto& child = Panel("Child", &back.Object(), {100, 100}, {50, 50});
  auto& front = Panel("Front", nullptr, {600, 600}, {400, 400});
  const auto order = [&] {
    engine::UiDrawList list;
    Ui().BuildDrawList(list);
    std::vector<std::string> names;
    for (const auto& batch : list.batches)
      names.push_back(batch.source->Object().Name());
    return names;
  };
  EXPECT_EQ(order(), (std::vector<std::string>{"Back", "Child", "Front"}));
  front.Object().SetAsFirstSibling();
  EXPECT_EQ(order(), (std::vector<std::string>{"Front", "Back", "Child"}));
  child.SetEnabled(false);
  back.SetColor(engine::Color(1, 1, 1, 0));  // invisible: nothing to draw
  EXPECT_EQ(order(), (std::vector<std::string>{"Front"}));
  // A canvas with a higher sorting order draws over one with a lower.
  auto& top = Create("Top");
  top.AddComponent<Canvas>().SetSortingOrder(5);
  Panel("Popup", &top, {0, 0}, {10, 10});
  TheCanvas().SetSortingOrder(6);
  EXPECT_EQ(order(), (std::vector<std::string>{"Popup", "Front"}));
}

// A filled image shows the given share of its rectangle: from one side, or round the centre.
TEST_F(UiLayoutTest, FilledImagesCoverTheirShare) {
  auto& image = Panel("Bar", nullptr, {500, 500}, {400, 200});  // (300,400)-(700,600)
  image.SetType(UiImage::Type::Filled);
  const auto drawn = [&] {
    engine::UiDrawList list;
    Ui().BuildDrawList(list);
    std::vector<engine::ui_geometry::Point> fan;
    float area = 0;
    for (std::size_t i = 0; i + 2 < list.vertices.size(); i += 3) {
      const engine::ui_geometry::Point t[3] = {{list.vertices[i].position, {}},
                                               {list.vertices[i + 1].position, {}},
                                               {list.vertices[i + 2].position, {}}};
      area += engine::ui_geometry::FanArea(t);
    }
    return std::pair{list, area};
  };
  image.SetFillAmount(0.3f);
  auto [list, area] = drawn();
  ASSERT_EQ(list.batches.size(), 1u);
  EXPECT_NEAR(area, 0.3f * 400 * 200, 1.0f);
  float right = 0;
  for (const auto& v : list.vertices)
    right = std::max(right, v.position.x);
  EXPECT_NEAR(right, 300 + 0.3f * 400, 1e-3f) << "filled from the left";
  image.SetFillOrigin(UiImage::kOriginRight);
  float left = 1e9f;
  for (const auto& v : drawn().first.vertices)
    left = std::min(left, v.position.x);
  EXPECT_NEAR(left, 700 - 0.3f * 400, 1e-3f);

  // Round fills follow the angle: every eighth of a turn reaches a corner or the middle of a side,
  // so the area covered is exactly that share.
  image.SetFillMethod(UiImage::FillMethod::Radial360);
  for (int eighths = 1; eighths <= 8; ++eighths) {
    SCOPED_TRACE(eighths);
    image.SetFillAmount(static_cast<float>(eighths) / 8.0f);
    EXPECT_NEAR(drawn().second, 400 * 200 * static_cast<float>(eighths) / 8.0f, 1.0f);
  }
  image.SetFillAmount(0.0f);
  EXPECT_TRUE(drawn().first.batches.empty());

  engine::ScopedLogCapture log;
  image.SetFillOrigin(4);
  EXPECT_TRUE(log.Contains("fill origin"));
  image.SetFillAmount(0.5f);
  image.SetFillAmount(std::nanf(""));
  EXPECT_EQ(image.FillAmount(), 0.5f);
  EXPECT_TRUE(log.Contains("fill amount"));
}

// Rounded corners take the corners' squares less their quarter circles off the picture, filled or
// not; the shadow is drawn first, moved by its offset, opaque in its core and clear at its edge.
TEST_F(UiLayoutTest, RoundedImagesLoseTheirCornersAndCastTheirShadowBelow) {
  auto& image = Panel("Card", nullptr, {500, 500}, {400, 200});  // (300,400)-(700,600)
  const float r = 50.0f;
  image.SetCornerRadius(r);
  const auto opaqueArea = [](const engine::UiDrawList& list, const engine::UiBatch& batch,
                             float alpha) {
    float area = 0;
    for (std::size_t i = batch.first; i + 2 < batch.first + batch.count; i += 3) {
      const auto& v = list.vertices;
      if (v[i].color.a < alpha || v[i + 1].color.a < alpha || v[i + 2].color.a < alpha) continue;
      const engine::ui_geometry::Point t[3] = {
          {v[i].position, {}}, {v[i + 1].position, {}}, {v[i + 2].position, {}}};
      area += engine::ui_geometry::FanArea(t);
    }
    return area;
  };
  const float cornerLoss = (4.0f - std::numbers::pi_v<float>)*r * r;
  struct Case {
    const char* name;
    UiImage::Type type;
    float fill;
    float area;
  };
  for (const Case& c : {Case{"whole", UiImage::Type::Simple, 1.0f, 400 * 200 - cornerLoss},
                        Case{"filled to 0.3 from the left", UiImage::Type::Filled, 0.3f,
                             120 * 200 - cornerLoss * 0.5f}}) {
    SCOPED_TRACE(c.name);
    image.SetType(c.type);
    image.SetFillAmount(c.fill);
    engine::UiDrawList list;
    Ui().BuildDrawList(list);
    ASSERT_EQ(list.batches.size(), 1u);
    EXPECT_NEAR(opaqueArea(list, list.batches[0], 1.0f), c.area, c.area * 0.005f);
    float right = 0;
    for (const auto& v : list.vertices)
      right = std::max(right, v.position.x);
    EXPECT_LE(right, 300 + 400 * c.fill + 1.0f);
  }

  image.SetType(UiImage::Type::Simple);
  image.SetColor({1, 1, 1, 0.5f});
  image.SetShadow({{0, 0, 0, 0.4f}, {0, -10}, 20});
  engine::UiDrawList list;
  Ui().BuildDrawList(list);
  ASSERT_EQ(list.batches.size(), 2u);
  const engine::UiBatch& shadow = list.batches[0];
  EXPECT_FALSE(shadow.sprite);
  engine::UiRect extent{glm::vec2(1e9f), glm::vec2(-1e9f)};
  float strongest = 0, weakest = 1;
  for (std::size_t i = shadow.first; i < shadow.first + shadow.count; ++i) {
    const auto& v = list.vertices[i];
    extent.min = glm::min(extent.min, v.position);
    extent.max = glm::max(extent.max, v.position);
    strongest = std::max(strongest, v.color.a);
    weakest = std::min(weakest, v.color.a);
  }
  EXPECT_NEAR(strongest, 0.4f * 0.5f, 1e-5f) << "times the image's own alpha";
  EXPECT_EQ(weakest, 0.0f);
  ExpectRectNear(extent, {{290, 380}, {710, 600}});
  // The core, at full shadow, is the image moved down and shrunk by half the softness.
  EXPECT_NEAR(opaqueArea(list, shadow, 0.2f),
              380 * 180 - (4.0f - std::numbers::pi_v<float>)*40 * 40, 380 * 180 * 0.005f);

  engine::ScopedLogCapture log;
  image.SetCornerRadius(-3.0f);
  EXPECT_EQ(image.CornerRadius(), r);
  image.SetShadow({{0, 0, 0, 1}, {0, 0}, std::nanf("")});
  EXPECT_EQ(image.GetShadow().softness, 0.0f);
  EXPECT_TRUE(log.Contains("corner radius"));
  EXPECT_TRUE(log.Contains("softness"));
}

TEST(RadialFillTest, TheEdgeOfTheFillIsAtTheAngleOfTheAmount) {
  using engine::ui_geometry::RadialFill;
  const UiRect square{{-1, -1}, {1, 1}};
  struct Case {
    float amount;
    int origin;
    bool clockwise;
    float degrees;  // where the last edge point lies, anticlockwise from +x
  };
  const Case cases[] = {
      {0.1f, 0, true, 270 - 36},   // from the bottom, clockwise: towards the left
      {0.1f, 0, false, 270 + 36},  // anticlockwise: towards the right
      {0.3f, 2, true, 90 - 108},   // from the top, clockwise past the right side
      {0.6f, 3, true, 180 - 216},  // from the left
      {0.05f, 1, false, 18},       // from the right, anticlockwise
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.amount << " from " << c.origin);
    const auto fan = RadialFill(square, c.amount, c.origin, c.clockwise);
    ASSERT_GE(fan.size(), 3u);
    EXPECT_EQ(fan.front().local, glm::vec2(0, 0));
    const glm::vec2 end = fan.back().local;
    const float radians = c.degrees * std::numbers::pi_v<float> / 180.0f;
    const glm::vec2 dir(std::cos(radians), std::sin(radians));
    EXPECT_NEAR(end.x * dir.y - end.y * dir.x, 0.0f, 1e-4f) << "on the ray";
    EXPECT_GT(glm::dot(end, dir), 0.0f);
    EXPECT_NEAR(std::max(std::abs(end.x), std::abs(end.y)), 1.0f, 1e-5f) << "on the edge";
    // Texture coordinates follow the points.
    EXPECT_NEAR(fan.back().uv.x, (end.x + 1) / 2, 1e-5f);
  }
}

}  // namespace
