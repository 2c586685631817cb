// The interface between the SQL runtime and the database: one statement text
// in, one status code out. The runtime (sql_runtime.h) talks to it; EngineCore
// (engine_core.h) is what stands behind it, over one engine driver per
// database (engine_driver.h). Tests wrap it to inject faults.
#ifndef KORVANTIS_DB_ENGINE_H_
#define KORVANTIS_DB_ENGINE_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kv::db {

// One column value as the tool sees it: Windows-1252 text, numbers in decimal
// notation, dates as 'YYYY-MM-DD HH:MM:SS'; nullopt for NULL.
using SqlValue = std::optional<std::string>;
using SqlRow = std::vector<SqlValue>;

// What a SELECT delivers: the width of its select list (known even when no
// row came back) and its rows.
struct ResultSet {
  int columns = 0;
  std::vector<SqlRow> rows;
};

// One input value. Texts are Windows-1252; an empty text never reaches an
// engine (the runtime binds it as NULL, as Oracle stores it).
struct BindValue {
  enum class Kind { kNull, kText, kInt, kDouble };
  Kind kind = Kind::kNull;
  std::string text;
  std::int64_t i = 0;
  double d = 0;
};

// How long a statement waits for a lock that another session holds before it
// fails with -30006, the same on every engine.
inline constexpr int kLockWaitLimitMs = 30000;

struct ConnectParams {
  std::string login;
  std::string password;
  std::string service;  // the NET8 value: picks the engine
  // The wait limit of the session; the run keeps the default, tests that
  // wait on purpose shorten it.
  int lock_wait_ms = kLockWaitLimitMs;
};

class Engine {
 public:
  virtual ~Engine() = default;

  // Runs one statement. The inputs bind the placeholders in the order of their
  // first appearance outside the into clause. For a SELECT, result receives
  // the width of the select list and at most max_rows rows (all when
  // max_rows < 0); the code is 0 even when there is no row, the caller
  // decides what an empty result means. A DELETE that removes no
  // row gives 1403. "ALTER SESSION SET CURRENT_SCHEMA=X" switches the current
  // schema (-1435 when X does not exist or is not a plain identifier; the
  // session then stays where it was).
  virtual int Run(std::string_view text, std::span<const BindValue> inputs, ResultSet* result,
                  int max_rows) = 0;

  // Ends the open transaction, if any, making its work permanent.
  virtual int Commit() = 0;

  // Makes SYSDATE this fixed local date and time ('YYYY-MM-DD HH:MM:SS');
  // an empty text returns to the database clock. For tests.
  virtual void PinSysdate(std::string_view timestamp) = 0;

  // The text for the last failure, for diagnostics.
  virtual const std::string& LastErrorText() const = 0;
};

// The service names of the engines: "sqlite:FOLDER", and a libpq URI
// ("postgresql://..." or "postgres://...").
inline bool IsSqliteService(std::string_view service) { return service.starts_with("sqlite:"); }
inline bool IsPostgresService(std::string_view service) {
  return service.starts_with("postgresql://") || service.starts_with("postgres://");
}

// Picks the engine by the service name; anything else gives -12154.
int OpenEngine(const ConnectParams& params, std::unique_ptr<Engine>* engine);

}  // namespace kv::db

#endif  // KORVANTIS_DB_ENGINE_H_
