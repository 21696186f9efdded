/*
 * Checks how JSON level descriptions become playable templates, one at a time through the reader
 * and then as whole lists through the library. The fixture writes level files and Levels.json into
 * a temporary assets folder, and Play instantiates a template and steps one frame so that its
 * lanes, players and parts can be inspected. The library tests write their files before calling
 * Load and then compare template names, which show what stands in for an unusable entry. Captured
 * log lines tell whether a refusal was reported, so a capture has to be open before the call that
 * may log.
 */
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/LevelTemplateFile.h"
#include "content/LevelTemplateLibrary.h"
#include "core/LevelInfo.h"
#include "core/LevelManager.h"
#include "gameplay/Lane.h"
#include "gameplay/Level.h"
#include "gameplay/LevelPart.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Scene.h"
#include "race/Finish.h"
#include "support/SceneFixture.h"
#include "support/TempDir.h"

namespace {

using content::LevelTemplateFile;
using content::LevelTemplateLibrary;
using nlohmann::json;

// Three lanes, two parts and two hoops of unequal weight. It has no finish, which Parse accepts
// but the library's lists do not, so tests that go through Load write kGoodLevel instead.
const char* const kGood = R"({
  "levelPart": { "lanes": 3 },
  "hoops": [{ "weight": 3 }, { "weight": 1, "rimRadius": 0.3 }],
  "level": { "parts": 2 }
})";
// The same with the finish every level of the game's lists needs.
const std::string kGoodLevel = [] {
  // An empty object is enough to ask for a finish with its default values.
  json level = json::parse(kGood);
  level["finish"] = json::object();
  return level.dump();
}();

// An assets folder of the test's own, with level files written into levels/.
class LevelTemplateTest : public testing_support::SceneFixture {
 protected:
  // The unnamed stream closes at the end of its statement, so the text is on disk before a
  // following Load. Writing the same name again replaces the file, which lets a loop over cases
  // rewrite Levels.json.
  void Write(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(assets.Path() / "levels");
    std::ofstream(assets.Path() / "levels" / (name + ".json")) << text;
  }
  // The list is a file in the same folder as the levels, so a level must not be named "Levels"
  // here.
  void WriteList(const json& list) { Write("Levels", list.dump()); }
  engine::Resources Assets() const { return engine::Resources(assets.Path()); }
  // Log lines are searched for this text, so it has to be put together the same way as the path
  // the library logs.
  std::string FileOf(const std::string& name) const {
    return (assets.Path() / "levels" / (name + ".json")).string();
  }

  // The level's component after its first frame, when its lanes and players exist.
  Level& Play(const engine::Template& level) {
    // The scene owns the level, so the returned reference is good until that object is destroyed
    // or the scene restarted. The template must put a Level on its root, since the result is
    // dereferenced unchecked.
    engine::SceneObject& root = GetScene().Instantiate(level);
    Step();
    return *root.GetComponent<Level>();
  }

  // Keeps the order of the list, so a place filled by another template shows up as a repeated
  // name, such as Good1, Good1, Good2.
  static std::vector<std::string> Names(const std::vector<engine::Template>& list) {
    std::vector<std::string> names;
    for (const auto& t : list)
      names.push_back(t.Name());
    return names;
  }

  testing_support::TempDir assets;
};

// kGood carries no "name", so the template takes the name passed to Parse. The size checks are
// ASSERTs because the lines after them index into the lists.
TEST_F(LevelTemplateTest, ATemplateBuildsItsLanesPlayersAndWeighedHoops) {
  std::string reason;
  const engine::Template level = LevelTemplateFile::Parse(kGood, "Level07", reason);
  ASSERT_TRUE(level) << reason;
  EXPECT_EQ(level.Name(), "Level07");
  Level& built = Play(level);
  ASSERT_TRUE(built.LanesBuilt());
  ASSERT_EQ(built.Lanes().size(), 3u);
  ASSERT_EQ(built.LevelParts().size(), 2u);
  for (std::size_t lane = 0; lane < 3; ++lane) {
    ASSERT_NE(built.Lanes()[lane]->Player(), nullptr) << lane;
    // The last lane belongs to the user: with three lanes that is index 2.
    EXPECT_EQ(built.Lanes()[lane]->IsUserLane(), lane == 2) << lane;
  }
  const auto& hoops = built.LevelParts().front()->WeighedHoopTemplates();
  ASSERT_EQ(hoops.size(), 2u);
  // The weights arrive as written, 3 and 1, and are not scaled to shares of 0.75 and 0.25.
  EXPECT_EQ(hoops[0].Weight, 3.0f);
  EXPECT_EQ(hoops[1].Weight, 1.0f);
}

