/*
 * Drives a key-value store kept in an SQLite file through its public calls, then checks the
 * outcome from outside: by reopening the file, through a separate raw connection, by comparing
 * bytes on disk and by counting captured warnings. Helper functions first put damaged or unusual
 * files into the fixture's temporary folder for the store to open. Two outcomes recur: a damaged
 * database is moved aside for a fresh persistent one, while a path that cannot be used or written
 * leaves the store working in memory after one warning. Inner scopes close a store so that the
 * next open has to read the disk.
 */
#include "platform/storage/SettingsStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/log/Log.h"
#include "support/TempDir.h"

namespace engine {
namespace {

using testing_support::TempDir;

// Filters the captured log by the ": warning: " marker, so tests can demand exactly one warning,
// or none, whatever else was logged.
std::vector<std::string> Warnings(const ScopedLogCapture& capture) {
  std::vector<std::string> warnings;
  for (const auto& line : capture.Lines()) {
    if (line.find(": warning: ") != std::string::npos) warnings.push_back(line);
  }
  return warnings;
}

// The stream is a temporary, so the bytes are flushed and the file closed before this returns; a
// store may open the file right after. Earlier contents are replaced.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A file that cannot be opened reads as an empty string, so a comparison with "" does not tell a
// missing file from an empty one.
std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A second, independent connection: sees only what the store has really committed.
class RawDb {
 public:
  explicit RawDb(const std::filesystem::path& file) {
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite may hand back a handle even when opening fails, so it is owned before the result is
    // checked.
    db_.reset(raw);
    EXPECT_EQ(rc, SQLITE_OK) << file;
  }

  void Exec(const std::string& sql) const {
    char* error = nullptr;
    const int rc = sqlite3_exec(db_.get(), sql.c_str(), nullptr, nullptr, &error);
    // The message stays null on success, and streaming a null char pointer is not allowed, hence
    // the fallback to "".
    EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << (error != nullptr ? error : "");
    // SQLite allocated the message, so SQLite must free it; a null pointer is accepted.
    sqlite3_free(error);
  }

  // First column of every row, as text ("<null>" for NULL).
  std::vector<std::string> Column(const std::string& sql) const {
    sqlite3_stmt* raw = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db_.get(), sql.c_str(), -1, &raw, nullptr), SQLITE_OK) << sql;
    // Finalizes the statement on every way out; finalizing null after a failed prepare does
    // nothing.
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(raw,
                                                                               &sqlite3_finalize);
    std::vector<std::string> rows;
    while (sqlite3_step(raw) == SQLITE_ROW) {
      // The text pointer is null for an SQL NULL and lasts only until the next step, so each row
      // is copied into the vector at once.
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
      rows.emplace_back(text != nullptr ? text : "<null>");
    }
    return rows;
  }

 private:
  std::unique_ptr<sqlite3, decltype(&sqlite3_close_v2)> db_{nullptr, &sqlite3_close_v2};
};

// Shared ground for the store tests: a temporary folder, the usual store path in it, and a search
// for stores that were moved aside.
class SettingsStoreTest : public ::testing::Test {
 protected:
  // Files in the folder that hold a moved-aside store (not its journals).
  std::vector<std::filesystem::path> BrokenFiles() const {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path())) {
      const std::string name = entry.path().filename().string();
      // A store moved aside takes its journals along under the same base name, so without the
      // suffix checks one broken store could count as three.
      if (name.find(".broken-") != std::string::npos && !name.ends_with("-wal") &&
          !name.ends_with("-shm")) {
        files.push_back(entry.path());
      }
    }
    // Directory iteration has no defined order; sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    return files;
  }

  TempDir dir_;
  // Built from dir_, so it must stay declared after it: members are initialised in declaration
  // order.
  std::filesystem::path file_ = dir_.Path() / "settings.db";
};

