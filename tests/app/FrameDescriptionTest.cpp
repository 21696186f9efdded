/*
 * Checks the summary of a frame that FrameDescription::Of takes from a scene: readable texts,
 * counts of objects in view, screen rectangles and camera framing, and their JSON form. Most tests
 * place labels or boxes before one camera, step the scene, and compare the figures with ones
 * worked out by hand. Those figures rest on a 540 by 960 screen, a 60 degree vertical view and
 * canvases drawn at half scale; changing one of these moves the expected pixels. One test builds
 * the whole game instead, and the last checks only how the file path is derived.
 */
#include "app/FrameDescription.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/GameScene.h"
#include "gameplay/Ball.h"
#include "gameplay/PlayerStateBehaviour.h"
#include "gameplay/TrampolineBase.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/WorldText.h"
#include "platform/scene/Transform.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "race/FinishCupsSpawner.h"
#include "skins/SkinsManager.h"
#include "support/SceneFixture.h"
#include "support/TempDir.h"

namespace {

class FrameDescriptionTest : public testing_support::SceneFixture {
 protected:
  void SetUp() override {
    GetScene().AddSystem<engine::NullRenderer>(GetScene());
    Create("Camera").AddComponent<engine::Camera>();  // at the origin, looking along +z
  }

  engine::SceneObject& MakeCanvas(const std::string& name) {
    auto& o = Create(name);
    o.AddComponent<engine::Canvas>();
    return o;
  }

  // The box is 400 by 100 canvas units, which is 200 by 50 pixels at half scale, placed from the
  // middle of the screen; an empty text still needs a name for its object.
  engine::TextLabel& Label(engine::SceneObject& parent, const std::string& text,
                           const glm::vec2& position = glm::vec2(0.0f)) {
    auto& o = Create(text.empty() ? "empty" : text, &parent);
    auto& rect = o.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({400, 100});
    rect.SetAnchoredPosition(position);
    auto& label = o.AddComponent<engine::TextLabel>();
    label.SetText(text);
    return label;
  }

  // An object of a kind with a unit box drawn at its place (or nothing drawn).
  template <class Kind>
  engine::SceneObject& Thing(const glm::vec3& position, bool drawn = true) {
    auto& o = Create("thing");
    o.GetTransform().SetPosition(position);
    o.AddComponent<Kind>();
    if (drawn) {
      // The renderer goes on a child, so the kind's component and its drawn shape sit on different
      // objects and must be matched through the hierarchy.
      Create("model", &o)
          .AddComponent<engine::MeshRenderer>(
              engine::Primitives::Box(),
              engine::Material::Create(engine::Shader::Unlit, engine::Color(1, 0, 0)));
    }
    return o;
  }
};

// Each label that should be left out breaks a single condition, so a text that turns up by mistake
// names the check that failed.
TEST_F(FrameDescriptionTest, ListsOnlyTheTextsAPlayerCanRead) {
  auto& canvas = MakeCanvas("Canvas");
  Label(canvas, "shown");
  Label(canvas, "");
  Label(canvas, "transparent").SetColor(engine::Color(1, 1, 1, 0));
  Label(canvas, "inactive").Object().SetActive(false);
  Label(canvas, "disabled").SetEnabled(false);
  // At half scale 2000 units are 1000 pixels, so this box spans 1170 to 1370 on a screen 540 wide.
  Label(canvas, "off the right edge", {2000, 0});
  Label(canvas, "partly on screen", {540, 0});  // half of it crosses the right edge

  auto& faded = Create("faded", &canvas);
  faded.AddComponent<engine::CanvasGroup>().SetAlpha(0.0f);
  Label(faded, "in a faded group");
  auto& half = Create("half", &canvas);
  half.AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);
  Label(half, "in a half faded group");

  auto& hidden = MakeCanvas("Hidden Canvas");
  Label(hidden, "on an inactive canvas");
  hidden.SetActive(false);

  auto& top = MakeCanvas("Top Canvas");
  top.GetComponent<engine::Canvas>()->SetSortingOrder(5);
  Label(top, "on top");
  // Made after the top canvas but expected before it: sorting order 5 outranks the order of
  // creation.
  auto& nested = MakeCanvas("Nested");
  nested.SetParent(&canvas);
  Label(nested, "on a nested canvas");
  Step();

  EXPECT_EQ(FrameDescription::Of(GetScene()).texts,
            (std::vector<std::string>{"shown", "partly on screen", "in a half faded group",
                                      "on a nested canvas", "on top"}));
}

