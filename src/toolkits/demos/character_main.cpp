// springshot-demo-character: the character movement toolkit in a scene of its own. In a window it
// walks by the on-screen joystick or by sliding on the screen (mouse or touch), and jumps by the
// button or a tap; headless, a pilot plays it for a few seconds through the same controls and
// every change of state is printed.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>

#include <fmt/format.h>

#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Image.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/PngWriter.h"
#include "platform/render/Window.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "toolkits/character/CharacterController.h"
#include "toolkits/demos/CharacterDemoScene.h"
#include "toolkits/demos/DemoPilot.h"

namespace {

// Headless frames advance by exactly this step; in the window it only paces the loop, and the
// scene gets the measured time instead.
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kDefaultHeadlessSeconds = 5.0;

struct DemoOptions {
  bool headless = false;
  bool autopilot = false;
  // Left unset, a headless run takes the default length, and a window run goes on until it is
  // closed or its screenshot frame is reached.
  std::optional<double> seconds;
  std::filesystem::path screenshot;
  // Counts from 1, since the loop raises its frame counter before comparing.
  std::uint64_t atFrame = 1;
};

void Usage() {
  std::puts(
      "usage: springshot-demo-character [--headless] [--autopilot] [--seconds S]\n"
      "                                 [--screenshot FILE --at-frame N]\n"
      "  --headless         no window: the pilot walks, jumps and slides, printing each state\n"
      "  --autopilot        the pilot plays in the window too\n"
      "  --seconds S        end after S seconds of game time (headless default 5)\n"
      "  --screenshot FILE  write frame N of the window as PNG");
}

// Accepts a whole argument that is a number above 0 and at most 3600. The copy is needed because
// strtod wants a terminated string, which a view does not promise. Leftover characters reject the
// text, so "1.5" passes and "5s" does not; the negated comparison also turns away NaN.
std::optional<double> Seconds(std::string_view text) {
  const std::string copy(text);
  char* end = nullptr;
  const double value = std::strtod(copy.c_str(), &end);
  if (copy.empty() || *end != '\0' || !(value > 0.0) || value > 3600.0) return std::nullopt;
  return value;
}

// Prints every change of the character's state with its time, and keeps the states seen.
struct StateLog {
  std::set<std::string> seen;
  // The handler holds this log's address, so the log must stay where it is while connected.
  // Declared after the set, the connection is destroyed before it.
  engine::ScopedConnection connection;

