#pragma once
// The --describe-every file: at the end of every Nth frame (frames counted from 1), what the
// frame shows (FrameDescription) as one JSON line, flushed as it is written, so a study of how
// the camera frames a run can read every frame it needs without pictures. A write that fails is
// logged once and the game plays on.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

class FrameDescriptionLog : public engine::Component {
 public:
  // Opens `file` afresh; none, with `error` set, when it cannot be written.
  static std::unique_ptr<std::ostream> OpenFile(const std::filesystem::path& file,
                                                std::string& error);

  FrameDescriptionLog(std::unique_ptr<std::ostream> out, std::uint64_t every);

  void OnStart() override;

 private:
  engine::Routine DescribeAtEndOfFrames();

  std::unique_ptr<std::ostream> out;
  std::uint64_t every;
  bool failed = false;
};