// Writes edge values, closes the store at the end of the inner scope and reads them back through a
// second one, so the answers must come from the file.
TEST_F(SettingsStoreTest, ReopenedStoreHasEveryValue) {
  // The explicit length keeps the NUL and the "b"; built from the bare literal, the string would
  // end after "a".
  const std::string nul("a\0b", 3);
  {
    const auto store = SettingsStore::Open(file_);
    ASSERT_TRUE(store->IsPersistent());
    EXPECT_EQ(store->File(), file_);
    store->SetInt("volume", 7);
    store->SetInt("lowest", INT_MIN);
    store->SetInt("highest", INT_MAX);
    store->SetInt("zero", 0);
    store->SetString("name", "Zoë 🏀");
    store->SetString("empty", "");
    store->SetString(nul, nul);
    // Keys and values are data, never SQL.
    store->SetString("x'); DROP TABLE settings; --", "'\"; DELETE FROM settings; --");
    // One key changes its type and another its value; in both cases the later write must win after
    // reopening.
    store->SetInt("retyped", 3);
    store->SetString("retyped", "three");
    store->SetInt("overwritten", 1);
    store->SetInt("overwritten", 2);
    store->SetInt("deleted", 5);
    store->DeleteKey("deleted");
    store->DeleteKey("never there");
  }
  const auto store = SettingsStore::Open(file_);
  ASSERT_TRUE(store->IsPersistent());
  EXPECT_EQ(store->GetInt("volume"), 7);
  EXPECT_EQ(store->GetInt("lowest"), INT_MIN);
  EXPECT_EQ(store->GetInt("highest"), INT_MAX);
  // The default of 9 differs from the stored 0, so a stored zero cannot be mistaken for a missing
  // key. The empty string below is checked the same way.
  EXPECT_EQ(store->GetInt("zero", 9), 0);
  EXPECT_EQ(store->GetString("name"), "Zoë 🏀");
  EXPECT_EQ(store->GetString("empty", "default"), "");
  EXPECT_EQ(store->GetString(nul), nul);
  EXPECT_EQ(store->GetString("x'); DROP TABLE settings; --"), "'\"; DELETE FROM settings; --");
  EXPECT_EQ(store->GetString("retyped"), "three");
  EXPECT_EQ(store->GetInt("overwritten"), 2);
  EXPECT_FALSE(store->HasKey("deleted"));
  EXPECT_EQ(store->GetInt("deleted", -1), -1);
  EXPECT_TRUE(store->HasKey("zero"));
  // Had the key "a\0b" been cut at its NUL, it would have been stored as "a" and would show up
  // here.
  EXPECT_FALSE(store->HasKey("a"));
}

TEST_F(SettingsStoreTest, ValuesStillInTheJournalSurviveACrash) {
  const auto crashed = dir_.Path() / "crashed.db";
  {
    const auto store = SettingsStore::Open(file_);
    store->SetInt("volume", 6);
    store->SetString("court", "harbour");
    // Copying while the store is open leaves the state a crash would: values only in the WAL.
    for (const char* suffix : {"", "-wal"}) {
      // The -shm file is left out on purpose: it is only an index of the WAL, which SQLite can
      // rebuild.
      std::filesystem::copy_file(file_.string() + suffix, crashed.string() + suffix);
    }
  }
  // Guards the setup: with an empty WAL copy, the reads below would prove nothing about recovery.
  ASSERT_GT(std::filesystem::file_size(crashed.string() + "-wal"), 0u);

  const ScopedLogCapture capture;
  const auto store = SettingsStore::Open(crashed);
  EXPECT_TRUE(store->IsPersistent());
  EXPECT_EQ(store->GetInt("volume"), 6);
  EXPECT_EQ(store->GetString("court"), "harbour");
  // Recovering from a journal is normal work, not damage, so it must pass without a warning.
  EXPECT_TRUE(Warnings(capture).empty());
}

// Reads each change through a second connection while the store stays open. Uncommitted data would
// be invisible there, so a write held back until closing would fail the test.
TEST_F(SettingsStoreTest, EveryWriteIsCommittedBeforeItReturns) {
  const auto store = SettingsStore::Open(file_);
  const RawDb other(file_);
  // WAL persists in the file; the second connection sees it.
  EXPECT_EQ(other.Column("PRAGMA journal_mode"), std::vector<std::string>{"wal"});

  store->SetInt("volume", 7);
  EXPECT_EQ(other.Column("SELECT value FROM settings WHERE key = 'volume'"),
            std::vector<std::string>{"7"});
  store->SetString("volume", "loud");
  // Without a WHERE clause this also proves that the string replaced the integer row instead of
  // adding a second one. The typeof prefix shows that the storage class changed too.
  EXPECT_EQ(other.Column("SELECT typeof(value) || ':' || value FROM settings"),
            std::vector<std::string>{"text:loud"});
  store->SetInt("music", 1);
  store->DeleteKey("volume");
  EXPECT_EQ(other.Column("SELECT key FROM settings"), std::vector<std::string>{"music"});
  store->DeleteAll();
  EXPECT_TRUE(other.Column("SELECT key FROM settings").empty());
}

