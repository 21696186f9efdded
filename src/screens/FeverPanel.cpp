/*
 * Reads and writes the fill amount of one image, so the panel stores no progress itself.
 */
#include "screens/FeverPanel.h"

#include "platform/ui/UiImage.h"

float FeverPanel::Progress() const {
  const engine::UiImage* image = progress.Get();
  return image ? image->FillAmount() : 0.0f;
}

void FeverPanel::SetProgress(float value) {
  if (engine::UiImage* image = progress.Get()) image->SetFillAmount(value);
}