// A refused description gives an empty template and a reason. For Parse the reason is matched by a
// fragment, so its wording may grow around it, while the missing file's reason must match exactly.
TEST_F(LevelTemplateTest, UnusableTemplatesAreRefusedWithTheReason) {
  struct Case {
    const char* text;
    const char* reason;
  };
  // Entry numbers in the reasons count from 1: in [{}, 2] the bad value has index 1 and is
  // reported as entry 2. The cupRing case lists nine entries, one more than the limit of 8.
  const Case cases[] = {
      {R"({"level": {"parts": 2})", "not valid JSON"},
      {R"(["level"])", "not a JSON object"},
      {R"({"cannon": {}})", "unknown prefab kind 'cannon'"},
      {R"({"ball": 3})", "'ball' is not an object"},
      {R"({"hoops": []})", "'hoops' lists no hoop"},
      {R"({"hoops": [{}, 2]})", "'hoops' entry 2 is not an object"},
      {R"({"name": 5})", "name is not text"},
      {R"({"coin": 3})", "'coin' is neither a prop nor a list of props"},
      {R"({"block": [{}, 1]})", "'block' entry 2 is not an object"},
      {R"({"cupRing": [{}, {}, {}, {}, {}, {}, {}, {}, {}]})", "'cupRing' lists more than 8"},
      {R"({"levelPart": {"twoLanes": 2}})", "'levelPart' 'twoLanes' is not an object"},
      {R"({"wheel": [], "finish": {}})", "'wheel' is not an object"},
      {R"({"tubes": 1, "finish": {}})", "'tubes' is not an object"},
      {R"({"level": {"a": [[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]}})", "nests deeper"},
  };
  for (const Case& c : cases) {
    // A fresh string for each case, so a reason left by the case before cannot satisfy the search.
    std::string reason;
    EXPECT_FALSE(LevelTemplateFile::Parse(c.text, "Bad", reason)) << c.text;
    EXPECT_NE(reason.find(c.reason), std::string::npos) << c.text << " gave: " << reason;
  }
  std::string reason;
  // The path is given without ".json", and the reason does not repeat it; the library puts the
  // file name in front when it logs.
  EXPECT_FALSE(LevelTemplateFile::Read(Assets(), "levels/Nowhere", reason));
  EXPECT_EQ(reason, "does not exist");
}

TEST_F(LevelTemplateTest, AFinishSectionIsAcceptedQuietly) {
  // Opened before Parse so that a line logged while reading the finish is caught.
  engine::ScopedLogCapture log;
  std::string reason;
  EXPECT_TRUE(LevelTemplateFile::Parse(R"({"finish": {"cups": 5}})", "F", reason)) << reason;
  EXPECT_TRUE(LevelTemplateFile::IsKnownKind("finish"));
  EXPECT_TRUE(log.Lines().empty());
}

