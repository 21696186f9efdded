/*
 * Converts a clock time to ticks, and ticks to and from the decimal text of a 64-bit number that
 * also carries the kind of time.
 */
#include "monetisation/DateTimeBinary.h"

#include <charconv>
#include <chrono>

namespace {

constexpr std::uint64_t kKindShift = 62;
// The low 62 bits: kMaxTicks, about 3.16e18, stays below 2^62, about 4.61e18, so valid ticks never
// touch the kind.
constexpr std::uint64_t kTicksMask = (std::uint64_t{1} << kKindShift) - 1;

}  // namespace

std::int64_t DateTimeBinary::Ticks(engine::UtcTime time) {
  using TickDuration = std::chrono::duration<std::int64_t, std::ratio<1, kTicksPerSecond>>;
  // Rounds towards the past before 1970 too, where a plain cast would round towards zero.
  const auto sinceEpoch = std::chrono::floor<TickDuration>(time.time_since_epoch());
  return kUnixEpochTicks + sinceEpoch.count();
}

std::string DateTimeBinary::Encode(std::int64_t ticks) {
  if (ticks < 0) ticks = 0;
  if (ticks > kMaxTicks) ticks = kMaxTicks;
  // Kind 1 leaves the sign bit clear, so the text is never negative: 0 ticks give
  // 4611686018427387904.
  const std::uint64_t bits =
      static_cast<std::uint64_t>(ticks) | (static_cast<std::uint64_t>(kUtcKind) << kKindShift);
  return std::to_string(static_cast<std::int64_t>(bits));
}

std::optional<std::int64_t> DateTimeBinary::Decode(std::string_view text) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [rest, error] = std::from_chars(text.data(), end, value);
  // Parsing stops at the first character that does not fit, so "12x" is caught by the check
  // against the end.
  if (error != std::errc{} || rest != end) return std::nullopt;
  const auto bits = static_cast<std::uint64_t>(value);
  if ((bits >> kKindShift) != static_cast<std::uint64_t>(kUtcKind)) return std::nullopt;
  const auto ticks = static_cast<std::int64_t>(bits & kTicksMask);
  if (ticks > kMaxTicks) return std::nullopt;
  return ticks;
}
