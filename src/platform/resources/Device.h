#pragma once
#include <filesystem>
#include <string>
namespace engine {
inline std::filesystem::path DefaultDataDir() { return "data"; }
inline std::string DeviceLanguage() { return "English"; }
}
