#include "gameplay/PassedHoopHider.h"

#include <gtest/gtest.h>

#include "gameplay/HoopBase.h"
#include "gameplay/Lane.h"
#include "gameplay/LanePart.h"
#include "gameplay/RaceFixture.h"
#include "platform/render/Drawable.h"

namespace {

class PassedHoopHiderTest : public race_testing::RaceFixture {
 protected:
  static std::vector<engine::Drawable*> DrawablesOf(const HoopBase& hoop) {
    return hoop.Object().GetComponentsInChildren<engine::Drawable>();
  }
  static int Shown(const HoopBase& hoop) {
    int shown = 0;
    for (const engine::Drawable* d : DrawablesOf(hoop))
      shown += d->Enabled() ? 1 : 0;
    return shown;
  }
  static engine::Bounds BoundsOf(const HoopBase& hoop) {
    engine::Bounds b = engine::Bounds::Empty();
    for (const engine::Drawable* d : DrawablesOf(hoop))
      b.Encapsulate(d->WorldBounds());
    return b;
  }
};

TEST(PassedHoopHiderSegmentTest, ASegmentCrossesABoxOnlyBetweenItsEnds) {
  const glm::vec3 min(-1, -1, 4);
  const glm::vec3 max(1, 1, 6);
  const struct {
    const char* what;
    glm::vec3 from;
    glm::vec3 to;
    bool crosses;
  } cases[] = {
      {"through it", {0, 0, 0}, {0, 0, 10}, true},
      {"ending inside", {0, 0, 0}, {0, 0, 5}, true},
      {"ending short of it", {0, 0, 0}, {0, 0, 3.9f}, false},
      {"passing beside it", {2, 0, 0}, {2, 0, 10}, false},
      {"slanting through a corner", {-3, 0, 3}, {3, 0, 9}, true},
      {"parallel to a face, outside", {0, 1.5f, 0}, {0, 1.5f, 10}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PassedHoopHider::SegmentCrosses(c.from, c.to, min, max), c.crosses) << c.what;
}

TEST_F(PassedHoopHiderTest, AHoopLeftBehindIsHiddenOnlyWhileItStandsBeforeTheCamera) {
  Level& level = BuildLevel();
  const LanePart* part = UserLane(level).LanePartAt(0);
  ASSERT_NE(part, nullptr);
  const HoopBase* hoop = part->Object().GetComponentInChildren<HoopBase>();
  ASSERT_NE(hoop, nullptr);
  const int all = Shown(*hoop);
  ASSERT_GT(all, 0);
  const engine::Bounds b = BoundsOf(*hoop);
  const glm::vec3 middle = b.Center();
  const glm::vec3 eye = middle - glm::vec3(0, 0, 8);

  PassedHoopHider hider;
  engine::Transform& user = UserPlayer(level).GetTransform();
  const auto update = [&](const glm::vec3& from, const glm::vec3& body) {
    user.SetPosition(body);
    hider.Update(level, from, body);
  };
  // Still ahead of the player: its target shows even with the player behind it on the line.
  update(eye, middle + glm::vec3(0, 0, b.Size().z * 0.5f - 0.1f));
  EXPECT_EQ(Shown(*hoop), all);
  // Flown past, with the hoop on the line from the camera: hidden.
  const glm::vec3 beyond = middle + glm::vec3(0, 0, 5);
  update(eye, beyond);
  EXPECT_EQ(Shown(*hoop), 0);
  // Off the line (the camera moved up high): drawn again.
  update(middle + glm::vec3(0, 30, 0), beyond);
  EXPECT_EQ(Shown(*hoop), all);

  // Beside the camera, off the line to the user: hidden while close, drawn from afar.
  update(middle + glm::vec3(-4, 0, -4), beyond);
  EXPECT_EQ(Shown(*hoop), 0);
  update(middle + glm::vec3(-20, 0, -4), beyond);
  EXPECT_EQ(Shown(*hoop), all);

  update(eye, beyond);
  ASSERT_EQ(Shown(*hoop), 0);
  hider.ShowAll();
  EXPECT_EQ(Shown(*hoop), all);

  // A part it did not hide stays as it was when it draws the hoop again.
  DrawablesOf(*hoop).front()->SetEnabled(false);
  update(eye, beyond);
  hider.ShowAll();
  EXPECT_EQ(Shown(*hoop), all - 1);
}

}  // namespace
