#pragma once
// Player settings kept by key in a small SQLite file, read from memory and written through.
// Used from the game thread only.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SettingsStore {
  // Lets Open build through make_unique while nobody else can construct a store.
  struct PassKey {
    explicit PassKey() = default;
  };

 public:
  // Never fails: a broken file is moved aside and a fresh store starts; a folder that cannot be
  // written gives a store that keeps values in memory only. Creates missing parent folders.
  static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& file);
  static std::unique_ptr<SettingsStore> InMemory();

  SettingsStore(PassKey, std::filesystem::path file);
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  int GetInt(std::string_view key, int defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  void SetInt(std::string_view key, int value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  bool IsPersistent() const;                  // false when only memory holds the values
  const std::filesystem::path& File() const;  // empty for InMemory

 private:
  struct CloseDatabase {
    void operator()(sqlite3* db) const;
  };
  struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;
  // Monostate stands for values of other SQL types (real, blob, null): present, but never read.
  using Value = std::variant<std::monostate, std::int64_t, std::string>;

  enum class OpenResult { Ok, Broken, Unwritable };
  OpenResult TryOpen(std::string& reason);
  void LoadRow(sqlite3_stmt* row);
  // Loads the values through a read-only connection that is closed again; false with `reason`
  // when even reading fails.
  bool LoadReadOnly(std::string& reason);
  bool MoveAside(std::filesystem::path& movedTo, std::string& reason) const;
  void Close();
  void Store(std::string_view key, Value value);
  // Runs one bound write; on failure the store falls back to memory for good, with one line.
  void Write(sqlite3_stmt* statement, int bindRc, std::string_view what);

  std::filesystem::path file_;
  std::map<std::string, Value, std::less<>> values_;
  // Declared before the statements so they are finalized first.
  std::unique_ptr<sqlite3, CloseDatabase> db_;
  Statement upsert_;
  Statement delete_;
  Statement deleteAll_;
};

}  // namespace engine
