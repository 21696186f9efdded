#include "feedback/GameMusic.h"

#include "feedback/AudioManager.h"
#include "feedback/AudioPack.h"
#include "platform/log/Log.h"

void GameMusic::OnStart() {
  if (!pack || pack->Clips().empty()) {
    engine::LogWarning("GameMusic: no music to play");
    return;
  }
  StartRoutine(StartPlaylist());
}

engine::Routine GameMusic::StartPlaylist() {
  AudioManager* audio = AudioManager::Instance();
  if (!audio) co_return;
  // The gap kept between any two sounds counts from the start of the run: a first clip asked for
  // sooner would be dropped and the music would wait a whole loop to begin.
  co_await engine::WaitRealSeconds{audio->AllAudioMinTimeBetweenPlayback()};
  if ((audio = AudioManager::Instance()))
    audio->PlayAudioPack(pack, AudioManager::AudioType::Music);
}
