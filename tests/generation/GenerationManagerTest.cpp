/*
 * Runs a manager with its provider, generator and collector on one object and checks the events it
 * raises, where pieces land, and how clearing, resetting and delayed clearing behave. Most tests
 * call Generate, read the pieces back through GetGeneratedObjects and compare the world positions
 * of their markers. Record has to come before the generation whose events are wanted, and Take
 * empties the log, so a comparison covers only what happened since the previous one. Pieces are
 * held through Ref, which reads as false once the scene has stepped past their destruction.
 */
#include <gtest/gtest.h>

#include "generation/DoublePointIntervalComponent.h"
#include "generation/GenerationFixture.h"
#include "platform/log/Log.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Template;
using generation_testing::Piece;
using generation_testing::WorldOf;

class GenerationManagerTest : public generation_testing::GenerationFixture {};

// The events frame each piece and not each call: one piece and then a quantity of two give three
// pairs.
TEST_F(GenerationManagerTest, EachGenerationIsFramedByItsEvents) {
  Chain chain = MakeChain({Piece("A")});
  Record(*chain.manager);
  chain.manager->Generate();
  chain.manager->Generate(2);
  EXPECT_EQ(Take(), (std::vector<std::string>{"before", "generate:A", "before", "generate:A",
                                              "before", "generate:A"}));
  EXPECT_EQ(chain.manager->GetGeneratedObjects().size(), 3u);
  EXPECT_TRUE(chain.manager->IsInitialized());
}

TEST_F(GenerationManagerTest, NoQuantityGeneratesNothingAndRaisesNothing) {
  for (const int quantity : {0, -3}) {
    // A new chain for each quantity keeps the initialised state of one round out of the next. A
    // quantity below one leaves the manager uninitialised as well.
    Chain chain = MakeChain({Piece("A")});
    Record(*chain.manager);
    chain.manager->Generate(quantity);
    EXPECT_TRUE(Take().empty()) << quantity;
    EXPECT_TRUE(chain.manager->GetGeneratedObjects().empty()) << quantity;
    EXPECT_FALSE(chain.manager->IsInitialized()) << quantity;
  }
}

TEST_F(GenerationManagerTest, GeneratingAnObjectOfAnotherKindIsALoggedNoOp) {
  Chain chain = MakeChain({Piece("A")});
  Record(*chain.manager);
  const Ref<SceneObject> notATemplate = Create("Stray");
  engine::ScopedLogCapture log;
  // One object holds the wrong alternative and the other holds nothing; each is refused with an
  // empty result and one log line, hence two lines in all.
  for (const GenerationObject& wrong : {GenerationObject(notATemplate), GenerationObject()}) {
    const GenerationObject result = chain.manager->Generate(wrong);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(result));
  }
  EXPECT_TRUE(Take().empty());
  EXPECT_TRUE(chain.manager->GetGeneratedObjects().empty());
  EXPECT_EQ(log.Lines().size(), 2u);
  EXPECT_TRUE(log.Contains("another kind"));

  // The right kind goes through, events and all.
  const GenerationObject made = chain.manager->Generate(GenerationObject(Piece("Extra")));
  const auto* object = std::get_if<Ref<SceneObject>>(&made);
  ASSERT_TRUE(object && *object);
  EXPECT_EQ((*object)->Name(), "Extra");
  EXPECT_EQ(Take(), (std::vector<std::string>{"before", "generate:Extra"}));
}

TEST_F(GenerationManagerTest, AProviderWithNothingToGiveGeneratesNothing) {
  Chain chain = MakeChain({});
  Record(*chain.manager);
  engine::ScopedLogCapture log;
  chain.manager->Generate(2);
  // The before event is raised ahead of the attempt to get a piece, so it appears for both tries
  // even though no generate event follows.
  EXPECT_EQ(Take(), (std::vector<std::string>{"before", "before"}));
  EXPECT_TRUE(chain.manager->GetGeneratedObjects().empty());
  EXPECT_TRUE(log.Contains("nothing generated"));
}

