// Runs under a virtual X server (see tests/CMakeLists.txt).
#include <cmath>
#include <fstream>

#include <SDL.h>
#include <gtest/gtest.h>

#include "app/WindowRunner.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/scene/Transform.h"
#include "support/SceneFixture.h"

namespace {

using testing_support::Recorder;
using testing_support::TempDir;

// Records its frames, the quit and the destruction; can close the window or quit the scene.
class Watcher : public engine::Component {
 public:
  enum class Action { None, CloseWindow, QuitScene };
  // Frames count from 1, as the counter goes up before it is compared, so an actAtFrame of 0 is
  // never reached and the watcher only records. Tests that end the run by other means pass 0.
  Watcher(Recorder& recorder, int actAtFrame, Action action)
      : recorder_(&recorder), actAt_(actAtFrame), action_(action) {}
  // Acts once, during the update of the chosen frame. The tests expect that frame to be finished
  // and counted: a close asked for in update 4 gives FramesRun() == 4 and the entry quit@4.
  void OnUpdate() override {
    ++frames_;
    if (frames_ != actAt_) return;
    if (action_ == Action::CloseWindow) engine::Window::PostQuit();
    if (action_ == Action::QuitScene) GetScene().Quit();
  }
  // The frame count goes into the entry so that a test can tell when the quit came as well as that
  // it came once.
  void OnApplicationQuit() override { recorder_->Add("quit@" + std::to_string(frames_)); }
  void OnDestroy() override { recorder_->Add("destroy"); }

 private:
  Recorder* recorder_;
  int frames_ = 0;
  int actAt_;
  Action action_;
};

// Builds the scene the tests share and leaves the end of the run to the caller, who sets maxFrames
// or keepRunning or lets the watcher act.
WindowOptions Options(Recorder& recorder, int actAt, Watcher::Action action) {
  WindowOptions o;
  o.vsync = false;
  // Populate is called after this function has returned, so the frame and the action are captured
  // by value. The recorder is captured by reference and the watcher keeps its address, so it must
  // outlive the run.
  o.populate = [&recorder, actAt, action](engine::Scene& scene) {
    auto& camera = scene.CreateObject("camera");
    camera.AddComponent<engine::Camera>().SetBackgroundColor(engine::Color(0, 1, 0));
    // This is the only mesh in the scene; the timing test relies on that when it expects 1.0 draw
    // calls.
    auto& cube = scene.CreateObject("cube");
    cube.GetTransform().SetPosition({0, 0, 5});
    cube.AddComponent<engine::MeshRenderer>(
        engine::Primitives::Box(),
        engine::Material::Create(engine::Shader::Unlit, engine::Color(1, 0, 0)));
    scene.CreateObject("watcher").AddComponent<Watcher>(recorder, actAt, action);
  };
  return o;
}

// Width and height from a PNG's header.
bool PngSize(const std::filesystem::path& file, std::uint32_t& width, std::uint32_t& height) {
  std::ifstream in(file, std::ios::binary);
  // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk type, then
  // the width at 16 and the height at 20.
  unsigned char header[24] = {};
  // A missing file fails here as well as one that is too short. The caller's sizes are written
  // only after both checks have passed.
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
  const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!std::equal(std::begin(signature), std::end(signature), header)) return false;
  // PNG stores its numbers high byte first. Widening each byte before the shift keeps the
  // arithmetic unsigned: the bytes 0, 0, 2, 0x1c give 2 * 256 + 28 = 540.
  const auto be = [&](int at) {
    return (std::uint32_t{header[at]} << 24) | (std::uint32_t{header[at + 1]} << 16) |
           (std::uint32_t{header[at + 2]} << 8) | std::uint32_t{header[at + 3]};
  };
  width = be(16);
  height = be(20);
  return true;
}

