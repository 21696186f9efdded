/*
 * Checks how environments are read from JSON files, built into scene objects and switched as
 * levels go by. The fixture puts three environments and a switcher under one root, and PlayLevel
 * moves the game on so that the camera, the floor and the fog can be compared with the expected
 * environment. The library tests write good and damaged files to a temporary folder and compare
 * what loads with what is logged. The last test loads the shipped files and checks that they leave
 * colours to the skins.
 */
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/EnvironmentLibrary.h"
#include "content/EnvironmentLook.h"
#include "content/EnvironmentPrefab.h"
#include "content/EnvironmentSwitcher.h"
#include "gameplay/RaceFixture.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/resources/Resources.h"
#include "skins/SkinSetter.h"
#include "support/TempDir.h"

namespace {

using content::EnvironmentLibrary;
using content::EnvironmentPrefab;
using nlohmann::json;

// Compares exactly, with no tolerance, so a colour must come through the description unchanged.
// Alpha counts too, although Colour writes only three channels.
bool Same(const engine::Color& a, const engine::Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

const engine::Color kSkies[] = {{0.1f, 0.2f, 0.3f}, {0.4f, 0.5f, 0.6f}, {0.7f, 0.8f, 0.9f}};
const engine::Color kFloors[] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};

// Each float widens to a JSON double without loss, so reading it back as a float gives the value
// that Same expects.
json Colour(const engine::Color& c) {
  return {c.r, c.g, c.b};
}

// The test level under a camera, with three environments of their own sky and floor colours that
// follow each other every five levels.
class EnvironmentTest : public race_testing::RaceFixture {
 protected:
  EnvironmentTest() {
    // The switching test reads the fog setting through Renderer::Of, so the scene needs a renderer
    // system.
    GetScene().AddSystem<engine::NullRenderer>(GetScene());
    camera = &Create("Main Camera").AddComponent<engine::Camera>();
    auto& root = Create("Environments");
    std::vector<engine::Ref<engine::SceneObject>> made;
    for (int i = 0; i < 3; ++i) {
      json data = {{"name", "Environment " + std::to_string(i)},
                   {"sky", Colour(kSkies[i])},
                   {"floor", Colour(kFloors[i])},
                   {"decorations", json::array({{{"kind", "tree"}}})}};
      // Only the last environment has fog, so the switching test sees it come on at level 11 and
      // go off again at level 16.
      if (i == 2) data["fog"] = {{"start", 20}, {"end", 90}};
      made.emplace_back(&GetScene().Instantiate(EnvironmentPrefab::Build(data), &root));
    }
    // The list is captured by value, so the template's function holds its own references. The
    // environments are instantiated first because SetEnvironments is given the finished list.
    GetScene().Instantiate(
        engine::Template("Switcher",
                         [made](engine::SceneObject& o) {
                           o.AddComponent<EnvironmentSwitcher>().SetEnvironments(made);
                         }),
        &root);
    switcher = root.GetComponentInChildren<EnvironmentSwitcher>();
    level = &BuildLevel();
  }

  // The level number's level is made, as the game makes it after a level.
  void PlayLevel(int number) {
    Manager().GoToLevelImmediate(number);
    Manager().CompleteLevel();
    Step();
  }

  engine::Color FloorColour() const {
    for (auto* mesh : level->Object().GetComponentsInChildren<engine::MeshRenderer>(true)) {
      if (mesh->Object().Name() == "Floor Mesh")
        return mesh->GetMaterial().GetColor(engine::Material::kBaseColor);
    }
    // No mesh called Floor Mesh was found. A clear colour equals none of kFloors, so the
    // comparison fails instead of passing by chance.
    return engine::Color::Clear();
  }