TEST_F(GenerationManagerTest, PiecesAreLaidEndToEndFromTheGenerator) {
  // Beginnings behind the pivot and endings up and ahead, so every offset matters.
  const glm::vec3 origin{3, 1, -4};
  // From Beginning to Ending the pieces span (1, 1, 5), (1, 2, 8) and (0, 0, 3). If A comes first,
  // its Beginning sits at (3, 1, -4) and its Ending at (4, 2, 1), where the next piece has to
  // begin.
  Chain chain = MakeChain({Piece("A", {1, 1, 4}, {0, 0, -1}), Piece("B", {0, 2, 6}, {-1, 0, -2}),
                           Piece("C", {0, 0, 3}, {0, 0, 0})},
                          {}, {}, origin);
  chain.manager->Generate(6);
  const auto pieces = chain.manager->GetGeneratedObjects();
  ASSERT_EQ(pieces.size(), 6u);
  EXPECT_EQ(WorldOf(*pieces[0], "Beginning"), origin);
  glm::vec3 expectedEnd = origin;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0) {
      const glm::vec3 gap = WorldOf(*pieces[i], "Beginning") - WorldOf(*pieces[i - 1], "Ending");
      // Offsets are added up in floats from piece to piece, so the joints are compared within a
      // tolerance.
      EXPECT_LT(glm::length(gap), 1e-4f) << "piece " << i;
    }
    // The spans are summed from the pieces actually made, so the expected end does not depend on
    // the order in which the provider hands them out.
    expectedEnd += WorldOf(*pieces[i], "Ending") - WorldOf(*pieces[i], "Beginning");
    EXPECT_EQ(pieces[i]->Parent(), &chain.generator->Root()->Object());
  }
  ASSERT_NE(chain.manager->EndPoint(), nullptr);
  EXPECT_LT(glm::length(chain.manager->EndPoint()->Position() - expectedEnd), 1e-4f);
  // The end point is the last piece's own marker transform, not merely one at the same position.
  EXPECT_EQ(chain.manager->EndPoint(), &pieces.back()->FindChild("Ending")->GetTransform());
  // Each piece is recorded under the level number it was generated for.
  ASSERT_NE(chain.generator->GeneratedEntities(1), nullptr);
  EXPECT_EQ(chain.generator->GeneratedEntities(1)->size(), 6u);
}

TEST_F(GenerationManagerTest, AnAuthoredIntervalIsUsedWhereMarkersHaveOtherNames) {
  const Template odd("Odd", [](SceneObject& root) {
    engine::Scene& scene = root.GetScene();
    SceneObject& in = scene.CreateObject("In", &root);
    in.GetTransform().SetLocalPosition({0, 0, -2});
    SceneObject& out = scene.CreateObject("Out", &root);
    out.GetTransform().SetLocalPosition({0, 0, 5});
    // A search by name would not find In and Out and would leave a zero-length interval at the
    // pivot; the component supplies the pair instead.
    root.AddComponent<DoublePointIntervalComponent>().SetInterval(
        DoublePointInterval(&root.GetTransform(), &in.GetTransform(), &out.GetTransform()));
  });
  Chain chain = MakeChain({odd});
  chain.manager->Generate(2);
  const auto pieces = chain.manager->GetGeneratedObjects();
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(WorldOf(*pieces[0], "In"), glm::vec3(0, 0, 0));
  EXPECT_EQ(WorldOf(*pieces[1], "In"), WorldOf(*pieces[0], "Out"));
  // In at -2 and Out at 5 make a span of 7, so two pieces starting at 0 end at 14.
  EXPECT_EQ(chain.manager->EndPoint()->Position(), glm::vec3(0, 0, 14));
}

TEST_F(GenerationManagerTest, AfterEveryPieceIsClearedTheNextAttachesAtTheLastEndPosition) {
  Chain chain = MakeChain({Piece("A", {0, 0, 5})}, {}, {}, {0, 0, 0});
  chain.manager->Generate(3);
  for (int i = 0; i < 3; ++i)
    chain.manager->ClearFirst();
  Step();
  EXPECT_TRUE(chain.manager->GetGeneratedObjects().empty());
  // The last Ending marker went with its piece, yet there is still an end point, and it stays at 3
  // * 5 = 15.
  ASSERT_NE(chain.manager->EndPoint(), nullptr);
  EXPECT_EQ(chain.manager->EndPoint()->Position(), glm::vec3(0, 0, 15));

  chain.manager->Generate();
  const auto pieces = chain.manager->GetGeneratedObjects();
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(WorldOf(*pieces[0], "Beginning"), glm::vec3(0, 0, 15));
}

TEST_F(GenerationManagerTest, ClearLastTakesTheNewestPiece) {
  Chain chain = MakeChain({Piece("A"), Piece("B")});
  chain.manager->Generate(2);
  // Taken before the clear, because the list no longer holds the piece afterwards.
  const Ref<SceneObject> newest = chain.manager->GetGeneratedObjects().back();
  chain.manager->ClearLast();
  Step();
  EXPECT_FALSE(newest);
  EXPECT_EQ(chain.manager->GetGeneratedObjects().size(), 1u);
}

