#include "lookup/badge_cursor.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "db/session_access.h"
#include "lookup/fixed_field.h"
#include "lookup/lookup_statements.h"

namespace kv::lookup {
namespace {

using db::InText;
using db::IntVar;
using db::TextVar;

// The module's host variables and its cursor: the tenant schema that keys
// the cursor, and one receiving variable per column of a badge row.
char g_mnd_sch[kBadgeSchemaWidth];
char g_asw_num[51];
char g_asw_gvo[15];
char g_asw_gbi[15];
char g_asw_pnr[9];
char g_asw_bkl[6];
char g_asw_grp[6];
char g_asw_aan[51];
std::int32_t g_asw_atp;
char g_awv_sto[9];
char g_pnr_sal[11];
db::SqlCursor g_badge_cursor;

// "%08s" with the zero flag applied to the text: right-aligned in eight
// characters, '0' in front. The location variable holds at most eight.
void ZeroFillLocation(char (&field)[9], const char* text) {
  std::size_t n = strnlen(text, 8);
  std::memset(field, '0', 8 - n);
  std::memcpy(field + (8 - n), text, n);
  field[8] = '\0';
}

}  // namespace

int OpenBadgeCursor(const char* schema_name) {
  KV_REQUIRE_SESSION(s);
  CopyField(g_mnd_sch, schema_name);
  return s->Open(&g_badge_cursor, kBadgeCursorSql, {InText(g_mnd_sch, kBadgeSchemaWidth)});
}

int FetchBadge(BadgeRow* row) {
  KV_REQUIRE_SESSION(s);
  // Emptied first, so that a NULL column gives an empty text, or 0.
  g_asw_num[0] = '\0';
  g_asw_gvo[0] = '\0';
  g_asw_gbi[0] = '\0';
  g_asw_pnr[0] = '\0';
  g_asw_bkl[0] = '\0';
  g_asw_grp[0] = '\0';
  g_asw_aan[0] = '\0';
  g_asw_atp = 0;
  g_awv_sto[0] = '\0';
  g_pnr_sal[0] = '\0';
  int rc = s->Fetch(&g_badge_cursor,
                    {TextVar(g_asw_num, sizeof g_asw_num), TextVar(g_asw_gvo, sizeof g_asw_gvo),
                     TextVar(g_asw_gbi, sizeof g_asw_gbi), TextVar(g_asw_pnr, sizeof g_asw_pnr),
                     TextVar(g_asw_bkl, sizeof g_asw_bkl), TextVar(g_asw_grp, sizeof g_asw_grp),
                     TextVar(g_asw_aan, sizeof g_asw_aan), IntVar(&g_asw_atp),
                     TextVar(g_awv_sto, sizeof g_awv_sto), TextVar(g_pnr_sal, sizeof g_pnr_sal)});
  if (rc != db::kSqlOk) return rc;

  CopyField(row->AswNum, g_asw_num);
  CopyField(row->AswGvo, g_asw_gvo);
  CopyField(row->AswGbi, g_asw_gbi);
  ZeroFillLocation(row->AwvSto, g_awv_sto);
  CopyField(row->AswPnr, g_asw_pnr);
  FormatClass(row->AswBkl, g_asw_bkl);
  CopyField(row->AswGrp, g_asw_grp);
  CopyField(row->AswAan, g_asw_aan);
  std::snprintf(row->AswAtp, sizeof row->AswAtp, "%d", static_cast<int>(g_asw_atp));
  CopyField(row->PnrSal, g_pnr_sal);
  return db::kSqlOk;
}

int CloseBadgeCursor() {
  KV_REQUIRE_SESSION(s);
  return s->Close(&g_badge_cursor);
}

}  // namespace kv::lookup
