#include "lookup/terminal_lookups.h"

#include <cstring>

#include "db/session_access.h"
#include "lookup/fixed_field.h"
#include "lookup/lookup_statements.h"

namespace kv::lookup {
namespace {

using db::InText;
using db::TextVar;

// The module's host variables: the terminal name and the badge number that
// key the two selects, and what they receive.
char g_tsm_nam[kTerminalNameWidth];
char g_tsm_typ[11];
char g_tsm_sal[11];
char g_asw_num[51];
char g_sto_ktx[11];

}  // namespace

int ReadTerminalInfo(const char* terminal_name, TerminalInfo* info) {
  KV_REQUIRE_SESSION(s);
  CopyField(g_tsm_nam, terminal_name);
  // Emptied first: a NULL column gives an empty text, not the last call's.
  g_tsm_typ[0] = '\0';
  g_tsm_sal[0] = '\0';
  int rc = s->SelectInto(kTerminalInfoSql, {InText(g_tsm_nam, kTerminalNameWidth)},
                         {TextVar(g_tsm_typ, sizeof g_tsm_typ), TextVar(g_tsm_sal, sizeof g_tsm_sal)});
  if (rc != db::kSqlOk) return rc;
  CopyField(info->TsmTyp, g_tsm_typ);
  CopyField(info->TsmSal, g_tsm_sal);
  return db::kSqlOk;
}

int ReadLocationText(BadgeRow* row) {
  KV_REQUIRE_SESSION(s);
  CopyField(g_asw_num, row->AswNum);
  g_sto_ktx[0] = '\0';
  int rc = s->SelectInto(kLocationTextSql, {InText(g_asw_num, sizeof g_asw_num)},
                         {TextVar(g_sto_ktx, sizeof g_sto_ktx)});
  if (rc != db::kSqlOk) return rc;
  CopyField(row->StoKtx, g_sto_ktx);  // the first three characters
  return db::kSqlOk;
}

}  // namespace kv::lookup
