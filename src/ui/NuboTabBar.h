#pragma once
// The panel that holds a row of tab buttons: a container, with no behaviour of its own.

#include "ui/NuboPanel.h"

namespace Nuboworks::Panels {

class NuboTabBar : public NuboPanel {};

}  // namespace Nuboworks::Panels