TEST(WindowRunnerTest, WritesTheAskedFrameAndGoesOn) {
  TempDir dir;
  Recorder r;
  WindowOptions o = Options(r, 0, Watcher::Action::None);
  // Nothing in the test creates the shots folder, so the runner has to make it before it can write
  // the picture.
  o.screenshotPath = dir.Path() / "shots" / "frame.png";
  o.screenshotFrame = 3;
  o.maxFrames = 6;
  WindowRunner runner(o);
  EXPECT_EQ(runner.Run(), 0);
  EXPECT_EQ(runner.FramesRun(), 6u) << "the run goes on after the picture";
  std::uint32_t w = 0, h = 0;
  ASSERT_TRUE(PngSize(o.screenshotPath, w, h));
  EXPECT_EQ(w, 540u);
  EXPECT_EQ(h, 960u);
  // The destroy entry is there while the runner is still in scope, so the scene is torn down
  // inside Run() and not by the runner's destructor.
  EXPECT_EQ(r.Entries(), (std::vector<std::string>{"quit@6", "destroy"}));
}

TEST(WindowRunnerTest, UncappedFramesStepTheGameEvenlyAndWriteTheirTimings) {
  TempDir dir;
  Recorder r;
  WindowOptions o = Options(r, 0, Watcher::Action::None);
  o.uncapped = true;
  o.frameStatsPath = dir.Path() / "stats.json";
  o.maxFrames = 5;
  double gameTime = 0;
  // Each call overwrites the time, so the last one remains: 5 / 60 = 0.0833 s after five frames.
  // It is taken here because the scene does not outlive the run.
  o.keepRunning = [&gameTime](engine::Scene& scene) {
    gameTime = scene.GetClock().GameTime();
    return true;
  };
  WindowRunner runner(o);
  EXPECT_EQ(runner.Run(), 0);
  EXPECT_EQ(runner.FramesRun(), 5u);
  // Whatever the wall clock did, each frame is one period of the target frame rate.
  EXPECT_NEAR(gameTime, 5.0 / 60.0, 1e-6);
  // The runner still exists at this point, so the file has to be complete when Run() returns.
  std::ifstream in(o.frameStatsPath);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("\"frames\": 5,"), std::string::npos) << text;
  EXPECT_NE(text.find("\"draw_calls\": 1.0"), std::string::npos) << "one cube a frame: " << text;
}

TEST(WindowRunnerTest, ClosingTheWindowQuitsCleanly) {
  Recorder r;
  WindowRunner runner(Options(r, 4, Watcher::Action::CloseWindow));
  EXPECT_EQ(runner.Run(), 0);
  EXPECT_EQ(runner.FramesRun(), 4u);
  // The quit hooks run once, before anything is destroyed.
  EXPECT_EQ(r.Entries(), (std::vector<std::string>{"quit@4", "destroy"}));
}

TEST(WindowRunnerTest, TheSceneQuittingOrTheCallerEndsTheRun) {
  Recorder r;
  WindowRunner quitting(Options(r, 2, Watcher::Action::QuitScene));
  EXPECT_EQ(quitting.Run(), 0);
  EXPECT_EQ(quitting.FramesRun(), 2u);
  EXPECT_EQ(r.Entries(), (std::vector<std::string>{"quit@2", "destroy"}));

  r.Clear();
  WindowOptions o = Options(r, 0, Watcher::Action::None);
  // Once the clock has counted 3 frames this returns false, which ends the run without a quit from
  // the scene or a frame limit.
  o.keepRunning = [](engine::Scene& scene) {
    // The runner keeps the renderer's screen at the window's drawable size.
    EXPECT_EQ(engine::Renderer::Of(scene)->ScreenWidth(), 540);
    return scene.GetClock().FrameCount() < 3;
  };
  WindowRunner stopped(o);
  EXPECT_EQ(stopped.Run(), 0);
  EXPECT_EQ(stopped.FramesRun(), 3u);
}

TEST(WindowRunnerTest, AnUnwritableScreenshotIsLoggedAndTheRunGoesOn) {
  TempDir dir;
  // A plain file sits where the folder should be, so frame.png cannot be created below it. The
  // stream is a temporary and closes at the end of the statement.
  std::ofstream(dir.Path() / "file") << "not a folder";
  Recorder r;
  WindowOptions o = Options(r, 0, Watcher::Action::None);
  o.screenshotPath = dir.Path() / "file" / "frame.png";
  o.screenshotFrame = 1;
  o.maxFrames = 3;
  engine::ScopedLogCapture log;
  WindowRunner runner(o);
  EXPECT_EQ(runner.Run(), 0);
  EXPECT_EQ(runner.FramesRun(), 3u);
  EXPECT_TRUE(log.Contains("could not write"));
}

