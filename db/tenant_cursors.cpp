/*
 * Provides two cursors over tenant schemas, one filtered by terminal name and one over all
 * tenants. Both share one fetch helper and one output buffer. Each call needs a current session,
 * and the calls go open, fetch until 1403, then close.
 */
#include "db/tenant_cursors.h"

#include <cstring>

#include "db/fixed_field.h"
#include "db/session_access.h"

namespace kv::db {
namespace {

// The module's host variables and cursors.
char g_terminal_name[kTerminalNameWidth];
char g_mnd_sch[kTenantSchemaWidth];
SqlCursor g_terminal_tenant_cursor;
SqlCursor g_tenant_cursor;

int FetchInto(SqlCursor* cursor, char* schema) {
  KV_REQUIRE_SESSION(s);
  // A NULL column leaves the output as it was, so this clearing turns it into an empty name
  // instead of the previous row's schema.
  g_mnd_sch[0] = '\0';
  int rc = s->Fetch(cursor, {TextVar(g_mnd_sch, kTenantSchemaWidth)});
  // schema must hold kTenantSchemaWidth bytes, and it is left untouched unless the fetch returned
  // 0.
  if (rc == kSqlOk) std::memcpy(schema, g_mnd_sch, kTenantSchemaWidth);
  return rc;
}

}  // namespace

int OpenTerminalTenantCursor(const char* terminal_name) {
  KV_REQUIRE_SESSION(s);
  CopyField(g_terminal_name, terminal_name);
  return s->Open(&g_terminal_tenant_cursor, kTerminalTenantSql,
                 {InText(g_terminal_name, kTerminalNameWidth)});
}

int FetchTerminalTenant(char* schema) { return FetchInto(&g_terminal_tenant_cursor, schema); }

int CloseTerminalTenantCursor() {
  KV_REQUIRE_SESSION(s);
  return s->Close(&g_terminal_tenant_cursor);
}

int OpenTenantCursor() {
  KV_REQUIRE_SESSION(s);
  return s->Open(&g_tenant_cursor, kTenantSql);
}

int FetchTenant(char* schema) { return FetchInto(&g_tenant_cursor, schema); }

int CloseTenantCursor() {
  KV_REQUIRE_SESSION(s);
  return s->Close(&g_tenant_cursor);
}

}  // namespace kv::db