// Covers "parts" left out, given as a known word, and given as something unusable. The last two
// cases fall back to the same counts as "byLevel" with a single log line, and the level is still
// built rather than refused.
TEST_F(LevelTemplateTest, ATemplateThatNamesNoNumberOfPartsGetsAsManyAsItsLevelNumberAsksFor) {
  using Counts = std::vector<std::pair<int, std::size_t>>;
  // Short first levels, then 2, 3, 4, 3 in turn.
  const Counts byLevel = {{1, 1}, {4, 2}, {8, 3}, {11, 4}, {13, 2}};
  struct Case {
    json parts;  // null: no "parts" at all
    Counts counts;
    bool logged;
  };
  // The two known words differ early on: level 1 gets one part by "byLevel" and two by
  // "everyFourLevels", and level 4 gets two against three.
  const std::vector<Case> cases = {
      {nullptr, byLevel, false},
      {"byLevel", byLevel, false},
      {"everyFourLevels", {{1, 2}, {2, 3}, {3, 4}, {4, 3}, {6, 3}}, false},
      {"twice", byLevel, true},
      {json::array({4}), byLevel, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parts.dump());
    json unnamed = json::parse(kGoodLevel);
    // kGood asks for two parts, which would hide the count that comes from the level number, so
    // the key is removed before the case's own value goes in.
    unnamed["level"].erase("parts");
    if (!c.parts.is_null()) unnamed["level"]["parts"] = c.parts;
    std::string reason;
    engine::ScopedLogCapture log;
    const engine::Template level = LevelTemplateFile::Build(unnamed, "Unnamed", reason);
    ASSERT_TRUE(level) << reason;
    // Checked before a level is played, so the line has to come from Build itself, once however
    // many level numbers follow.
    EXPECT_EQ(log.Lines().size(), c.logged ? 1u : 0u);
    for (const auto& [number, parts] : c.counts) {
      // One template serves several level numbers: Tagged supplies the number, and the count is
      // settled when that tagged template is played. For level 8 the case expects 3 parts, so
      // LevelParts holds 4 with the finish.
      Level& played = Play(LevelInfo::Tagged(level, number));
      // The finish comes after them.
      ASSERT_EQ(played.LevelParts().size(), parts + 1) << "level " << number;
      EXPECT_NE(played.LevelParts().back()->Object().GetComponentInChildren<Finish>(), nullptr);
      // Parts start at the level's origin and stand 12 apart: three parts are at z 0, 12 and 24.
      // The finish is left out of this loop.
      for (std::size_t i = 0; i < parts; ++i) {
        EXPECT_FLOAT_EQ(played.LevelParts()[i]->GetTransform().LocalPosition().z,
                        12.0f * static_cast<float>(i))
            << "level " << number << ", part " << i << " is one part spacing after the last";
      }
      // The level is removed and a frame stepped before the next number is played, so the levels
      // do not pile up in the scene.
      GetScene().Destroy(played.Object());
      Step();
    }
  }
}

// A bad entry keeps its place in the list and is filled with the nearest good template before it,
// or the first good one after it when there is none before. In the first case Broken and Cannon
// become Good1, and Missing, which comes after Good2, becomes Good2.
TEST_F(LevelTemplateTest, ABadTemplatePlaysThePreviousGoodOneWithOneLogLine) {
  Write("Good1", kGoodLevel);
  Write("Good2", R"({"levelPart": {"lanes": 3}, "level": {"parts": 1}, "finish": {}})");
  // Broken ends in the middle of an object and fails as JSON; Cannon is valid JSON that names an
  // unknown kind. No file is written for Missing, so the three entries fail for three different
  // reasons.
  Write("Broken", R"({"level": )");
  Write("Cannon", R"({"cannon": {}})");
  struct Case {
    std::vector<std::string> list;
    std::vector<std::string> played;
    std::vector<std::string> logged;  // one line per bad entry, naming the file and the reason
  };
  const std::vector<Case> cases = {
      {{"Good1", "Broken", "Cannon", "Good2", "Missing"},
       {"Good1", "Good1", "Good1", "Good2", "Good2"},
       {FileOf("Broken") + ": is not valid JSON", FileOf("Cannon") + ": names an unknown prefab",
        FileOf("Missing") + ": does not exist"}},
      // Nothing good before it: the first good one.
      {{"Broken", "Good2", "Good1"}, {"Good2", "Good2", "Good1"}, {FileOf("Broken")}},
      // Nothing good at all: the built-in level.
      {{"Broken", "Missing"},
       {"Built-in Level", "Built-in Level"},
       {FileOf("Broken"), FileOf("Missing")}},
  };
  for (const Case& c : cases) {
    WriteList({{"levels", c.list}});
    engine::ScopedLogCapture log;
    const LevelTemplateLibrary library = LevelTemplateLibrary::Load(Assets());
    EXPECT_EQ(Names(library.Levels()), c.played);
    // The lines are compared by index below, so their number must match first. They are expected
    // in the order of the list.
    ASSERT_EQ(log.Lines().size(), c.logged.size()) << c.list.front();
    for (std::size_t i = 0; i < c.logged.size(); ++i)
      EXPECT_NE(log.Lines()[i].find(c.logged[i]), std::string::npos) << log.Lines()[i];
  }
}

