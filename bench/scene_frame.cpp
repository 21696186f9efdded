// Cost of the scene's frame with many components, and of creating and destroying objects.

#include <benchmark/benchmark.h>

#include "platform/scene/Scene.h"

namespace {

// Turns its object at 90 degrees a second, which is 1.5 degrees in a 1/60 s frame, so each update
// does real transform work.
class Spinner : public engine::Component {
 public:
  void OnUpdate() override { GetTransform().Rotate({0, 90.0f * engine::Time::DeltaTime(), 0}); }
};

class Idle : public engine::Component {};

void BM_FrameWithUpdatingComponents(benchmark::State& state) {
  engine::Scene scene;
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    auto& o = scene.CreateObject("spinner");
    o.AddComponent<Spinner>();
    o.AddComponent<Idle>();  // pays nothing per frame
  }
  // One frame runs untimed, so work done only on the first frame stays out of the measurement.
  scene.Frame(1.0 / 60);
  for (auto _ : state)
    scene.Frame(1.0 / 60);
  // Counts one item per object per frame, which makes the rates for 100, 1000 and 10000 objects
  // comparable.
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithUpdatingComponents)->Arg(100)->Arg(1000)->Arg(10000);

void BM_CreateAndDestroyTrees(benchmark::State& state) {
  engine::Scene scene;
  engine::Template ball("Ball", [](engine::SceneObject& root) {
    root.AddComponent<Spinner>();
    root.GetScene().CreateObject("Trail", &root).AddComponent<Idle>();
  });
  for (auto _ : state) {
    for (int i = 0; i < 40; ++i) {
      scene.Destroy(scene.Instantiate(ball, nullptr, {0, 0, float(i)}, glm::quat(1, 0, 0, 0)));
    }
    // The frame is timed too, so any work the scene puts off until then is part of the cost.
    scene.Frame(1.0 / 60);
  }
  // An item is a whole tree of two objects, so one pass handles 40 items but 80 objects.
  state.SetItemsProcessed(state.iterations() * 40);
}
BENCHMARK(BM_CreateAndDestroyTrees);

}  // namespace

BENCHMARK_MAIN();
