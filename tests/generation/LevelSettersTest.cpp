/*
 * Checks components that read the level number from the object they sit on and use it to choose a
 * piece count, an environment or a decoration. LevelInfo::Tagged puts the number on a template, so
 * an instance knows it while its components are being created. The tests mostly instantiate such a
 * template, look at the result without waiting for a frame, and destroy the instance before the
 * next case.
 */
#include <gtest/gtest.h>

#include "core/LevelInfo.h"
#include "generation/AmountGenerationModifier.h"
#include "generation/EnvironmentSetter.h"
#include "generation/GenerationManagerCountModifier.h"
#include "generation/LevelFixture.h"
#include "generation/NumberOfTemplatesSetter.h"
#include "generation/SkinLevelSelector.h"
#include "platform/log/Log.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Template;
using generation_testing::Piece;
using generation_testing::Plain;

class LevelSettersTest : public generation_testing::LevelFixture {
 protected:
  // The manager stays at level 1 while the tests tag objects with other numbers, so a setter that
  // asked the manager instead of its own object would be noticed.
  void SetUp() override { levels = MakeLevelManager(1); }

  // What the setter S makes of an amount modifier on its object, made in a level of the given
  // number.
  template <class S>
  int NumberOfTemplatesAt(int level) {
    // 99 appears in neither table of expected values, so a setter that writes nothing cannot pass.
    const Template tmpl("Pieces", [](SceneObject& o) {
      o.AddComponent<AmountGenerationModifier>().SetNumberOfTemplates(99);
      o.AddComponent<S>();
    });
    SceneObject& made = GetScene().Instantiate(LevelInfo::Tagged(tmpl, level));
    // Read with no Step in between: the setter has to have done its work during creation.
    const int number = made.GetComponent<AmountGenerationModifier>()->NumberOfTemplates();
    GetScene().Destroy(made);
    return number;
  }

  Ref<LevelManager> levels;
};

TEST_F(LevelSettersTest, TheNumberOfPiecesFollowsTheLevelNumber) {
  // Index 0 is level 1. The values repeat 2, 3, 4, 3 every four levels.
  const std::vector<int> countModifier = {2, 3, 4, 3, 2, 3, 4, 3};
  // Starts with a ramp: 1 for levels 1 and 2, 2 for 3 to 6, and 3 for 7 and 8. From level 9 it
  // follows the same 2, 3, 4, 3 cycle.
  const std::vector<int> setter = {1, 1, 2, 2, 2, 2, 3, 3, 2, 3, 4, 3, 2};
  for (std::size_t i = 0; i < countModifier.size(); ++i) {
    const int level = static_cast<int>(i) + 1;
    EXPECT_EQ(NumberOfTemplatesAt<GenerationManagerCountModifier>(level), countModifier[i])
        << level;
  }
  for (std::size_t i = 0; i < setter.size(); ++i) {
    const int level = static_cast<int>(i) + 1;
    EXPECT_EQ(NumberOfTemplatesAt<NumberOfTemplatesSetter>(level), setter[i]) << level;
  }
}

TEST_F(LevelSettersTest, TheNumberIsSetBeforeTheFirstPiecesAreGenerated) {
  // The last callback tags the object with level 3, for which the setter's table gives 2. With the
  // finish piece switched off, the count after one frame is exactly that number.
  Chain chain = MakeChain(
      {Piece("A")},
      [](SceneObject& o) {
        o.AddComponent<AmountGenerationModifier>().SetGenerateFinish(false);
        o.AddComponent<NumberOfTemplatesSetter>();
      },
      [](SceneObject& o) { o.AddComponent<LevelInfo>().SetLevel(3); });
  Step();
  EXPECT_EQ(chain.manager->GetGeneratedObjects().size(), 2u);
}

TEST_F(LevelSettersTest, TheEnvironmentMovesOnEveryPeriodAndCycles) {
  struct Case {
    int period;
    int level;
    std::size_t expected;
  };
  std::vector<Case> cases;
  // Level 12 with period 5 gives 11 / 5 = 2, the third environment; level 16 gives 15 / 5 = 3,
  // which wraps round to the first.
  for (int level = 1; level <= 20; ++level)
    cases.push_back({5, level, static_cast<std::size_t>(((level - 1) / 5) % 3)});
  // A period of 0 cannot be divided by and selects the first environment. Period 1 moves on at
  // each level, so level 5 gives 4 % 3 = 1.
  cases.push_back({0, 12, 0});
  cases.push_back({1, 5, 1});
  cases.push_back({-2, 7, 0});
  for (const Case& c : cases) {
    std::vector<Ref<SceneObject>> environments;
    for (int i = 0; i < 3; ++i) {
      SceneObject& environment = Create("Environment " + std::to_string(i));
      // They start switched off, so the single active one afterwards is the setter's doing.
      environment.SetActive(false);
      environments.emplace_back(environment);
    }
    const Template tmpl("Scenery", [&](SceneObject& o) {
      auto& setter = o.AddComponent<EnvironmentSetter>();
      setter.SetEnvironments(environments);
      setter.SetPeriod(c.period);
    });
    SceneObject& scenery = GetScene().Instantiate(LevelInfo::Tagged(tmpl, c.level));
    for (std::size_t i = 0; i < environments.size(); ++i) {
      EXPECT_EQ(environments[i]->ActiveSelf(), i == c.expected)
          << "period " << c.period << ", level " << c.level << ", environment " << i;
      GetScene().Destroy(*environments[i]);
    }
    GetScene().Destroy(scenery);
    // Finishes the destruction, so the next case does not start among the objects of this one.
    Step();
  }
}

TEST_F(LevelSettersTest, AnEnvironmentSetterWithNothingToSwitchOnOnlyLogs) {
  engine::ScopedLogCapture log;
  SceneObject& lonely = Create("Scenery");
  lonely.AddComponent<EnvironmentSetter>();
  EXPECT_TRUE(log.Contains("no environments"));
}

TEST_F(LevelSettersTest, TheDecorationOfTheLevelIsMadeUnderTheSelector) {
  const Template first("First", [](SceneObject& root) {
    root.GetTransform().SetLocalPosition({0, 1, 0});
  });
  const Template second = Plain("Second");
  // With two decorations the choice changes after five levels and wraps: level 6 gives 5 / 5 = 1,
  // and level 11 gives 10 / 5 = 2, which is the first again.
  for (const auto& [level, expected] :
       std::vector<std::pair<int, std::string>>{{1, "First"}, {6, "Second"}, {11, "First"}}) {
    const Template tmpl("Decorated", [&](SceneObject& o) {
      o.AddComponent<SkinLevelSelector>().SetLevels({first, second});
    });
    SceneObject& decorated = GetScene().Instantiate(LevelInfo::Tagged(tmpl, level), nullptr,
                                                    {0, 0, 10}, glm::quat(1, 0, 0, 0));
    // Exactly one child: the decoration that was not chosen must not be made at all.
    ASSERT_EQ(decorated.ChildCount(), 1u) << level;
    EXPECT_EQ(decorated.Child(0).Name(), expected) << level;
    if (expected == "First") {
      // The template's own offset of 1 in y is kept relative to the selector at z = 10.
      EXPECT_EQ(decorated.Child(0).GetTransform().Position(), glm::vec3(0, 1, 10));
    }
    GetScene().Destroy(decorated);
    Step();
  }
}

}  // namespace
