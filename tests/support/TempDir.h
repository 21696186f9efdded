#pragma once
// A fresh, empty folder under the system temp folder, removed with everything in it afterwards.

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include <fmt/format.h>
#include <unistd.h>

namespace testing_support {

class TempDir {
 public:
  TempDir() {
    std::random_device random;
    for (;;) {
      const auto candidate =
          std::filesystem::temp_directory_path() /
          fmt::format("springshot-test-{}-{:08x}{:08x}", ::getpid(), random(), random());
      if (std::filesystem::create_directory(candidate)) {
        path_ = candidate;
        return;
      }
    }
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace testing_support
