/*
 * Checks how the ball catalogue turns JSON into the balls a player can choose from. Read takes
 * parsed data and Load takes a resource folder; both give a list whose entries hold a sprite and a
 * template for the model. Faults are reported through the log, which the tests capture and search.
 * A bad entry is dropped alone, while a catalogue without a usable ball falls back to the built-in
 * one. The last test loads the shipped catalogue itself.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/BallCatalogue.h"
#include "platform/log/Log.h"
#include "platform/render/Image.h"
#include "platform/resources/Resources.h"
#include "support/SceneFixture.h"
#include "support/TempDir.h"

namespace {

using content::BallCatalogue;
using nlohmann::json;

// The models are built when instantiated, so a scene shows what a catalogue entry makes.
class BallCatalogueTest : public testing_support::SceneFixture {
 protected:
  // The name exists only on an instance, so this creates the model in the fixture's scene and
  // leaves it there.
  std::string ModelNameOf(const BallInfo& info) {
    engine::SceneObject& model = GetScene().Instantiate(info.Template);
    return model.Name();
  }
};

TEST_F(BallCatalogueTest, ABadEntryIsLoggedAndLeftOutWhileTheOthersKeepTheirOrder) {
  const json good = {{"name", "Good"}, {"pattern", "stripes"}};
  const json last = {{"name", "Last"}};
  struct Case {
    std::string name;
    json entry;
    std::string logged;
  };
  // The bad entry always sits between two good ones, so messages that count from 1 call it entry
  // 2. A repeated name can be detected only because Good has been read before it.
  const std::vector<Case> cases = {
      {"not an object", json::array({1, 2}), "entry 2 is not an object"},
      {"no name", {{"pattern", "plain"}}, "entry 2 has no name"},
      {"an empty name", {{"name", ""}}, "entry 2 has no name"},
      {"a name that is not text", {{"name", 7}}, "entry 2 has no name"},
      {"a repeated name", {{"name", "Good"}}, "repeats the name \"Good\""},
      {"an unknown pattern", {{"name", "Odd"}, {"pattern", "zigzag"}}, "unknown pattern"},
      {"a pattern that is not text", {{"name", "Odd"}, {"pattern", 3}}, "unknown pattern"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case keeps an earlier case's message from satisfying this one.
    engine::ScopedLogCapture log;
    const std::vector<BallInfo> balls =
        BallCatalogue::Read({{"balls", json::array({good, c.entry, last})}});
    EXPECT_TRUE(log.Contains(c.logged));
    // An assertion, as the lines below index both balls.
    ASSERT_EQ(balls.size(), 2u);
    EXPECT_EQ(balls[0].Sprite.Name(), "Good");
    EXPECT_EQ(balls[1].Sprite.Name(), "Last");
  }
}

// A catalogue that offers no usable ball still offers one: the built-in ball, with a line that
// names the file and what is wrong with it.
TEST_F(BallCatalogueTest, ADamagedCatalogueOffersTheBuiltInBall) {
  testing_support::TempDir assets;
  // Opening a file for writing does not create its folder.
  std::filesystem::create_directories(assets.Path() / "balls");
  const std::string file = (assets.Path() / "balls" / "Balls.json").string();
  struct Case {
    const char* text;  // nullptr: no file
    const char* reason;
  };
  // Three stages can fail, each with its own reason: the text is missing or not JSON, the JSON has
  // no list under "balls", or the list has no entry that can be used. A bare null is valid JSON
  // and so belongs to the second.
  const Case cases[] = {
      {nullptr, "cannot be read"},
      {"{oops", "cannot be read"},
      {"{}", "no \"balls\" list"},
      {"[]", "no \"balls\" list"},
      {"null", "no \"balls\" list"},
      {R"({"balls": null})", "no \"balls\" list"},
      {R"({"balls": {"name": "Odd"}})", "no \"balls\" list"},
      {R"({"balls": []})", "no usable ball"},
      {R"({"balls": [null, 3, {"name": 5}]})", "no usable ball"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "no file");
    // Clears the previous case's file, which the case without a file needs. Removing a file that
    // is not there is no error.
    std::filesystem::remove(file);
    if (c.text) std::ofstream(file) << c.text;
    engine::ScopedLogCapture log;
    const std::vector<BallInfo> balls = BallCatalogue::Load(engine::Resources(assets.Path()));
    ASSERT_EQ(balls.size(), 1u);
    EXPECT_EQ(balls[0].Sprite.Name(), BallCatalogue::kBuiltInBall);
    EXPECT_TRUE(balls[0].Template);
    EXPECT_EQ(ModelNameOf(balls[0]), BallCatalogue::kBuiltInBall);
    // File and reason must stand in the same line; two lines with one each would not do.
    bool named = false;
    for (const std::string& line : log.Lines())
      named = named ||
              (line.find(file) != std::string::npos && line.find(c.reason) != std::string::npos);
    EXPECT_TRUE(named) << "no line naming " << file << " and " << c.reason;
  }
}

TEST_F(BallCatalogueTest, AnEntryHasARoundPictureInItsColoursAndAModelOfItsName) {
  // In a braced list, pairs that begin with a string become a JSON object, while the colours,
  // lists of numbers, become arrays. The explicit json::array keeps the single entry inside a
  // list.
  const json data = {{"balls", json::array({{{"name", "Half"},
                                             {"pattern", "twoTone"},
                                             {"color", {1.0, 0.0, 0.0}},
                                             {"secondColor", {0.0, 0.0, 1.0}}}})}};
  const std::vector<BallInfo> balls = BallCatalogue::Read(data);
  ASSERT_EQ(balls.size(), 1u);
  const engine::Image* picture = balls[0].Sprite.GetImage();
  // Stops the test here, since the picture is dereferenced right after.
  ASSERT_NE(picture, nullptr);
  const int w = picture->Width();
  const int h = picture->Height();
  EXPECT_EQ(picture->Pixel(0, 0).a, 0.0f);  // outside the disc
  EXPECT_EQ(picture->Pixel(w - 1, h - 1).a, 0.0f);
  // The left half red, the right half blue (shaded, so only the dominant channel is checked).
  const engine::Color left = picture->Pixel(w / 4, h / 2);
  // Both samples are taken at mid height, a quarter and three quarters across, well inside the
  // disc and away from the line where the colours meet.
  const engine::Color right = picture->Pixel(3 * w / 4, h / 2);
  EXPECT_GT(left.r, left.b);
  EXPECT_GT(right.b, right.r);
  EXPECT_EQ(ModelNameOf(balls[0]), "Half");
}

TEST_F(BallCatalogueTest, TheShippedCatalogueReadsWithoutAComplaint) {
  engine::ScopedLogCapture log;
  const std::vector<BallInfo> balls =
      BallCatalogue::Load(engine::Resources(engine::Resources::DefaultRoot()));
  // The message is evaluated only when the check fails, and then there is at least one line, so
  // front() is not called on an empty list.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
  EXPECT_GE(balls.size(), 8u);
  for (const BallInfo& ball : balls) {
    EXPECT_TRUE(ball.Sprite) << ball.Sprite.Name();
    EXPECT_TRUE(ball.Template) << ball.Sprite.Name();
  }
}

}  // namespace
