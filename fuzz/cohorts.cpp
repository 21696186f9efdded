// The publisher's cohort list (assets/sdk/Cohorts.json): every draw lands in a listed cohort.

#include "fuzz/Harness.h"
#include "platform/scene/Random.h"
#include "platform/sdk/CohortCatalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto json = fuzz::Json(fuzz::Text(data, size));
  if (!json) return 0;
  const auto catalogue = engine::CohortCatalogue::FromJson(*json);
  // An empty catalogue must fail here, before a control cohort is asked for or a draw is made.
  fuzz::Expect(!catalogue.Entries().empty(), "there is always a cohort");
  fuzz::Expect(catalogue.Offers(catalogue.Control()), "the control cohort is listed");
  // Seeding from the input's length keeps the run repeatable: the same input makes the same 16
  // draws, so a failure shows again on replay.
  engine::RandomGenerator random(static_cast<std::int32_t>(size));
  for (int draw = 0; draw < 16; ++draw) {
    fuzz::Expect(catalogue.Offers(catalogue.Pick(random)),
                 "a new install lands in a listed cohort");
  }
  return 0;
}
