/*
 * Checks the components that steer a generation manager: they generate a set number of pieces,
 * keep ahead of a target, add start and finish pieces, trim what is old or far behind, or clear
 * the chain when destroyed. A test passes callbacks to MakeChain to add modifiers to the manager's
 * object, then calls Generate itself or lets Step run frames. Results are read from the manager's
 * list and from Refs copied beforehand, which turn false once a piece is destroyed. Pieces are
 * laid end to end, so counts follow from piece length and distance.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "core/LevelManager.h"
#include "generation/AmountGenerationModifier.h"
#include "generation/CountBasedCollectorModifier.h"
#include "generation/DestructionGenerationManagerModifier.h"
#include "generation/DistanceBasedCollectorModifier.h"
#include "generation/EndlessGenerationManagerModifier.h"
#include "generation/FinishObjectGenerationManagerModifier.h"
#include "generation/GenerationFixture.h"
#include "generation/GenerationManagerModifier.h"
#include "generation/StartObjectGenerationManagerModifier.h"
#include "platform/log/Log.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using generation_testing::Names;
using generation_testing::Piece;
using generation_testing::Plain;
using generation_testing::WorldOf;

class ModifierTest : public generation_testing::GenerationFixture {
 protected:
  // A chain whose pieces hang under a separate track object, so only clearing destroys them.
  Chain MakeTrackedChain(std::vector<engine::Template> pieces, const Build& after) {
    SceneObject& track = Create("Track");
    return MakeChain(std::move(pieces), [&](SceneObject& o) {
      // Set before the test's own modifiers are added, so they find the track already in place as
      // the root.
      o.GetComponent<DefaultGenerator>()->SetRoot(&track.GetTransform());
      after(o);
    });
  }
};

TEST_F(ModifierTest, AmountGeneratesItsPiecesThenTheFinishOnItsFirstFrame) {
  struct Case {
    int number;
    bool finish;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {3, true, {"A", "A", "A", "Finish"}},
      {2, false, {"A", "A"}},
      {0, true, {"Finish"}},
  };
  for (const Case& c : cases) {
    Chain chain = MakeChain({Piece("A")}, [&](SceneObject& o) {
      // The finish template is set in all three cases, so where no finish appears the flag is the
      // reason and not an absent template.
      o.GetComponent<GenerationManager>()->SetFinishTemplate(Piece("Finish"));
      auto& amount = o.AddComponent<AmountGenerationModifier>();
      amount.SetNumberOfTemplates(c.number);
      amount.SetGenerateFinish(c.finish);
    });
    EXPECT_TRUE(chain.manager->GetGeneratedObjects().empty());
    Step();
    EXPECT_EQ(Names(chain.manager->GetGeneratedObjects()), c.expected) << c.number;
    // Further frames must add nothing, because the amount is generated once and not per frame.
    Step(3);
    EXPECT_EQ(chain.manager->GetGeneratedObjects().size(), c.expected.size());
    GetScene().Destroy(*chain.object);
    Step();
  }
}

TEST_F(ModifierTest, AmountFollowsLevelInitialisationWhenNotGeneratingOnStart) {
  // With true the pieces come from the modifier's own first frame, with false from the level being
  // initialised. After one Step both give 2 pieces and a finish, so only completing a level tells
  // them apart.
  for (const bool onStart : {true, false}) {
    // A fresh scene for each pass, so the level manager of the last one cannot trigger this chain.
    Restart();
    const Ref<LevelManager> levels = Create("Managers").AddComponent<LevelManager>();
    Chain chain = MakeChain({Piece("A")}, [&](SceneObject& o) {
      o.GetComponent<GenerationManager>()->SetFinishTemplate(Piece("Finish"));
      auto& amount = o.AddComponent<AmountGenerationModifier>();
      amount.SetNumberOfTemplates(2);
      amount.SetShouldGenerateOnStart(onStart);
    });
    Step();  // the level manager's first frame initialises the level
    EXPECT_EQ(chain.manager->GetGeneratedObjects().size(), 3u) << onStart;
    // Completing the level initialises the next one within the call, so a listening modifier adds
    // another 2 + 1 pieces without a Step, making 6.
    levels->CompleteLevel();
    EXPECT_EQ(chain.manager->GetGeneratedObjects().size(), onStart ? 3u : 6u) << onStart;

    // Disabled, it no longer follows the level.
    chain.object->GetComponent<AmountGenerationModifier>()->SetEnabled(false);
    levels->CompleteLevel();
    EXPECT_EQ(chain.manager->GetGeneratedObjects().size(), onStart ? 3u : 6u) << onStart;
  }
}

TEST_F(ModifierTest, ModifiersThatClearOnDestructionDestroyEveryPiece) {
  struct Case {
    std::string name;
    Build add;
    // Whether the pieces are expected to be gone once the modifier is destroyed.
    bool cleared;
  };
  const std::vector<Case> cases = {
      {"amount", [](SceneObject& o) { o.AddComponent<AmountGenerationModifier>(); }, true},
      {"destruction",
       [](SceneObject& o) { o.AddComponent<DestructionGenerationManagerModifier>(); }, true},
      {"destruction, told not to",
       [](SceneObject& o) {
         o.AddComponent<DestructionGenerationManagerModifier>().SetClearOnDestroy(false);
       },
       false},
  };
  for (const Case& c : cases) {
    Chain chain = MakeTrackedChain({Piece("A")}, c.add);
    chain.manager->Generate(3);
    // A copy, since the manager's own list loses its entries when the chain is cleared.
    const auto pieces = chain.manager->GetGeneratedObjects();
    // Destroys only the component, found through its base type so that one line serves each case.
    // The chain object and the track both stay, so a vanished piece can only have been cleared by
    // the modifier.
    GetScene().Destroy(*chain.object->GetComponent<GenerationManagerModifier>());
    Step();
    ASSERT_TRUE(chain.object) << c.name;
    for (const auto& piece : pieces)
      EXPECT_EQ(!piece, c.cleared) << c.name;
  }
}

TEST_F(ModifierTest, CountBasedTrimmingDestroysTheOldestBeyondTheMaximumInOneFrame) {
  Chain chain = MakeChain({Piece("A"), Piece("B")},
                          [](SceneObject& o) { o.AddComponent<CountBasedCollectorModifier>(); });
  // Two more than the default maximum of 30, so a single frame has to remove two pieces and not
  // just one.
  chain.manager->Generate(32);
  const auto pieces = chain.manager->GetGeneratedObjects();
  Step();
  EXPECT_FALSE(pieces[0]);
  EXPECT_FALSE(pieces[1]);
  for (std::size_t i = 2; i < pieces.size(); ++i)
    EXPECT_TRUE(pieces[i]) << i;
  EXPECT_EQ(chain.manager->GetGeneratedObjects().size(), 30u);
  // The third piece is now the front of the list: trimming takes from the oldest end and keeps the
  // order of the rest.
  EXPECT_EQ(chain.manager->GetGeneratedObjects().front(), pieces[2]);
}

TEST_F(ModifierTest, DistanceBasedTrimmingClearsTheOldestLeftBehind) {
  const Ref<SceneObject> player = MakeTarget({0, 0, 35});
  Chain chain = MakeChain({Piece("A", {0, 0, 10})},
                          [](SceneObject& o) { o.AddComponent<DistanceBasedCollectorModifier>(); });
  // Nothing has been trimmed yet when the list is copied; that waits for the Step.
  chain.manager->Generate(6);  // pivots at z = 0, 10, ..., 50
  const auto pieces = chain.manager->GetGeneratedObjects();
  Step();
  EXPECT_EQ(chain.manager->GetGeneratedObjects().size(), 6u) << "the oldest is 35 away";

  // From z = 55 the pivots at 0 and 10 are 55 and 45 away, beyond the default 40, while the one at
  // 20 is 35 away. Two pieces go in one frame and four remain.
  player->GetTransform().SetPosition({0, 0, 55});
  Step();
  EXPECT_FALSE(pieces[0]);
  EXPECT_FALSE(pieces[1]);
  EXPECT_TRUE(pieces[2]) << "20 and more ahead of it are within 40";
  EXPECT_EQ(chain.manager->GetGeneratedObjects().size(), 4u);
}

TEST_F(ModifierTest, DistancesAreClampedToAReasonableRange) {
  struct Case {
    float written;
    float stored;
  };
  // The cases run in order on the same two components. The NaN case therefore expects the 55.5
  // written just before it, and moving it would change its expected value.
  const std::vector<Case> cases = {
      {20000.0f, 10000.0f},
      {-5.0f, 0.0f},
      {55.5f, 55.5f},
      {std::numeric_limits<float>::quiet_NaN(), 55.5f},  // ignored: keeps the last value
  };
  SceneObject& o = Create("o");
  auto& endless = o.AddComponent<EndlessGenerationManagerModifier>();
  auto& trimming = o.AddComponent<DistanceBasedCollectorModifier>();
  // The defaults are checked before the loop overwrites them; other tests here rely on 100 and 40
  // without setting them.
  EXPECT_EQ(endless.Distance(), 100.0f);
  EXPECT_EQ(trimming.Distance(), 40.0f);
  for (const Case& c : cases) {
    endless.SetDistance(c.written);
    trimming.SetDistance(c.written);
    EXPECT_EQ(endless.Distance(), c.stored) << c.written;
    EXPECT_EQ(trimming.Distance(), c.stored) << c.written;
  }
}

TEST_F(ModifierTest, EndlessGenerationKeepsAheadOfTheTargetAFewPiecesAFrame) {
  const Ref<SceneObject> player = MakeTarget({0, 0, 0});
  // Pieces are 1 long, so the number of pieces equals the z of the end point.
  Chain chain = MakeChain({Piece("A", {0, 0, 1})}, [](SceneObject& o) {
    o.AddComponent<EndlessGenerationManagerModifier>();
  });
  // Reads the list afresh at each call, as it grows with every Step.
  const auto count = [&] { return chain.manager->GetGeneratedObjects().size(); };
  constexpr auto kBound = std::size_t{EndlessGenerationManagerModifier::MAX_GENERATIONS_PER_FRAME};
  Step();
  // The target is far from satisfied after one frame, so the count shows the limit per frame and
  // not the distance.
  EXPECT_EQ(count(), kBound);
  Step(10);
  EXPECT_EQ(count(), 100u) << "until the end point is 100 ahead";
  EXPECT_EQ(chain.manager->EndPoint()->Position(), glm::vec3(0, 0, 100));

  player->GetTransform().SetPosition({0, 0, 10});
  // Moving the target by 10 calls for ten more pieces in a single frame, so this holds only while
  // the limit per frame is at least 10.
  Step();
  EXPECT_EQ(count(), 110u);
}

TEST_F(ModifierTest, EndlessGenerationStopsAFrameWhenTheEndPointDoesNotMove) {
  MakeTarget({0, 0, 0});
  // A plain template leaves the end point where it was, so the distance to fill never shrinks. The
  // modifier gives up for the frame after one piece and tries again in the next.
  Chain chain = MakeChain(
      {Plain("Dot")}, [](SceneObject& o) { o.AddComponent<EndlessGenerationManagerModifier>(); });
  engine::ScopedLogCapture log;
  Step(5);
  EXPECT_EQ(chain.manager->GetGeneratedObjects().size(), 5u) << "one a frame, not a hang";
  std::size_t lines = 0;
  for (const auto& line : log.Lines())
    lines += line.find("did not move") != std::string::npos ? 1 : 0;
  // Five frames hit the same condition but only one line is written, so the log is not flooded.
  EXPECT_EQ(lines, 1u);
}

TEST_F(ModifierTest, TheFinishObjectStopsEndlessGeneration) {
  for (const bool stop : {true, false}) {
    const Ref<SceneObject> player = MakeTarget({0, 0, 0});
    Chain chain = MakeChain({Piece("A", {0, 0, 10})}, [&](SceneObject& o) {
      o.AddComponent<EndlessGenerationManagerModifier>().SetDistance(30);
      auto& finish = o.AddComponent<FinishObjectGenerationManagerModifier>();
      finish.SetTemplate(Piece("Finish", {0, 0, 10}));
      finish.SetStopEndlessGeneration(stop);
    });
    Step();
    // Three pieces of 10 reach the distance of 30. The count is the same for both values of stop,
    // as the finish object has not been generated yet.
    EXPECT_EQ(chain.manager->GetGeneratedObjects().size(), 3u);
    auto* finish = chain.object->GetComponent<FinishObjectGenerationManagerModifier>();
    finish->Generate();
    EXPECT_EQ(finish->GeneratedObject(), chain.manager->GetGeneratedObjects().back());
    EXPECT_EQ(finish->GeneratedObject()->Name(), "Finish");

    // The target reaches the finish: only a running endless modifier goes on past it.
    player->GetTransform().SetPosition({0, 0, 40});
    Step();
    EXPECT_EQ(chain.manager->GetGeneratedObjects().size(), stop ? 4u : 7u) << stop;

    // Clearing it takes only the finish object.
    const Ref<SceneObject> made = finish->GeneratedObject();
    // Takes one entry off the list, leaving 3 or 6, even when later pieces have been laid behind
    // the finish.
    finish->Clear();
    Step();
    EXPECT_FALSE(made);
    EXPECT_EQ(chain.manager->GetGeneratedObjects().size(), stop ? 3u : 6u) << stop;
    // Removes the target and the chain, since the next pass makes its own.
    Restart();
  }
}

TEST_F(ModifierTest, TheStartObjectComesFirstOnceWhicheverComponentIsCreatedFirst) {
  const Build addStart = [](SceneObject& o) {
    o.AddComponent<StartObjectGenerationManagerModifier>().SetTemplate(Piece("Start", {0, 0, 2}));
  };
  // The start modifier listening before or after the manager's own initialisation.
  for (const bool startFirst : {false, true}) {
    // The third argument adds the start modifier ahead of the manager's setup and the second adds
    // it after, which covers both orders of listening.
    Chain chain =
        startFirst ? MakeChain({Piece("A")}, {}, addStart) : MakeChain({Piece("A")}, addStart);
    Record(*chain.manager);
    chain.manager->Generate();
    chain.manager->Generate();
    // Two calls give three pieces. Start is slipped in ahead of the first A with a before event of
    // its own, and the second call adds only an A.
    EXPECT_EQ(Take(), (std::vector<std::string>{"before", "generate:Start", "before", "generate:A",
                                                "before", "generate:A"}))
        << startFirst;
    const auto pieces = chain.manager->GetGeneratedObjects();
    ASSERT_EQ(Names(pieces), (std::vector<std::string>{"Start", "A", "A"})) << startFirst;
    EXPECT_EQ(WorldOf(*pieces[0], "Beginning"), glm::vec3(0));
    // Start ends at z = 2, so the first A begins there and not at the origin.
    EXPECT_EQ(WorldOf(*pieces[1], "Beginning"), WorldOf(*pieces[0], "Ending"));
    GetScene().Destroy(*chain.object);
    Step();
  }
}

}  // namespace
