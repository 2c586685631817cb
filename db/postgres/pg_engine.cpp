#include "db/postgres/pg_engine.h"

#include <libpq-fe.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "db/ascii.h"
#include "db/postgres/pg_errors.h"
#include "db/sql_status.h"

namespace kv::db {
namespace {

constexpr char kConnectTimeoutSeconds[] = "5";
// The engine's own savepoint around each statement of an open transaction:
// PostgreSQL aborts the whole transaction on a failed statement, Oracle
// undoes only the statement.
constexpr char kStatementSavepoint[] = "kv_stmt";
// Types whose values travel in binary floating point (real, double precision).
constexpr Oid kFloat4Oid = 700;
constexpr Oid kFloat8Oid = 701;

// A result that is cleared on every path.
class Result {
 public:
  explicit Result(PGresult* r) : r_(r) {}
  ~Result() { PQclear(r_); }
  Result(const Result&) = delete;
  Result& operator=(const Result&) = delete;
  PGresult* get() const { return r_; }
  ExecStatusType status() const { return PQresultStatus(r_); }
  bool ok() const { return status() == PGRES_COMMAND_OK || status() == PGRES_TUPLES_OK; }

 private:
  PGresult* r_;
};

DriverValue ColumnValue(const PGresult* r, int row, int c) {
  DriverValue v;
  if (PQgetisnull(r, row, c)) return v;
  const char* text = PQgetvalue(r, row, c);
  Oid type = PQftype(r, c);
  if (type == kFloat4Oid || type == kFloat8Oid) {
    errno = 0;
    char* end = nullptr;
    double d = std::strtod(text, &end);
    if (end != text && *end == '\0' && errno != ERANGE) {
      v.kind = DriverValue::Kind::kDouble;
      v.d = d;
      return v;
    }
  }
  v.kind = DriverValue::Kind::kText;
  v.text.assign(text, static_cast<std::size_t>(PQgetlength(r, row, c)));
  return v;
}

class PostgresDriver final : public EngineDriver {
 public:
  explicit PostgresDriver(PGconn* conn) : conn_(conn) {}
  ~PostgresDriver() override { PQfinish(conn_); }

  DialectFlavor flavor() const override { return DialectFlavor::kPostgres; }

  int Setup(int lock_wait_ms) {
    // Dates travel as 'YYYY-MM-DD HH:MM:SS'; text as UTF-8. Every staged
    // line is committed on its own: without waiting for the server's disk
    // flush, as the embedded engine's synchronous=NORMAL. A server crash may
    // lose the last commits of a run, never corrupt data, and the next run
    // stages its file anew. A statement waits for a lock (a table, a row
    // another session changed) at most the wait limit, then fails with
    // 55P03; set outside a transaction, no ROLLBACK undoes it.
    return Command(
        "SET DateStyle = ISO, YMD; SET client_encoding = 'UTF8'; SET synchronous_commit = off; "
        "SET lock_timeout = " + std::to_string(lock_wait_ms > 0 ? lock_wait_ms : 1));
  }

  int Prepare(const std::string& sql, int input_count, int* id) override {
    int number = statement_counter_ + 1;
    std::string name = "kv" + std::to_string(number);
    int rc = Guarded([&] {
      Result r(PQprepare(conn_, name.c_str(), sql.c_str(), input_count, nullptr));
      return r.ok() ? kSqlOk : Fail(r.get());
    });
    if (rc != kSqlOk) return rc;
    statement_counter_ = number;
    ++prepared_;
    *id = number;
    return kSqlOk;
  }

  int Execute(int id, StatementKind kind, std::span<const BindValue> inputs, bool holds_writes,
              int max_rows, DriverResult* result) override {
    // Until something is written the transaction holds nothing that a
    // failed write could take with it: no safety net is needed.
    if (kind == StatementKind::kSelect || holds_writes)
      return Guarded([&] { return ExecutePrepared(id, kind, inputs, max_rows, result); });
    return ExecutePrepared(id, kind, inputs, max_rows, result);
  }

  void ForgetPrepared() override {
    if (prepared_ > 0) (void)Command("DEALLOCATE ALL");
    prepared_ = 0;
  }

  bool InTransaction() const override { return in_transaction_; }

  int Begin() override {
    int rc = Command("BEGIN");
    if (rc == kSqlOk) in_transaction_ = true;
    return rc;
  }

  int Commit() override { return End("COMMIT"); }
  int Rollback() override { return End("ROLLBACK"); }

  int SetSavepoint(const std::string& name) override { return Command("SAVEPOINT " + name); }
  int RollbackToSavepoint(const std::string& name) override {
    return Command("ROLLBACK TO SAVEPOINT " + name);
  }

