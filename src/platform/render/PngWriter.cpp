/*
 * Saves an image as a PNG, creating the parent folders first.
 */
#include "platform/render/PngWriter.h"

#include <stb_image_write.h>

#include "platform/log/Log.h"

namespace engine {

bool WritePng(const std::filesystem::path& file, const Image& image) {
  if (image.Empty()) {
    LogWarning("no picture to write to {}", file.string());
    return false;
  }
  // A folder that can't be created is not reported here; the write below then fails and logs it.
  std::error_code ignored;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
  // Four channels per pixel, with rows packed at width * 4 bytes.
  const int ok = stbi_write_png(file.string().c_str(), image.Width(), image.Height(), 4,
                                image.Bytes().data(), image.Width() * 4);
  if (!ok) {
    LogWarning("could not write the picture {}", file.string());
    return false;
  }
  return true;
}

}  // namespace engine