  void Watch(engine::Scene& scene, toolkits::CharacterController& character) {
    // The handler hears only of changes, so the starting state is recorded by hand.
    seen.insert(std::string(toolkits::MotionStateName(character.State())));
    connection = character.StateChanged.Subscribe(
        [this, &scene](toolkits::CharacterMotionState from, toolkits::CharacterMotionState to) {
          seen.insert(std::string(toolkits::MotionStateName(to)));
          fmt::print("{:6.2f} s  {} -> {}\n", scene.GetClock().GameTime(),
                     toolkits::MotionStateName(from), toolkits::MotionStateName(to));
        });
  }
};

toolkits::CharacterDemo Populate(engine::Scene& scene, bool pilot, StateLog& log) {
  toolkits::CharacterDemo demo = toolkits::CharacterDemoScene::Build(scene);
  if (pilot) scene.CreateObject("Pilot").AddComponent<toolkits::DemoPilot>().demo = demo;
  if (toolkits::CharacterController* character = demo.character.Get()) log.Watch(scene, *character);
  return demo;
}

int RunHeadless(const DemoOptions& options) {
  engine::Scene scene;
  scene.AddSystem<engine::Input>();
  scene.AddSystem<engine::NullRenderer>(scene, engine::ScreenMetrics{1080, 1920, 96});
  // Declared after the scene, so it is destroyed first and disconnects before the scene goes.
  StateLog log;
  const toolkits::CharacterDemo demo = Populate(scene, true, log);
  const glm::vec3 start = demo.character ? demo.character->GetTransform().Position() : glm::vec3(0);
  const double seconds = options.seconds.value_or(kDefaultHeadlessSeconds);
  // Game time decides the end and nothing sleeps, so the run goes as fast as the machine allows.
  while (scene.GetClock().GameTime() < seconds)
    scene.Frame(kFrameSeconds);
  scene.Quit();

  const toolkits::CharacterController* character = demo.character.Get();
  if (!character) {
    fmt::print(stderr, "springshot-demo-character: the character is gone\n");
    return 1;
  }
  const glm::vec3 end = character->GetTransform().Position();
  std::string states;
  // The set is sorted and holds no duplicates, so states print in alphabetical order, not in the
  // order they occurred.
  for (const std::string& state : log.seen)
    states += (states.empty() ? "" : " ") + state;
  fmt::print(
      "character: {:.1f} m from the start, at ({:.1f}, {:.1f}, {:.1f}), {}; states seen: {}\n",
      glm::length(end - start), end.x, end.y, end.z, toolkits::MotionStateName(character->State()),
      states);
  return 0;
}

int RunInWindow(const DemoOptions& options) {
  engine::WindowConfig config;
  config.title = "Springshot character demo";
  auto window = engine::Window::Open(config);
  if (!window) return 1;
  int status = 0;
  {
    engine::Scene scene;
    engine::ScreenMetrics metrics = window->Metrics();
    auto& input = scene.AddSystem<engine::Input>();
    input.SetDpi(metrics.dpi);
    auto& renderer = scene.AddSystem<engine::GlRenderer>(scene, metrics);
    StateLog log;
    Populate(scene, options.autopilot, log);

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    std::uint64_t frames = 0;
    for (;;) {
      // Events go into the input system before the frame runs, so the frame works on this round's
      // input.
      const engine::WindowEvents events = window->Poll(&input);
      if (events.quit) break;
      metrics = window->Metrics();
      // The metrics are read again each round because the window may change. Renderer and input
      // get the same origin, so a touch and what is drawn under it share coordinates.
      const engine::ScreenArea area = engine::GameArea({metrics.width, metrics.height});
      renderer.SetDrawableArea({metrics.width, metrics.height}, area.origin);
      window->SetInputOrigin(area.origin);
      renderer.SetScreen({area.size.x, area.size.y, metrics.dpi});
      const auto now = Clock::now();
      scene.Frame(std::chrono::duration<double>(now - last).count());
      last = now;
      ++frames;
      if (!options.screenshot.empty() && frames == options.atFrame) {
        engine::Image picture;
        // Read before Present, because after a buffer swap the back buffer's content is undefined.
        // A failure only sets the exit status; the loop still ends by its usual conditions.
        if (!renderer.ReadPixels(picture) || !engine::WritePng(options.screenshot, picture)) {
          fmt::print(stderr, "springshot-demo-character: could not write {}\n",
                     options.screenshot.string());
          status = 1;
        }
      }
      window->Present();
      if (options.seconds && scene.GetClock().GameTime() >= *options.seconds) break;
      // Without --seconds a screenshot run ends right after its frame; with it, the run plays on
      // until that time.
      if (!options.screenshot.empty() && frames >= options.atFrame && !options.seconds) break;
      // The wait counts from the frame's start, so 10 ms of work leaves about 6.7 ms of sleep, and
      // a late frame gets none.
      std::this_thread::sleep_until(now + std::chrono::duration_cast<Clock::duration>(
                                              std::chrono::duration<double>(kFrameSeconds)));
    }
    scene.Quit();
    // Reached when the window was closed or --seconds ran out first, as with --seconds 1
    // --at-frame 600 at about 60 frames a second.
    if (!options.screenshot.empty() && frames < options.atFrame) {
      fmt::print(stderr, "springshot-demo-character: the run ended before frame {}\n",
                 options.atFrame);
      status = 1;
    }
  }  // the scene's GL objects go while the context is still there
  window.reset();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  DemoOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--help") {
      Usage();
      return 0;
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--autopilot") {
      options.autopilot = true;
    } else if (arg == "--seconds" && hasValue && Seconds(argv[i + 1])) {
      // The branch condition has already parsed this value, so the optional holds a number; a
      // missing or bad value ends in the bad-argument exit.
      options.seconds = Seconds(argv[++i]);
    } else if (arg == "--screenshot" && hasValue && *argv[i + 1] != '\0') {
      options.screenshot = argv[++i];
    } else if (arg == "--at-frame" && hasValue && Seconds(argv[i + 1])) {
      // Shares the seconds parser, so it takes at most 3600 and drops a fraction: 2.9 becomes
      // frame 2.
      options.atFrame = static_cast<std::uint64_t>(*Seconds(argv[++i]));
    } else {
      fmt::print(stderr, "springshot-demo-character: bad argument {} (see --help)\n", arg);
      return 2;
    }
  }
  return options.headless ? RunHeadless(options) : RunInWindow(options);
}
