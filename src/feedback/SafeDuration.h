#pragma once
// Wait lengths that come from content or callers: a NaN or infinite one would never end, so it
// becomes 0 (with a log line naming who asked).

#include <string_view>

// Seconds fit to wait: finite and not negative.
float SafeDuration(float seconds, std::string_view caller);
