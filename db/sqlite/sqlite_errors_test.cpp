/*
 * Tests MapSqliteError in two ways. A table of extended codes and messages is checked against the
 * runtime codes they should give. A sweep over every code, with a message and with none, checks
 * that nothing maps to 0 or 1403.
 */
#include "db/sqlite/sqlite_errors.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "db/sql_status.h"

namespace kv::db {
namespace {

TEST(SqliteErrorsTest, MapsToTheRuntimeCodes) {
  struct Case {
    int extended;
    const char* message;
    int want;
  };
  // Duplicate keys give -1. The message matters only for a plain SQLITE_ERROR, and every other
  // code becomes -(20000 + code), so a syntax error gives -20001.
  const Case cases[] = {
      {SQLITE_CONSTRAINT_PRIMARYKEY, "UNIQUE constraint failed: Kvs999Tmp.TmpUsr", kSqlDupKey},
      {SQLITE_CONSTRAINT_UNIQUE, "UNIQUE constraint failed: t.x", kSqlDupKey},
      {SQLITE_ERROR, "no such table: MND01.Kvs300Pnr", kSqlNoTable},
      {SQLITE_ERROR, "no such column: PnrXyz", kSqlBadIdent},
      {SQLITE_ERROR, "no such savepoint: Tmp_PKeyIns_Sp", kSqlSavepointNeverEstablished},
      {SQLITE_ERROR, "near \"x\": syntax error", -20001},
      {SQLITE_CONSTRAINT_CHECK, "CHECK constraint failed", -(20000 + SQLITE_CONSTRAINT_CHECK)},
      {SQLITE_CONSTRAINT_NOTNULL, "NOT NULL constraint failed", -(20000 + SQLITE_CONSTRAINT_NOTNULL)},
      // Every kind of busy or locked is the one wait-limit code.
      {SQLITE_BUSY, "database is locked", kSqlLockWaitTimeout},
      {SQLITE_BUSY_SNAPSHOT, "database is locked", kSqlLockWaitTimeout},
      {SQLITE_BUSY_RECOVERY, "database is locked", kSqlLockWaitTimeout},
      {SQLITE_LOCKED, "database table is locked", kSqlLockWaitTimeout},
      {SQLITE_LOCKED_SHAREDCACHE, "database table is locked", kSqlLockWaitTimeout},
      {SQLITE_READONLY, "attempt to write a readonly database", kSqlReadOnlyDatabase},
      {SQLITE_READONLY_CANTINIT, "attempt to write a readonly database", kSqlReadOnlyDatabase},
      {SQLITE_CANTOPEN, "unable to open database file", -(20000 + SQLITE_CANTOPEN)},
      {SQLITE_NOTADB, "file is not a database", -(20000 + SQLITE_NOTADB)},
      {SQLITE_FULL, "database or disk is full", -(20000 + SQLITE_FULL)},
      {SQLITE_IOERR_WRITE, "disk I/O error", -(20000 + SQLITE_IOERR_WRITE)},
  };
  for (const Case& c : cases) {
    // Several cases share a message, so a failure is located by the trace together with the
    // printed values.
    SCOPED_TRACE(c.message);
    EXPECT_EQ(MapSqliteError(c.extended, c.message), c.want);
  }
}

TEST(SqliteErrorsTest, NoFailureMapsToSuccessOrNoRow) {
  // Every primary and extended code SQLite defines lies below 1 << 16.
  for (int code = 0; code < (1 << 16); ++code) {
    int mapped = MapSqliteError(code, "some failure");
    ASSERT_LT(mapped, 0) << code;
    // With a null message the prefix checks are skipped, and the result must still be negative.
    mapped = MapSqliteError(code, nullptr);
    ASSERT_LT(mapped, 0) << code;
  }
}

}  // namespace
}  // namespace kv::db
