#pragma once
// Where a window run's frames spend their time, for the window benchmark: per frame the wall and
// main-thread CPU time of the game's update, of the renderer's drawing (our own code and the GL
// calls it makes) and of the swap (where the driver finishes and shows the picture); and the
// resident memory once the window and its GL context exist, against the run's peak.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct FramePhases {
  double update = 0;  // seconds
  double render = 0;
  double swap = 0;
};

// What the renderer drew in the frame.
struct FrameCounts {
  int drawCalls = 0;
  std::int64_t triangles = 0;
  std::int64_t shadowTriangles = 0;
  bool shadowMapDrawn = false;
  bool shadowSceneryDrawn = false;  // the map of the casters at rest was drawn again
};

class FrameStats {
 public:
  // A clock of the calling thread's CPU time, in seconds.
  static double ThreadCpuSeconds();
  // The process's resident set now and at its peak, in bytes (0 where unknown).
  static std::int64_t ResidentBytes();
  static std::int64_t PeakResidentBytes();

  void Add(const FramePhases& wall, const FramePhases& cpu, const FrameCounts& counts = {});
  // Called once the window and its context are open, before the game is built.
  void MarkWindowOpen() { residentAtWindow_ = ResidentBytes(); }
  std::size_t Frames() const { return wall_.size(); }

  // One JSON object: frame counts, frames per second from the frames' own time (no pacing),
  // each phase's mean, median and 95th percentile in milliseconds, and the memory.
  std::string Json() const;
  // A line for the log.
  std::string Summary() const;
  // False, with a log line, when the file cannot be written.
  bool Write(const std::filesystem::path& file) const;

 private:
  std::vector<FramePhases> wall_;
  std::vector<FramePhases> cpu_;
  std::int64_t residentAtWindow_ = 0;
  std::int64_t drawCalls_ = 0;
  std::int64_t triangles_ = 0;
  std::int64_t shadowTriangles_ = 0;
  std::int64_t shadowMapsDrawn_ = 0;
  std::int64_t shadowSceneryDrawn_ = 0;
};
