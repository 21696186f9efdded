// springshot-demo-mining: the mining agent of the action planning toolkit, headless, printing
// every plan it makes and every action it takes.

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "toolkits/planning/MiningAgent.h"
#include "toolkits/planning/MiningWorld.h"

namespace {

constexpr int kStepLimit = 1000;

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

  toolkits::MiningWorld world(settings);
  toolkits::MiningAgent agent(world);
  engine::ScopedConnection printPlans =
      agent.Planning().PlanMade.Subscribe([&](const std::optional<toolkits::Plan>& plan) {
        fmt::print("plan: {}\n", plan ? plan->Describe() : "no way to the goal");
      });

  int brokenSeen = 0;
  for (int step = 0; step < kStepLimit; ++step) {
    const int deliveredBefore = world.Delivered();
    const toolkits::MiningStep done = agent.Step();
    if (!done.action.empty()) fmt::print("  {}\n", done.action);
    if (world.ToolsBroken() > brokenSeen) {
      brokenSeen = world.ToolsBroken();
      fmt::print("  the tool broke\n");
    }
    if (world.Delivered() > deliveredBefore)
      fmt::print("delivered {} of {}\n", world.Delivered(), world.OrdersWanted());
    if (done.done) {
      fmt::print("mining: every order met; tools broken: {}, plans made: {}\n", world.ToolsBroken(),
                 agent.Planning().PlansMade());
      return 0;
    }
    if (done.stuck) {
      fmt::print(stderr, "mining: stuck after {} deliveries\n", world.Delivered());
      return 1;
    }
  }
  fmt::print(stderr, "mining: not done after {} steps\n", kStepLimit);
  return 1;
}
