/*
 * Finds the assets folder and reads files from it by name. Reads pass through Find, which refuses
 * names that could leave the root and tries the known extensions; ReadFile then loads the bytes
 * under a size limit, and ParseJson checks the nesting before parsing. Failures are logged and
 * returned as an empty optional, so callers can go on without the file. The root is fixed at
 * construction and no file contents are kept, so each read goes to disk again.
 */
#include "platform/resources/Resources.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

#include <fmt/ranges.h>

#include "platform/log/Log.h"
#include "platform/resources/Device.h"

namespace engine {
namespace {

// 16777216 bytes; a file of exactly this size is still read.
constexpr std::uintmax_t kMaxFileBytes = 16u * 1024u * 1024u;
constexpr int kMaxJsonDepth = 128;
constexpr std::string_view kExtensions[] = {".json", ".txt"};

// Names may come from save files or mods, so nothing in them may point outside the root.
bool IsSafeName(std::string_view name, bool allowEmpty) {
  // Only List allows the empty name, where it means the root folder itself.
  if (name.empty()) return allowEmpty;
  if (name.find('\0') != std::string_view::npos) return false;
  if (name.find('\\') != std::string_view::npos) return false;
  if (name.front() == '/') return false;
  std::size_t start = 0;
  // With <= a trailing slash is seen as one more, empty segment. "levels/" gives "levels", then
  // start is 7, equal to the size, and the empty rest is refused, as is the gap in "a//b".
  while (start <= name.size()) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    const std::string_view segment = name.substr(start, end - start);
    // Whole segments are compared, so "a..b" passes while "a/../b" does not.
    if (segment.empty() || segment == "." || segment == "..") return false;
    start = end + 1;
  }
  return true;
}

// Refused names go into the log, so control bytes in them must not break the line.
std::string PrintableName(std::string_view name) {
  std::string result(name);
  for (char& c : result) {
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  }
  return result;
}

bool IsDirectory(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

bool IsRegularFile(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

// Deepest nesting of arrays and objects, counted without parsing; brackets in strings don't count.
int JsonDepth(std::string_view text) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (inString) {
      // The character after a backslash is skipped whatever it is, so an escaped quote does not
      // end the string and an escaped backslash does not escape the quote after it.
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // Counts the level just opened: "[[1],{}]" reaches 2, since the inner pair closes before the
      // brace opens.
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) {
    LogWarning("resources: cannot read {} ({})", file.string(), ec.message());
    return std::nullopt;
  }
  // Checked before the buffer is allocated, so an oversized file costs no memory.
  if (size > kMaxFileBytes) {
    LogWarning("resources: refused {}: {} bytes is over the limit of {}", file.string(), size,
               kMaxFileBytes);
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in.is_open()) {
    LogWarning("resources: cannot open {}", file.string());
    return std::nullopt;
  }
  std::string text(static_cast<std::size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(size));
  // A file that shrank since we measured it reads short; keep what is there.
  text.resize(static_cast<std::size_t>(in.gcount()));
  // Reaching the end early sets eofbit and failbit but not badbit, so a short read passes here and
  // only a real I/O error is refused.
  if (in.bad()) {
    LogWarning("resources: cannot read {}", file.string());
    return std::nullopt;
  }
  return text;
}

}  // namespace

Resources::Resources(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path Resources::DefaultRoot() {
  const char* fromEnvironment = std::getenv("SPRINGSHOT_ASSETS");
  return ChooseRoot(fromEnvironment != nullptr ? fromEnvironment : "", ExecutablePath(),
                    SPRINGSHOT_INSTALLED_ASSETS, SPRINGSHOT_ASSETS_DIR);
}

std::filesystem::path Resources::ChooseRoot(std::string_view environment,
                                            const std::filesystem::path& executable,
                                            const std::filesystem::path& installed,
                                            const std::filesystem::path& buildTree) {
  // A non-empty variable settles the matter. Its path is returned even when it is no folder, after
  // an error line, and the other places are not tried.
  if (!environment.empty()) {
    const std::filesystem::path root(environment);
    if (!IsDirectory(root)) {
      LogError("resources: no assets folder at {} (SPRINGSHOT_ASSETS)", root.string());
    }
    return root;
  }
  std::vector<std::string> tried;
  // Without a known executable there is no installed folder to look for.
  if (!executable.empty()) {
    // Normalising folds the ".." steps away: "/opt/game/bin" with "../share/assets" becomes
    // "/opt/game/share/assets". It works on the text alone and does not resolve symlinks.
    const std::filesystem::path beside = (executable.parent_path() / installed).lexically_normal();
    if (IsDirectory(beside)) return beside;
    tried.push_back(beside.string());
  }
  if (IsDirectory(buildTree)) return buildTree;
  tried.push_back(buildTree.string());
  LogError("resources: no assets folder found (tried {}); playing on built-in defaults",
           fmt::join(tried, ", "));
  return buildTree;
}

const std::filesystem::path& Resources::Root() const {
  return root_;
}

std::optional<std::filesystem::path> Resources::Find(std::string_view name) const {
  if (!IsSafeName(name, false)) {
    LogWarning("resources: refused the name '{}': it must stay inside the assets folder",
               PrintableName(name));
    return std::nullopt;
  }
  const std::filesystem::path exact = root_ / std::filesystem::path(name);
  if (IsRegularFile(exact)) return exact;
  // The exact name wins, then the extensions in array order, so with both "one.json" and "one.txt"
  // present "one" reads the JSON file.
  for (const std::string_view extension : kExtensions) {
    std::filesystem::path candidate = exact;
    // += appends to the file name, where / would start a new segment and replace_extension would
    // turn "level.1" into "level.json".
    candidate += extension;
    if (IsRegularFile(candidate)) return candidate;
  }
  return std::nullopt;
}

std::filesystem::path Resources::FileOf(std::string_view name) const {
  std::filesystem::path file = root_ / std::filesystem::path(name);
  // A refused name is only joined for display; the disk is not consulted for it.
  if (!IsSafeName(name, false)) return file;
  if (IsRegularFile(file)) return file;
  for (const std::string_view extension : kExtensions) {
    std::filesystem::path candidate = file;
    candidate += extension;
    if (IsRegularFile(candidate)) return candidate;
  }
  // The first extension must stay ".json" for this to match the path promised for missing files.
  file += kExtensions[0];
  return file;
}

bool Resources::Exists(std::string_view name) const {
  return Find(name).has_value();
}

std::optional<std::string> Resources::ReadText(std::string_view name) const {
  const auto file = Find(name);
  if (!file) {
    // Find has already logged a refused name, so only an acceptable name without a file gets a
    // line here.
    if (IsSafeName(name, false)) {
      LogWarning("resources: no file for '{}' in {}", std::string(name), root_.string());
    }
    return std::nullopt;
  }
  return ReadFile(*file);
}

std::optional<nlohmann::json> Resources::ReadJson(std::string_view name) const {
  const auto file = Find(name);
  if (!file) {
    if (IsSafeName(name, false)) {
      LogWarning("resources: no file for '{}' in {}", std::string(name), root_.string());
    }
    return std::nullopt;
  }
  // ReadFile logs its own failures, so nothing is added before returning.
  const auto text = ReadFile(*file);
  if (!text) return std::nullopt;
  return ParseJson(*text, file->string());
}

std::optional<nlohmann::json> Resources::ParseJson(std::string_view text, std::string_view file) {
  // Refused up front: copying, printing and walking a json value recurse once per level.
  if (const int depth = JsonDepth(text); depth > kMaxJsonDepth) {
    LogWarning("resources: refused {}: nested {} levels deep, the limit is {}", file, depth,
               kMaxJsonDepth);
    return std::nullopt;
  }
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& error) {
    LogWarning("resources: {} is not valid JSON: {}", file, error.what());
    return std::nullopt;
  }
}

std::vector<std::string> Resources::List(std::string_view folder) const {
  if (!IsSafeName(folder, true)) {
    LogWarning("resources: refused the folder '{}': it must stay inside the assets folder",
               PrintableName(folder));
    return {};
  }
  std::vector<std::string> names;
  std::error_code ec;
  const std::filesystem::path directory = root_ / std::filesystem::path(folder);
  // Looks at this folder only, not at those below it. A folder that cannot be opened sets ec, so
  // the loop never runs and the list is empty, without a log line.
  for (auto it = std::filesystem::directory_iterator(directory, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    const std::filesystem::path& path = it->path();
    const std::string fileName = path.filename().string();
    // Hidden files are editor and OS leftovers, not game data.
    std::error_code typeError;
    // An entry whose type cannot be read counts as not regular and is skipped.
    if (fileName.empty() || fileName.front() == '.' || !it->is_regular_file(typeError)) continue;
    names.push_back(path.stem().string());
  }
  // std::unique drops only neighbouring duplicates, so the sort must come first. "one.json" and
  // "one.txt" share the stem "one" and are listed once.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

}  // namespace engine
