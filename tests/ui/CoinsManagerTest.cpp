/*
 * Checks a coin balance that lives in the scene's settings store under a key the manager can be
 * given, with an event raised on each write. The tests switch between the manager and
 * GetScene().Settings() to see both what is read and what is stored.
 */
#include <gtest/gtest.h>

#include "platform/storage/SettingsStore.h"
#include "support/SceneFixture.h"
#include "ui/CoinsManager.h"

namespace {

class CoinsManagerTest : public testing_support::SceneFixture {
 protected:
  CoinsManager& Manager() { return Create("Coins").AddComponent<CoinsManager>(); }
};

TEST_F(CoinsManagerTest, FreshInstallReadsZeroAndWritesNothing) {
  auto& coins = Manager();
  EXPECT_EQ(coins.Coins(), 0);
  EXPECT_FALSE(GetScene().Settings().HasKey("Coins"));
}

TEST_F(CoinsManagerTest, EveryWriteStoresAndRaisesOnceEvenWhenUnchanged) {
  auto& coins = Manager();
  int raised = 0;
  int seenInHandler = -1;
  // The handler reads the balance from inside the event, so seenInHandler shows that the new value
  // is already stored when subscribers run.
  coins.OnCoinsChange.SubscribeForever([&] {
    ++raised;
    seenInHandler = coins.Coins();
  });
  coins.SetCoins(5);
  EXPECT_EQ(GetScene().Settings().GetInt("Coins", -1), 5);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(seenInHandler, 5);  // the event follows the write
  coins.SetCoins(5);
  EXPECT_EQ(raised, 2);
}

TEST_F(CoinsManagerTest, ReadsTheStoreEveryTimeAndKeepsTheBalanceAcrossRuns) {
  auto& coins = Manager();
  coins.SetCoins(12);
  GetScene().Settings().SetInt("Coins", 40);  // written by someone else
  EXPECT_EQ(coins.Coins(), 40);
  // The reference from before the restart is not used again: a new manager has to find 40 in the
  // store.
  Restart();
  EXPECT_EQ(Manager().Coins(), 40);
}

TEST_F(CoinsManagerTest, ABalanceStoredAsTextReadsZero) {
  GetScene().Settings().SetString("Coins", "many");
  EXPECT_EQ(Manager().Coins(), 0);
}

TEST_F(CoinsManagerTest, RefusesAnEmptyKey) {
  auto& coins = Manager();
  coins.SetCoinsKey("");
  EXPECT_EQ(coins.CoinsKey(), "Coins");
  coins.SetCoinsKey("Gems");
  coins.SetCoins(3);
  EXPECT_EQ(GetScene().Settings().GetInt("Gems", 0), 3);
  EXPECT_FALSE(GetScene().Settings().HasKey("Coins"));
}

}  // namespace
