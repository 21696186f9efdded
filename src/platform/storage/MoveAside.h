#pragma once
// Keeps a damaged file instead of deleting it: renames it to "<name>.broken-<UTC time>" (with a
// counter when that is taken), together with companion files such as its journals.

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix);
// Anything but a clear "not there" counts as taken, so a rename never replaces a file.
bool PathTaken(const std::filesystem::path& path);

// Moves `file`, and each existing `file + companion`, to a free broken-name. On success returns
// true with `movedTo` set; otherwise false with `reason`.
bool MoveAside(const std::filesystem::path& file,
               std::initializer_list<std::string_view> companions, std::filesystem::path& movedTo,
               std::string& reason);

}  // namespace engine