// No file is written for Broken, so the second place is filled with Good1. All three templates
// then share a name but must still compare unequal, whether the repeat comes from the list or from
// a filled gap.
TEST_F(LevelTemplateTest, EveryPlaceOfTheListIsALevelOfItsOwnThatPlays) {
  Write("Good1", kGoodLevel);
  WriteList({{"levels", {"Good1", "Broken", "Good1"}}});
  const LevelTemplateLibrary library = LevelTemplateLibrary::Load(Assets());
  ASSERT_EQ(library.Levels().size(), 3u);
  // The selection keys on identity: three places, three templates.
  EXPECT_FALSE(library.Levels()[0] == library.Levels()[1]);
  EXPECT_FALSE(library.Levels()[0] == library.Levels()[2]);
  // The filled place has to be playable, not just present.
  EXPECT_EQ(Play(library.Levels()[1]).Lanes().size(), 3u);
}

// Unlike the main list, a bad special entry is dropped and nothing takes its place. Of five
// entries two remain: the first as written, and the second with "from" read as 1 and "repeat" as 0
// because they are left out. A "from" of 0, a missing file and a "repeat" of -1 cost one log line
// each.
TEST_F(LevelTemplateTest, SpecialLevelsAreReadAndBadOnesLeftOut) {
  Write("Good1", kGoodLevel);
  Write("Bonus", R"({"levelPart": {"lanes": 3}, "finish": {}})");
  WriteList({{"levels", {"Good1"}},
             {"specialLevels",
              {{{"level", "Bonus"}, {"from", 5}, {"repeat", 5}},
               {{"level", "Bonus"}},
               {{"level", "Bonus"}, {"from", 0}},
               {{"level", "Missing"}, {"from", 2}},
               {{"level", "Bonus"}, {"from", 3}, {"repeat", -1}}}}});
  engine::ScopedLogCapture log;
  const LevelTemplateLibrary library = LevelTemplateLibrary::Load(Assets());
  ASSERT_EQ(library.SpecialLevels().size(), 2u);
  EXPECT_EQ(library.SpecialLevels()[0].Template.Name(), "Bonus");
  EXPECT_EQ(library.SpecialLevels()[0].From, 5);
  EXPECT_EQ(library.SpecialLevels()[0].Repeat, 5);
  EXPECT_EQ(library.SpecialLevels()[1].From, 1);
  EXPECT_EQ(library.SpecialLevels()[1].Repeat, 0);
  EXPECT_EQ(log.Lines().size(), 3u);
}

