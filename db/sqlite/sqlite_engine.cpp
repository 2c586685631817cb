#include "db/sqlite/sqlite_engine.h"

#include <sqlite3.h>

#include <cstdio>
#include <string>
#include <vector>

#include "db/sql_status.h"
#include "db/sqlite/sqlite_errors.h"

namespace kv::db {
namespace {

constexpr char kSystemSchema[] = "KVSYSTEM";

// A path as an SQLite URI, so that the file is opened read-write but never
// created: a schema without its file does not exist.
std::string FileUri(const std::string& path) {
  std::string uri = "file:";
  for (unsigned char c : path) {
    if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      uri += hex;
    } else {
      uri += static_cast<char>(c);
    }
  }
  return uri + "?mode=rw";
}

bool FileExists(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  std::fclose(f);
  return true;
}

class SqliteDriver final : public EngineDriver {
 public:
  SqliteDriver(sqlite3* db, std::string folder) : db_(db), folder_(std::move(folder)) {}
  ~SqliteDriver() override {
    ForgetPrepared();
    sqlite3_close_v2(db_);
  }

  DialectFlavor flavor() const override { return DialectFlavor::kSqlite; }

  int Attach(const std::string& schema) {
    std::string path = folder_ + "/" + schema + ".sqlite";
    if (!FileExists(path)) {
      error_ = "schema does not exist: " + schema;
      return kSqlNoSchema;
    }
    sqlite3_stmt* st = nullptr;
    std::string sql = "ATTACH DATABASE ?1 AS \"" + schema + "\"";
    int rc = sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr);
    if (rc == SQLITE_OK) {
      std::string uri = FileUri(path);
      sqlite3_bind_text(st, 1, uri.c_str(), -1, SQLITE_TRANSIENT);
      rc = sqlite3_step(st);
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return Fail();
    attached_.push_back(schema);
    // The installation's files are in WAL mode already (it is kept in the
    // file); inside a transaction the mode cannot change, and need not.
    if (!InTransaction()) {
      std::string wal = "PRAGMA \"" + schema + "\".journal_mode=WAL";
      if (sqlite3_exec(db_, wal.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) return Fail();
    }
    std::string sync = "PRAGMA \"" + schema + "\".synchronous=NORMAL";
    (void)sqlite3_exec(db_, sync.c_str(), nullptr, nullptr, nullptr);
    return kSqlOk;
  }

  int Prepare(const std::string& sql, int /*input_count*/, int* id) override {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
      int rc = Fail();
      sqlite3_finalize(st);
      return rc;
    }
    statements_.push_back(st);
    *id = static_cast<int>(statements_.size()) - 1;
    return kSqlOk;
  }

  int Execute(int id, StatementKind kind, std::span<const BindValue> inputs, bool /*holds_writes*/,
              int max_rows, DriverResult* result) override {
    sqlite3_stmt* st = statements_[static_cast<std::size_t>(id)];
    for (std::size_t i = 0; i < inputs.size(); ++i) Bind(st, static_cast<int>(i) + 1, inputs[i]);
    int rc = Step(st, kind, max_rows, result);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    // SQLite gives a transaction up by itself after an I/O error or a full disk.
    if (!InTransaction()) DetachStale();
    return rc;
  }

  void ForgetPrepared() override {
    for (sqlite3_stmt* st : statements_) sqlite3_finalize(st);
    statements_.clear();
  }

  bool InTransaction() const override { return sqlite3_get_autocommit(db_) == 0; }

  // The write lock is taken at once, so that concurrent runs wait for each
  // other instead of failing on a stale read snapshot.
  int Begin() override { return Exec("BEGIN IMMEDIATE"); }

  int Commit() override {
    if (!InTransaction()) return kSqlOk;
    int rc = Exec("COMMIT");
    if (!InTransaction()) DetachStale();
    return rc;
  }

  int Rollback() override {
    if (!InTransaction()) return kSqlOk;
    int rc = Exec("ROLLBACK");
    if (!InTransaction()) DetachStale();
    return rc;
  }

  int SetSavepoint(const std::string& name) override { return Exec("SAVEPOINT " + name); }
  int RollbackToSavepoint(const std::string& name) override {
    return Exec("ROLLBACK TO SAVEPOINT " + name);
  }

  // The tenant file is attached under the schema's name.
  int SwitchSchema(const std::string& name) override {
    bool attached = false;
    for (const std::string& a : attached_) attached = attached || a == name;
    if (!attached) {
      int rc = Attach(name);
      if (rc != kSqlOk) return rc;
    }
    current_schema_ = name;
    DetachStale();
    return kSqlOk;
  }

  const std::string& LastErrorText() const override { return error_; }

