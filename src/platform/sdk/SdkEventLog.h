#pragma once
// Where the publisher SDK puts what a real one would send to the publisher's servers: one JSON
// object per line, appended to a file in the data folder. Nothing leaves the machine.

#include <filesystem>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class SdkEventLog {
 public:
  // An empty path writes nothing. Anything but a regular file in its place (a pipe, a device,
  // a folder) is refused with a log line: writing there could block the game.
  explicit SdkEventLog(std::filesystem::path file);
  ~SdkEventLog();
  SdkEventLog(const SdkEventLog&) = delete;
  SdkEventLog& operator=(const SdkEventLog&) = delete;

  const std::filesystem::path& File() const { return file_; }
  // One line, written at once so that a crash keeps every line before it; a line cut short (a
  // full disk) is taken back, so the file holds whole lines only. A file that cannot be
  // written is reported once; the game goes on without it.
  void Write(const nlohmann::ordered_json& event);

 private:
  void Fail(std::string_view why);

  std::filesystem::path file_;
  int fd_ = -1;
};

}  // namespace engine
