/*
 * Opens the driver for the engine that recognises params.service and hands it to an EngineCore,
 * which the caller receives as its engine.
 */
#include "db/engine.h"
#include "db/engine_core.h"
#include "db/postgres/pg_engine.h"
#include "db/sql_status.h"
#include "db/sqlite/sqlite_engine.h"

namespace kv::db {

int OpenEngine(const ConnectParams& params, std::unique_ptr<Engine>* engine) {
  std::unique_ptr<EngineDriver> driver;
  // Stays kSqlNoService when neither engine claims the service, and *engine is then left as it
  // was.
  int rc = kSqlNoService;
  if (IsSqliteService(params.service))
    rc = OpenSqliteDriver(params, &driver);
  else if (IsPostgresService(params.service))
    rc = OpenPostgresDriver(params, &driver);
  if (rc != kSqlOk) return rc;
  *engine = std::make_unique<EngineCore>(std::move(driver));
  return kSqlOk;
}

}  // namespace kv::db
