/*
 * Renames a file and its companions to an unused name beside it. MoveAside builds a timestamped
 * base name, looks for a variant that is free for the file and its companions alike, and only then
 * renames, the main file first.
 */
#include "platform/storage/MoveAside.h"

#include <ctime>
#include <system_error>

#include <fmt/format.h>

namespace engine {
namespace {

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  return fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", utc.tm_year + 1900, utc.tm_mon + 1,
                     utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
}

}  // namespace

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
  std::filesystem::path result = file;
  result += std::string(suffix);
  return result;
}

bool PathTaken(const std::filesystem::path& path) {
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link still counts as taken.
  return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
}

bool MoveAside(const std::filesystem::path& file,
               std::initializer_list<std::string_view> companions, std::filesystem::path& movedTo,
               std::string& reason) {
  movedTo.clear();
  const std::filesystem::path base = WithSuffix(file, ".broken-" + UtcStamp());
  constexpr int kMaxAttempts = 1000;
  // Attempt 1 tries the bare stamp and later ones add -2, -3 and so on up to -1000; filling
  // movedTo ends the loop. Two moves of one file within the same second share a stamp, so the
  // second needs the counter.
  for (int attempt = 1; attempt <= kMaxAttempts && movedTo.empty(); ++attempt) {
    auto candidate = attempt == 1 ? base : WithSuffix(base, fmt::format("-{}", attempt));
    bool free = !PathTaken(candidate);
    for (const auto companion : companions)
      free = free && !PathTaken(WithSuffix(candidate, companion));
    if (free) movedTo = std::move(candidate);
  }
  if (movedTo.empty()) {
    reason = "no free name beside it";
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(file, movedTo, ec);
  if (ec) {
    reason = ec.message();
    movedTo.clear();
    return false;
  }
  for (const auto companion : companions) {
    const auto from = WithSuffix(file, companion);
    // A companion that does not exist is simply passed over.
    if (!PathTaken(from)) continue;
    std::filesystem::rename(from, WithSuffix(movedTo, companion), ec);
    if (ec) {
      reason = fmt::format("cannot move {}: {}", from.string(), ec.message());
      return false;
    }
  }
  return true;
}

}  // namespace engine
