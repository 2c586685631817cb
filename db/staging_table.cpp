#include "db/staging_table.h"

#include <cstring>

#include "db/fixed_field.h"
#include "db/session_access.h"

namespace kv::db {
namespace {

// The module's host variables and its cursor.
char g_tmp_usr[kStagingKeyWidth];
char g_tmp_str[kStagedLineWidth];
SqlCursor g_staged_line_cursor;
// Lines that should be in the table under the key last cleared and are not:
// inserts that failed for another reason than a line already stored, and
// commits that failed. Counted from the last DeleteStagedLines.
int g_lines_lost = 0;

// savepoint; statement; COMMIT on success, else back to the savepoint.
// Returns the statement's code, or the commit's when the commit failed. A
// failed commit may leave the transaction open: the statement's work is
// then undone to the savepoint too, so that no later commit makes it
// permanent after it was reported as lost. The codes of the savepoint and
// the rollback are not looked at.
int RunCommittedWrite(SqlSession* s, const char* savepoint_sql, const char* rollback_sql,
                      const char* statement_sql, std::initializer_list<HostVar> inputs) {
  (void)s->Execute(savepoint_sql);
  int rc = s->Execute(statement_sql, inputs);
  if (rc == kSqlOk) rc = s->Commit();
  if (rc != kSqlOk) (void)s->Execute(rollback_sql);
  return rc;
}

}  // namespace

int InsertStagedLine(const char* key, const char* line) {
  int rc = kSqlNotConnected;
  if (SqlSession* s = CurrentSession(); s != nullptr) {
    CopyField(g_tmp_usr, key);
    CopyField(g_tmp_str, line);
    rc = RunCommittedWrite(s, kStagingInsertSavepointSql, kStagingInsertRollbackSql,
                           kStagingInsertSql,
                           {InText(g_tmp_usr, kStagingKeyWidth), InText(g_tmp_str, kStagedLineWidth)});
  }
  if (rc != kSqlOk && rc != kSqlDupKey) ++g_lines_lost;
  return rc;
}

int DeleteStagedLines(const char* key) {
  g_lines_lost = 0;
  int rc = kSqlNotConnected;
  if (SqlSession* s = CurrentSession(); s != nullptr) {
    CopyField(g_tmp_usr, key);
    rc = RunCommittedWrite(s, kStagingDeleteSavepointSql, kStagingDeleteRollbackSql,
                           kStagingDeleteSql, {InText(g_tmp_usr, kStagingKeyWidth)});
  }
  // Rows of an earlier run that were not removed would be read back with
  // this run's lines.
  if (rc != kSqlOk && rc != kSqlNoRow) ++g_lines_lost;
  return rc;
}

int StagedLinesLost() { return g_lines_lost; }

int OpenStagedLineCursor(const char* key) {
  KV_REQUIRE_SESSION(s);
  CopyField(g_tmp_usr, key);
  return s->Open(&g_staged_line_cursor, kStagedLineCursorSql, {InText(g_tmp_usr, kStagingKeyWidth)});
}

int FetchStagedLine(char* line) {
  KV_REQUIRE_SESSION(s);
  g_tmp_str[0] = '\0';
  int rc = s->Fetch(&g_staged_line_cursor, {TextVar(g_tmp_str, kStagedLineWidth)});
  if (rc == kSqlOk) std::memcpy(line, g_tmp_str, kStagedLineWidth);
  return rc;
}

int CloseStagedLineCursor() {
  KV_REQUIRE_SESSION(s);
  return s->Close(&g_staged_line_cursor);
}

}  // namespace kv::db
