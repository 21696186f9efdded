#pragma once
// The 64-bit date-time text the ad-free clock is stored as: 100-nanosecond ticks since
// 0001-01-01 00:00:00 in bits 0 to 61, the kind of time in bits 62 and 63 (1 = UTC).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/Time.h"

class DateTimeBinary {
 public:
  static constexpr std::int64_t kTicksPerSecond = 10'000'000;
  // 1970-01-01 00:00:00, the system clock's epoch.
  static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;
  // 9999-12-31 23:59:59.9999999, the last moment the encoding's calendar has.
  static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;
  static constexpr std::int64_t kUtcKind = 1;

  static std::int64_t Ticks(engine::UtcTime time);
  // UTC ticks as the stored decimal text (ticks + 2^62).
  static std::string Encode(std::int64_t ticks);
  // The UTC ticks of a stored text; none for anything that is not a whole 64-bit integer, not of
  // the UTC kind, or outside the calendar.
  static std::optional<std::int64_t> Decode(std::string_view text);
};
