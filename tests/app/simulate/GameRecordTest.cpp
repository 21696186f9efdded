/*
 * Checks how a game record is gathered from the files a game leaves behind and how it travels as
 * one line of JSON. The first test writes a report and an event log into a temporary folder, reads
 * the report first and the events second into the same record, and compares levels and ads. The
 * second sends a filled record through text and back, then feeds in JSON that must be refused.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "app/simulate/GameRecord.h"
#include "support/TempDir.h"

namespace {

using simulate::GameRecord;

void WriteLines(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file) << text;
}

TEST(GameRecordTest, ReadsTheReportAndGivesEachAdToTheLevelBeingPlayed) {
  testing_support::TempDir dir;
  // Two of the four lines are whole. Neither the text that is not JSON nor the unfinished last
  // line may make the read fail.
  WriteLines(dir.Path() / "report.jsonl",
             R"({"level":1,"result":"lost","score":10,"seconds":30.5,"throws":7,"goals":1}
not json
{"level":1,"result":"won","score":60,"seconds":12,"throws":4,"goals":2}
{"level":2,"result":"won","score":120,"seconds":20,"throws)");
  WriteLines(dir.Path() / "events.jsonl",
             R"({"time":0,"event":"session_started"}
{"time":1,"event":"game_started","level":"1"}
{"time":5,"event":"ad_shown","kind":"rewarded_video"}
{"time":31,"event":"game_finished","level":"1"}
{"time":32,"event":"ad_shown","kind":"interstitial"}
{"time":33,"event":"game_started","level":"1"}
{"time":46,"event":"game_started","level":"2"}
{"time":60,"event":"ad_shown","kind":"interstitial"}
{"time":70,"event":"banner_shown"}
)");
  GameRecord record;
  EXPECT_TRUE(record.ReadReport(dir.Path() / "report.jsonl"));
  record.ReadEvents(dir.Path() / "events.jsonl");
  // The line cut short by the game's end is not a level.
  ASSERT_EQ(record.levels.size(), 2u);
  EXPECT_EQ(record.levels[0], (simulate::LevelPlay{1, false, 10, 30.5, 7, 1}));
  EXPECT_EQ(record.levels[1], (simulate::LevelPlay{1, true, 60, 12, 4, 2}));
  ASSERT_EQ(record.ads.size(), 2u);
  // Level 1 lasts from its start at 1 to the start of level 2 at 46, which is 45 seconds. The
  // restart at 33 does not reset it, and the interstitial at 32 still belongs to it although the
  // game had finished at 31.
  EXPECT_EQ(record.ads[1], (simulate::LevelAds{1, 1, 45}));
  // Level 2 has no finish event, so its time runs to the last event: 70 - 46 = 24.
  EXPECT_EQ(record.ads[2], (simulate::LevelAds{1, 0, 24}));
  EXPECT_EQ(record.firstInterstitial, 32);

  GameRecord missing;
  EXPECT_FALSE(missing.ReadReport(dir.Path() / "none.jsonl"));
  missing.ReadEvents(dir.Path() / "none.jsonl");
  EXPECT_TRUE(missing.ads.empty());
}

TEST(GameRecordTest, RecordsSurviveTheirJsonLine) {
  GameRecord record;
  record.index = 41;
  record.key = {"TwoLanes", 0.3f, 7};
  record.end = simulate::GameEnd::Hung;
  record.detail = "hung: killed at its time limit";
  record.levels = {{3, true, 90, 11.25, 4, 3}};
  record.ads[3] = {1, 2, 50.5};
  record.firstInterstitial = 12.5;
  const auto line = nlohmann::json::parse(simulate::ToJson(record).dump());
  EXPECT_EQ(simulate::GameRecordFromJson(line), record);
  // A float of 0.3 widened to double would print as 0.30000001192092896; the line has to carry the
  // short form.
  EXPECT_EQ(line["skill"].dump(), "0.3");

  // Each text is valid JSON, so the refusal has to come from GameRecordFromJson: missing fields,
  // an unknown end, and an array in place of an object.
  for (const char* bad : {R"({"game":1})", R"({"game":1,"cohort":"C","skill":0.5,"seed":1,
      "end":"exploded","levels":[],"ads":[]})",
                          "[]"}) {
    EXPECT_FALSE(simulate::GameRecordFromJson(nlohmann::json::parse(bad))) << bad;
  }
}

}  // namespace
