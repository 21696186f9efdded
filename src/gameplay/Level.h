#pragma once
// The root of a generated level. When created it seeds the shared random generator with the
// level number its LevelInfo carries, so that every unsaved draw while the level is built depends
// only on the level and the order of draws. At the end of its first frame (its level parts have
// chosen their hoops and its lane parts have created them) it groups the lane parts by lane index
// into lanes, creates one player per lane (the user's on the last lane, bots on the others) and
// ties every hoop to its lane's index and every hoop of the user's lane to the level progress.

#include <memory>
#include <vector>

#include "gameplay/Lane.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Template.h"

class LevelPart;

class Level : public engine::Component {
 public:
  static constexpr float kDefaultInitYOffset = 5.0f;

  // Height above a lane's first throw origin at which its player is created.
  float InitYOffset() const { return initYOffset; }
  void SetInitYOffset(float value) { initYOffset = value; }
  const engine::Template& UserPlayerTemplate() const { return userPlayerTemplate; }
  void SetUserPlayerTemplate(engine::Template value) { userPlayerTemplate = std::move(value); }
  // Entry j is the bot player of lane j.
  const std::vector<engine::Template>& BotPlayerTemplates() const { return botPlayerTemplates; }
  void SetBotPlayerTemplates(std::vector<engine::Template> value) {
    botPlayerTemplates = std::move(value);
  }

  // Valid from the end of the level's first frame.
  const std::vector<engine::Ref<LevelPart>>& LevelParts() const { return levelParts; }
  // One per lane index; the bots' rubber-banding may reorder the list.
  std::vector<std::shared_ptr<Lane>>& Lanes() { return lanes; }
  const std::vector<std::shared_ptr<Lane>>& Lanes() const { return lanes; }
  int UserPlayerIndex() const { return userPlayerIndex; }
  // The user's lane, wherever the rubber-banding has moved it in the list; none before the lanes
  // are built. Valid within the call.
  Lane* UserLane() const;
  bool LanesBuilt() const { return lanesBuilt; }

  void OnCreate() override;
  void OnStart() override;

 private:
  engine::Routine BuildAtEndOfFirstFrame();
  void BuildLanes();
  std::shared_ptr<Lane> CreateLane(std::size_t index, const engine::Transform* throwOrigin);
  void TieLaneIndex(LanePart& lanePart, const std::shared_ptr<Lane>& lane);
  void TieLevelProgress();

  float initYOffset = kDefaultInitYOffset;
  engine::Template userPlayerTemplate;
  std::vector<engine::Template> botPlayerTemplates;
  std::vector<engine::Ref<LevelPart>> levelParts;
  std::vector<std::shared_ptr<Lane>> lanes;
  int userPlayerIndex = 0;
  bool lanesBuilt = false;
  // The hoops' listeners end with the level.
  std::vector<engine::ScopedConnection> hoopConnections;
};
