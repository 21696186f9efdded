/*
 * Turns an authored JSON list into weighted cohorts and draws from them. Load reads the resource
 * and passes it to FromJson, which keeps the usable entries in file order. When nothing usable is
 * left, both fall back to ControlOnly, so a catalogue from either has at least one entry and its
 * control is one of its entries. Pick relies on totalWeight_ being the exact sum of the entries'
 * weights.
 */
#include "platform/sdk/CohortCatalogue.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Random.h"

namespace engine {
namespace {

// Cohort names are shown on test panels and written to logs: printable ASCII only.
bool IsGoodName(const std::string& name) {
  // The space is refused too, so "Fast FS" is no good name. Bytes from 0x80 up fail one of the two
  // comparisons whether char is signed or not.
  return !name.empty() && name.size() <= CohortCatalogue::kMaxNameLength &&
         std::all_of(name.begin(), name.end(), [](char c) { return c > ' ' && c < 0x7f; });
}

}  // namespace

// The weight of 1 keeps the total above zero, so Pick finds this entry by the ordinary path.
CohortCatalogue CohortCatalogue::ControlOnly() {
  CohortCatalogue catalogue;
  catalogue.entries_.push_back({std::string(kDefaultControl), 1});
  catalogue.control_ = std::string(kDefaultControl);
  catalogue.totalWeight_ = 1;
  return catalogue;
}

CohortCatalogue CohortCatalogue::Load(const Resources& resources, std::string_view name) {
  const std::string file = resources.FileOf(name).string();
  std::optional<nlohmann::json> data = resources.ReadJson(name);
  if (!data) {
    LogWarning("publisher sdk: the cohort list {} cannot be read; every player is in {}", file,
               kDefaultControl);
    return ControlOnly();
  }
  return FromJson(*data, file);
}

CohortCatalogue CohortCatalogue::FromJson(const nlohmann::json& data, std::string_view file) {
  const nlohmann::json* list = nullptr;
  if (data.is_object()) {
    auto it = data.find("cohorts");
    if (it != data.end() && it->is_array()) list = &*it;
  }
  if (!list) {
    LogWarning("publisher sdk: {} has no \"cohorts\" list; every player is in {}", file,
               kDefaultControl);
    return ControlOnly();
  }

  CohortCatalogue catalogue;
  std::size_t index = 0;
  for (const nlohmann::json& item : *list) {
    // The place in the file's list, from 0, counting skipped entries too, so that log lines point
    // at the right one.
    const std::size_t at = index++;
    // The limit counts accepted entries, not listed ones.
    if (catalogue.entries_.size() == kMaxCohorts) {
      LogWarning("publisher sdk: {} has more than {} cohorts; the rest are left out", file,
                 kMaxCohorts);
      break;
    }
    const auto name = item.is_object() ? item.find("name") : item.end();
    const auto weight = item.is_object() ? item.find("weight") : item.end();
    if (!item.is_object() || name == item.end() || !name->is_string() ||
        !IsGoodName(name->get_ref<const std::string&>())) {
      LogWarning("publisher sdk: {}: cohort entry {} has no usable name; skipped", file, at);
      continue;
    }
    const std::string& cohort = name->get_ref<const std::string&>();
    // Zero is allowed: such a cohort is offered but never drawn. A weight written as 2.0 is not an
    // integer here and is refused. The range check must come before the conversion to 32 bits
    // below.
    if (weight == item.end() || !weight->is_number_integer() || *weight < 0 ||
        *weight > kMaxWeight) {
      LogWarning("publisher sdk: {}: cohort '{}' needs a whole weight from 0 to {}; skipped", file,
                 cohort, kMaxWeight);
      continue;
    }
    // Only accepted entries count as listed: after an "A" skipped for its weight, a later good "A"
    // is taken.
    if (catalogue.Offers(cohort)) {
      LogWarning("publisher sdk: {}: cohort '{}' is listed twice; the first one counts", file,
                 cohort);
      continue;
    }
    const auto w = weight->get<std::uint32_t>();
    catalogue.entries_.push_back({cohort, w});
    catalogue.totalWeight_ += w;
  }
  if (catalogue.entries_.empty()) {
    LogWarning("publisher sdk: {} names no usable cohort; every player is in {}", file,
               kDefaultControl);
    return ControlOnly();
  }

  // The data is known to be an object here, since the list was found in it.
  const auto control = data.find("control");
  if (control != data.end() && control->is_string() &&
      catalogue.Offers(control->get_ref<const std::string&>())) {
    catalogue.control_ = control->get<std::string>();
  } else {
    // A missing "control" silently means the first accepted entry; only one that is present but
    // unusable is logged.
    catalogue.control_ = catalogue.entries_.front().name;
    if (control != data.end()) {
      LogWarning("publisher sdk: {}: the control cohort is not a cohort of the list; using '{}'",
                 file, catalogue.control_);
    }
  }
  return catalogue;
}

std::vector<std::string> CohortCatalogue::Names() const {
  std::vector<std::string> names;
  names.reserve(entries_.size());
  for (const Entry& e : entries_)
    names.push_back(e.name);
  return names;
}

bool CohortCatalogue::Offers(std::string_view name) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [name](const Entry& e) { return e.name == name; });
}

// Scales a 32-bit draw to r in [0, total) and walks the entries, taking off each weight passed.
// With weights 2 and 1, a draw of 0x80000000 gives r = 1 and the first entry; 0xC0000000 gives r =
// 2, which becomes 0 at the second entry and picks it. The reference points into this catalogue.
const std::string& CohortCatalogue::Pick(RandomGenerator& random) const {
  if (totalWeight_ == 0) return control_;
  // At most kMaxCohorts * kMaxWeight < 2^32, so the product below cannot overflow.
  std::uint64_t r = (std::uint64_t{random.NextUInt()} * totalWeight_) >> 32;
  for (const Entry& e : entries_) {
    if (r < e.weight) return e.name;
    r -= e.weight;
  }
  return control_;
}

}  // namespace engine
