#pragma once
// Where the publisher SDK puts what a real one would send to the publisher's servers: one JSON
// object per line, appended to a file in the data folder. Nothing leaves the machine.

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

namespace engine {

class SdkEventLog {
 public:
  // An empty path writes nothing.
  explicit SdkEventLog(std::filesystem::path file);

  const std::filesystem::path& File() const { return file_; }
  // One line, flushed at once so that a crash keeps every line before it. A file that cannot be
  // written is reported once; the game goes on without it.
  void Write(const nlohmann::ordered_json& event);

 private:
  void Fail(std::string_view why);

  std::filesystem::path file_;
  std::ofstream out_;
  bool failed_ = false;
};

}  // namespace engine
