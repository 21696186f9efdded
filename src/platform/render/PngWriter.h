#pragma once
// Writes an image to a PNG file.

#include <filesystem>

#include "platform/render/Image.h"

namespace engine {

// False, with a log line, when the image is empty or the file cannot be written.
bool WritePng(const std::filesystem::path& file, const Image& image);

}  // namespace engine
