#pragma once

#include <cstdint>

namespace Nuboworks::Panels {

enum class PanelType : std::int32_t {
  Dependent = 0,  // opening it closes its dependent siblings
  Independent = 1,
};

}  // namespace Nuboworks::Panels
