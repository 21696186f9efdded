#pragma once
#include <filesystem>
#include <optional>
#include <string>
namespace engine {
class Resources {
 public:
  explicit Resources(std::filesystem::path root) : root_(std::move(root)) {}
  static std::filesystem::path DefaultRoot() { return "assets"; }
  const std::filesystem::path& Root() const { return root_; }
  std::filesystem::path root_;
};
}
