#pragma once
// Opening a file the game writes as it plays (the level report, the frame descriptions): a
// named, writable file, or none and why not in a plain phrase for the command-line message.

#include <filesystem>
#include <ios>
#include <memory>
#include <ostream>
#include <string>

std::unique_ptr<std::ostream> OpenOutputFile(const std::filesystem::path& file,
                                             std::ios::openmode mode, std::string& error);
