/*
 * Collects per-frame timings and drawing counts in memory and reports them at the end as JSON or a
 * log line. Add() appends one wall and one CPU entry per frame and sums the counts; Json() and
 * Summary() compute their figures from these on demand and change nothing. MarkWindowOpen() has to
 * run before the game is built, as the reported memory growth is measured from it.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <ctime>
#include <fstream>

#include <fmt/format.h>

#include "platform/log/Log.h"

namespace {

struct Spread {
  double mean = 0;
  double median = 0;
  double p95 = 0;
};

// In milliseconds.
template <typename Pick>
Spread SpreadOf(const std::vector<FramePhases>& frames, Pick pick) {
  Spread s;
  // No frames give zeros; past this point the division and the size minus one rely on at least one
  // value.
  if (frames.empty()) return s;
  std::vector<double> values;
  values.reserve(frames.size());
  for (const FramePhases& f : frames)
    values.push_back(pick(f) * 1000.0);
  std::sort(values.begin(), values.end());
  double sum = 0;
  for (double v : values)
    sum += v;
  s.mean = sum / static_cast<double>(values.size());
  // Both figures are picked from the sorted values without averaging. Four values give the second
  // as median; a hundred give index 49 as median and index 95 as the 95th percentile.
  s.median = values[(values.size() - 1) / 2];
  s.p95 = values[std::min(values.size() - 1, values.size() * 95 / 100)];
  return s;
}

std::string JsonOf(const Spread& s) {
  return fmt::format("{{\"mean\": {:.3f}, \"median\": {:.3f}, \"p95\": {:.3f}}}", s.mean, s.median,
                     s.p95);
}

// A "Vm...:   123 kB" line of /proc/self/status, in bytes.
std::int64_t StatusBytes(const char* key) {
  // Read word by word, so the key must include its colon. When a word does not match, the rest of
  // its line is skipped. A file that cannot be opened or a key that is not found ends in 0.
  std::ifstream in("/proc/self/status");
  std::string name;
  while (in >> name) {
    if (name == key) {
      std::int64_t kb = 0;
      in >> kb;
      return kb * 1024;
    }
    in.ignore(4096, '\n');
  }
  return 0;
}

}  // namespace

double FrameStats::ThreadCpuSeconds() {
  timespec t{};
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0) return 0;
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::int64_t FrameStats::ResidentBytes() {
  return StatusBytes("VmRSS:");
}

std::int64_t FrameStats::PeakResidentBytes() {
  return StatusBytes("VmHWM:");
}

void FrameStats::Add(const FramePhases& wall, const FramePhases& cpu, const FrameCounts& counts) {
  drawCalls_ += counts.drawCalls;
  triangles_ += counts.triangles;
  shadowTriangles_ += counts.shadowTriangles;
  shadowMapsDrawn_ += counts.shadowMapDrawn ? 1 : 0;
  shadowSceneryDrawn_ += counts.shadowSceneryDrawn ? 1 : 0;
  wall_.push_back(wall);
  cpu_.push_back(cpu);
}

std::string FrameStats::Json() const {
  double total = 0;
  for (const FramePhases& f : wall_)
    total += f.update + f.render + f.swap;
  // Frames over their own summed time: 120 frames in 1.5 s give 80. A total of zero gives 0 rather
  // than a division by zero.
  const double fps = total > 0 ? static_cast<double>(wall_.size()) / total : 0;
  const auto update = [](const FramePhases& f) { return f.update; };
  const auto render = [](const FramePhases& f) { return f.render; };
  const auto swap = [](const FramePhases& f) { return f.swap; };
  const auto own = [](const FramePhases& f) { return f.update + f.render; };
  const auto whole = [](const FramePhases& f) { return f.update + f.render + f.swap; };
  // Read once, so that the peak and its distance from the window's figure come from the same
  // reading.
  const std::int64_t peak = PeakResidentBytes();
  constexpr double kMb = 1024.0 * 1024.0;
  // At least 1, so that the per-frame averages of an empty run come out as 0.
  const double frames = std::max(1.0, static_cast<double>(wall_.size()));
  return fmt::format(
      "{{\"frames\": {}, \"seconds\": {:.3f}, \"fps\": {:.1f},\n"
      " \"draw_calls\": {:.1f}, \"triangles\": {:.0f}, \"shadow_triangles\": {:.0f},"
      " \"shadow_map_drawn\": {}, \"shadow_scenery_drawn\": {},\n"
      " \"wall_ms\": {{\"frame\": {}, \"update\": {}, \"render\": {}, \"swap\": {}}},\n"
      " \"cpu_ms\": {{\"update_and_render\": {}, \"update\": {}, \"render\": {}, \"swap\": {}}},\n"
      " \"rss_at_window_mb\": {:.1f}, \"peak_rss_mb\": {:.1f}, \"peak_above_window_mb\": "
      "{:.1f}}}\n",
      wall_.size(), total, fps, static_cast<double>(drawCalls_) / frames,
      static_cast<double>(triangles_) / frames, static_cast<double>(shadowTriangles_) / frames,
      shadowMapsDrawn_, shadowSceneryDrawn_, JsonOf(SpreadOf(wall_, whole)),
      JsonOf(SpreadOf(wall_, update)), JsonOf(SpreadOf(wall_, render)),
      JsonOf(SpreadOf(wall_, swap)), JsonOf(SpreadOf(cpu_, own)), JsonOf(SpreadOf(cpu_, update)),
      JsonOf(SpreadOf(cpu_, render)), JsonOf(SpreadOf(cpu_, swap)),
      static_cast<double>(residentAtWindow_) / kMb, static_cast<double>(peak) / kMb,
      static_cast<double>(peak - residentAtWindow_) / kMb);
}

std::string FrameStats::Summary() const {
  double total = 0;
  for (const FramePhases& f : wall_)
    total += f.update + f.render + f.swap;
  // The swap is left out: the line reports the CPU cost of the game's update and drawing alone.
  const auto own = [](const FramePhases& f) { return f.update + f.render; };
  return fmt::format(
      "frame stats: {} frames, {:.1f} frames a second unpaced, {:.2f} ms CPU of "
      "update and drawing per frame (mean)",
      wall_.size(), total > 0 ? static_cast<double>(wall_.size()) / total : 0.0,
      SpreadOf(cpu_, own).mean);
}

bool FrameStats::Write(const std::filesystem::path& file) const {
  std::ofstream out(file, std::ios::trunc);
  out << Json();
  // Closed before the check, because buffered text may reach the disk only now and a failure would
  // show only then.
  out.close();
  if (!out) {
    engine::LogWarning("frame stats could not be written to {}", file.string());
    return false;
  }
  return true;
}
