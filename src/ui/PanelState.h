#pragma once

#include <cstdint>

namespace Nuboworks::Panels {

// Stored on the panel; the values are part of the panel's contract with saved scene data.
enum class PanelState : std::int32_t {
  NotDefined = 0,        // never opened or closed yet
  Opened = 1,            // fully open
  Closed = 2,            // fully closed
  IsOpening = 3,         // opening animation running
  IsClosing = 4,         // closing animation running
  IsWaitingToOpen = 5,   // open requested, waiting for the parent or for siblings
  IsWaitingToClose = 6,  // close requested, waiting for children
  IsBeingDragged = 7,    // reserved: drags are told by the node's flags instead
};

}  // namespace Nuboworks::Panels