// The cohorts' own lists: read when given, the control list when left out or unusable.
TEST_F(LevelTemplateTest, TheCohortListsFallBackToTheControlList) {
  Write("Good1", kGoodLevel);
  Write("Good2", kGoodLevel);
  struct Case {
    json cupsOnPole;  // null: left out
    std::vector<std::string> cups;
    std::size_t logLines;
  };
  // Leaving the list out is quiet, while an empty array or a plain string is logged and falls back
  // to the control list. A list with one good entry is still used: Missing is filled with Good1,
  // the first good one after it.
  const Case cases[] = {
      {json(), {"Good1", "Good2"}, 0},
      {json::array({"Good2"}), {"Good2"}, 0},
      {json::array(), {"Good1", "Good2"}, 1},
      {json("Good2"), {"Good1", "Good2"}, 1},
      {json::array({"Missing", "Good1"}), {"Good1", "Good1"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cupsOnPole.dump());
    // The boss list holds the same levels in reverse order, so a mix-up with the control list
    // would show in the names. It must come through unchanged whatever the cups list holds.
    json list = {{"levels", {"Good1", "Good2"}}, {"bossLevels", {"Good2", "Good1"}}};
    if (!c.cupsOnPole.is_null()) list["cupsOnPoleLevels"] = c.cupsOnPole;
    WriteList(list);
    engine::ScopedLogCapture log;
    const LevelTemplateLibrary library = LevelTemplateLibrary::Load(Assets());
    EXPECT_EQ(Names(library.Levels()), (std::vector<std::string>{"Good1", "Good2"}));
    EXPECT_EQ(Names(library.CupsOnPoleLevels()), c.cups);
    EXPECT_EQ(Names(library.BossLevels()), (std::vector<std::string>{"Good2", "Good1"}));
    EXPECT_EQ(log.Lines().size(), c.logLines);
  }
}

// A level with no finish can never be won: whatever the folder holds, every level in play has
// one, and every file refused is named.
TEST_F(LevelTemplateTest, EveryLevelInPlayHasAFinish) {
  Write("WithFinish", R"({"levelPart": {"lanes": 3}, "finish": {}})");
  // Empty and NoFinish are both valid JSON objects of known kinds; the missing finish is what gets
  // them refused as levels.
  Write("Empty", "{}");
  Write("NoFinish", R"({"levelPart": {"lanes": 2}, "level": {"parts": 2}})");
  struct Case {
    const char* name;
    std::string list;  // Levels.json
    std::vector<std::string> played;
    std::vector<std::string> named;  // the files the log names
  };
  // In the last case NoFinish has nothing good before it and takes WithFinish from the next place,
  // while Empty takes it from the place before.
  const Case cases[] = {
      {"a broken list", "{oops", {"Built-in Level"}, {FileOf("Levels")}},
      {"an empty list", "{}", {"Built-in Level"}, {FileOf("Levels")}},
      {"an empty template", R"({"levels": ["Empty"]})", {"Built-in Level"}, {FileOf("Empty")}},
      {"a template without a finish",
       R"({"levels": ["NoFinish", "WithFinish", "Empty"]})",
       {"WithFinish", "WithFinish", "WithFinish"},
       {FileOf("NoFinish"), FileOf("Empty")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Written as raw text, because a broken list such as "{oops" cannot be made from a json value.
    Write("Levels", c.list);
    engine::ScopedLogCapture log;
    const LevelTemplateLibrary library = LevelTemplateLibrary::Load(Assets());
    EXPECT_EQ(Names(library.Levels()), c.played);
    for (const std::string& file : c.named)
      EXPECT_TRUE(log.Contains(file)) << file;
    for (const engine::Template& level : library.Levels()) {
      // Restart comes before each level, so the LevelManager is created again every time and is in
      // place before the level's first frame.
      Restart();
      Create("Managers").AddComponent<LevelManager>();
      EXPECT_NE(Play(level).Object().GetComponentInChildren<Finish>(), nullptr) << level.Name();
    }
  }
}

TEST_F(LevelTemplateTest, AnUnusableListPlaysTheBuiltInLevel) {
  const std::vector<std::string> lists = {"", R"({"levels": "Good1"})", R"({"levels": []})",
                                          "{oops"};
  for (const std::string& text : lists) {
    // An empty text means no list file at all. Removing a file that was not written is no error:
    // std::filesystem::remove then returns false.
    if (text.empty()) {
      std::filesystem::remove(assets.Path() / "levels" / "Levels.json");
    } else {
      Write("Levels", text);
    }
    engine::ScopedLogCapture log;
    const LevelTemplateLibrary library = LevelTemplateLibrary::Load(Assets());
    EXPECT_EQ(Names(library.Levels()), (std::vector<std::string>{"Built-in Level"})) << text;
    // One line for the whole list, however it failed; the built-in level taking its place adds
    // none.
    EXPECT_EQ(log.Lines().size(), 1u) << text;
  }
  // Taken straight from the library with no folder loaded, since this level must play when nothing
  // on disk can be read.
  EXPECT_EQ(Play(LevelTemplateLibrary::BuiltInLevel()).Lanes().size(), 3u);
}

}  // namespace
