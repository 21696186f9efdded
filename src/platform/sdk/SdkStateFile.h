#pragma once
// What the publisher SDK keeps on the device between runs, in one small JSON file of its own:
//
//   { "cohort": "FastFS", "privacyPromptShown": true, "privacyAccepted": true }
//
// Fields missing from an older file read as their defaults.
//
// A file that cannot be read or understood is moved aside (kept, renamed, never deleted) with a
// log line, and the SDK starts as on a new install. Writes replace the file whole, through a
// temporary file, so a crash leaves either the old or the new one.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct SdkState {
  std::string cohort;  // empty: none assigned yet
  bool privacyPromptShown = false;
  bool privacyAccepted = false;  // the player accepted the consent prompt
};

class SdkStateFile {
 public:
  static constexpr std::uintmax_t kMaxBytes = 64 * 1024;

  // An empty path keeps everything in memory.
  explicit SdkStateFile(std::filesystem::path file) : file_(std::move(file)) {}

  const std::filesystem::path& File() const { return file_; }
  SdkState Load();
  // What Load makes of the file's text; none, with `why`, for text that cannot be used.
  static std::optional<SdkState> Parse(std::string_view text, std::string& why);
  // Logs once and goes on in memory when the file cannot be written.
  void Save(const SdkState& state);

 private:
  // Moves the unusable file out of the way; false when even that fails.
  bool MoveAside(const std::string& why);

  std::filesystem::path file_;
  bool writable_ = true;
  bool warned_ = false;
};

}  // namespace engine
