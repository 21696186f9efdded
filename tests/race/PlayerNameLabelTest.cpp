/*
 * Checks how bot names are loaded and how a bot's name label is shown and kept on screen. The pool
 * tests read the shipped resources, then temporary folders holding broken or valid lists. The
 * label tests share the race fixture: one builds a whole level and looks at its lanes, the other
 * assembles a label and flag by hand and moves their anchor about in front of a camera. Positions
 * and bounds are read only after a step, which is when the follower places the label.
 */
#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "gameplay/RaceFixture.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/NullRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "race/PlayerNamePool.h"
#include "race/PlayerNameUIFollower.h"
#include "race/PlayerNameUISetter.h"
#include "support/TempDir.h"

namespace {

using race_testing::RaceFixture;

TEST(PlayerNamePoolTest, TheShippedPoolHoldsShortGivenNames) {
  const std::vector<std::string> names =
      PlayerNamePool::Load(engine::Resources(engine::Resources::DefaultRoot()));
  // 149 entries with 147 distinct values mean that loading keeps repeated names, so a change to
  // the shipped list may need both counts updated.
  ASSERT_EQ(names.size(), 149u);
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 147u);
  for (const auto& name : names) {
    // Lengths of 8 and 9 fail although 10 passes.
    EXPECT_TRUE((name.size() >= 3 && name.size() <= 7) || name.size() == 10) << name;
    EXPECT_TRUE(std::all_of(name.begin(), name.end(), [](char ch) { return std::isalpha(ch); }))
        << name;
  }
}

TEST(PlayerNamePoolTest, ABadFileFallsBackToTheBuiltInNamesWithALogLine) {
  struct Case {
    std::string name;
    std::string text;  // empty: no file
  };
  // One bad entry rejects the whole list: the valid "Ann" beside a number or an empty name is not
  // kept.
  const std::vector<Case> cases = {
      {"missing", ""},
      {"not JSON", "[\"Ann\", "},
      {"not a list", "{\"names\": [\"Ann\"]}"},
      {"empty", "[]"},
      {"an entry that is not a text", "[\"Ann\", 3]"},
      {"an empty name", "[\"Ann\", \"\"]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir root;
    std::filesystem::create_directories(root.Path() / "names");
    if (!c.text.empty()) std::ofstream(root.Path() / "names" / "BotNames.json") << c.text;
    // A new capture for each case, opened before the load, keeps an earlier case's log line from
    // satisfying this one.
    engine::ScopedLogCapture log;
    EXPECT_EQ(PlayerNamePool::Load(engine::Resources(root.Path())), PlayerNamePool::BuiltIn());
    EXPECT_TRUE(log.Contains("built-in names"));
  }

  // A valid list in the same place must come back in file order. Without this, the fallback cases
  // would also pass if the loader never found the file.
  testing_support::TempDir root;
  std::filesystem::create_directories(root.Path() / "names");
  std::ofstream(root.Path() / "names" / "BotNames.json") << "[\"Ann\", \"Bo\"]";
  EXPECT_EQ(PlayerNamePool::Load(engine::Resources(root.Path())),
            (std::vector<std::string>{"Ann", "Bo"}));
}

class PlayerNameLabelTest : public RaceFixture {};

TEST_F(PlayerNameLabelTest, EveryBotShowsANameFromThePoolAndAFlag) {
  Level& level = BuildLevel();
  const std::vector<std::string> pool =
      PlayerNamePool::Load(engine::Resources(engine::Resources::DefaultRoot()));
  for (const auto& lane : level.Lanes()) {
    auto* label = lane->Player()->GetComponentInChildren<PlayerNameUISetter>();
    if (lane->IsUserLane()) {
      // The user's own player carries no label, so the loop moves on before anything is read
      // through the null pointer.
      EXPECT_EQ(label, nullptr);
      continue;
    }
    ASSERT_NE(label, nullptr);
    EXPECT_NE(std::find(pool.begin(), pool.end(), label->Text()), pool.end()) << label->Text();
    EXPECT_GE(label->FlagIndex(), 0);
    EXPECT_LT(label->FlagIndex(), static_cast<int>(label->Flags().size()));
  }
}

TEST_F(PlayerNameLabelTest, ALabelStaysWholeInsideTheScreenWhereverItsPlayerIs) {
  GetScene().AddSystem<engine::NullRenderer>(GetScene());  // 540 by 960
  Create("Camera").AddComponent<engine::Camera>();         // at the origin, looking along +z
  auto& anchor = Create("Name Label");
  anchor.AddComponent<engine::Canvas>();
  auto& label = Create("Label", &anchor);
  auto& rect = label.AddComponent<engine::RectTransform>();
  rect.SetPivot({0.5f, 0.5f});
  rect.SetSizeDelta({220.0f, 56.0f});
  label.AddComponent<engine::TextLabel>().SetText("Olga");
  auto& flag = Create("Flag", &label);
  auto& flagRect = flag.AddComponent<engine::RectTransform>();
  // Anchored to the label's left edge by its own right edge, the flag spans -158 to -110 around
  // the label's middle, while the label spans -110 to 110. Clamping the label's rectangle alone
  // would leave the flag cut off.
  flagRect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
  flagRect.SetPivot({1.0f, 0.5f});
  flagRect.SetSizeDelta({48.0f, 32.0f});
  anchor.AddComponent<PlayerNameUIFollower>();
  Step();
  const glm::vec2 canvas = anchor.GetComponent<engine::Canvas>()->Size();
  const float margin = PlayerNameUIFollower::kEdgeMargin;

  const struct {
    const char* where;
    glm::vec3 at;
    bool moved;
  } cases[] = {
      {"in the middle", {0, 0, 10}, false},         {"at the left edge", {-3.2f, 0, 10}, true},
      {"far off to the right", {40, 0, 10}, true},  {"above the top", {0, 9, 10}, true},
      {"in the score's band", {0, 4.5f, 10}, true}, {"below the bottom, left", {-4, -9, 10}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    anchor.GetTransform().SetPosition(c.at);
    Step();
    const engine::UiRect drawn = PlayerNameUIFollower::DrawnBounds(rect);
    EXPECT_GE(drawn.min.x, margin - 0.01f);
    EXPECT_GE(drawn.min.y, margin - 0.01f);
    EXPECT_LE(drawn.max.x, canvas.x - margin + 0.01f);
    // The upper limit is a share of the canvas height instead of the margin, which keeps the label
    // below the score.
    EXPECT_LE(drawn.max.y, canvas.y * (1.0f - PlayerNameUIFollower::kTopBand) + 0.01f);
    // The flag hangs off the rectangle's left side and is kept in too.
    EXPECT_LT(drawn.min.x, rect.CanvasBounds().min.x - 40.0f);
    const glm::vec2 seen(GetScene().FindFirst<engine::Camera>()->WorldToScreenPoint(c.at));
    // The camera answers in pixels and the label is placed in canvas units, hence the division by
    // the scale factor.
    const glm::vec2 expected = seen / anchor.GetComponent<engine::Canvas>()->ScaleFactor();
    // Tested both ways: a label that had room must sit within half a unit of its projected point,
    // and one that had none must have left it.
    EXPECT_EQ(glm::length(rect.AnchoredPosition() - expected) > 0.5f, c.moved);
  }

  // Dividing by a negative depth would still project this point to the middle of the screen, so
  // the label must be put wholly off the left side, not clamped to an edge.
  anchor.GetTransform().SetPosition({0, 0, -10});  // behind the camera
  Step();
  EXPECT_LT(PlayerNameUIFollower::DrawnBounds(rect).max.x, 0.0f);
}

}  // namespace