// Only the two players at depths 5 and 8 and the ball at depth 6 may count; each of the others is
// ruled out for one reason.
TEST_F(FrameDescriptionTest, CountsTheObjectsOfEachKindInTheCamerasView) {
  Thing<PlayerStateBehaviour>({0, 0, 5});
  Thing<PlayerStateBehaviour>({1, 1, 8});
  Thing<PlayerStateBehaviour>({0, 0, -5});        // behind the camera
  Thing<PlayerStateBehaviour>({100, 0, 5});       // far to the side
  Thing<PlayerStateBehaviour>({0, 0, 5}, false);  // nothing drawn
  Thing<PlayerStateBehaviour>({0, 0, 5}).SetActive(false);
  Thing<Ball>({0, 0, 6});
  Thing<Ball>({0, 0, 2000});  // beyond the far plane
  Step();

  const FrameDescription d = FrameDescription::Of(GetScene());
  EXPECT_EQ(d.players, 2);
  EXPECT_EQ(d.balls, 1);
  EXPECT_EQ(d.hoops, 0);
  EXPECT_EQ(d.laneParts, 0);
  EXPECT_EQ(d.screenWidth, 540);
  EXPECT_EQ(d.screenHeight, 960);

  // Nothing is in view of a camera that is switched off.
  GetScene().FindAll<engine::Camera>().front()->SetEnabled(false);
  EXPECT_EQ(FrameDescription::Of(GetScene()).players, 0);
}

TEST_F(FrameDescriptionTest, ListsTheWorldTextsOnScreenWhereTheCameraSeesThem) {
  const auto text = [&](const std::string& words, const glm::vec3& at) -> engine::WorldText& {
    auto& o = Create(words.empty() ? "empty" : words);
    o.GetTransform().SetPosition(at);
    auto& label = o.AddComponent<engine::WorldText>();
    label.SetText(words);
    return label;
  };
  text("ahead", {0, 0, 5});
  text("up right", {1, 2, 5});
  text("behind", {0, 0, -5});
  text("far aside", {100, 0, 5});
  text("", {0, 0, 5});
  text("clear", {0, 0, 5}).SetColor(engine::Color(1, 1, 1, 0));
  text("disabled", {0, 0, 5}).SetEnabled(false);
  Step();

  const FrameDescription d = FrameDescription::Of(GetScene());
  ASSERT_EQ(d.worldTexts.size(), 2u);
  EXPECT_EQ(d.worldTexts[0].text, "ahead");
  EXPECT_NEAR(d.worldTexts[0].x, 270.0f, 0.5f);  // the middle of the 540 by 960 screen
  EXPECT_NEAR(d.worldTexts[0].y, 480.0f, 0.5f);
  EXPECT_EQ(d.worldTexts[1].text, "up right");
  // At depth 5 one unit is 480 / (5 x tan 30) = 166 pixels, so this text lands near (436, 813);
  // the bounds ask only for the direction.
  EXPECT_GT(d.worldTexts[1].x, d.worldTexts[0].x + 20.0f);
  EXPECT_GT(d.worldTexts[1].y, d.worldTexts[0].y + 40.0f);
  const auto j = nlohmann::json::parse(d.ToJson());
  EXPECT_EQ(j["worldTexts"][1]["text"], "up right");
  // The field may be half a pixel off, but the JSON must give exactly 270.
  EXPECT_EQ(j["worldTexts"][0]["x"], 270);
}

