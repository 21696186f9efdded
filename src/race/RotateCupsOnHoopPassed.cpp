/*
 * Waits for the end of the first frame, then finds the hoop through the lane part and subscribes
 * the ring's turn to it. The handler holds a Ref, so a pass reported after the ring is gone does
 * nothing.
 */
#include "race/RotateCupsOnHoopPassed.h"

#include "gameplay/HoopBase.h"
#include "gameplay/LanePart.h"
#include "platform/scene/SceneObject.h"
#include "race/RotateCups.h"

void RotateCupsOnHoopPassed::OnStart() {
  StartRoutine(BindAtEndOfFrame());
}

engine::Routine RotateCupsOnHoopPassed::BindAtEndOfFrame() {
  co_await engine::EndOfFrame{};
  const LanePart* lanePart = Object().GetComponentInParent<LanePart>();
  HoopBase* hoop = lanePart ? lanePart->Object().GetComponentInChildren<HoopBase>() : nullptr;
  if (!hoop) co_return;
  engine::Ref<RotateCups> cups = GetComponent<RotateCups>();
  passed = hoop->OnLevelPartPassed.Subscribe([cups] {
    if (RotateCups* ring = cups.Get()) ring->Rotate();
  });
}
