/*
 * Checks which template is played at each level number. A provider goes through its levels once in
 * authored order, lets specials take the numbers at which they are due, and then draws from the
 * levels played longest ago with a generator of its own. Each answer is recorded under its number,
 * so asking again, out of order or after initialising again gives the same template. Most checks
 * compare lists of names produced by Sequence, which starts at level 1.
 */
#include <algorithm>
#include <climits>
#include <numeric>
#include <random>
#include <set>

#include <gtest/gtest.h>

#include "generation/LevelFixture.h"
#include "platform/log/Log.h"
#include "platform/scene/Random.h"

namespace {

using engine::Ref;
using engine::Template;
using generation_testing::Plain;
using Hypercasual::Core::LevelProvider;
using Hypercasual::Core::LevelSelector;

using generation_testing::kA;
using generation_testing::kB;
using generation_testing::kC;
using generation_testing::kD;
const Template kE = Plain("E");
const Template kS = Plain("S");
const Template kT = Plain("T");

using NameList = std::vector<std::string>;

class LevelProviderTest : public generation_testing::LevelFixture {};

// A special takes up a level number but uses up no authored level. For S at 2 and every 3, S falls
// on 2, 5 and 8, while A, B and C fill 1, 3 and 4 and then return oldest first at 6, 7 and 9.
TEST_F(LevelProviderTest, AuthoredOrderFirstThenTheHalfPlayedLongestAgo) {
  struct Case {
    std::string name;
    std::vector<Template> levels;
    // The numbers in a special are the first level it is due at and the period after that; a
    // period of 0 means it is played once.
    std::vector<SpecialPiece> specials;
    NameList expected;
  };
  // With three levels the oldest half is a single level, so the whole sequence is fixed.
  const std::vector<Case> cases = {
      {"three levels", {kA, kB, kC}, {}, {"A", "B", "C", "A", "B", "C", "A", "B"}},
      {"a single level", {kA}, {}, {"A", "A", "A", "A", "A"}},
      {"special at 2 and every 3",
       {kA, kB, kC},
       {{kS, 2, 3}},
       {"A", "S", "B", "C", "S", "A", "B", "S", "C"}},
      {"special only at 2", {kA, kB, kC}, {{kS, 2, 0}}, {"A", "S", "B", "C", "A", "B", "C"}},
      {"special at 10 and every 5",
       {kA, kB, kC, kD, kE, Plain("F"), Plain("G"), Plain("H"), Plain("I"), Plain("J"), Plain("K")},
       {{kS, 10, 5}},
       {"A", "B", "C", "D", "E", "F", "G", "H", "I", "S", "J", "K"}},
      {"two specials due together: the earlier first",
       {kA, kB, kC},
       {{kS, 2, 2}, {kT, 2, 2}},
       {"A", "S", "B", "T", "C", "S", "A", "T"}},
      {"no levels, a special due now and then", {}, {{kS, 2, 0}}, {"<none>", "S", "<none>"}},
  };
  for (const Case& c : cases) {
    const Ref<LevelProvider> provider = MakeProvider(c.levels, c.specials);
    EXPECT_EQ(Sequence(*provider, static_cast<int>(c.expected.size())), c.expected) << c.name;
  }
}

TEST_F(LevelProviderTest, ASceneLevelIsPlayedAtEveryLevelNumber) {
  const Ref<LevelProvider> provider = MakeProvider({kA, kB, kC});
  const Template scene = Plain("Scene");
  // One scene level is enough to displace the three authored levels, from level 1 on.
  provider->AddSceneLevel(scene);
  EXPECT_EQ(Sequence(*provider, 6), NameList(6, "Scene"));
}

TEST_F(LevelProviderTest, DrawsNeverRepeatTheMostRecentHalf) {
  // The floor(count / 2) played longest ago are the candidates: with four levels the two newest
  // are left out, with five the three newest.
  const std::vector<Template> all = {kA, kB, kC, kD, kE};
  for (const std::size_t count : {std::size_t{4}, std::size_t{5}}) {
    const std::vector<Template> levels(all.begin(), all.begin() + static_cast<long>(count));
    const Ref<LevelProvider> provider = MakeProvider(levels);
    // The provider seeds its own generator, so this long sample is the same on each run and the
    // checks below cannot fail by chance.
    const NameList sequence = Sequence(*provider, 400);
    for (std::size_t i = 0; i < count; ++i)
      EXPECT_EQ(sequence[i], all[i].Name()) << count;
    // Gives 4 - 2 = 2 and 5 - 2 = 3, as the integer division rounds the candidates down and so the
    // left-out part up.
    const std::size_t leftOut = count - count / 2;
    // Counts draws that differ from the level played one full round earlier. Pure repetition of
    // the authored order would pass the distance check below but leave this at 0.
    int offCycle = 0;
    for (std::size_t n = count; n < sequence.size(); ++n) {
      // n starts at count, which is larger than leftOut, so n - back cannot drop below zero.
      for (std::size_t back = 1; back <= leftOut; ++back)
        EXPECT_NE(sequence[n], sequence[n - back]) << "count " << count << ", level " << n + 1;
      offCycle += sequence[n] != sequence[n - count] ? 1 : 0;
    }
    EXPECT_GT(offCycle, 0) << "the draws must not just replay the authored order";
    // A set of the last 40 names has count members only if no level has dropped out of the draws
    // for good.
    const std::set<std::string> late(sequence.end() - 40, sequence.end());
    EXPECT_EQ(late.size(), count) << "every level keeps coming back";
  }
}

TEST_F(LevelProviderTest, AskingForALevelResolvesEveryEarlierNumberOnce) {
  const Ref<LevelProvider> provider = MakeProvider({kA, kB, kC, kD});
  const Template seventh = provider->Provide(7);
  ASSERT_TRUE(seventh);
  // Seven entries with 1 as the first key and 7 as the last mean that no number in between was
  // skipped.
  ASSERT_EQ(provider->Map().size(), 7u);
  EXPECT_EQ(provider->Map().begin()->first, 1);
  EXPECT_EQ(provider->Map().rbegin()->first, 7);
  EXPECT_EQ(provider->Map().at(7), seventh);

  const LevelSelector* selector = provider->Adapter()->GetSelector();
  // The generator's state changes with each draw, so comparing states shows whether a question
  // drew anything. Levels 1 to 4 come from the authored order and draw nothing.
  const engine::RandomState drawn = selector->RandomState();
  EXPECT_NE(drawn, engine::RandomGenerator(LevelSelector::SEED).State()) << "levels 5-7 drew";
  // Numbers already resolved are answered from the record and draw nothing.
  EXPECT_EQ(provider->Provide(3).Name(), "C");
  EXPECT_EQ(provider->Provide(7), seventh);
  EXPECT_EQ(selector->RandomState(), drawn);
  EXPECT_EQ(provider->Map().size(), 7u);
}

// A question about a high number first resolves the lower ones in ascending order, so each draw
// happens at the same point of the sequence whatever is asked first.
TEST_F(LevelProviderTest, AnswersDoNotDependOnTheOrderOfQuestions) {
  const std::vector<Template> levels = {kA, kB, kC, kD, kE};
  const NameList expected = Sequence(*MakeProvider(levels), 60);

  std::vector<int> order(60);
  std::iota(order.begin(), order.end(), 1);
  // The fixed seed repeats the same shuffled order from run to run, so a failure can be
  // reproduced.
  std::shuffle(order.begin(), order.end(), std::mt19937(7));
  const Ref<LevelProvider> shuffled = MakeProvider(levels);
  for (const int level : order)
    EXPECT_EQ(shuffled->Provide(level).Name(), expected[static_cast<std::size_t>(level - 1)])
        << level;
}

TEST_F(LevelProviderTest, TheSequenceIsTheSameOnEveryInstallAndLeavesTheSharedRandomAlone) {
  const std::vector<Template> levels = {kA, kB, kC, kD, kE};
  engine::Random::InitState(1234);
  const Ref<LevelProvider> first = MakeProvider(levels);
  // Taken after the provider is made, so the comparison covers the draws of the 50 levels and
  // nothing from setting up.
  const engine::RandomState before = engine::Random::State();
  const NameList expected = Sequence(*first, 50);
  EXPECT_EQ(engine::Random::State(), before);

  // Another install, whose shared generator stands somewhere else entirely.
  Restart();
  engine::Random::InitState(99);
  // Moves the shared generator on as well as reseeding it, so any use of it by the provider would
  // change the sequence.
  for (int i = 0; i < 17; ++i)
    engine::Random::Value();
  EXPECT_EQ(Sequence(*MakeProvider(levels), 50), expected);
}

TEST_F(LevelProviderTest, InitialisingAgainKeepsEveryAnswerGivenAndSeedsAfresh) {
  const Ref<LevelProvider> provider = MakeProvider({kA, kB, kC, kD, kE});
  const NameList first = Sequence(*provider, 20);
  provider->Initialize();
  // Checked before the next Sequence. The state is back at the seed, yet the first 20 answers hold
  // because they come from the record, which Initialize leaves alone.
  EXPECT_EQ(provider->Adapter()->GetSelector()->RandomState(),
            engine::RandomGenerator(LevelSelector::SEED).State());
  EXPECT_EQ(Sequence(*provider, 20), first);
  EXPECT_EQ(provider->Map().size(), 20u);
}

TEST_F(LevelProviderTest, WithoutANumberTheLevelManagersLevelIsAnswered) {
  const Ref<LevelManager> levels = MakeLevelManager(3);
  const Ref<LevelProvider> provider = MakeProvider({kA, kB, kC, kD});
  EXPECT_EQ(provider->Provide().Name(), "C");
  // Going back is answered from the record, since asking for level 3 has already resolved 1 and 2.
  levels->GoToLevelImmediate(2);
  EXPECT_EQ(provider->Provide().Name(), "B");
}

TEST_F(LevelProviderTest, QuestionsWithoutAnAnswerGiveNone) {
  const Ref<LevelProvider> provider = MakeProvider({kA, kB});
  // Zero and negative numbers, down to the smallest int, give an empty template and must add
  // nothing to the record.
  for (const int level : {0, -3, INT_MIN})
    EXPECT_FALSE(provider->Provide(level)) << level;
  EXPECT_TRUE(provider->Map().empty());

  // Before its first initialisation a provider has no selector to ask.
  auto& raw = Create("Raw").AddComponent<LevelProvider>();
  // The levels are set, so initialisation is the only thing this provider lacks.
  raw.SetLevels({kA});
  engine::ScopedLogCapture log;
  EXPECT_FALSE(raw.Provide(1));
  EXPECT_FALSE(raw.Provide());
  EXPECT_TRUE(log.Contains("not initialised"));
}

TEST_F(LevelProviderTest, ResettingIsNotSupportedAndChangesNothing) {
  const Ref<LevelProvider> provider = MakeProvider({kA, kB, kC, kD});
  const NameList first = Sequence(*provider, 6);
  engine::ScopedLogCapture log;
  provider->ResetState();
  EXPECT_TRUE(log.Contains("not implemented"));
  // The six recorded answers survive, so the call only logs.
  EXPECT_EQ(provider->Map().size(), 6u);
  EXPECT_EQ(Sequence(*provider, 6), first);
}

TEST_F(LevelProviderTest, ADamagedHugeLevelNumberIsFoldedIntoTheResolvedRange) {
  const Ref<LevelProvider> provider = MakeProvider({kA, kB, kC, kD});
  engine::ScopedLogCapture log;
  // Resolving every earlier number would take over two billion entries here, so the number is
  // brought down to at most MAX_RESOLVED_LEVEL first.
  const Template answer = provider->Provide(INT_MAX);
  EXPECT_TRUE(answer);
  EXPECT_LE(provider->Map().size(), static_cast<std::size_t>(LevelSelector::MAX_RESOLVED_LEVEL));
  // The same huge number has to fold to the same entry each time, or the player would see another
  // level on asking again.
  EXPECT_EQ(provider->Provide(INT_MAX), answer);
  EXPECT_TRUE(log.Contains("beyond"));
}

}  // namespace
