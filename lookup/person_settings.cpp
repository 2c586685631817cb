#include "lookup/person_settings.h"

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
using db::WithIndicator;

// The module's host variables: the person number that keys the select, the
// language number with its indicator (NULL is told apart by it) and the
// balance-list number.
char g_pnr_num[9];
std::int32_t g_pnr_spr;
std::int16_t g_pnr_spr_indicator;
char g_pnr_sal[11];

}  // namespace

int ReadPersonSettings(BadgeRow* row) {
  KV_REQUIRE_SESSION(s);
  CopyField(g_pnr_num, row->AswPnr);
  g_pnr_spr = 0;
  g_pnr_spr_indicator = 0;
  g_pnr_sal[0] = '\0';
  int rc = s->SelectInto(kPersonSettingsSql, {InText(g_pnr_num, sizeof g_pnr_num)},
                         {WithIndicator(IntVar(&g_pnr_spr), &g_pnr_spr_indicator),
                          TextVar(g_pnr_sal, sizeof g_pnr_sal)});
  if (rc != db::kSqlOk) return rc;
  if (g_pnr_spr_indicator < 0)
    row->PnrSpr[0] = '\0';  // no language
  else
    std::snprintf(row->PnrSpr, sizeof row->PnrSpr, "%d", static_cast<int>(g_pnr_spr));
  CopyField(row->PnrSal, g_pnr_sal);
  return db::kSqlOk;
}

}  // namespace kv::lookup
