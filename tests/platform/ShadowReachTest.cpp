/*
 * Checks, from a table of one-metre cubes and one empty box, whether a caster's bounds swept along
 * the shadow vector meet the camera's view, optionally widened by a margin.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/gl/GlShadowReach.h"

namespace {

using engine::Bounds;
using engine::gl::ShadowReaches;

// A camera at the origin looking along +z (60 degrees, square), seeing 1..50 m; the light
// shines straight down and shadows reach 20 m below a caster.
TEST(ShadowReachTest, ACasterCountsWhenItsSweptShadowMeetsTheView) {
  const glm::mat4 view = glm::perspectiveLH_NO(glm::radians(60.0f), 1.0f, 1.0f, 50.0f) *
                         glm::lookAtLH(glm::vec3(0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
  const glm::vec3 down(0, -20, 0);
  struct Case {
    const char* what;
    glm::vec3 centre;
    float margin;
    bool reaches;
  };
  // At z = 10 the view reaches 10 * tan(30°), about 5.8 m, to each side. The cube at height 15
  // sweeps from 15.5 down to -5.5 and crosses it; the one at 40 stops at 19.5. The cube at x = 7.2
  // starts at 6.7, outside the view but within 1.5 m.
  const Case cases[] = {
      {"in view", {0, 0, 10}, 0, true},
      {"above the view, its shadow falls into it", {0, 15, 10}, 0, true},
      {"far above: the shadow ends before the view", {0, 40, 10}, 0, false},
      {"beside the view", {30, 0, 10}, 0, false},
      {"behind the camera", {0, 0, -10}, 0, false},
      {"beyond the far plane", {0, 0, 60}, 0, false},
      {"just beside the view, within the look-up's margin", {7.2f, 0, 10}, 1.5f, true},
      {"just beside the view, without a margin", {7.2f, 0, 10}, 0, false},
  };
  for (const Case& c : cases) {
    const Bounds caster{c.centre - glm::vec3(0.5f), c.centre + glm::vec3(0.5f)};
    EXPECT_EQ(ShadowReaches(view, caster, down, c.margin), c.reaches) << c.what;
  }
  EXPECT_FALSE(ShadowReaches(view, Bounds::Empty(), down, 1.0f)) << "empty bounds";
}

}  // namespace
