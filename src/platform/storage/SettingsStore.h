#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
namespace engine {
class SettingsStore {
 public:
  static std::unique_ptr<SettingsStore> Open(const std::filesystem::path&) { return InMemory(); }
  static std::unique_ptr<SettingsStore> InMemory() { return std::make_unique<SettingsStore>(); }
  int GetInt(std::string_view key, int d = 0) const { auto it = i_.find(std::string(key)); return it == i_.end() ? d : it->second; }
  std::string GetString(std::string_view key, std::string_view d = "") const { auto it = s_.find(std::string(key)); return it == s_.end() ? std::string(d) : it->second; }
  void SetInt(std::string_view key, int v) { s_.erase(std::string(key)); i_[std::string(key)] = v; }
  void SetString(std::string_view key, std::string_view v) { i_.erase(std::string(key)); s_[std::string(key)] = v; }
  bool HasKey(std::string_view key) const { return i_.count(std::string(key)) || s_.count(std::string(key)); }
  void DeleteKey(std::string_view key) { i_.erase(std::string(key)); s_.erase(std::string(key)); }
  void DeleteAll() { i_.clear(); s_.clear(); }
  bool IsPersistent() const { return false; }
  std::map<std::string, int> i_; std::map<std::string, std::string> s_;
};
}