  engine::Ref<engine::Camera> camera;
  engine::Ref<EnvironmentSwitcher> switcher;
  engine::Ref<Level> level;
};

TEST_F(EnvironmentTest, TheEnvironmentChangesAtLevelsSixAndElevenAndNotInBetween) {
  // Entry number - 1 holds the index for that level, which is (number - 1) / 5 % 3 in whole
  // numbers. Level 5 gives 4 / 5 = 0, level 6 gives 5 / 5 = 1, level 11 gives 10 / 5 = 2, and
  // level 16 gives 15 / 5 = 3, which wraps to 0.
  const std::vector<int> expected = {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 0};
  for (int number = 1; number <= static_cast<int>(expected.size()); ++number) {
    SCOPED_TRACE("level " + std::to_string(number));
    PlayLevel(number);
    const int index = expected[static_cast<std::size_t>(number - 1)];
    EXPECT_EQ(switcher->ActiveIndex(), index);
    EXPECT_TRUE(Same(camera->BackgroundColor(), kSkies[index]));
    EXPECT_TRUE(Same(FloorColour(), kFloors[index]));
    EXPECT_EQ(engine::Renderer::Of(GetScene())->Settings().fog, index == 2);
  }
}

TEST(EnvironmentLibraryTest, AnEnvironmentThatCannotBeReadIsLeftOutAndBadDecorationsAreSkipped) {
  testing_support::TempDir dir;
  std::filesystem::create_directories(dir.Path() / "environments");
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before Load reads it.
  const auto write = [&](const std::string& name, const json& data) {
    std::ofstream(dir.Path() / "environments" / (name + ".json")) << data.dump();
  };
  // Of the four entries only Good can be used: Missing has no file, 5 is not a name and Broken
  // does not parse. Messages count entries and decorations from 1, so the 5 is entry 3 and the 7
  // in Good is decoration 3.
  write("Environments", {{"environments", {"Good", "Missing", 5, "Broken"}}, {"period", 3}});
  write("Good", {{"decorations", json::array({{{"kind", "rock"}}, {{"kind", "castle"}}, 7})}});
  std::ofstream(dir.Path() / "environments" / "Broken.json") << "{ not json";

  engine::ScopedLogCapture log;
  const EnvironmentLibrary library = EnvironmentLibrary::Load(engine::Resources(dir.Path()));
  EXPECT_EQ(library.Period(), 3);
  ASSERT_EQ(library.Environments().size(), 1u);
  EXPECT_EQ(library.Environments()[0].Name(), "Good");
  for (const char* line :
       {"environments/Missing.json cannot be read", "entry 3", "environments/Broken.json",
        "unknown kind \"castle\"", "decoration 3 is not an object"}) {
    EXPECT_TRUE(log.Contains(line)) << line;
  }
}

// Whatever is wrong, the course stands in an environment: the built-in one when nothing listed
// can be used. Each refusal or repair names the file and the reason.
TEST(EnvironmentLibraryTest, DamagedFilesAreNamedAndTheBuiltInEnvironmentStandsIn) {
  testing_support::TempDir dir;
  const auto folder = dir.Path() / "environments";
  std::filesystem::create_directories(folder);
  const auto path = [&](const std::string& name) { return (folder / (name + ".json")).string(); };
  // Good is written once and stays for all the cases, while Environments and Other are replaced in
  // each.
  std::ofstream(path("Good")) << R"({"sky": [0.1, 0.2, 0.3]})";
  struct Case {
    const char* list;
    const char* other;  // written as Other.json
    std::vector<std::string> played;
    std::string file;  // named with the reason
    const char* reason;
  };
  // An empty object in Other is refused with "nothing in it", while an object whose fields are all
  // damaged is kept and played under its own name. A bad period does not cost the environments in
  // the list.
  const Case cases[] = {
      {"{}", nullptr, {"Built-in Environment"}, path("Environments"), "no \"environments\" list"},
      {"[]", nullptr, {"Built-in Environment"}, path("Environments"), "no \"environments\" list"},
      {"null", nullptr, {"Built-in Environment"}, path("Environments"), "no \"environments\" list"},
      {R"({"environments": null})",
       nullptr,
       {"Built-in Environment"},
       path("Environments"),
       "no \"environments\" list"},
      {R"({"environments": []})",
       nullptr,
       {"Built-in Environment"},
       path("Environments"),
       "no usable environment"},
      {R"({"environments": [null, 3]})",
       nullptr,
       {"Built-in Environment"},
       path("Environments"),
       "entry 1 is not a name"},
      {R"({"environments": ["Other"]})",
       "[]",
       {"Built-in Environment"},
       path("Other"),
       "not an object"},
      {R"({"environments": ["Other"]})",
       "null",
       {"Built-in Environment"},
       path("Other"),
       "not an object"},
      {R"({"environments": ["Other", "Good"]})", "{}", {"Good"}, path("Other"), "nothing in it"},
      {R"({"environments": ["Good"], "period": "often"})",
       nullptr,
       {"Good"},
       path("Environments"),
       "period"},
      {R"({"environments": ["Other"]})",
       R"({"sky": null, "fog": 3, "decorations": {}})",
       {"Other"},
       path("Other"),
       "sky"},
      {R"({"environments": ["Other"]})",
       R"({"decorations": [null]})",
       {"Other"},
       path("Other"),
       "decoration 1 is not an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.list) + " / " + (c.other ? c.other : "-"));
    std::ofstream(path("Environments")) << c.list;
    // Removed first, or a case without its own Other would find the one left by the case before.
    std::filesystem::remove(path("Other"));
    if (c.other) std::ofstream(path("Other")) << c.other;
    engine::ScopedLogCapture log;
    const EnvironmentLibrary library = EnvironmentLibrary::Load(engine::Resources(dir.Path()));
    std::vector<std::string> played;
    for (const engine::Template& environment : library.Environments())
      played.push_back(environment.Name());
    EXPECT_EQ(played, c.played);
    // File and reason must stand in the same line; two lines that hold one each do not count.
    bool named = false;
    for (const std::string& line : log.Lines())
      named = named ||
              (line.find(c.file) != std::string::npos && line.find(c.reason) != std::string::npos);
    EXPECT_TRUE(named) << "no line naming " << c.file << " and " << c.reason;
  }
}

using ShippedEnvironmentTest = testing_support::SceneFixture;

// The shipped environments give shapes and the fog's reach; their colours are the skins'.
TEST_F(ShippedEnvironmentTest, TheShippedEnvironmentsReadWithoutAComplaintAndLeaveColoursToSkins) {
  engine::ScopedLogCapture log;
  const EnvironmentLibrary library =
      EnvironmentLibrary::Load(engine::Resources(engine::Resources::DefaultRoot()));
  // The message is evaluated only when the check fails, which means there is a line, so front() is
  // not called on an empty list.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
  EXPECT_EQ(library.Period(), EnvironmentSetter::DEFAULT_PERIOD);
  ASSERT_GE(library.Environments().size(), 3u);
  for (const engine::Template& environment : library.Environments()) {
    SCOPED_TRACE(environment.Name());
    engine::SceneObject& made = GetScene().Instantiate(environment);
    EXPECT_FALSE(made.ActiveSelf());
    const auto* look = made.GetComponent<EnvironmentLook>();
    ASSERT_NE(look, nullptr);
    EXPECT_FALSE(look->Sky().has_value());
    EXPECT_FALSE(look->Ambient().has_value());
    ASSERT_TRUE(look->GetFog().has_value());
    EXPECT_FALSE(look->GetFog()->color.has_value());
    // Every mesh round the course is themed.
    for (const auto* mesh : made.GetComponentsInChildren<engine::MeshRenderer>(true))
      EXPECT_NE(mesh->Object().GetComponent<SkinSetter>(), nullptr) << mesh->Object().Name();
  }
}

}  // namespace
