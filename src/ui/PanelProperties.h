#pragma once
// How a panel behaves among its relatives. Plain data, set by the screen or its scene data.

namespace Nuboworks::Panels {

struct PanelProperties {
  bool OpenOnStart = false;   // open when registered and when the manager starts
  bool WithParent = false;    // open together with its parent panel
  bool WithChild = true;      // open this panel when one of its child panels opens
  float OpeningSpeed = 1.0f;  // multipliers of the animation rate
  float ClosingSpeed = 1.0f;
  // How far (fraction of progress) dependent siblings must have closed before this one opens.
  float SiblingsToClose = 0.5f;
  // Progress the parent must have reached before this panel starts opening.
  float ParentToOpen = 0.5f;
  // How far open children may still be before this panel starts closing.
  float ChildrenToClose = 0.5f;
  bool AlwaysOnTop = false;       // drawn in front of its siblings once it starts opening
  bool ActiveWhenClosed = false;  // keep the scene object active after closing
};

}  // namespace Nuboworks::Panels
