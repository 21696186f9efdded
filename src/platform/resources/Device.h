#pragma once
// Where the player's data lives on this machine, where the running program is, and which language
// the machine speaks.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// $XDG_DATA_HOME/springshot, else $HOME/.local/share/springshot; "./springshot-data" if neither is
// set.
std::filesystem::path DefaultDataDir();

// The running program's own file (from /proc/self/exe); empty when the system does not say.
std::filesystem::path ExecutablePath();

// Maps a POSIX locale string ("fr_FR.UTF-8", "pt_BR", "zh_TW", "C") to a language name such as
// "French" or "ChineseTraditional"; unknown, empty, "C" and "POSIX" give "English".
std::string LanguageFromLocale(std::string_view locale);

// From LC_ALL, then LC_MESSAGES, then LANG (the first that is set and not empty).
std::string DeviceLanguage();

}  // namespace engine