TEST_F(FrameDescriptionTest, MeasuresWhatCoversTheScreenCloseToTheCameraAndWhereTheHorizonIs) {
  // The first share comes to 0.333 / 0.577 = 0.577. The box's near face has a half width of 0.333
  // against the view's 0.577 x 540 / 960 = 0.325 at unit depth, so it just fills the width and
  // only the height counts.
  const struct {
    const char* what;
    glm::vec3 at;
    float alpha;
    float share;  // of the screen, within a few metres of the camera
  } cases[] = {
      // Its near face 1.5 m ahead: 0.5 / 1.5 of the half height tan(30 deg), the whole width.
      {"a box just ahead", {0, 0, 2}, 1.0f, (0.5f / 1.5f) / std::tan(glm::radians(30.0f))},
      {"the same box beyond reach", {0, 0, 8}, 1.0f, 0.0f},
      {"a see-through box", {0, 0, 2}, 0.2f, 0.0f},
      {"a box beside the camera, out of view", {3, 0, 0}, 1.0f, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto& thing = Create(c.what);
    thing.GetTransform().SetPosition(c.at);
    thing.AddComponent<engine::MeshRenderer>(
        engine::Primitives::Box(),
        engine::Material::Create(engine::Shader::Unlit, engine::Color(1, 0, 0, c.alpha)));
    Step();
    const FramingFigures f = FrameDescription::Of(GetScene()).framing;
    EXPECT_NEAR(f.nearShare, c.share, 0.03f);
    // The name must be empty exactly when nothing counts as near, so the two figures cannot
    // disagree.
    EXPECT_EQ(f.nearName.empty(), c.share == 0.0f) << f.nearName;
    // Each box is removed and a step taken before the next case, or it could still cover the
    // screen there.
    GetScene().Destroy(thing);
    Step();
  }

  auto* camera = GetScene().FindFirst<engine::Camera>();
  EXPECT_NEAR(FrameDescription::Of(GetScene()).framing.horizonY, 480.0f, 0.5f);
  // Looking 15 degrees down puts the horizon that far above the middle of a 60 degree view.
  camera->GetTransform().SetEulerAngles({15.0f, 0.0f, 0.0f});
  const FramingFigures f = FrameDescription::Of(GetScene()).framing;
  EXPECT_NEAR(f.pitch, 15.0f, 0.01f);
  EXPECT_NEAR(f.roll, 0.0f, 0.01f);
  // 480 + 480 x 0.268 / 0.577 gives about 703: y grows upwards, so a camera looking down raises
  // the horizon on screen.
  EXPECT_NEAR(f.horizonY,
              480.0f + 480.0f * std::tan(glm::radians(15.0f)) / std::tan(glm::radians(30.0f)),
              1.0f);
  const auto j = nlohmann::json::parse(FrameDescription::Of(GetScene()).ToJson(-1));
  EXPECT_NEAR(j["framing"]["camera"]["pitch"].get<double>(), 15.0, 0.01);
}

// The first level's finish, seen from in front of its cup column: the cups' multipliers stand
// beside them, bottom to top.
TEST(FrameDescriptionGameTest, ListsTheFinishCupsLabelsInACupFinishLevel) {
  // The folder is declared first so that it outlives the scene whose settings database it holds.
  testing_support::TempDir dir;
  engine::SceneConfig config;
  config.settings = engine::SettingsStore::Open(dir.Path() / "settings.db");
  config.seed = 5;
  engine::Scene scene(std::move(config));
  scene.AddSystem<engine::NullRenderer>(scene);
  BuildGameScene(scene, {dir.Path(), "Control"});
  for (int i = 0; i < 3; ++i)
    scene.Frame(1.0 / 60);
  const auto columns = scene.FindAll<FinishCupsSpawner>();
  ASSERT_EQ(columns.size(), 1u);
  const glm::vec3 column = columns.front()->GetTransform().Position();
  // Only this eye: the game's camera, framing the short level, sees the cups from afar too.
  for (engine::Camera* game : scene.FindAll<engine::Camera>())
    game->SetEnabled(false);
  auto& eye = scene.CreateObject("Looking at the cups");
  // The eye and its target share one height, so the view is level and a higher cup lands at a
  // higher y.
  eye.GetTransform().SetPosition(column + glm::vec3(0, 3, -10));
  eye.GetTransform().LookAt(column + glm::vec3(0, 3, 0));
  eye.AddComponent<engine::Camera>().SetDepth(100);
  scene.Frame(1.0 / 60);

  std::vector<std::string> texts;
  // Starts below any pixel of the screen, so the first label passes.
  float lastY = -1.0f;
  for (const auto& t : FrameDescription::Of(scene).worldTexts) {
    if (t.text.starts_with("x")) {
      texts.push_back(t.text);
      EXPECT_GT(t.y, lastY) << t.text << " stands above the cup below";
      lastY = t.y;
    }
  }
  // Must stop the test: with fewer than four labels, begin() + 4 would run past the end.
  ASSERT_GE(texts.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 4),
            (std::vector<std::string>{"x1.0", "x1.5", "x2.0", "x2.5"}));
}

