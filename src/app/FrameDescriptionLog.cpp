/*
 * Owns an output stream and runs one routine that wakes at the end of each frame, describing the
 * scene when the frame count divides by the interval.
 */
#include "app/FrameDescriptionLog.h"

#include <algorithm>
#include <fstream>

#include "app/FrameDescription.h"
#include "app/OutputFile.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"

std::unique_ptr<std::ostream> FrameDescriptionLog::OpenFile(const std::filesystem::path& file,
                                                            std::string& error) {
  return OpenOutputFile(file, std::ios::trunc, error);
}

// An interval of 0 becomes 1, because the routine takes a remainder by it.
FrameDescriptionLog::FrameDescriptionLog(std::unique_ptr<std::ostream> output,
                                         std::uint64_t everyNth)
    : out(std::move(output)), every(std::max<std::uint64_t>(everyNth, 1)) {}

void FrameDescriptionLog::OnStart() {
  if (out) StartRoutine(DescribeAtEndOfFrames());
}

engine::Routine FrameDescriptionLog::DescribeAtEndOfFrames() {
  for (;;) {
    co_await engine::EndOfFrame{};
    // After a failed write the routine still wakes but writes nothing more.
    if (failed || GetScene().GetClock().FrameCount() % every != 0) continue;
    *out << FrameDescription::Of(GetScene()).ToJson(-1) << '\n' << std::flush;
    if (!*out) {
      engine::LogWarning("frame descriptions: the file cannot be written; no more are written");
      failed = true;
    }
  }
}
