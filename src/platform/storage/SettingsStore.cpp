/*
 * Keeps settings in a map and mirrors changes to an SQLite table while a connection is open. Open
 * creates the folder, then TryOpen checks the file, loads its rows and prepares the write
 * statements; a damaged file is moved aside and replaced, and one that cannot be written is read
 * through LoadReadOnly if nothing was loaded yet. Reads use the map alone. Store, DeleteKey and
 * DeleteAll also go through Write while db_ is set. A null db_ is the one sign of memory-only
 * mode, and a failed write leads there through Close.
 */
#include "platform/storage/SettingsStore.h"

#include <sqlite3.h>

#include <cctype>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/log/Log.h"
#include "platform/storage/MoveAside.h"

namespace engine {
namespace {

// A plain INSERT would fail on a key that already has a row; here the conflict turns into an
// update, and excluded.value is the value that was to be inserted.
constexpr const char* kUpsertSql =
    "INSERT INTO settings(key, value) VALUES(?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kDeleteSql = "DELETE FROM settings WHERE key = ?1";
constexpr const char* kDeleteAllSql = "DELETE FROM settings";
// LoadRow relies on this column order: key at 0, value at 1.
constexpr const char* kSelectAllSql = "SELECT key, value FROM settings";
// Long enough to ride out a checkpoint, short enough not to stall a frame badly.
constexpr int kBusyTimeoutMs = 250;

// Extended result codes keep the primary code in the low byte, so SQLITE_CORRUPT_INDEX, 779, gives
// 779 & 0xff = 11, which is SQLITE_CORRUPT.
bool IsDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string ErrorText(sqlite3* db, int rc) {
  if (db != nullptr) return sqlite3_errmsg(db);
  return sqlite3_errstr(rc);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (text == nullptr) return {};
  // The byte count is asked for after the text, since fetching the text may convert the value and
  // change its length. Passing the length keeps text that contains a zero byte whole.
  return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

// A file name as an SQLite URI, so that query parameters can be given with it.
std::string FileUri(const std::filesystem::path& file, std::string_view parameters) {
  std::string uri = "file:";
  // A '?', '#' or '%' in the name would otherwise be read as URI syntax. "my game.db" with
  // "mode=ro" becomes "file:my%20game.db?mode=ro". The cast to unsigned char matters because
  // isalnum is undefined for negative values.
  for (const char c : file.string()) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
      uri.push_back(c);
    } else {
      uri += fmt::format("%{:02X}", byte);
    }
  }
  uri += '?';
  uri += parameters;
  return uri;
}

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text during the bind, so the view need not outlive this
  // call.
  return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT,
                             SQLITE_UTF8);
}

}  // namespace

void SettingsStore::CloseDatabase::operator()(sqlite3* db) const {
  sqlite3_close_v2(db);
}

void SettingsStore::FinalizeStatement::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

SettingsStore::SettingsStore(PassKey, std::filesystem::path file) : file_(std::move(file)) {}

SettingsStore::~SettingsStore() = default;

