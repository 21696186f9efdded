#pragma once
// Gives the net one of its materials, drawn from a seed of the level number and the hoop's place
// along the track: the same hoop of the same level always wears the same one, and the shared
// random sequence is left as it was.

#include <memory>
#include <vector>

#include "platform/render/Material.h"
#include "platform/scene/Component.h"

class HoopRandomMaterialSetter : public engine::Component {
 public:
  // Scene data. Shared materials, so that a skin may recolour every net that wears one.
  std::vector<std::shared_ptr<engine::Material>> materials;

  // The index drawn when created; -1 with no materials or no renderer.
  int MaterialIndex() const { return materialIndex; }

  void OnCreate() override;

 private:
  int materialIndex = -1;
};
