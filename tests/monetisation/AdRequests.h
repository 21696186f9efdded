#pragma once
// Reads the interstitial requests the publisher SDK received back from its events file.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/sdk/PublisherSdk.h"

namespace monetisation_testing {

// Every line of the SDK's events file with this event name, in order.
inline std::vector<nlohmann::json> SdkEvents(const engine::PublisherSdk& sdk,
                                             const std::string& name) {
  std::vector<nlohmann::json> found;
  std::ifstream in(sdk.EventsFile());
  std::string line;
  while (std::getline(in, line)) {
    auto event = nlohmann::json::parse(line, nullptr, false);
    if (!event.is_discarded() && event.value("event", "") == name) found.push_back(event);
  }
  return found;
}

// The SDK set up so that it tells the two kinds of request apart: an interstitial is always
// ready, and its pacing refuses every request that does not ignore it.
inline engine::PublisherSdk& InstallStrictSdk(engine::Scene& scene,
                                              const std::filesystem::path& dataDir) {
  engine::PublisherSdkConfig config;
  config.dataDir = dataDir;
  config.interstitialLoadSeconds = 0;
  config.interstitialSeconds = 0.05;
  config.conditions.delayBeforeFirst = 100000;
  config.conditions.maxGamesBetween = 0;
  return engine::PublisherSdk::Install(scene, std::move(config));
}

struct Requests {
  int paced = 0;    // asked under the SDK's pacing (refused by the strict SDK)
  int unpaced = 0;  // asked with the pacing ignored (shown by the strict SDK)
  friend bool operator==(const Requests&, const Requests&) = default;
};

inline Requests InterstitialRequests(const engine::PublisherSdk& sdk) {
  Requests requests;
  for (const auto& e : SdkEvents(sdk, "interstitial_refused")) {
    if (!e.value("ignore_conditions", false)) ++requests.paced;
  }
  for (const auto& e : SdkEvents(sdk, "ad_shown")) {
    if (e.value("kind", "") == "interstitial") ++requests.unpaced;
  }
  return requests;
}

inline std::ostream& operator<<(std::ostream& out, const Requests& r) {
  return out << "{paced " << r.paced << ", unpaced " << r.unpaced << "}";
}

}  // namespace monetisation_testing
