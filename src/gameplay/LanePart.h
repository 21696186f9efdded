#pragma once
// One lane's share of a level part: where its player lands and throws (the trampoline goes
// there) and where its hoop stands. At its first frame it creates the hoop its level part chose
// and the level part's trampoline.

#include <memory>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

class Lane;
class LevelPart;

class LanePart : public engine::Component {
 public:
  // Valid within the call; nullptr when not set or gone.
  engine::Transform* ThrowOrigin() const;
  engine::Transform* HoopOrigin() const;
  void SetThrowOrigin(engine::SceneObject* origin) { throwOrigin = origin; }
  void SetHoopOrigin(engine::SceneObject* origin) { hoopOrigin = origin; }

  // The owning level part, found among the ancestors when created.
  ::LevelPart* GetLevelPart() const;
  // Set by the level when it builds its lanes; none before that.
  std::shared_ptr<::Lane> Lane() const { return lane.lock(); }
  void SetLane(const std::shared_ptr<::Lane>& value) { lane = value; }

  void OnCreate() override;
  void OnStart() override;

 private:
  engine::Ref<engine::SceneObject> throwOrigin;
  engine::Ref<engine::SceneObject> hoopOrigin;
  engine::Ref<::LevelPart> levelPart;
  std::weak_ptr<::Lane> lane;
};