// Resizes the window at its second frame and moves the mouse to the window's centre at its sixth;
// remembers the screen and the pointer seen at the tenth.
class Resizer : public engine::Component {
 public:
  explicit Resizer(glm::ivec2 size) : size_(size) {}
  void OnUpdate() override {
    ++frames_;
    // SDL returns the window whose GL context is current on this thread, so the component needs no
    // handle passed in.
    if (frames_ == 2) SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), size_.x, size_.y);
    // The four frames since the resize let the new size take effect before the pointer is mapped
    // through it.
    if (frames_ == 6) {
      SDL_Event motion{};
      motion.type = SDL_MOUSEMOTION;
      motion.motion.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
      motion.motion.x = size_.x / 2;
      motion.motion.y = size_.y / 2;
      // SDL copies the event into its queue, so the local may go out of scope. The position
      // changes only once the queue is read, hence the wait until frame 10.
      SDL_PushEvent(&motion);
    }
    if (frames_ == 10) {
      const engine::Renderer* renderer = engine::Renderer::Of(GetScene());
      screen = {renderer->ScreenWidth(), renderer->ScreenHeight()};
      pointer = GetScene().GetSystem<engine::Input>()->MousePosition();
    }
  }
  // Zero until frame 10; the test takes any other value as the sign that both results are ready.
  glm::ivec2 screen{0};
  glm::vec2 pointer{0.0f};

 private:
  glm::ivec2 size_;
  int frames_ = 0;
};

TEST(WindowRunnerTest, TheScreenFollowsAResizeInAPhonesShape) {
  struct Case {
    glm::ivec2 window, screen;
  };
  // Wider than 9:16 keeps a centred upright part; taller uses all of it.
  const Case cases[] = {
      {{600, 800}, {450, 800}}, {{400, 900}, {400, 900}}, {{900, 400}, {225, 400}}};
  // Worked through: 800 * 9 / 16 = 450, so 600 is too wide and is cut to 450. For 400x900 the
  // shape would allow 506, so the full 400 stays. For 900x400 the width is 400 * 9 / 16 = 225.
  for (const Case& c : cases) {
    TempDir dir;
    Recorder r;
    WindowOptions o = Options(r, 0, Watcher::Action::None);
    // Set by populate during Run() and cleared once its values have been checked, so a pointer
    // left over after the run means the check never happened.
    Resizer* resizer = nullptr;
    // The original function is copied before it is replaced. Calling o.populate from inside its
    // own replacement would recurse without end.
    const auto populate = o.populate;
    o.populate = [&](engine::Scene& scene) {
      populate(scene);
      resizer = &scene.CreateObject("resizer").AddComponent<Resizer>(c.window);
    };
    o.keepRunning = [&](engine::Scene&) {
      // Read within the run: the scene is gone after it.
      if (resizer && resizer->screen != glm::ivec2(0)) {
        EXPECT_EQ(resizer->screen, c.screen) << c.window.x << "x" << c.window.y;
        // The window's centre is the screen's centre for the game.
        const glm::vec2 off = resizer->pointer - glm::vec2(c.screen) * 0.5f;
        // One pixel of slack is needed because the centre can fall between pixels: a 225 wide
        // screen has its centre at 112.5.
        EXPECT_LE(std::abs(off.x), 1.0f) << c.window.x << "x" << c.window.y;
        EXPECT_LE(std::abs(off.y), 1.0f) << c.window.x << "x" << c.window.y;
        resizer = nullptr;
      }
      return true;
    };
    o.screenshotPath = dir.Path() / "after.png";
    // Frame 8 lies well after the resize at frame 2, and a limit of 11 leaves room to check what
    // was stored at frame 10.
    o.screenshotFrame = 8;
    o.maxFrames = 11;
    EXPECT_EQ(WindowRunner(o).Run(), 0);
    EXPECT_EQ(resizer, nullptr) << "the tenth frame was not seen";
    std::uint32_t w = 0, h = 0;
    ASSERT_TRUE(PngSize(o.screenshotPath, w, h));
    EXPECT_EQ(glm::ivec2(w, h), c.screen) << "the picture is the game's screen";
  }
}

}  // namespace
