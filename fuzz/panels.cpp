// The panels' default controller (assets/NuboPanels/Animators/Default Panel Controller.json):
// whatever the file holds, a panel opens, is shown whole, and closes again in the time a panel's
// clip may take.

#include <cmath>
#include <fstream>

#include "fuzz/Harness.h"
#include "platform/input/Input.h"
#include "platform/render/NullRenderer.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/DefaultPanelController.h"
#include "ui/NuboPanel.h"
#include "ui/PanelManager.h"

namespace {

using Nuboworks::Panels::NuboPanel;
using Nuboworks::Panels::PanelState;

// Frames in one simulated second; each step advances the scene by 1/60 s.
constexpr int kSecond = 60;
// The longest clip the check lets through, and a few frames more.
constexpr int kMostFrames =
    static_cast<int>(Nuboworks::Panels::DefaultPanelController::kMaxClipSeconds) * kSecond + 5;

// Runs frames until the panel reaches the state or kMostFrames have passed. A panel already in
// that state costs no frame, and the state is read once more at the end so that a change on the
// very last frame still counts.
bool StepUntil(engine::Scene& scene, const NuboPanel& panel, PanelState state) {
  for (int i = 0; i < kMostFrames && panel.GetPanelState() != state; ++i)
    scene.Frame(1.0 / kSecond);
  return panel.GetPanelState() == state;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path assets = fuzz::Scratch() / "assets";
  const std::filesystem::path file = assets / "NuboPanels/Animators/Default Panel Controller.json";
  std::filesystem::create_directories(file.parent_path());
  // The scratch folder outlives each input, so the old file is truncated. The stream is a
  // temporary that closes at the end of this statement, which puts the bytes in the file before
  // the scene below can read it.
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  // The scene's assets root is the scratch folder, so the controller found there is the fuzz
  // input.
  const auto scene = fuzz::NewScene(assets);
  scene->AddSystem<engine::Input>();
  scene->AddSystem<engine::NullRenderer>(*scene);
  auto& canvas = scene->CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  scene->CreateObject("Panels").AddComponent<Nuboworks::Panels::PanelManager>();
  auto& object = scene->CreateObject("Win", &canvas);
  // The panel is assembled while inactive and switched on only when its RectTransform and
  // NuboPanel are both in place.
  object.SetActive(false);
  object.AddComponent<engine::RectTransform>().Stretch();
  auto& panel = object.AddComponent<NuboPanel>();
  object.SetActive(true);
  scene->Frame(1.0 / kSecond);

  panel.Open();
  fuzz::Expect(StepUntil(*scene, panel, PanelState::Opened),
               "a panel opens in the time a clip may take");
  // The tolerance allows for float rounding: 1.0005 passes and 0.99 does not.
  fuzz::Expect(std::abs(panel.Alpha() - 1.0f) <= 1e-3f &&
                   std::abs(panel.GetTransform().LocalScale().x - 1.0f) <= 1e-3f,
               "an open panel is shown whole");
  panel.Close();
  fuzz::Expect(StepUntil(*scene, panel, PanelState::Closed),
               "a panel closes in the time a clip may take");
  return 0;
}