 private:
  int Fail() {
    error_ = sqlite3_errmsg(db_);
    return MapSqliteError(sqlite3_extended_errcode(db_), error_.c_str());
  }

  int Exec(const std::string& sql) {
    return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK ? kSqlOk : Fail();
  }

  static void Bind(sqlite3_stmt* st, int index, const BindValue& v) {
    switch (v.kind) {
      case BindValue::Kind::kNull:
        sqlite3_bind_null(st, index);
        break;
      case BindValue::Kind::kText:
        sqlite3_bind_text(st, index, v.text.data(), static_cast<int>(v.text.size()), SQLITE_TRANSIENT);
        break;
      case BindValue::Kind::kInt:
        sqlite3_bind_int64(st, index, v.i);
        break;
      case BindValue::Kind::kDouble:
        sqlite3_bind_double(st, index, v.d);
        break;
    }
  }

  static DriverValue Column(sqlite3_stmt* st, int i) {
    DriverValue v;
    switch (sqlite3_column_type(st, i)) {
      case SQLITE_NULL:
        break;
      case SQLITE_INTEGER:
        v.kind = DriverValue::Kind::kInt;
        v.i = sqlite3_column_int64(st, i);
        break;
      case SQLITE_FLOAT:
        v.kind = DriverValue::Kind::kDouble;
        v.d = sqlite3_column_double(st, i);
        break;
      default: {
        const unsigned char* s = sqlite3_column_text(st, i);
        int n = sqlite3_column_bytes(st, i);
        v.kind = DriverValue::Kind::kText;
        v.text.assign(reinterpret_cast<const char*>(s), static_cast<std::size_t>(n));
      }
    }
    return v;
  }

  int Step(sqlite3_stmt* st, StatementKind kind, int max_rows, DriverResult* result) {
    int rc = sqlite3_step(st);
    if (kind == StatementKind::kSelect) {
      int columns = sqlite3_column_count(st);
      result->columns = columns;
      while (rc == SQLITE_ROW && max_rows != 0) {
        std::vector<DriverValue> row;
        row.reserve(static_cast<std::size_t>(columns));
        for (int i = 0; i < columns; ++i) row.push_back(Column(st, i));
        result->rows.push_back(std::move(row));
        if (max_rows > 0 && static_cast<int>(result->rows.size()) >= max_rows) {
          rc = SQLITE_DONE;
          break;
        }
        rc = sqlite3_step(st);
      }
      if (rc == SQLITE_ROW) rc = SQLITE_DONE;
    }
    if (rc != SQLITE_DONE) return Fail();
    if (kind != StatementKind::kSelect) result->changed = sqlite3_changes(db_);
    return kSqlOk;
  }

  // Keeps the system schema and the current schema attached; others go as
  // soon as no transaction holds them.
  void DetachStale() {
    if (InTransaction()) return;
    for (auto it = attached_.begin(); it != attached_.end();) {
      if (*it == kSystemSchema || *it == current_schema_) {
        ++it;
        continue;
      }
      std::string sql = "DETACH DATABASE \"" + *it + "\"";
      sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
      it = attached_.erase(it);
    }
  }

  sqlite3* db_;
  std::string folder_;
  std::string current_schema_;
  std::string error_;
  std::vector<std::string> attached_;
  std::vector<sqlite3_stmt*> statements_;  // prepared, by id
};

}  // namespace

int OpenSqliteDriver(const ConnectParams& params, std::unique_ptr<EngineDriver>* driver) {
  if (params.login.empty() || params.password.empty()) return kSqlLogonDenied;
  std::string folder = params.service.substr(std::string_view("sqlite:").size());
  if (folder.empty()) return kSqlNoService;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  if (!FileExists(folder + "/" + kSystemSchema + ".sqlite")) return kSqlNoService;
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_close_v2(db);
    return kSqlNoService;
  }
  sqlite3_extended_result_codes(db, 1);
  // The one wait of every statement: each takes its locks once (a write
  // with BEGIN IMMEDIATE), so no statement waits twice.
  sqlite3_busy_timeout(db, params.lock_wait_ms);
  // A double-quoted word must never turn silently into a text literal.
  sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
  auto d = std::make_unique<SqliteDriver>(db, folder);
  // The system file exists: a failure to open it has a cause of its own (a
  // lock held beyond the wait limit -30006, a write protected file or folder
  // -16000, a file that is no database -20026 ...).
  rc = d->Attach(kSystemSchema);
  if (rc != kSqlOk) return rc == kSqlNoSchema ? kSqlNoService : rc;
  // A write protected file is opened for reading only; the run must write.
  if (sqlite3_db_readonly(db, kSystemSchema) == 1) return kSqlReadOnlyDatabase;
  *driver = std::move(d);
  return kSqlOk;
}

}  // namespace kv::db
