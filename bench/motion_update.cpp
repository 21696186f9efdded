// What tweens, the character's animator and the start-up sound synthesis cost.

#include <benchmark/benchmark.h>

#include "platform/anim/CharacterBuilder.h"
#include "platform/anim/HandIk.h"
#include "platform/audio/SoundSynth.h"
#include "platform/scene/Scene.h"
#include "platform/storage/SettingsStore.h"
#include "platform/tween/Tween.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// One frame of a scene with many objects each moving and punching forever.
void BM_TweenFrame(benchmark::State& state) {
  engine::Scene scene;
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    auto& t = scene.CreateObject("o").GetTransform();
    engine::Tween::Move(t, {1, 2, 3}, 0.7f).SetLoops(-1);
    engine::Tween::PunchScale(t, {0.2f, 0.2f, 0.2f}, 0.4f).SetLoops(-1);
  }
  scene.Frame(kFrame);
  for (auto _ : state)
    scene.Frame(kFrame);
  state.SetItemsProcessed(state.iterations() * count * 2);
}
BENCHMARK(BM_TweenFrame)->Arg(100)->Arg(1000);

// One frame of characters idling with a hand on an IK goal, as racers on the lanes do.
void BM_CharacterFrame(benchmark::State& state) {
  engine::Scene scene;
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    const auto rig = engine::CharacterBuilder::Build(nullptr);
    rig.ik->SetIkPosition(engine::IkGoal::RightHand, {0.3f, 1.6f, 0.4f});
    rig.ik->SetIkPositionWeight(engine::IkGoal::RightHand, 1);
  }
  scene.Frame(kFrame);
  for (auto _ : state)
    scene.Frame(kFrame);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_CharacterFrame)->Arg(1)->Arg(4);

void BM_SynthesiseGameSounds(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(engine::SynthesiseGameSounds());
}
BENCHMARK(BM_SynthesiseGameSounds)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
