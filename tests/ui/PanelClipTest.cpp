#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Transform.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"
#include "ui/DefaultPanelController.h"
#include "ui/PanelFixture.h"

namespace {

using panels_testing::PanelFixture;
using panels_testing::PanelState;
using panels_testing::RecordingPanel;

// The shipped controller's text with parts replaced, or a whole other text.
struct Damage {
  const char* name;
  std::vector<std::pair<std::string, std::string>> edits;  // each: what, by what
  std::optional<std::string> whole = std::nullopt;         // the file's text instead
  bool missing = false;                                    // no file at all
};

void PrintTo(const Damage& damage, std::ostream* out) {
  *out << damage.name;
}

std::string ShippedController() {
  std::ifstream in(engine::Resources::DefaultRoot() / "NuboPanels" / "Animators" /
                   "Default Panel Controller.json");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An assets folder of the test's own holding only the damaged panel controller; made before the
// scene, which reads its assets from there.
class DamagedControllerAssets {
 protected:
  explicit DamagedControllerAssets(const Damage& damage) {
    std::filesystem::create_directories(file_.parent_path());
    if (damage.missing) return;
    std::string text = damage.whole.value_or(shipped_);
    for (const auto& [from, to] : damage.edits) {
      for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
        text.replace(at, from.size(), to);
        at += to.size();
      }
    }
    std::ofstream(file_) << text;
  }

  // Read before the assets folder is switched to the test's own.
  std::string shipped_ = ShippedController();
  testing_support::TempDir assets_;
  std::filesystem::path file_ =
      assets_.Path() / "NuboPanels" / "Animators" / "Default Panel Controller.json";
  testing_support::ScopedEnv env_{"SPRINGSHOT_ASSETS", assets_.Path().string()};
};

class PanelClipTest : public DamagedControllerAssets,
                      public PanelFixture,
                      public ::testing::WithParamInterface<Damage> {
 protected:
  PanelClipTest() : DamagedControllerAssets(GetParam()) { AddManager(); }
};

// However the clips are damaged, a panel opens and closes within a second, is fully shown when
// open, and the file is named with what is wrong.
TEST_P(PanelClipTest, PanelsStillOpenAndCloseInBoundedTime) {
  engine::ScopedLogCapture log;
  auto& panel = MakePanel("Win");
  Step();
  panel.Open();
  ASSERT_TRUE(StepUntil(panel, PanelState::Opened, 60));
  EXPECT_NEAR(panel.Alpha(), 1.0f, 1e-3f);
  EXPECT_NEAR(panel.GetTransform().LocalScale().x, 1.0f, 1e-3f);
  // The built-in clips animate: the opening is not a jump.
  panel.Close();
  Step();
  EXPECT_GT(panel.Progress(), 0.0f);
  ASSERT_TRUE(StepUntil(panel, PanelState::Closed, 60));
  EXPECT_FALSE(panel.Object().ActiveSelf());
  EXPECT_TRUE(log.Contains(file_.string())) << "no line naming " << file_;
}

INSTANTIATE_TEST_SUITE_P(
    Damages, PanelClipTest,
    ::testing::Values(
        Damage{"Missing", {}, std::nullopt, true}, Damage{"Empty", {}, "{}"},
        Damage{"AList", {}, "[]"}, Damage{"Null", {}, "null"},
        Damage{"NotJson", {}, "{\"clips\": ["},
        // Every time 0: clips that take no time at all.
        Damage{"ZeroTimes",
               {{R"("length": 0.3,)", R"("length": 0,)"},
                {R"("length": 0.2,)", R"("length": 0,)"},
                {R"("t": 0.15)", R"("t": 0)"},
                {R"("t": 0.2)", R"("t": 0)"},
                {R"("t": 0.3)", R"("t": 0)"}}},
        Damage{"NegativeTimes",
               {{R"("length": 0.3,)", R"("length": -5,)"}, {R"("t": 0.3)", R"("t": -0.3)"}}},
        Damage{"HugeLength", {{R"("length": 0.3,)", R"("length": 3000,)"}}},
        Damage{"HugeKeyTimes",
               {{R"("length": 0.3,)", R"("length": 0,)"}, {R"("t": 0.3)", R"("t": 3000)"}}},
        Damage{"NonNumericTimes",
               {{R"("length": 0.3,)", R"("length": "long",)"},
                {R"({"t": 0.15, "v": 1})", R"({"t": "soon", "v": 1})"}}},
        Damage{"NoOpeningState", {{R"({"name": "Open", "clip": "Open"},)", ""}}},
        // The closing clip fades the panel out; the opening one's fade in is unreadable.
        Damage{"OpeningLeavesOpacityAlone",
               {{R"("property": "alpha", "smooth": false, "keys": [
          {"t": 0, "v": 0})",
                 R"("property": "opacity", "smooth": false, "keys": [
          {"t": 0, "v": 0})"}}}),
    [](const ::testing::TestParamInfo<Damage>& p) { return std::string(p.param.name); });

TEST(DefaultPanelControllerTest, TheShippedAndTheBuiltInControllersPassTheCheck) {
  using Nuboworks::Panels::DefaultPanelController;
  engine::ScopedLogCapture log;
  const auto shipped =
      DefaultPanelController::Load(engine::Resources(engine::Resources::DefaultRoot()));
  ASSERT_NE(shipped, nullptr);
  EXPECT_NE(shipped->name, DefaultPanelController::BuiltIn()->name);
  EXPECT_EQ(DefaultPanelController::Problem(*shipped), "");
  EXPECT_EQ(DefaultPanelController::Problem(*DefaultPanelController::BuiltIn()), "");
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

}  // namespace
