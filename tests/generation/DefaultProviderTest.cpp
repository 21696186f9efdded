/*
 * Checks the order in which a provider hands out pieces: seeded by level or clock, interrupted by
 * special pieces, replayed after a reset and seeded again on a level change. MakeProvider()
 * configures a provider and initialises it last, and Draw() takes pieces from it as names. Equal
 * seeds give equal orders, so many tests use a second provider of the same level as the expected
 * result. The final test puts a counting selector behind an adapter to see which calls get
 * through.
 */
#include <algorithm>
#include <chrono>
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "core/LevelInfo.h"
#include "core/LevelManager.h"
#include "generation/DefaultProvider.h"
#include "generation/GenerationFixture.h"
#include "generation/Provider.h"
#include "generation/Selector.h"
#include "generation/SelectorAdapter.h"
#include "platform/log/Log.h"
#include "platform/scene/Random.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Template;
using generation_testing::Plain;

using generation_testing::kA;
using generation_testing::kB;
using generation_testing::kC;
using generation_testing::kD;
const Template kSpecial = Plain("S");

class DefaultProviderTest : public testing_support::SceneFixture {
 protected:
  // A provider that keeps levels the same, inside a generated level of the given number (or
  // outside any level for 0), initialised.
  Ref<DefaultProvider> MakeProvider(std::vector<Template> pieces, int level,
                                    std::vector<SpecialPiece> specials = {}) {
    // The level number reaches the provider through the LevelInfo on its parent. With level 0
    // there is no parent, and the level manager's current number seeds instead.
    SceneObject* parent = nullptr;
    if (level > 0) {
      parent = &Create("Level " + std::to_string(level));
      parent->AddComponent<LevelInfo>().SetLevel(level);
    }
    auto& provider = Create("Provider", parent).AddComponent<DefaultProvider>();
    provider.SetPieces(std::move(pieces));
    provider.SetSpecialPieces(std::move(specials));
    provider.SetKeepSameLevels(true);
    // Comes after all the settings; a test that changes KeepSameLevels later initialises again.
    provider.Initialize();
    return provider;
  }

  static std::vector<std::string> Draw(DefaultProvider& provider, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
      const Template t = provider.Provide();
      names.push_back(t ? t.Name() : "<none>");
    }
    return names;
  }
};

TEST_F(DefaultProviderTest, KeepSameLevelsUsesEveryPieceOnceInAnOrderFixedByTheLevel) {
  std::set<std::vector<std::string>> orders;
  for (int level = 1; level <= 12; ++level) {
    const auto first = Draw(*MakeProvider({kA, kB, kC, kD}, level), 4);
    auto sorted = first;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"A", "B", "C", "D"})) << level;
    Restart();  // another play of the same level
    EXPECT_EQ(Draw(*MakeProvider({kA, kB, kC, kD}, level), 4), first) << level;
    orders.insert(first);
  }
  // Levels may share an order by chance, so two different ones among the twelve are enough.
  EXPECT_GT(orders.size(), 1u) << "the order must depend on the level";
}

TEST_F(DefaultProviderTest, WithoutKeepSameLevelsTheClockMillisecondsSeed) {
  const auto drawAt = [this](int level, std::chrono::milliseconds sinceEpoch) {
    // Captured by value, because the clock keeps the source after this call's parameter is gone.
    GetScene().GetClock().SetUtcSource([=] { return engine::UtcTime(sinceEpoch); });
    const Ref<DefaultProvider> provider = MakeProvider({kA, kB, kC, kD}, level);
    provider->SetKeepSameLevels(false);
    // MakeProvider() has already seeded from the level; this second call makes the selector seed
    // from the clock.
    provider->Initialize();
    return Draw(*provider, 4);
  };
  using std::chrono::milliseconds;
  // Same millisecond part, other seconds and level: the same order.
  EXPECT_EQ(drawAt(1, milliseconds(1'700'000'000'250)), drawAt(6, milliseconds(1'700'003'721'250)));
  std::set<std::vector<std::string>> orders;
  // Millisecond parts 0 to 19, with the level unchanged: a difference in order can come only from
  // the clock.
  for (int ms = 0; ms < 20; ++ms)
    orders.insert(drawAt(1, milliseconds(1'700'000'000'000 + ms)));
  EXPECT_GT(orders.size(), 1u);
}