TEST_F(SettingsStoreTest, ValuesOfTheWrongTypeOrRangeReadAsTheDefault) {
  {
    const RawDb raw(file_);
    // The value column has no declared type, so SQLite stores each value as given: '42' stays text
    // and 42 stays an integer.
    raw.Exec("CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value)");
    raw.Exec(
        "INSERT INTO settings VALUES ('int', 42), ('text', '42'), ('above', 2147483648),"
        "('below', -2147483649), ('huge', 9223372036854775807), ('real', 1.5),"
        "('blob', x'0102'), ('null', NULL)");
  }
  const auto store = SettingsStore::Open(file_);
  ASSERT_TRUE(store->IsPersistent());
  struct Case {
    const char* key;
    int expectedInt;
    const char* expectedString;
  };
  // 2147483648 is INT_MAX + 1 and -2147483649 is INT_MIN - 1, so both must give the default rather
  // than wrap or clamp. No conversion happens between types either: the text '42' is not read as
  // the number 42, nor the number as text.
  const Case cases[] = {
      {"int", 42, "default"},   {"text", -1, "42"},      {"above", -1, "default"},
      {"below", -1, "default"}, {"huge", -1, "default"}, {"real", -1, "default"},
      {"blob", -1, "default"},  {"null", -1, "default"}, {"missing", -1, "default"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(store->GetInt(c.key, -1), c.expectedInt) << c.key;
    EXPECT_EQ(store->GetString(c.key, "default"), c.expectedString) << c.key;
  }
  // Stored values of any type are still there, and still there after reopening.
  EXPECT_TRUE(store->HasKey("real"));
  // A row whose value is NULL still counts as a present key, although both getters answer with
  // their default.
  EXPECT_TRUE(store->HasKey("null"));
}

// The type rules are the same as for a file: "7" stored as text does not read as an integer, and 3
// does not read as a string.
TEST_F(SettingsStoreTest, InMemoryStoreBehavesAlikeButKeepsNothing) {
  const auto store = SettingsStore::InMemory();
  EXPECT_FALSE(store->IsPersistent());
  EXPECT_TRUE(store->File().empty());
  store->SetInt("count", 3);
  store->SetString("word", "7");
  EXPECT_EQ(store->GetInt("count"), 3);
  EXPECT_EQ(store->GetString("count", "none"), "none");
  EXPECT_EQ(store->GetInt("word", -1), -1);
  store->DeleteAll();
  EXPECT_FALSE(store->HasKey("count"));
  EXPECT_FALSE(store->HasKey("word"));
}

TEST_F(SettingsStoreTest, DeleteAllEmptiesTheTableAndKeepsTheFile) {
  const auto store = SettingsStore::Open(file_);
  store->SetInt("a", 1);
  store->SetString("b", "two");
  const RawDb other(file_);
  // This extra table is a witness: it would vanish if DeleteAll deleted or recreated the database
  // file instead of emptying the settings table.
  other.Exec("CREATE TABLE keep_me(x)");

  store->DeleteAll();
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_FALSE(store->HasKey("b"));
  EXPECT_TRUE(std::filesystem::exists(file_));
  // Same database, emptied by SQL: anything else in it is untouched.
  EXPECT_EQ(other.Column("SELECT name FROM sqlite_master WHERE name = 'keep_me'"),
            std::vector<std::string>{"keep_me"});

  // The store keeps writing to the same file afterwards.
  store->SetInt("c", 3);
  // The raw connection was opened before DeleteAll, so seeing the new key shows that the store
  // still writes to the same file.
  EXPECT_EQ(other.Column("SELECT key FROM settings"), std::vector<std::string>{"c"});
  const auto reopened = SettingsStore::Open(file_);
  EXPECT_EQ(reopened->GetInt("c"), 3);
  EXPECT_FALSE(reopened->HasKey("a"));
}

// SQLite takes a zero-length file for an empty database, so it must not be treated as damage: no
// warning, and nothing moved aside.
TEST_F(SettingsStoreTest, ZeroByteFileIsAnEmptyStore) {
  WriteBytes(file_, "");
  const ScopedLogCapture capture;
  {
    const auto store = SettingsStore::Open(file_);
    EXPECT_TRUE(store->IsPersistent());
    store->SetInt("volume", 4);
  }
  EXPECT_TRUE(Warnings(capture).empty());
  EXPECT_TRUE(BrokenFiles().empty());
  EXPECT_EQ(SettingsStore::Open(file_)->GetInt("volume"), 4);
}

// Neither "a" nor "b" exists beforehand; opening has to create the whole chain of folders.
TEST_F(SettingsStoreTest, CreatesMissingFolders) {
  const auto nested = dir_.Path() / "a" / "b" / "settings.db";
  {
    const auto store = SettingsStore::Open(nested);
    EXPECT_TRUE(store->IsPersistent());
    store->SetString("k", "v");
  }
  EXPECT_EQ(SettingsStore::Open(nested)->GetString("k"), "v");
}

// One way of damaging a store, with the name that its test instance carries.
struct BrokenCase {
  const char* name;
  // Leaves a damaged store at the given path.
  void (*spoil)(const std::filesystem::path& file);
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BrokenCase. Without it, failures would show the parameter as raw bytes.
void PrintTo(const BrokenCase& brokenCase, std::ostream* out) {
  *out << brokenCase.name;
}

// Runs the same recovery test on each kind of damage, with the fixture's folder and helpers at
// hand.
class BrokenStoreTest : public SettingsStoreTest,
                        public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenStoreTest, IsMovedAsideAndAFreshStoreStarts) {
  GetParam().spoil(file_);
  // Taken before opening, since the store moves the file away; these bytes are later compared with
  // the moved copy.
  const std::string original = ReadBytes(file_);

  const ScopedLogCapture capture;
  {
    const auto store = SettingsStore::Open(file_);
    EXPECT_TRUE(store->IsPersistent());
    // TruncateRealStore writes a "key1", so finding it here would mean that values of the damaged
    // store leaked into the fresh one.
    EXPECT_FALSE(store->HasKey("key1"));
    store->SetInt("fresh", 1);
  }
  const auto broken = BrokenFiles();
  ASSERT_EQ(broken.size(), 1u);
  EXPECT_EQ(ReadBytes(broken.front()), original);
  EXPECT_TRUE(broken.front().filename().string().starts_with("settings.db.broken-"));

  const auto warnings = Warnings(capture);
  ASSERT_EQ(warnings.size(), 1u);
  // The warning has to name both the store's path and the place where the old file went, so that a
  // user can find it again.
  EXPECT_NE(warnings.front().find(file_.string()), std::string::npos) << warnings.front();
  EXPECT_NE(warnings.front().find(broken.front().string()), std::string::npos) << warnings.front();

  // The fresh store is a normal one from then on.
  const ScopedLogCapture reopening;
  EXPECT_EQ(SettingsStore::Open(file_)->GetInt("fresh"), 1);
  EXPECT_TRUE(Warnings(reopening).empty());
}

// Gives the same 5000 bytes on each call, so tests can compare a moved file with a newly made
// string. The bytes begin 7, 138, 13, which is not an SQLite header, and because 131 is odd each
// run of 256 bytes holds every byte value once.
std::string Garbage() {
  std::string bytes;
  for (int i = 0; i < 5000; ++i)
    bytes.push_back(static_cast<char>((i * 131 + 7) % 256));
  return bytes;
}

void WriteGarbage(const std::filesystem::path& file) {
  WriteBytes(file, Garbage());
}

// The explicit 16 takes in the NUL that ends the 15 visible characters of SQLite's magic string.
// With 4080 filler bytes the file is 4096 long and looks like a database by its first bytes alone.
void WriteFakeHeader(const std::filesystem::path& file) {
  WriteBytes(file, std::string("SQLite format 3\0", 16) + std::string(4080, '\x5a'));
}

// A real store with enough values to span several database pages, cut in half.
void TruncateRealStore(const std::filesystem::path& file) {
  {
    // The store must be closed before the file is measured and cut: closing the last connection
    // moves the WAL's contents into the main file.
    const auto store = SettingsStore::Open(file);
    for (int i = 0; i < 200; ++i)
      store->SetString("key" + std::to_string(i), std::string(100, 'v'));
  }
  const auto size = std::filesystem::file_size(file);
  // The 200 values of 100 characters alone take 20000 bytes. A size above 8192 means that the
  // remaining half is over 4096 bytes, so the header survives and the damage lies further in.
  ASSERT_GT(size, 8192u);
  std::filesystem::resize_file(file, size / 2);
}

// A valid database with two columns under other names. The RawDb temporary closes at the end of
// the statement, so the file is complete when the test reads its bytes.
void WriteWrongColumns(const std::filesystem::path& file) {
  RawDb(file).Exec("CREATE TABLE settings(name TEXT PRIMARY KEY, amount INTEGER)");
}

// Has the expected key and value, plus a third column: a superset of the layout is rejected too.
void WriteExtraColumn(const std::filesystem::path& file) {
  RawDb(file).Exec("CREATE TABLE settings(key TEXT PRIMARY KEY, value, updated)");
}

// The column names fit, but without a primary key nothing stops the same key from having several
// rows.
void WriteKeyNotUnique(const std::filesystem::path& file) {
  RawDb(file).Exec("CREATE TABLE settings(key TEXT, value)");
}

// Name and columns match a settings table, yet a plain SQLite view cannot be written to, so
// checking columns alone would not be enough.
void WriteSettingsView(const std::filesystem::path& file) {
  RawDb(file).Exec("CREATE VIEW settings AS SELECT 1 AS key, 2 AS value");
}

// The last argument turns each case's name into the test name suffix; such names must be unique
// and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(SettingsStore, BrokenStoreTest,
                         ::testing::Values(BrokenCase{"Garbage", &WriteGarbage},
                                           BrokenCase{"HeaderThenGarbage", &WriteFakeHeader},
                                           BrokenCase{"TruncatedRealStore", &TruncateRealStore},
                                           BrokenCase{"WrongColumns", &WriteWrongColumns},
                                           BrokenCase{"ExtraColumn", &WriteExtraColumn},
                                           BrokenCase{"KeyNotUnique", &WriteKeyNotUnique},
                                           BrokenCase{"SettingsIsAView", &WriteSettingsView}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// A journal left next to a fresh database could be taken for its own, so both side files have to
// leave together with the broken store and keep its new base name.
TEST_F(SettingsStoreTest, JournalFilesMoveAsideWithTheBrokenStore) {
  WriteGarbage(file_);
  auto wal = file_;
  wal += "-wal";
  auto shm = file_;
  shm += "-shm";
  WriteBytes(wal, "old journal");
  WriteBytes(shm, "old index");

  const auto store = SettingsStore::Open(file_);
  ASSERT_TRUE(store->IsPersistent());
  const auto broken = BrokenFiles();
  ASSERT_EQ(broken.size(), 1u);
  auto movedWal = broken.front();
  movedWal += "-wal";
  auto movedShm = broken.front();
  movedShm += "-shm";
  // The journal is kept byte for byte; the index is derived data that SQLite may rebuild.
  EXPECT_EQ(ReadBytes(movedWal), "old journal");
  EXPECT_TRUE(std::filesystem::exists(movedShm));
  // The fresh store is still open and may have a WAL of its own here. Either that or no file at
  // all is fine, as long as the old contents are gone.
  EXPECT_NE(ReadBytes(wal), "old journal");
}

// Each returned store is dropped at once, which closes it before the next garbage overwrites its
// file. The three moves follow quickly on one another, so their names must differ even then, or an
// earlier copy would be lost.
TEST_F(SettingsStoreTest, EveryBrokenStoreIsKeptUnderItsOwnName) {
  WriteGarbage(file_);
  SettingsStore::Open(file_);
  WriteBytes(file_, "second broken store");
  SettingsStore::Open(file_);
  WriteBytes(file_, "third broken store");
  SettingsStore::Open(file_);

  const auto broken = BrokenFiles();
  ASSERT_EQ(broken.size(), 3u);
  std::vector<std::string> contents;
  for (const auto& file : broken)
    contents.push_back(ReadBytes(file));
  // Compared without order, because the files are sorted by name and the names need not follow the
  // order of the moves.
  EXPECT_THAT(contents, ::testing::UnorderedElementsAre(Garbage(), "second broken store",
                                                        "third broken store"));
}

TEST_F(SettingsStoreTest, UncreatableFolderKeepsValuesInMemory) {
  // As root, permission bits stop nothing; a regular file in the way of the folder does.
  const auto blocker = dir_.Path() / "not-a-folder";
  WriteBytes(blocker, "x");
  const auto file = blocker / "settings.db";

  const ScopedLogCapture capture;
  const auto store = SettingsStore::Open(file);
  EXPECT_FALSE(store->IsPersistent());
  // File() still gives the requested path even though nothing could be stored there.
  EXPECT_EQ(store->File(), file);
  // Repeated writes after the failed open must neither lose the latest value nor add to the single
  // warning counted below.
  for (int i = 0; i < 5; ++i)
    store->SetInt("round", i);
  store->SetString("name", "player");
  store->DeleteKey("name");
  EXPECT_EQ(store->GetInt("round"), 4);
  EXPECT_FALSE(store->HasKey("name"));

  const auto warnings = Warnings(capture);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings.front().find(file.string()), std::string::npos) << warnings.front();
  // The file in the way belongs to someone else and must be left as it was.
  EXPECT_EQ(ReadBytes(blocker), "x");
}

// SQLite cannot open a folder as a database, so the store falls back to memory with one warning.
TEST_F(SettingsStoreTest, FolderInPlaceOfTheFileKeepsValuesInMemory) {
  std::filesystem::create_directory(file_);
  const ScopedLogCapture capture;
  const auto store = SettingsStore::Open(file_);
  EXPECT_FALSE(store->IsPersistent());
  store->SetInt("volume", 2);
  EXPECT_EQ(store->GetInt("volume"), 2);
  EXPECT_EQ(Warnings(capture).size(), 1u);
  // Not ours to move: only damaged database files go aside.
  EXPECT_TRUE(BrokenFiles().empty());
  EXPECT_TRUE(std::filesystem::is_directory(file_));
}

// Takes away the right to change a folder and the files in it while it lives. Root passes
// permission bits, so for root the thread also takes the file-system identity of nobody.
class UnwritableFolder {
 public:
  // The order matters: permissions are changed first, while the thread still has the rights to do
  // so, and the identity is given up last.
  explicit UnwritableFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
    for (const auto& entry : std::filesystem::directory_iterator(folder_))
      ::chmod(entry.path().c_str(), 0444);
    ::chmod(folder_.c_str(), 0555);
    if (::geteuid() == 0) {
      ::setfsuid(kNobody);
      // setfsuid reports no errors; it returns the previous identity either way. Calling it with
      // -1 changes nothing and so reveals whether the switch before it took effect.
      asNobody_ = static_cast<uid_t>(::setfsuid(static_cast<uid_t>(-1))) == kNobody;
    }
  }
  ~UnwritableFolder() {
    // Undoes the constructor in reverse: the root identity has to be back before the permissions
    // can be restored.
    if (asNobody_) ::setfsuid(0);
    ::chmod(folder_.c_str(), 0755);
    for (const auto& entry : std::filesystem::directory_iterator(folder_))
      ::chmod(entry.path().c_str(), 0644);
  }
  // A copy would restore the permissions and the identity a second time, and too early.
  UnwritableFolder(const UnwritableFolder&) = delete;
  UnwritableFolder& operator=(const UnwritableFolder&) = delete;

  // Whether a new file really cannot be made there.
  bool Holds() const {
    // Tries it out instead of trusting the mode bits, which may not bind this process. O_EXCL
    // makes the open succeed only by creating the file, and a probe that was created is removed
    // again.
    const auto probe = folder_ / "probe";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) return true;
    ::close(fd);
    ::unlink(probe.c_str());
    return false;
  }

 private:
  static constexpr uid_t kNobody = 65534;
  std::filesystem::path folder_;
  // Set only once the switch is confirmed, so the destructor does not touch an identity that was
  // never changed.
  bool asNobody_ = false;
};

