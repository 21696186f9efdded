#pragma once
// The four built-in confetti bursts: a root with one particle emitter per bright colour, each
// bursting once, that removes itself when the last piece has fallen.

#include "feedback/EffectsManager.h"
#include "platform/scene/Template.h"

class ConfettiTemplates {
 public:
  ConfettiTemplates() = delete;

  // A fresh template (its own identity) for the kind; none for a kind that does not exist.
  static engine::Template Make(EffectsManager::ConfettiType type);
  // How many pieces the kind's burst throws.
  static int PieceCount(EffectsManager::ConfettiType type);
};