TEST_F(DefaultProviderTest, FurtherPiecesComeFromTheHalfChosenLongestAgo) {
  // ceil(count / 2) candidates: 2 of 4, 2 of 3.
  for (const auto& pieces : {std::vector<Template>{kA, kB, kC, kD}, {kA, kB, kC}}) {
    const int count = static_cast<int>(pieces.size());
    bool tookOldest = false;
    bool tookSecondOldest = false;
    // One level shows only one pick, so forty are tried to see both candidates chosen.
    for (int level = 1; level <= 40; ++level) {
      const auto drawn = Draw(*MakeProvider(pieces, level), 40);
      // The first piece after the opening round. With 4 pieces it is drawn[4], and the two chosen
      // longest ago are drawn[0] and drawn[1].
      const std::string& next = drawn[static_cast<std::size_t>(count)];
      EXPECT_TRUE(next == drawn[0] || next == drawn[1]) << count << " pieces, level " << level;
      tookOldest |= next == drawn[0];
      tookSecondOldest |= next == drawn[1];
      // So a piece never comes back while it is among the most recent half.
      const std::size_t recent = pieces.size() / 2;
      // Rounds down: the last 2 of 4 pieces are barred, but only the last 1 of 3. Starting after
      // the first round keeps i - back from going below zero.
      for (std::size_t i = pieces.size(); i < drawn.size(); ++i) {
        for (std::size_t back = 1; back <= recent; ++back)
          EXPECT_NE(drawn[i], drawn[i - back]) << count << " pieces, level " << level;
      }
    }
    EXPECT_TRUE(tookOldest && tookSecondOldest) << "the draw is among both, " << count;
  }
}

TEST_F(DefaultProviderTest, SpecialPiecesReplaceTheRegularOnesWhereDue) {
  // A special piece is due at number from and then at every repeat-th one after it; a repeat of 0
  // means once. So 2 and 4 give 2, 6 and 10, while 12 lies beyond the ten pieces drawn.
  struct Case {
    int from;
    int repeat;
    std::vector<int> due;  // 1-based piece numbers
  };
  const std::vector<Case> cases = {
      {1, 0, {1}},
      {1, 3, {1, 4, 7, 10}},
      {2, 4, {2, 6, 10}},
      {12, 0, {}},
  };
  for (const Case& c : cases) {
    const auto drawn = Draw(*MakeProvider({kA, kB, kC}, 3, {{kSpecial, c.from, c.repeat}}), 10);
    std::vector<int> at;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      if (drawn[i] == "S") at.push_back(static_cast<int>(i) + 1);
    }
    EXPECT_EQ(at, c.due) << c.from << "/" << c.repeat;
    // The regular pieces around them still come once each before repeating.
    std::vector<std::string> regular;
    std::copy_if(drawn.begin(), drawn.end(), std::back_inserter(regular),
                 [](const std::string& n) { return n != "S"; });
    // At most four of the ten pieces are special, so at least six regular ones remain and begin()
    // + 3 stays in range.
    std::set<std::string> firstThree(regular.begin(), regular.begin() + 3);
    EXPECT_EQ(firstThree.size(), 3u) << c.from << "/" << c.repeat;
  }
}

TEST_F(DefaultProviderTest, NothingIsProvidedWhereNoPieceIsDue) {
  // With no regular pieces only piece 2 can be filled. The piece number must advance past the
  // empty first draw, or the special piece would not come up.
  const auto drawn = Draw(*MakeProvider({}, 1, {{kSpecial, 2, 0}}), 3);
  EXPECT_EQ(drawn, (std::vector<std::string>{"<none>", "S", "<none>"}));
}

TEST_F(DefaultProviderTest, ResettingReplaysTheResolvedPieces) {
  const Ref<DefaultProvider> provider = MakeProvider({kA, kB, kC, kD}, 5);
  // Nine draws go well past the opening round of four, so the replay has to cover the later random
  // picks too.
  const auto first = Draw(*provider, 9);
  EXPECT_EQ(provider->Map().size(), 9u);
  provider->ResetState();
  EXPECT_EQ(Draw(*provider, 9), first);
  auto* selector = dynamic_cast<DefaultProvider::Selector*>(provider->GetSelector());
  ASSERT_NE(selector, nullptr);
  // The number of the next piece: nine draws counted from 1 again. Without the return to the start
  // it would be 19.
  EXPECT_EQ(selector->PieceNumber(), 10);
}

