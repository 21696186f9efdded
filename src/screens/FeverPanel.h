#pragma once
// A small progress-bar panel: Progress is the fill of its image.

#include "platform/scene/Ref.h"
#include "ui/NuboPanel.h"

namespace engine {
class UiImage;
}

class FeverPanel : public Nuboworks::Panels::NuboPanel {
 public:
  void SetProgressImage(engine::Ref<engine::UiImage> image) { progress = image; }
  // 0..1; 0 without an image.
  float Progress() const;
  void SetProgress(float value);

 private:
  engine::Ref<engine::UiImage> progress;
};
