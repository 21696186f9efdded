/*
 * Tries the path in stages, empty, then folder, then a real open, and the first failure picks the
 * phrase left in error.
 */
#include "app/OutputFile.h"

#include <fstream>

std::unique_ptr<std::ostream> OpenOutputFile(const std::filesystem::path& file,
                                             std::ios::openmode mode, std::string& error) {
  std::error_code ec;
  if (file.empty()) {
    error = "no file named";
    return nullptr;
  }
  // With the error code overload a failed query throws nothing and counts as no folder, leaving
  // the open to decide.
  if (std::filesystem::is_directory(file, ec)) {
    error = "it is a folder";
    return nullptr;
  }
  auto out = std::make_unique<std::ofstream>(file, std::ios::out | mode);
  if (!out->is_open()) {
    error = "it cannot be opened for writing";
    return nullptr;
  }
  return out;
}