// Rectangles in pixels with y up: a label's box on the 540 by 960 screen (its canvas at half
// scale), and the players and trampolines where the camera draws them, clipped to the screen.
TEST_F(FrameDescriptionTest, GivesTheScreenRectanglesOfTextsPlayersAndTrampolines) {
  auto& canvas = MakeCanvas("Canvas");
  Label(canvas, "middle");
  Label(canvas, "up right", {200, 600});
  Thing<PlayerStateBehaviour>({0, 0, 5});
  Thing<PlayerStateBehaviour>({100, 0, 5});  // out of view: no rectangle
  Thing<TrampolineBase>({1.0f, 0, 5});
  Thing<TrampolineBase>({1.7f, 0, 5});  // partly off the right edge
  Step();

  const FrameDescription d = FrameDescription::Of(GetScene());
  ASSERT_EQ(d.rects.labels.size(), 2u);
  EXPECT_EQ(d.rects.labels[0].text, "middle");
  // Centre (270, 480) with half extents of 100 and 25 pixels; the next label's offset of (200,
  // 600) units moves that box by (100, 300).
  EXPECT_EQ(d.rects.labels[0].rect, (engine::UiRect{{170, 455}, {370, 505}}));
  EXPECT_EQ(d.rects.labels[1].rect, (engine::UiRect{{270, 755}, {470, 805}}));

  ASSERT_EQ(d.rects.players.size(), 1u);
  const engine::UiRect player = d.rects.players[0];
  EXPECT_TRUE(player.Contains({270, 480})) << "the camera looks at it";
  EXPECT_NEAR(player.Center().x, 270.0f, 1.0f);
  ASSERT_EQ(d.rects.trampolines.size(), 2u);
  EXPECT_GT(d.rects.trampolines[0].Center().x, player.Center().x + 50.0f) << "to its right";
  EXPECT_EQ(d.rects.trampolines[1].max.x, 540.0f) << "clipped to the screen";
  // The unit box at x = 1.7 spans 1.2 to 2.2, while half the view is 1.62 wide at depth 5, so it
  // straddles the edge.
  EXPECT_LT(d.rects.trampolines[1].min.x, 540.0f);

  const auto j = nlohmann::json::parse(d.ToJson());
  EXPECT_EQ(j["rects"]["texts"][0]["rect"], nlohmann::json::array({170, 455, 370, 505}));
  EXPECT_EQ(j["rects"]["players"].size(), 1u);
  EXPECT_EQ(j["rects"]["trampolines"].size(), 2u);
}

TEST_F(FrameDescriptionTest, IsWrittenAsJsonBesideThePicture) {
  auto& canvas = MakeCanvas("Canvas");
  Label(canvas, "TAP TO PLAY");
  // The byte 0xff never occurs in UTF-8, and nlohmann::json by default throws when it dumps such a
  // string, so the writer has to deal with it.
  Label(canvas, "bad \xff byte");
  Thing<PlayerStateBehaviour>({0, 0, 5});
  auto& skins = Create("Skins").AddComponent<Hypercasual::Core::SkinsManager>();
  skins.skins = {Hypercasual::Core::Skin("Dunes")};
  Step(3);

  testing_support::TempDir dir;
  const auto file = FrameDescription::PathFor(dir.Path() / "shot.png");
  EXPECT_EQ(file, dir.Path() / "shot.json");
  ASSERT_TRUE(FrameDescription::Of(GetScene()).Write(file));
  std::ifstream in(file);
  const auto j = nlohmann::json::parse(in);
  EXPECT_EQ(j["frame"], 3);
  EXPECT_DOUBLE_EQ(j["gameSeconds"].get<double>(), GetScene().GetClock().GameTime());
  EXPECT_EQ(j["texts"][0], "TAP TO PLAY");
  EXPECT_EQ(j["texts"].size(), 2u) << "a text with a bad byte is still listed";
  EXPECT_EQ(j["inView"]["players"], 1);
  EXPECT_EQ(j["screen"]["height"], 960);
  EXPECT_EQ(j["skin"], "Dunes");

  engine::ScopedLogCapture log;
  // The parent folders do not exist, and Write is expected to return false and log rather than
  // create them.
  EXPECT_FALSE(FrameDescription::Of(GetScene()).Write(dir.Path() / "no" / "such" / "x.json"));
  EXPECT_TRUE(log.Contains("could not write"));
}

TEST(FrameDescriptionPathTest, TakesThePicturesNameWithJsonInPlaceOfItsExtension) {
  // Only the last extension is replaced, and a name without one gets it added. A picture already
  // named .json gets a second .json, so the description never shares the picture's path.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"shot.png", "shot.json"},
      {"dir/a.b.png", "dir/a.b.json"},
      {"noextension", "noextension.json"},
      {"shot.json", "shot.json.json"},
  };
  for (const auto& [picture, description] : cases)
    EXPECT_EQ(FrameDescription::PathFor(picture), std::filesystem::path(description)) << picture;
}

}  // namespace