  // Names are qualified with the schema in every statement; switching only
  // needs to know that it exists.
  int SwitchSchema(const std::string& name) override {
    std::string schema = ToAsciiLower(name);
    bool exists = false;
    int rc = Guarded([&] {
      const char* value = schema.c_str();
      Result r(PQexecParams(conn_, "select 1 from pg_catalog.pg_namespace where nspname = $1", 1,
                            nullptr, &value, nullptr, nullptr, 0));
      if (!r.ok()) return Fail(r.get());
      exists = PQntuples(r.get()) > 0;
      return kSqlOk;
    });
    if (rc != kSqlOk) return rc;
    if (!exists) {
      error_ = "schema does not exist: " + schema;
      return kSqlNoSchema;
    }
    return kSqlOk;
  }

  const std::string& LastErrorText() const override { return error_; }

 private:
  int Fail(const PGresult* r) {
    const char* state = r != nullptr ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    const char* message = r != nullptr ? PQresultErrorMessage(r) : nullptr;
    error_ = (message != nullptr && *message != '\0') ? message : PQerrorMessage(conn_);
    while (!error_.empty() && (error_.back() == '\n' || error_.back() == ' ')) error_.pop_back();
    if (PQstatus(conn_) == CONNECTION_BAD) in_transaction_ = false;
    return MapPgError(state);
  }

  int Command(const std::string& sql) {
    Result r(PQexec(conn_, sql.c_str()));
    return r.ok() ? kSqlOk : Fail(r.get());
  }

  int End(const char* sql) {
    if (!in_transaction_) return kSqlOk;
    int rc = Command(sql);
    in_transaction_ = PQtransactionStatus(conn_) != PQTRANS_IDLE;
    return rc;
  }

  // Runs fn inside the open transaction's safety net, so that a failure
  // undoes only what fn did and the transaction stays usable.
  template <typename Fn>
  int Guarded(Fn fn) {
    if (!in_transaction_) return fn();
    int rc = Command(std::string("SAVEPOINT ") + kStatementSavepoint);
    if (rc != kSqlOk) return rc;
    rc = fn();
    if (rc == kSqlOk) {
      int release = Command(std::string("RELEASE SAVEPOINT ") + kStatementSavepoint);
      return release == kSqlOk ? rc : release;
    }
    std::string failure = error_;
    (void)Command(std::string("ROLLBACK TO SAVEPOINT ") + kStatementSavepoint);
    (void)Command(std::string("RELEASE SAVEPOINT ") + kStatementSavepoint);
    error_ = failure;
    return rc;
  }

  int ExecutePrepared(int id, StatementKind kind, std::span<const BindValue> inputs, int max_rows,
                      DriverResult* result) {
    std::vector<const char*> values(inputs.size(), nullptr);
    std::vector<std::string> texts(inputs.size());
    for (std::size_t i = 0; i < inputs.size(); ++i) {
      const BindValue& v = inputs[i];
      switch (v.kind) {
        case BindValue::Kind::kNull:
          continue;
        case BindValue::Kind::kInt:
          texts[i] = std::to_string(v.i);
          break;
        case BindValue::Kind::kText:
        case BindValue::Kind::kDouble:
          texts[i] = v.text;
          break;
      }
      values[i] = texts[i].c_str();
    }
    std::string name = "kv" + std::to_string(id);
    Result r(PQexecPrepared(conn_, name.c_str(), static_cast<int>(inputs.size()), values.data(),
                            nullptr, nullptr, 0));
    if (!r.ok()) return Fail(r.get());
    if (kind == StatementKind::kSelect) {
      int n = PQntuples(r.get());
      int columns = PQnfields(r.get());
      result->columns = columns;
      if (max_rows >= 0 && n > max_rows) n = max_rows;
      result->rows.reserve(result->rows.size() + static_cast<std::size_t>(n));
      for (int row = 0; row < n; ++row) {
        std::vector<DriverValue> values_of_row;
        values_of_row.reserve(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c) values_of_row.push_back(ColumnValue(r.get(), row, c));
        result->rows.push_back(std::move(values_of_row));
      }
      return kSqlOk;
    }
    result->changed = std::strtoll(PQcmdTuples(r.get()), nullptr, 10);
    return kSqlOk;
  }

  PGconn* conn_;
  std::string error_;
  int statement_counter_ = 0;
  int prepared_ = 0;  // prepared statements on the server
  bool in_transaction_ = false;
};

}  // namespace

int OpenPostgresDriver(const ConnectParams& params, std::unique_ptr<EngineDriver>* driver) {
  if (params.login.empty() || params.password.empty()) return kSqlLogonDenied;
  const char* keywords[] = {"dbname", "user", "password", "connect_timeout", "application_name",
                            nullptr};
  const char* values[] = {params.service.c_str(), params.login.c_str(), params.password.c_str(),
                          kConnectTimeoutSeconds, "korvantis", nullptr};
  PGconn* conn = PQconnectdbParams(keywords, values, 1);
  if (conn == nullptr) return kSqlNoService;
  if (PQstatus(conn) != CONNECTION_OK) {
    int rc = MapPgConnectError(PQerrorMessage(conn));
    PQfinish(conn);
    return rc;
  }
  auto d = std::make_unique<PostgresDriver>(conn);
  if (d->Setup(params.lock_wait_ms) != kSqlOk) return kSqlNoService;
  *driver = std::move(d);
  return kSqlOk;
}

}  // namespace kv::db
