/*
 * Feeds GlCasterRest one caster frame by frame and checks when it counts as at rest. A caster
 * comes to rest after kRestFrames unchanged notes in consecutive frames; a new matrix, mesh,
 * version or a skipped frame starts the count again.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/gl/GlCasterRest.h"

namespace {

using engine::gl::GlCasterRest;

TEST(CasterRestTest, ACasterRestsAfterItsFramesAsItIsAndAnyChangeOrGapStartsAgain) {
  GlCasterRest rest;
  const int caster = 0;
  const glm::mat4 here(1.0f);
  const glm::mat4 there = glm::translate(here, glm::vec3(0, 0, 0.001f));
  std::uint64_t frame = 1;
  // Advances the frame before each note, so the notes leave no gap.
  const auto stillFor = [&](std::uint32_t frames, const glm::mat4& model) {
    for (std::uint32_t i = 0; i < frames; ++i)
      rest.Note(&caster, 7, 1, model, ++frame);
  };

  EXPECT_TRUE(rest.Note(&caster, 7, 1, here, frame).changed) << "first seen";
  // With the next note this makes kRestFrames - 1 unchanged ones, one short of rest.
  stillFor(GlCasterRest::kRestFrames - 2, here);
  EXPECT_FALSE(rest.Note(&caster, 7, 1, here, ++frame).AtRest());
  EXPECT_TRUE(rest.Note(&caster, 7, 1, here, ++frame).AtRest());

  struct Case {
    const char* what;
    std::uint64_t mesh, version;
    glm::mat4 model;
    std::uint64_t skipped;  // frames it was not noted in
  };
  for (const Case& c : {Case{"moved", 7, 1, there, 0}, Case{"another mesh", 8, 1, here, 0},
                        Case{"the mesh edited", 7, 2, here, 0},
                        Case{"missing a frame: maybe another caster now", 7, 1, here, 1}}) {
    // Puts the caster back to its usual state after the previous case, then lets it come to rest.
    rest.Note(&caster, 7, 1, here, ++frame);
    stillFor(GlCasterRest::kRestFrames, here);
    frame += c.skipped;
    const GlCasterRest::State& s = rest.Note(&caster, c.mesh, c.version, c.model, ++frame);
    EXPECT_TRUE(s.changed) << c.what;
    EXPECT_FALSE(s.AtRest()) << c.what;
  }

  // The last note is 10 frames old here, past the limit of 5.
  rest.Sweep(frame + 10, 5);
  EXPECT_EQ(rest.Size(), 0u) << "forgotten when no longer drawn";
}

}  // namespace
