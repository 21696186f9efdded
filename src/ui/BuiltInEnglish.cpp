/*
 * Builds a localization table from English texts embedded as JSON, parsing them afresh on every
 * call.
 */
#include "ui/BuiltInEnglish.h"

#include <string>

#include <nlohmann/json.hpp>

namespace {

// A copy of assets/Localization/English.json (a test keeps the two the same).
constexpr const char* kTexts = R"json(
{
  "Generic.Level": "Level",
  "Generic.Best": "Best",
  "Generic.Complete": "Complete",
  "Generic.Score": "Score",
  "Generic.Loading": "Loading...",
  "Generic.Percent": "{0}%",
  "Start.TapToPlay": "Tap to play",
  "Start.BestScore": "Best: {0}",
  "Win.Title": "You win!",
  "Win.Next": "Next",
  "Lose.Title": "Level failed",
  "Lose.TryAgain": "Try again",
  "Lose.Skip": "Skip level",
  "Settings.Title": "Settings",
  "Settings.Music": "Music",
  "Settings.Sound": "Sound",
  "Settings.Vibration": "Vibration",
  "Settings.Privacy": "Privacy settings",
  "Settings.On": "On",
  "Settings.Off": "Off",
  "Settings.Close": "Close",
  "Shop.Title": "Balls",
  "Shop.LevelShort": "LVL. {0}",
  "Shop.Bonus": "+{0}%",
  "Reward.NewBall": "New ball unlocked!",
  "Reward.NextBall": "Next ball",
  "Reward.NoThanks": "No, thanks",
  "NoAds.Title": "Ad-free time",
  "NoAds.RewardSmall": "Get +4 min",
  "NoAds.RewardMedium": "Get +1 hour",
  "NoAds.RewardLarge": "Get All Day!",
  "NoAds.WatchAds": "Watch {0} ads",
  "NoAds.AdsWatched": "{0}/{1} Ads Watched",
  "NoAds.NextAd": "Next ad",
  "Freeze.Button": "Freeze them!",
  "Boss.Title": "Boss level"
}
)json";

}  // namespace

LocalizationTable BuiltInEnglish::Table() {
  // FromJson takes a string as its second argument; whatever it leaves there is not read.
  std::string unused;
  // parse throws on malformed JSON, and the result of FromJson is dereferenced without a test, so
  // an edit to kTexts must keep it valid JSON that FromJson accepts.
  return *LocalizationTable::FromJson(nlohmann::json::parse(kTexts), unused);
}