// No connection is ever opened for this store, so its setters touch only the map.
std::unique_ptr<SettingsStore> SettingsStore::InMemory() {
  return std::make_unique<SettingsStore>(PassKey{}, std::filesystem::path{});
}

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::filesystem::path& file) {
  auto store = std::make_unique<SettingsStore>(PassKey{}, file);
  const std::string name = file.string();

  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) {
    LogWarning("settings: cannot create the folder of {} ({}); settings are kept in memory only",
               name, ec.message());
    return store;
  }

  std::string reason;
  OpenResult result = store->TryOpen(reason);
  if (result == OpenResult::Broken) {
    // The connection is closed before its files are renamed, and rows already read from the
    // damaged file are dropped so that they do not leak into the fresh store.
    store->Close();
    store->values_.clear();
    std::filesystem::path movedTo;
    std::string moveError;
    if (!store->MoveAside(movedTo, moveError)) {
      LogWarning(
          "settings: {} is damaged ({}) and cannot be moved aside ({}); settings are kept in "
          "memory only",
          name, reason, moveError);
      return store;
    }
    LogWarning("settings: {} is damaged ({}); moved it to {} and started fresh settings", name,
               reason, movedTo.string());
    // Just one retry: if the fresh file fails as well, whatever the reason, the store goes on
    // without a connection.
    result = store->TryOpen(reason);
    if (result != OpenResult::Ok) store->values_.clear();
  }
  if (result != OpenResult::Ok) {
    // Values read before the failure stay: the player keeps their settings for this run.
    store->Close();
    std::string readError;
    // Values may already be loaded when TryOpen failed at a later step, such as on a read-only
    // file. Only an empty map calls for the second, read-only attempt.
    if (store->values_.empty() && !store->LoadReadOnly(readError)) {
      LogWarning(
          "settings: cannot write {} ({}) nor read it ({}); settings are kept in memory only", name,
          reason, readError);
    } else {
      LogWarning(
          "settings: cannot write {} ({}); its values were read, changes are kept in memory only",
          name, reason);
    }
  }
  return store;
}

SettingsStore::OpenResult SettingsStore::TryOpen(std::string& reason) {
  sqlite3* raw = nullptr;
  const int openRc =
      sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // Ownership is taken before the result is checked, because a failed open usually still returns a
  // handle, which holds the error text and has to be closed.
  db_.reset(raw);
  if (openRc != SQLITE_OK) {
    reason = ErrorText(db_.get(), openRc);
    return IsDamage(openRc) ? OpenResult::Broken : OpenResult::Unwritable;
  }
  sqlite3_extended_result_codes(db_.get(), 1);
  sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);
  // SQLite quietly opens a file it may not write read-only: every write would then fail.
  const bool readOnly = sqlite3_db_readonly(db_.get(), "main") == 1;
  // Until the file proves sound, closing must not fold or delete its WAL: it goes aside intact.
  sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  auto fail = [&](int rc) {
    reason = ErrorText(db_.get(), rc);
    return IsDamage(rc) ? OpenResult::Broken : OpenResult::Unwritable;
  };
  auto prepare = [&](const char* sql, Statement& out) {
    sqlite3_stmt* statement = nullptr;
    const int rc = sqlite3_prepare_v2(db_.get(), sql, -1, &statement, nullptr);
    out.reset(statement);
    return rc;
  };
  // Runs a statement to the end, handing each row to onRow.
  auto run = [&](const char* sql, auto&& onRow) {
    // The statement is finalized when run returns, on errors too, so no read stays open to block
    // the steps that follow.
    Statement statement;
    int rc = prepare(sql, statement);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW)
      onRow(statement.get());
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  };

  // The full check: the quick one does not compare the key index with the table, and a store
  // whose index has lost a key would write that key twice and read back the older value.
  std::vector<std::string> problems;
  int rc =
      run("PRAGMA integrity_check", [&](sqlite3_stmt* s) { problems.push_back(ColumnText(s, 0)); });
  if (rc != SQLITE_OK) return fail(rc);
  // A sound database answers with exactly one row, "ok"; otherwise the rows describe problems, and
  // the first one becomes the reason.
  if (problems.size() != 1 || problems.front() != "ok") {
    reason = "integrity check: " + (problems.empty() ? std::string("no answer") : problems.front());
    return OpenResult::Broken;
  }

  // In a new, empty file the query finds no row, kind stays empty, and the table is created
  // further down.
  std::string kind;
  rc = run("SELECT type FROM sqlite_master WHERE name = 'settings'",
           [&](sqlite3_stmt* s) { kind = ColumnText(s, 0); });
  if (rc != SQLITE_OK) return fail(rc);
  if (!kind.empty() && kind != "table") {
    reason = "'settings' is a " + kind + ", not a table";
    return OpenResult::Broken;
  }
  if (kind == "table") {
    // Our statements need exactly a key that is the whole primary key, and a value.
    std::vector<std::pair<std::string, int>> columns;
    rc = run("PRAGMA table_info(settings)", [&](sqlite3_stmt* s) {
      // Column 1 of table_info is the name and column 5 the position within the primary key, 0 for
      // a column outside it. A key spanning both columns would give {"key", 1}, {"value", 2} and
      // be turned down, as ON CONFLICT(key) needs key to be unique by itself.
      columns.emplace_back(ColumnText(s, 1), sqlite3_column_int(s, 5));
    });
    if (rc != SQLITE_OK) return fail(rc);
    const std::vector<std::pair<std::string, int>> expected = {{"key", 1}, {"value", 0}};
    if (columns != expected) {
      reason = "the settings table has the wrong columns";
      return OpenResult::Broken;
    }
    // Load before any write, so a store we cannot write still plays on its values.
    rc = run(kSelectAllSql, [&](sqlite3_stmt* s) { LoadRow(s); });
    if (rc != SQLITE_OK) return fail(rc);
  }
  // This comes after the load, so Open finds the values in the map and keeps them for the run.
  if (readOnly) {
    reason = "the file is read-only";
    return OpenResult::Unwritable;
  }

  std::string journal;
  rc = run("PRAGMA journal_mode = WAL", [&](sqlite3_stmt* s) { journal = ColumnText(s, 0); });
  if (rc != SQLITE_OK) return fail(rc);
  if (journal != "wal") LogWarning("settings: {} uses journal mode '{}'", file_.string(), journal);
  rc = run("PRAGMA synchronous = FULL", [](sqlite3_stmt*) {});
  if (rc != SQLITE_OK) return fail(rc);
  // The value column has no declared type, so SQLite stores integers and text as they are bound:
  // the text "12" does not turn into a number.
  rc = run("CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value)",
           [](sqlite3_stmt*) {});
  if (rc != SQLITE_OK) return fail(rc);

  // Preparing has to wait until the table exists, since SQLite resolves table names when it
  // compiles a statement.
  if ((rc = prepare(kUpsertSql, upsert_)) != SQLITE_OK) return fail(rc);
  if ((rc = prepare(kDeleteSql, delete_)) != SQLITE_OK) return fail(rc);
  if ((rc = prepare(kDeleteAllSql, deleteAll_)) != SQLITE_OK) return fail(rc);
  // The file has passed its checks, so a normal close may fold the WAL back into it again.
  sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return OpenResult::Ok;
}

