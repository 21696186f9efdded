// The stored ad-free clock ("NoAdsTimeKey"): a date-time text that any edit of the store may
// have damaged. What decodes is a moment of the calendar, and it encodes back to itself.

#include "fuzz/Harness.h"
#include "monetisation/DateTimeBinary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto ticks = DateTimeBinary::Decode(fuzz::Text(data, size));
  if (!ticks) return 0;
  fuzz::Expect(*ticks >= 0 && *ticks <= DateTimeBinary::kMaxTicks,
               "a decoded time lies within the calendar");
  fuzz::Expect(DateTimeBinary::Decode(DateTimeBinary::Encode(*ticks)) == ticks,
               "a decoded time encodes back to itself");
  return 0;
}
