/*
 * Feeds frames with known times to FrameStats and checks the totals, averages and percentiles it
 * writes as JSON, then does the same for a run with no frames.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/FrameStats.h"

namespace {

TEST(FrameStatsTest, FramesASecondComeFromTheFramesOwnTimeAndPhasesKeepApart) {
  FrameStats stats;
  // Ten frames of 10 ms (update 1, drawing 3, swap 6), one slow frame of 40 ms in the drawing.
  for (int i = 0; i < 10; ++i)
    stats.Add({0.001, 0.003, 0.006}, {0.001, 0.002, 0.0005}, {100, 5000, 2000, i % 2 == 0, i == 3});
  stats.Add({0.001, 0.033, 0.006}, {0.001, 0.030, 0.0005}, {100, 5000, 2000, true});
  const auto json = nlohmann::json::parse(stats.Json());
  EXPECT_EQ(json["frames"], 11);
  EXPECT_NEAR(json["seconds"].get<double>(), 0.140, 1e-6);
  // Frames over total time: 11 / 0.140 = 78.6. Averaging each frame's own rate would give 93.2 and
  // hide the slow one.
  EXPECT_NEAR(json["fps"].get<double>(), 11 / 0.140, 0.1);
  EXPECT_NEAR(json["wall_ms"]["frame"]["median"].get<double>(), 10.0, 1e-3);
  EXPECT_NEAR(json["wall_ms"]["frame"]["p95"].get<double>(), 40.0, 1e-3) << "the slow frame";
  EXPECT_NEAR(json["wall_ms"]["render"]["mean"].get<double>(), (10 * 3.0 + 33.0) / 11, 1e-3);
  EXPECT_NEAR(json["wall_ms"]["swap"]["mean"].get<double>(), 6.0, 1e-3);
  // Our own CPU is the update and the drawing, without the swap.
  EXPECT_NEAR(json["cpu_ms"]["update_and_render"]["median"].get<double>(), 3.0, 1e-3);
  EXPECT_NEAR(json["cpu_ms"]["swap"]["mean"].get<double>(), 0.5, 1e-3);
  // Even i gives five, and the slow frame a sixth.
  EXPECT_EQ(json["shadow_map_drawn"], 6);
  EXPECT_EQ(json["shadow_scenery_drawn"], 1);
  EXPECT_NEAR(json["triangles"].get<double>(), 5000, 1e-6);
  EXPECT_GE(json["peak_rss_mb"].get<double>(), 1.0) << "this process has some memory";
}

TEST(FrameStatsTest, ARunWithoutFramesStillWritesNumbers) {
  // With nothing added, the rate and the median must come out as 0 rather than 0 / 0.
  const auto json = nlohmann::json::parse(FrameStats{}.Json());
  EXPECT_EQ(json["frames"], 0);
  EXPECT_EQ(json["fps"], 0.0);
  EXPECT_EQ(json["wall_ms"]["frame"]["median"], 0.0);
}

}  // namespace
