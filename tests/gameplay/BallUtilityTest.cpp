/*
 * Checks the stored ball selection and the launch arithmetic. The selection tests write to the
 * settings, restart the scene and boot a new BallUtility, so what they read has come through the
 * store. The launch test needs no scene and follows the computed path point by point.
 */
#include <gtest/gtest.h>

#include "gameplay/BallUtility.h"
#include "gameplay/KinematicEquations.h"
#include "platform/storage/SettingsStore.h"
#include "support/SceneFixture.h"

namespace {

class BallUtilityTest : public testing_support::SceneFixture {
 protected:
  // Three balls, so the valid indexes are 0 to 2.
  BallUtility& Boot() {
    auto& utility = Create("Balls").AddComponent<BallUtility>();
    utility.SetBaseBall(engine::Template("Base Ball", nullptr));
    std::vector<BallInfo> balls;
    for (const char* name : {"Red", "Green", "Blue"}) {
      balls.push_back({engine::Sprite{}, engine::Template(name, nullptr)});
    }
    utility.SetBallInfos(std::move(balls));
    return utility;
  }
};

TEST_F(BallUtilityTest, AStoredSelectionOutsideTheCatalogueReadsAsBallZero) {
  // 3 is the first index past the end; -1 and 1000000 lie well outside on either side.
  const struct {
    int stored;
    int read;
  } cases[] = {{2, 2}, {0, 0}, {3, 0}, {-1, 0}, {1000000, 0}};
  for (const auto& c : cases) {
    Restart();
    GetScene().Settings().SetInt(std::string(BallUtility::SELECTED_BALL), c.stored);
    EXPECT_EQ(Boot().SelectedBallIndex(), c.read) << c.stored;
  }
  Restart();
  // A value of the wrong type also falls back to ball zero.
  GetScene().Settings().SetString(std::string(BallUtility::SELECTED_BALL), "blue");
  EXPECT_EQ(Boot().SelectedBallIndex(), 0);
}

TEST_F(BallUtilityTest, TheSelectionPersistsAndRefusesUnknownBalls) {
  BallUtility& first = Boot();
  first.SetSelectedBallIndex(1);
  first.SetSelectedBallIndex(9);  // not in the catalogue: refused
  EXPECT_EQ(first.SelectedBallIndex(), 1);
  Restart();
  // Fetched again, because the first utility belonged to the scene before the restart.
  BallUtility& utility = Boot();
  EXPECT_EQ(utility.SelectedBallIndex(), 1);
  utility.SetSelectedBallIndex(7);
  EXPECT_EQ(utility.SelectedBallIndex(), 1);
  // The refused 7 must not reach the store either, or it would surface at the next start.
  EXPECT_EQ(GetScene().Settings().GetInt(std::string(BallUtility::SELECTED_BALL)), 1);
}

TEST(KinematicEquationsTest, TheLaunchReachesItsTargetOverTheApex) {
  const glm::vec3 origin{0, 1, 0};
  const struct {
    glm::vec3 destination;
    float height;
  } cases[] = {{{0, 1, 6}, 2.0f}, {{1, 3, 5}, 3.0f}, {{-2, 0, 8}, 1.0f}};
  // Height counts from the origin, not the target: the second case peaks at 1 + 3 = 4, one above
  // its destination.
  for (const auto& c : cases) {
    const auto launch =
        KinematicEquations::CalculateLaunchData(origin, c.destination, c.height, -9.81f);
    const auto points = KinematicEquations::PathPoints(launch, origin, -9.81f, 40);
    // 40 segments have 41 ends, the origin included.
    ASSERT_EQ(points.size(), 41u);
    EXPECT_NEAR(glm::distance(points.back(), c.destination), 0.0f, 1e-3f);
    float apex = origin.y;
    for (const auto& p : points)
      apex = std::max(apex, p.y);
    // Looser than the check on the end point, since the true peak can fall between two samples.
    EXPECT_NEAR(apex, origin.y + c.height, 0.05f);
  }
}

}  // namespace