void SettingsStore::LoadRow(sqlite3_stmt* row) {
  if (sqlite3_column_type(row, 0) == SQLITE_NULL) return;
  Value value;
  switch (sqlite3_column_type(row, 1)) {
    case SQLITE_INTEGER:
      value = static_cast<std::int64_t>(sqlite3_column_int64(row, 1));
      break;
    case SQLITE_TEXT:
      value = ColumnText(row, 1);
      break;
    // Other types leave the monostate in place: HasKey then reports the key, while GetInt and
    // GetString return their defaults.
    default:
      break;
  }
  values_.insert_or_assign(ColumnText(row, 0), std::move(value));
}

bool SettingsStore::LoadReadOnly(std::string& reason) {
  // A WAL database opens read-only only where its -shm index exists or can be made; where
  // neither holds, it is read as immutable (what is still in its WAL is then not seen).
  for (const char* parameters : {"mode=ro", "immutable=1"}) {
    sqlite3* raw = nullptr;
    const int openRc = sqlite3_open_v2(FileUri(file_, parameters).c_str(), &raw,
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    const std::unique_ptr<sqlite3, CloseDatabase> db(raw);
    if (openRc != SQLITE_OK) {
      reason = ErrorText(db.get(), openRc);
      continue;
    }
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db.get(), kSelectAllSql, -1, &statement, nullptr);
    // Declared after db, so the statement is finalized before its connection closes.
    const Statement select(statement);
    if (rc == SQLITE_OK) {
      while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
        LoadRow(statement);
    }
    if (rc == SQLITE_DONE) return true;
    reason = ErrorText(db.get(), rc);
    // Rows read before the failure are dropped, so the next attempt starts from an empty map and a
    // final failure leaves no partial set behind.
    values_.clear();
  }
  return false;
}

