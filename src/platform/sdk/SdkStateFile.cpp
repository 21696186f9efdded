/*
 * Reads and writes the SDK's saved state as a small JSON object. Load passes the file through
 * ReadAll and Parse, and on failure of either has it moved aside and returns a default state. Save
 * hands the text to WriteWhole, which goes through a temporary file. The two share writable_: if
 * Load cannot move a bad file away, Save does nothing from then on. Call Load first, because Save
 * does not look at what it replaces.
 */
#include "platform/sdk/SdkStateFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/storage/MoveAside.h"

namespace engine {
namespace {

// The file's text, or why it cannot be had.
std::optional<std::string> ReadAll(const std::filesystem::path& file, std::string& why) {
  std::error_code ec;
  // Asked before opening, because opening a pipe for reading would wait for a writer.
  if (!std::filesystem::is_regular_file(file, ec)) {
    why = "not a regular file";
    return std::nullopt;
  }
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) {
    why = ec.message();
    return std::nullopt;
  }
  // A file of exactly 65536 bytes still passes.
  if (size > SdkStateFile::kMaxBytes) {
    why = fmt::format("{} bytes is too big", size);
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    why = std::strerror(errno);
    return std::nullopt;
  }
  std::ostringstream text;
  // An empty file gives empty text, which Parse refuses, so it is treated as damaged.
  text << in.rdbuf();
  if (in.bad()) {
    why = "read error";
    return std::nullopt;
  }
  return text.str();
}

}  // namespace

std::optional<SdkState> SdkStateFile::Parse(std::string_view text, std::string& why) {
  // With exceptions turned off, bad JSON comes back as a discarded value.
  const nlohmann::json data = nlohmann::json::parse(text, nullptr, false);
  if (data.is_discarded() || !data.is_object()) {
    why = "not a JSON object";
    return std::nullopt;
  }
  SdkState state;
  // A missing field keeps its default, so {} is a valid state, but a wrong type here refuses the
  // whole file. Unknown fields are ignored, and the next Save drops them.
  if (auto it = data.find("cohort"); it != data.end()) {
    if (!it->is_string()) {
      why = "the cohort is not text";
      return std::nullopt;
    }
    state.cohort = it->get<std::string>();
  }
  if (auto it = data.find("privacyPromptShown"); it != data.end()) {
    if (!it->is_boolean()) {
      why = "privacyPromptShown is not true or false";
      return std::nullopt;
    }
    state.privacyPromptShown = it->get<bool>();
  }
  // Newer than the rest: a bad value costs only itself, not the cohort.
  if (auto it = data.find("privacyAccepted"); it != data.end()) {
    if (it->is_boolean()) {
      state.privacyAccepted = it->get<bool>();
    } else {
      LogWarning("publisher sdk: privacyAccepted is not true or false; read as not accepted");
    }
  }
  return state;
}

namespace {

// Writes, flushes to the disk and renames into place; false with the reason otherwise.
bool WriteWhole(const std::filesystem::path& file, const std::string& text, std::string& why) {
  const std::filesystem::path temp = WithSuffix(file, ".tmp");
  // Truncating clears what an interrupted earlier write may have left.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  std::size_t written = 0;
  // A write may take just part of the text, so the loop goes on from where it stopped.
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      why = std::strerror(errno);
      ::close(fd);
      ::unlink(temp.c_str());
      return false;
    }
    written += static_cast<std::size_t>(n);
  }
  // Flushed before the rename; otherwise a power cut could leave the final name on data that never
  // reached the disk.
  if (::fsync(fd) != 0) {
    why = std::strerror(errno);
    ::close(fd);
    ::unlink(temp.c_str());
    return false;
  }
  ::close(fd);
  std::error_code ec;
  // Replaces the old file in one step; if it fails, the old file is still whole.
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    why = ec.message();
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace

SdkState SdkStateFile::Load() {
  // Nothing saved yet is no damage: defaults come back and Save may still create the file.
  if (file_.empty() || !PathTaken(file_)) return {};
  std::string why;
  if (std::optional<std::string> text = ReadAll(file_, why)) {
    if (std::optional<SdkState> state = Parse(*text, why)) return *state;
  }
  if (!MoveAside(why)) writable_ = false;  // never write over what could not be kept
  return {};
}

bool SdkStateFile::MoveAside(const std::string& why) {
  std::filesystem::path target;
  std::string error;
  // The engine:: is needed, as the member of the same name hides the free function.
  if (!engine::MoveAside(file_, {}, target, error)) {
    LogError(
        "publisher sdk: {} is damaged ({}) and cannot be moved aside ({}); this run keeps "
        "its cohort in memory only",
        file_.string(), why, error);
    return false;
  }
  LogWarning("publisher sdk: {} is damaged ({}); kept as {}, starting as a new install",
             file_.string(), why, target.filename().string());
  return true;
}

void SdkStateFile::Save(const SdkState& state) {
  if (file_.empty() || !writable_) return;
  nlohmann::json data = {{"cohort", state.cohort},
                         {"privacyPromptShown", state.privacyPromptShown},
                         {"privacyAccepted", state.privacyAccepted}};
  std::string why;
  // Replacing invalid UTF-8 keeps dump from throwing on an odd cohort text.
  if (WriteWhole(file_, data.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n",
                 why)) {
    // A success arms the warning again: fail, fail, succeed, fail logs twice.
    warned_ = false;
    return;
  }
  if (!warned_) {
    LogWarning("publisher sdk: cannot write {} ({}); going on with the values in memory",
               file_.string(), why);
    warned_ = true;
  }
}

}  // namespace engine
