#include "lookup/reader_permissions.h"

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

// The module's host variables and the reader cursor: the terminal and limit
// that key the cursor, a fetched reader, and the class, key and count of the
// rule counts.
char g_zls_trm[kTerminalNameWidth];
std::int32_t g_zls_limit;
std::int32_t g_zls_les;
char g_zls_zko[kReaderKeyWidth];
char g_zbr_zbk[kClassWidth];
char g_zbr_zko[kReaderKeyWidth];
std::int32_t g_zbr_count;
db::SqlCursor g_reader_cursor;

int CountRules(const char* sql, const char* reader_key, const char* class_code,
               std::int32_t* count) {
  KV_REQUIRE_SESSION(s);
  CopyField(g_zbr_zbk, class_code);
  CopyField(g_zbr_zko, reader_key);
  g_zbr_count = 0;
  int rc = s->SelectInto(sql, {InText(g_zbr_zbk, kClassWidth), InText(g_zbr_zko, kReaderKeyWidth)},
                         {IntVar(&g_zbr_count)});
  if (rc == db::kSqlOk) *count = g_zbr_count;
  return rc;
}

// The slot of reader k (1 to 11) receives its number as two digits.
void WriteReaderSlot(BadgeRow* row, std::int32_t reader_number) {
  char* slot = row->ReaderSlots[reader_number - 1];
  slot[0] = static_cast<char>('0' + reader_number / 10);
  slot[1] = static_cast<char>('0' + reader_number % 10);
  slot[2] = '\0';
}

}  // namespace

int OpenReaderCursor(const char* terminal_name, std::int32_t limit) {
  KV_REQUIRE_SESSION(s);
  CopyField(g_zls_trm, terminal_name);
  g_zls_limit = limit;
  return s->Open(&g_reader_cursor, kReaderCursorSql,
                 {InText(g_zls_trm, sizeof g_zls_trm), InInt(&g_zls_limit)});
}

int FetchReader(std::int32_t* reader_number, char* reader_key) {
  KV_REQUIRE_SESSION(s);
  // Emptied first: a reader without a key gives an empty key, never the
  // previous reader's.
  g_zls_les = 0;
  g_zls_zko[0] = '\0';
  int rc = s->Fetch(&g_reader_cursor, {IntVar(&g_zls_les), TextVar(g_zls_zko, kReaderKeyWidth)});
  if (rc != db::kSqlOk) return rc;
  *reader_number = g_zls_les;
  std::memcpy(reader_key, g_zls_zko, kReaderKeyWidth);
  return db::kSqlOk;
}

int CloseReaderCursor() {
  KV_REQUIRE_SESSION(s);
  return s->Close(&g_reader_cursor);
}

int CountReaderPermissions(const char* reader_key, const char* class_code, std::int32_t* count) {
  return CountRules(kCountReaderPermissionsSql, reader_key, class_code, count);
}

int CountTerminalPermissions(const char* reader_key, const char* class_code, std::int32_t* count) {
  return CountRules(kCountTerminalPermissionsSql, reader_key, class_code, count);
}

int ListReaderPermissions(BadgeRow* row, const char* terminal_name, int limit, bool fill_slots) {
  (void)OpenReaderCursor(terminal_name, limit);  // a failed open fails the first fetch
  bool found = false;
  std::int32_t count = 0;
  std::int32_t reader_number = 0;
  char reader_key[kReaderKeyWidth] = "";
  // Every reader up to the limit is read, also once the answer is settled,
  // because the slots need them all.
  while (FetchReader(&reader_number, reader_key) == db::kSqlOk) {
    if (!found) {
      (void)CountReaderPermissions(reader_key, row->AswBkl, &count);
      if (count != 0) found = true;
    }
    if (fill_slots && reader_number >= 1 && reader_number <= kReaderSlotCount)
      WriteReaderSlot(row, reader_number);
  }
  (void)CloseReaderCursor();
  return found ? 1 : 0;
}

int HasTerminalPermission(const BadgeRow& row, const char* terminal_name) {
  (void)OpenReaderCursor(terminal_name, 1);
  int answer = 1;
  std::int32_t count = 0;
  std::int32_t reader_number = 0;
  char reader_key[kReaderKeyWidth] = "";
  while (FetchReader(&reader_number, reader_key) == db::kSqlOk) {
    if (reader_number != 1) continue;  // readers numbered below 1
    if (CountTerminalPermissions(reader_key, row.AswBkl, &count) == db::kSqlOk && count != 0)
      answer = 0;
    break;
  }
  (void)CloseReaderCursor();
  return answer;
}

}  // namespace kv::lookup
