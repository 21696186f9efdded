#pragma once
// Turns the cup ring on its object when the hoop of its lane part is passed.
// The hoop is made at the lane part's first frame, so the binding waits for it.

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

class RotateCupsOnHoopPassed : public engine::Component {
 public:
  bool Bound() const { return passed.Connected(); }

  void OnStart() override;

 private:
  engine::Routine BindAtEndOfFrame();

  engine::ScopedConnection passed;
};