TEST_F(DefaultProviderTest, TheSharedRandomSequenceIsNeitherUsedNorChanged) {
  engine::Random::InitState(77);
  const engine::RandomState before = engine::Random::State();
  const auto drawn = Draw(*MakeProvider({kA, kB, kC, kD}, 9), 8);
  EXPECT_EQ(engine::Random::State(), before);

  // Another seed and one value consumed: if the provider drew from the shared sequence, its pieces
  // would now differ.
  engine::Random::InitState(12345);
  engine::Random::Value();
  EXPECT_EQ(Draw(*MakeProvider({kA, kB, kC, kD}, 9), 8), drawn);
}

TEST_F(DefaultProviderTest, ALevelChangeSeedsAgainWithTheNewLevel) {
  const Ref<LevelManager> levels = Create("Managers").AddComponent<LevelManager>();
  // The level is set before the provider exists, so its first seed comes from 3.
  levels->GoToLevelImmediate(3);
  const Ref<DefaultProvider> provider = MakeProvider({kA, kB, kC, kD}, 0);
  const auto atThree = Draw(*provider, 4);
  EXPECT_EQ(Draw(*MakeProvider({kA, kB, kC, kD}, 3), 4), atThree)
      << "outside a level the current level number seeds";

  // The provider is not initialised again here; it must hear of the change itself and drop what it
  // had resolved for level 3.
  levels->GoToLevelImmediate(8);
  EXPECT_TRUE(provider->Map().empty());
  EXPECT_TRUE(provider->Occurrency().empty());
  // The piece number goes on: piece 5 of level 8, resolved from piece 1.
  const auto fresh = Draw(*MakeProvider({kA, kB, kC, kD}, 8), 5);
  EXPECT_EQ(Draw(*provider, 1).front(), fresh[4]);
  // Going back to piece 1 shows that pieces 1 to 4 follow the order of level 8 too, not the one
  // already drawn at level 3.
  provider->ResetState();
  EXPECT_EQ(Draw(*provider, 4), std::vector<std::string>(fresh.begin(), fresh.begin() + 4));
}

TEST_F(DefaultProviderTest, AReplacedOrDestroyedProviderNoLongerListensToLevelChanges) {
  const Ref<LevelManager> levels = Create("Managers").AddComponent<LevelManager>();
  const Ref<DefaultProvider> provider = MakeProvider({kA, kB}, 0);
  provider->Initialize();  // the first selector is replaced
  // One listener, not two: the replaced selector must have unsubscribed.
  EXPECT_EQ(levels->OnLevelChange.ListenerCount(), 1u);
  GetScene().Destroy(provider->Object());
  // Destruction waits for the end of the frame, so the listener is gone only after this step.
  Step();
  EXPECT_EQ(levels->OnLevelChange.ListenerCount(), 0u);
  levels->GoToLevelImmediate(2);  // nothing left to call
}

// A provider whose selector is authored as an adapter, with a selector that counts.
class CountingProvider;
// Returns a piece only if its provider has been set, so an empty result would show that the
// adapter had not passed the provider on. Reset() clears the count, which makes a forwarded reset
// visible.
class CountingSelector : public Selector<CountingProvider, Template> {
 public:
  Template Select() override {
    ++selected;
    return provider ? kA : Template();
  }
  void Reset() override { selected = 0; }
  int selected = 0;
};
// The selector type is the adapter itself, so the counter is reached through two GetSelector()
// calls.
class CountingProvider
    : public Provider<CountingProvider,
                      SelectorAdapter<CountingProvider, Template, CountingSelector>, Template> {};

TEST_F(DefaultProviderTest, AnAdaptedSelectorForwardsButCannotBeReset) {
  auto& provider = Create("Provider").AddComponent<CountingProvider>();
  auto adapter = std::make_unique<SelectorAdapter<CountingProvider, Template, CountingSelector>>();
  {
    // This capture ends with the block, separate from the one that watches the reset.
    engine::ScopedLogCapture log;
    // With no selector inside, the adapter returns an empty template and logs the reason.
    EXPECT_FALSE(adapter->Select());
    EXPECT_TRUE(log.Contains("no selector"));
  }
  adapter->SetSelector(std::make_unique<CountingSelector>());
  provider.SetSelector(std::move(adapter));
  provider.Initialize();
  EXPECT_EQ(provider.Provide(), kA);
  EXPECT_EQ(provider.Provide(), kA);

  engine::ScopedLogCapture log;
  provider.ResetState();
  EXPECT_TRUE(log.Contains("not implemented"));
  // Still 2 after the reset: the adapter logged a message instead of calling the inner Reset(),
  // which would have made it 0.
  EXPECT_EQ(provider.GetSelector()->GetSelector()->selected, 2);
}

}  // namespace
