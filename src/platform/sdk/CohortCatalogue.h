#pragma once
// The cohorts the publisher offers and the weight with which a new install lands in each, as
// authored in the assets:
//
//   { "control": "Control",
//     "cohorts": [ { "name": "Control", "weight": 2 }, { "name": "FastFS", "weight": 1 } ] }
//
// Entries that cannot be right are skipped with a log line; with none left every player is in
// the control cohort.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class RandomGenerator;
class Resources;

class CohortCatalogue {
 public:
  static constexpr std::string_view kDefaultControl = "Control";
  static constexpr std::size_t kMaxCohorts = 256;
  static constexpr std::size_t kMaxNameLength = 64;
  static constexpr std::uint32_t kMaxWeight = 1'000'000;

  struct Entry {
    std::string name;
    std::uint32_t weight = 0;
  };

  // Reads the named resource; a missing or broken one gives the control cohort alone. Every
  // line names the file (`file` in FromJson).
  static CohortCatalogue Load(const Resources& resources, std::string_view name);
  static CohortCatalogue FromJson(const nlohmann::json& data,
                                  std::string_view file = "the cohort list");

  const std::vector<Entry>& Entries() const { return entries_; }
  std::vector<std::string> Names() const;
  bool Offers(std::string_view name) const;
  // Where a player goes when the weights leave no choice.
  const std::string& Control() const { return control_; }
  // A cohort drawn by weight: one draw from the generator.
  const std::string& Pick(RandomGenerator& random) const;

 private:
  CohortCatalogue() = default;
  static CohortCatalogue ControlOnly();

  std::vector<Entry> entries_;
  std::string control_;
  std::uint64_t totalWeight_ = 0;
};

}  // namespace engine
