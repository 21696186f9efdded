#pragma once
// Closes a level's roadside: once the roadside chain on its object has been laid as far as the
// level's floor reaches, it generates the chain's finish object (which stops the endless
// generation), once.

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

namespace content {

class RoadsideEnd : public engine::Component {
 public:
  // Along the chain's own +z, from the chain's object.
  float Length() const { return length; }
  void SetLength(float value) { length = value; }
  bool Closed() const { return closed; }

  // Listens to the generation manager on its object (added before this component).
  void OnCreate() override;

 private:
  void OnGenerated();

  float length = 0.0f;
  bool closed = false;
  engine::ScopedConnection generated;
};

}  // namespace content
