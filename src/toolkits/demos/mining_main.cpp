// springshot-demo-mining: the mining agent of the action planning toolkit, headless, printing
// every plan it makes and every action it takes. It runs in a scene on a virtual clock, driven by
// the state-machine toolkit.

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "toolkits/demos/MiningDemo.h"
#include "toolkits/planning/MiningWorld.h"
#include "toolkits/statemachine/StateMachineUpdater.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kSecondsLimit = 3600.0;  // of game time; every action takes its cost in seconds

void Usage() {
  std::puts(
      "usage: springshot-demo-mining [--headless] [--orders N] [--tool-uses N] [--tools N]\n"
      "  --orders N     deliveries the depot wants (default 8)\n"
      "  --tool-uses N  ore a tool mines before it breaks (default 3)\n"
      "  --tools N      tools at the smithy (default 2)\n"
      "It always runs headless; --headless is accepted for symmetry with the other demo.");
}

std::optional<int> Number(std::string_view text) {
  char* end = nullptr;
  const std::string copy(text);
  const long value = std::strtol(copy.c_str(), &end, 10);
  if (copy.empty() || *end != '\0' || value < 0 || value > 100000) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace

int main(int argc, char** argv) {
  toolkits::MiningSettings settings;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help") {
      Usage();
      return 0;
    }
    if (arg == "--headless") continue;
    int* target = arg == "--orders"      ? &settings.orders
                  : arg == "--tool-uses" ? &settings.toolUses
                  : arg == "--tools"     ? &settings.toolsInStock
                                         : nullptr;
    const std::optional<int> value = i + 1 < argc ? Number(argv[i + 1]) : std::nullopt;
    if (!target || !value) {
      fmt::print(stderr, "springshot-demo-mining: bad argument {} (see --help)\n", arg);
      return 2;
    }
    *target = *value;
    ++i;
  }

  // The agent works in a scene of its own, its state machine ticked by the scene's updater.
  engine::Scene scene;
  auto& updater =
      scene.CreateObject("State Machines").AddComponent<toolkits::StateMachineUpdater>();
  engine::SceneObject& miner = scene.CreateObject("Miner");
  miner.SetActive(false);  // its settings go in before it is created
  auto& demo = miner.AddComponent<toolkits::MiningDemo>();
  demo.settings = settings;
  demo.updater = updater;
  miner.SetActive(true);
  while (!demo.Finished() && scene.GetClock().GameTime() < kSecondsLimit)
    scene.Frame(kFrameSeconds);
  scene.Quit();

  const toolkits::MiningWorld* world = demo.World();
  if (!demo.Finished() || demo.Stuck() || !world) {
    fmt::print(stderr, "mining: {} after {} deliveries\n", demo.Stuck() ? "stuck" : "not done",
               world ? world->Delivered() : 0);
    return 1;
  }
  fmt::print("mining: every order met in {:.0f} s; tools broken: {}, plans made: {}\n",
             scene.GetClock().GameTime(), world->ToolsBroken(), demo.PlansMade());
  return 0;
}
