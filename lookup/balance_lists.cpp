#include "lookup/balance_lists.h"

#include <cstdint>
#include <cstring>

#include "db/session_access.h"
#include "lookup/fixed_field.h"
#include "lookup/lookup_statements.h"
#include "lookup/terminal_lookups.h"

namespace kv::lookup {
namespace {

using db::InInt;
using db::InText;
using db::IntVar;
using db::TextVar;

// The module's host variables and the two readers' cursors: each reader's
// key as its Open stored it, and the outputs that both readers' fetches and
// marker selects pass through.
char g_tsm_nam[kTerminalNameWidth];
char g_pnr_num[kPersonNumberWidth];
std::int32_t g_tsa_lfd;
std::int32_t g_tsa_spl;
char g_ftx_t50[41];
char g_ftx_t10[11];
db::SqlCursor g_terminal_list_cursor;
db::SqlCursor g_person_list_cursor;

constexpr int kLabelLength = 12;

// "%-12s " of a label of at most 12 characters: always 13.
void FormatLabel(char (&field)[14], const char* label) {
  std::size_t n = strnlen(label, kLabelLength);
  std::memcpy(field, label, n);
  std::memset(field + n, ' ', kLabelLength + 1 - n);
  field[kLabelLength + 1] = '\0';
}

int OpenList(db::SqlCursor* cursor, const char* sql, const char* key, int key_width) {
  KV_REQUIRE_SESSION(s);
  return s->Open(cursor, sql, {InText(key, key_width)});
}

// One entry: the list row, then its marker, keyed by the reader's stored key
// and the running number just fetched.
int FetchEntry(db::SqlCursor* cursor, const char* marker_sql, const char* key, int key_width,
               BalanceListEntry* entry) {
  KV_REQUIRE_SESSION(s);
  // Emptied first: a NULL column gives 0 or an empty text.
  g_tsa_lfd = 0;
  g_tsa_spl = 0;
  g_ftx_t50[0] = '\0';
  int rc = s->Fetch(cursor, {IntVar(&g_tsa_lfd), IntVar(&g_tsa_spl),
                             TextVar(g_ftx_t50, sizeof g_ftx_t50)});
  if (rc != db::kSqlOk) return rc;

  FormatLabel(entry->FtxT50, g_ftx_t50);
  entry->TsaLfd = g_tsa_lfd;
  entry->TsaSpl = g_tsa_spl;
  CopyField(entry->SlotValue, "       ");

  g_ftx_t10[0] = '\0';
  rc = s->SelectInto(marker_sql, {InText(key, key_width), InInt(&g_tsa_lfd)},
                     {TextVar(g_ftx_t10, sizeof g_ftx_t10)});
  if (rc == db::kSqlOk) CopyField(entry->FtxT10, g_ftx_t10);
  return rc;
}

int CloseList(db::SqlCursor* cursor) {
  KV_REQUIRE_SESSION(s);
  return s->Close(cursor);
}

}  // namespace

int OpenTerminalBalanceList(const char* terminal_name) {
  CopyField(g_tsm_nam, terminal_name);
  return OpenList(&g_terminal_list_cursor, kTerminalBalanceListSql, g_tsm_nam, sizeof g_tsm_nam);
}

int FetchTerminalBalanceListEntry(BalanceListEntry* entry) {
  return FetchEntry(&g_terminal_list_cursor, kTerminalBalanceMarkerSql, g_tsm_nam,
                    sizeof g_tsm_nam, entry);
}

int CloseTerminalBalanceList() { return CloseList(&g_terminal_list_cursor); }

int OpenPersonBalanceList(const char* person_number) {
  CopyField(g_pnr_num, person_number);
  return OpenList(&g_person_list_cursor, kPersonBalanceListSql, g_pnr_num, sizeof g_pnr_num);
}

int FetchPersonBalanceListEntry(BalanceListEntry* entry) {
  return FetchEntry(&g_person_list_cursor, kPersonBalanceMarkerSql, g_pnr_num, sizeof g_pnr_num,
                    entry);
}

int ClosePersonBalanceList() { return CloseList(&g_person_list_cursor); }

}  // namespace kv::lookup