bool SettingsStore::MoveAside(std::filesystem::path& movedTo, std::string& reason) const {
  // A journal left beside a fresh database would be replayed into it, so it goes along too.
  return engine::MoveAside(file_, {"-wal", "-shm"}, movedTo, reason);
}

void SettingsStore::Close() {
  upsert_.reset();
  delete_.reset();
  deleteAll_.reset();
  db_.reset();
}

void SettingsStore::Write(sqlite3_stmt* statement, int bindRc, std::string_view what) {
  // A failed bind skips the step, so a half-bound statement does not run; its code then takes the
  // failure path below.
  const int rc = bindRc == SQLITE_OK ? sqlite3_step(statement) : bindRc;
  std::string error;
  // The message is copied before the reset and before Close, either of which could change or
  // remove it.
  if (rc != SQLITE_DONE)
    error = bindRc == SQLITE_OK ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(rc);
  // The statement is reused for later writes, so it must be reset and must not carry over old
  // bindings.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (rc == SQLITE_DONE) return;
  LogWarning("settings: cannot write {} ({} failed: {}); settings are kept in memory only",
             file_.string(), what, error);
  // This also destroys the statement that was passed in, so callers must not touch it after Write
  // returns.
  Close();
}

void SettingsStore::Store(std::string_view key, Value value) {
  const auto found = values_.find(key);
  // Storing an equal value costs no disk write. The type counts as well: the integer 5 and the
  // text "5" differ, so that change is written.
  if (found != values_.end() && found->second == value) return;
  if (db_) {
    sqlite3_stmt* statement = upsert_.get();
    int rc = BindText(statement, 1, key);
    if (rc == SQLITE_OK) {
      if (const auto* number = std::get_if<std::int64_t>(&value)) {
        rc = sqlite3_bind_int64(statement, 2, *number);
      } else if (const auto* text = std::get_if<std::string>(&value)) {
        rc = BindText(statement, 2, *text);
      }
    }
    Write(statement, rc, "saving a value");
  }
  // The map is updated whether or not the write succeeded, so the new value holds for this run.
  // The write comes first because value is moved from here.
  if (found != values_.end()) {
    found->second = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return defaultValue;
  const auto* number = std::get_if<std::int64_t>(&found->second);
  // A stored 3000000000 does not fit a 32-bit int, so the caller gets the default rather than a
  // wrapped number. Text is not parsed as a number either.
  if (number == nullptr || !std::in_range<int>(*number)) return defaultValue;
  return static_cast<int>(*number);
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return std::string(defaultValue);
  const auto* text = std::get_if<std::string>(&found->second);
  return text != nullptr ? *text : std::string(defaultValue);
}

void SettingsStore::SetInt(std::string_view key, int value) {
  Store(key, Value(std::in_place_type<std::int64_t>, value));
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
  // The alternative is named because a string_view converts to std::string only explicitly.
  Store(key, Value(std::in_place_type<std::string>, value));
}

bool SettingsStore::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void SettingsStore::DeleteKey(std::string_view key) {
  const auto found = values_.find(key);
  // An unknown key ends here without a disk write.
  if (found == values_.end()) return;
  values_.erase(found);
  if (db_) Write(delete_.get(), BindText(delete_.get(), 1, key), "deleting a value");
}

void SettingsStore::DeleteAll() {
  values_.clear();
  // There is nothing to bind, so SQLITE_OK stands in for the bind result and Write goes straight
  // to the step.
  if (db_) Write(deleteAll_.get(), SQLITE_OK, "deleting all values");
}

// The answer can change from true to false during a run, when a failed write closes the
// connection.
bool SettingsStore::IsPersistent() const {
  return db_ != nullptr;
}

const std::filesystem::path& SettingsStore::File() const {
  return file_;
}

}  // namespace engine