// Every file of a folder with its bytes, to show that nothing on disk changed.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder) {
  // Keyed by file name, so two snapshots compare equal whatever order the folder is listed in.
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    files[entry.path().filename().string()] = ReadBytes(entry.path());
  return files;
}

// A clean store (only the database file) and one left by a crash (values still in the WAL).
class ReadOnlyStoreTest : public SettingsStoreTest, public ::testing::WithParamInterface<bool> {};

// The parameter says whether the folder gets a crashed store, copied while it is open with its
// journals, or a clean one, copied after closing.
TEST_P(ReadOnlyStoreTest, IsReadAndPlaysOnInMemory) {
  const bool crashed = GetParam();
  const auto folder = dir_.Path() / "data";
  const auto file = folder / "settings.db";
  std::filesystem::create_directory(folder);
  {
    const auto store = SettingsStore::Open(dir_.Path() / "settings.db");
    store->SetInt("Level", 12);
    store->SetString("court", "harbour");
    if (crashed) {
      for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::copy_file(file_.string() + suffix, file.string() + suffix);
    }
  }
  if (!crashed) std::filesystem::copy_file(file_, file);
  // Checks the setup: a clean close removes the WAL, so it may exist only in the crashed case.
  ASSERT_EQ(std::filesystem::exists(file.string() + "-wal"), crashed);
  const auto before = Snapshot(folder);

  {
    // Declared before the store, hence destroyed after it: even the store's closing happens while
    // the folder is unwritable.
    const UnwritableFolder readOnly(folder);
    // Skipping returns from the test, and the destructor still gives the permissions back.
    if (!readOnly.Holds()) GTEST_SKIP() << "cannot make a folder unwritable for this process";
    const ScopedLogCapture capture;
    const auto store = SettingsStore::Open(file);
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_EQ(store->GetInt("Level"), 12);
    EXPECT_EQ(store->GetString("court"), "harbour");
    // Changes, additions and deletions must all show within this run although none of them can
    // reach the disk.
    store->SetInt("Level", 13);
    store->SetString("new", "value");
    store->DeleteKey("court");
    EXPECT_EQ(store->GetInt("Level"), 13);
    EXPECT_EQ(store->GetString("new"), "value");
    EXPECT_FALSE(store->HasKey("court"));
    const auto warnings = Warnings(capture);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings.front().find(file.string()), std::string::npos) << warnings.front();
    EXPECT_NE(warnings.front().find("memory"), std::string::npos) << warnings.front();
  }
  // Compares names and bytes, so leftover side files or a recovered WAL would be noticed as well.
  EXPECT_EQ(Snapshot(folder), before);
  // Writable again: the next run reads what was stored before, nothing of the read-only run.
  const auto reopened = SettingsStore::Open(file);
  EXPECT_TRUE(reopened->IsPersistent());
  EXPECT_EQ(reopened->GetInt("Level"), 12);
  EXPECT_FALSE(reopened->HasKey("new"));
}

