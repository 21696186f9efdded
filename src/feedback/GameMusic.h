#pragma once
// The game's music: plays its pack as an endless playlist on the music source from start-up, so
// the stored "MusicMuted" switch and the settings screen's toggle are what a player hears.

#include <memory>

#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

class AudioPack;

class GameMusic : public engine::Component {
 public:
  const std::shared_ptr<AudioPack>& Pack() const { return pack; }
  void SetPack(std::shared_ptr<AudioPack> value) { pack = std::move(value); }

  void OnStart() override;

 private:
  engine::Routine StartPlaylist();

  std::shared_ptr<AudioPack> pack;
};
