#pragma once

#include <cstdint>

namespace Hypercasual::Core {

// The level progress bar's look.
enum class ProgressSliderType : std::int32_t {
  Stage = 0,  // a row of indicators that light up
  Fill = 1,   // a bar that fills
};

}  // namespace Hypercasual::Core