INSTANTIATE_TEST_SUITE_P(SettingsStore, ReadOnlyStoreTest, ::testing::Bool(),
                         [](const auto& paramInfo) {
                           // Bool() passes false and then true, which would otherwise give the
                           // instances the bare names 0 and 1.
                           return std::string(paramInfo.param ? "AfterACrash" : "Clean");
                         });

TEST_F(SettingsStoreTest, FailedWriteFallsBackToMemoryWithOneWarning) {
  auto store = SettingsStore::Open(file_);
  store->SetInt("saved", 1);

  const ScopedLogCapture capture;
  {
    // Another writer holding the lock makes our writes fail.
    const RawDb other(file_);
    // BEGIN IMMEDIATE takes the write lock at once, without changing any data, and holds it until
    // the ROLLBACK.
    other.Exec("BEGIN IMMEDIATE");
    // Five changes in a row meet the lock, yet only one warning may follow: after the first
    // failure the store works in memory.
    store->SetInt("lost", 2);
    store->SetString("also lost", "x");
    store->DeleteKey("saved");
    store->DeleteAll();
    store->SetInt("after", 3);
    other.Exec("ROLLBACK");
  }
  // The lock is free again by now, but the store does not return to the file.
  EXPECT_FALSE(store->IsPersistent());
  EXPECT_EQ(store->GetInt("after"), 3);
  EXPECT_FALSE(store->HasKey("saved"));
  const auto warnings = Warnings(capture);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings.front().find(file_.string()), std::string::npos) << warnings.front();

  // What was committed before the failure is still on disk.
  store.reset();
  const auto reopened = SettingsStore::Open(file_);
  // "saved" was deleted in memory only, so the file still holds the 1 committed before the lock
  // was taken.
  EXPECT_EQ(reopened->GetInt("saved"), 1);
  EXPECT_FALSE(reopened->HasKey("lost"));
}

}  // namespace
}  // namespace engine