TEST_F(GenerationManagerTest, TheFinishComesLastInTheChain) {
  Chain chain = MakeChain({Piece("A"), Piece("B"), Piece("C")});
  chain.manager->SetFinishTemplate(Piece("Finish", {0, 0, 2}));
  Record(*chain.manager);
  chain.manager->Generate(3);
  const Ref<SceneObject> finish = chain.manager->GenerateFinish();
  ASSERT_TRUE(finish);
  const auto pieces = chain.manager->GetGeneratedObjects();
  ASSERT_EQ(pieces.size(), 4u);
  EXPECT_EQ(pieces.back(), finish);
  EXPECT_EQ(finish->Name(), "Finish");
  // The finish attaches like an ordinary piece, to the Ending of the third one, and raises the
  // same events.
  EXPECT_EQ(WorldOf(*finish, "Beginning"), WorldOf(*pieces[2], "Ending"));
  EXPECT_EQ(Take().back(), "generate:Finish");
}

TEST_F(GenerationManagerTest, ResetGenerationStartsAgainAtTheGeneratorWithTheFirstPiece) {
  Chain chain = MakeChain({Piece("A"), Piece("B"), Piece("C")}, {}, {}, {0, 0, 10});
  chain.manager->Generate(3);
  // The name is read back and not assumed, since the choice of the first piece belongs to the
  // provider.
  const std::string first = chain.manager->GetGeneratedObjects().front()->Name();
  chain.manager->ResetGeneration();
  chain.manager->Generate();
  const auto pieces = chain.manager->GetGeneratedObjects();
  // Resetting keeps the pieces already made, so the new one is the fourth. It begins at the
  // generator's z of 10 and not at 13, where the third piece ended.
  ASSERT_EQ(pieces.size(), 4u);
  EXPECT_EQ(pieces.back()->Name(), first);
  EXPECT_EQ(WorldOf(*pieces.back(), "Beginning"), glm::vec3(0, 0, 10));
}

TEST_F(GenerationManagerTest, DelayedClearWaitsGameSecondsAndIsDroppedWithTheManager) {
  enum class Then { Wait, DestroyManager, Deactivate };
  // The clear is due at 2.0 seconds. The checks fall at 1.9, when nothing may be gone, at 2.1,
  // when only the undisturbed round has cleared, and at 4.1, to show that a dropped clear does not
  // arrive late.
  for (const Then then : {Then::Wait, Then::DestroyManager, Then::Deactivate}) {
    // Pieces under a root of their own, so only clearing can destroy them.
    SceneObject& track = Create("Track");
    const Ref<SceneObject> trackRef = track;
    Chain chain = MakeChain({Piece("A")}, [&](SceneObject& o) {
      o.GetComponent<DefaultGenerator>()->SetRoot(&track.GetTransform());
    });
    chain.manager->Generate(2);
    const auto pieces = chain.manager->GetGeneratedObjects();
    ASSERT_EQ(pieces.front()->Parent(), &track);
    chain.manager->Clear(2.0f);
    Simulate(1.0);
    // Only the component is destroyed; its object and the pieces live on, so a clear that still
    // ran would be noticed.
    if (then == Then::DestroyManager) GetScene().Destroy(*chain.manager);
    if (then == Then::Deactivate) chain.object->SetActive(false);
    Simulate(0.9);
    EXPECT_TRUE(pieces[0] && pieces[1]);
    // The object is active again before the clear is due, so pieces that survive prove that
    // deactivating dropped the clear and did not just pause it.
    if (then == Then::Deactivate) chain.object->SetActive(true);
    Simulate(0.2);
    const bool cleared = !pieces[0] && !pieces[1];
    EXPECT_EQ(cleared, then == Then::Wait) << static_cast<int>(then);
    Simulate(2.0);
    EXPECT_EQ(!pieces[0], then == Then::Wait) << static_cast<int>(then);
    GetScene().Destroy(*chain.object);
    GetScene().Destroy(*trackRef);
    Step();
  }
}

TEST_F(GenerationManagerTest, ForceResetFindsProviderAndGeneratorAgain) {
  Chain chain = MakeChain({Piece("A")});
  chain.manager->SetProvider(nullptr);
  engine::ScopedLogCapture log;
  chain.manager->Generate();
  EXPECT_TRUE(log.Contains("no provider"));
  // The provider was set to null above; the reset picks up the one on the manager's own object
  // again.
  chain.manager->ForceReset();
  EXPECT_EQ(chain.manager->Provider(), chain.provider.Get());
  EXPECT_EQ(chain.manager->Generator(), chain.generator.Get());
}

}  // namespace
