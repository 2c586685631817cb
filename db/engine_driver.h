// What differs between the database engines, behind one narrow interface:
// connecting, preparing and running the engine's own SQL, its transactions
// and savepoints, finding a schema, mapping its errors. What the engines
// share (translation and its cache, savepoint bookkeeping, schema-name
// validation, input and output counts, text and number conversion) is done
// once, by EngineCore (engine_core.h), which is the driver's only caller.
#ifndef KORVANTIS_DB_ENGINE_DRIVER_H_
#define KORVANTIS_DB_ENGINE_DRIVER_H_

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "db/dialect.h"
#include "db/engine.h"

namespace kv::db {

// One column as a driver delivers it. Texts are UTF-8, as the database holds
// them; numbers that the engine keeps in binary floating point are kDouble,
// so that their decimal text is made in one place.
struct DriverValue {
  enum class Kind { kNull, kInt, kDouble, kText };
  Kind kind = Kind::kNull;
  std::int64_t i = 0;
  double d = 0;
  std::string text;
};

struct DriverResult {
  int columns = 0;                              // SELECT: width of the select list
  std::vector<std::vector<DriverValue>> rows;   // SELECT: the rows read
  std::int64_t changed = 0;                     // INSERT, DELETE: rows touched
};

class EngineDriver {
 public:
  virtual ~EngineDriver() = default;

  // The dialect the driver's SQL is written in.
  virtual DialectFlavor flavor() const = 0;

  // Prepares an engine text with input_count placeholders; *id names it for
  // Execute until ForgetPrepared. Returns 0 or the mapped error.
  virtual int Prepare(const std::string& sql, int input_count, int* id) = 0;

  // Runs a prepared statement. inputs: one per placeholder, texts in UTF-8, a
  // kDouble with its decimal text in `text` as well. A SELECT appends at most
  // max_rows rows (all when max_rows < 0). holds_writes: the open transaction
  // holds a write that a failure must not take with it.
  virtual int Execute(int id, StatementKind kind, std::span<const BindValue> inputs,
                      bool holds_writes, int max_rows, DriverResult* result) = 0;

  // Drops every prepared statement.
  virtual void ForgetPrepared() = 0;

  virtual bool InTransaction() const = 0;
  // Opens a transaction for a write.
  virtual int Begin() = 0;
  // Ends the open transaction: making its work permanent, or undoing it. Both
  // give 0 when none is open.
  virtual int Commit() = 0;
  virtual int Rollback() = 0;
  // An engine savepoint in the open transaction, and a return to one. name:
  // a plain identifier.
  virtual int SetSavepoint(const std::string& name) = 0;
  virtual int RollbackToSavepoint(const std::string& name) = 0;

  // Makes unqualified names resolve in the schema from now on: -1435 when it
  // does not exist. REQUIRES: name is a plain identifier.
  virtual int SwitchSchema(const std::string& name) = 0;

  // The engine's own text for its last failure.
  virtual const std::string& LastErrorText() const = 0;
};

}  // namespace kv::db

#endif  // KORVANTIS_DB_ENGINE_DRIVER_H_
