// QVDNL60P, the time-and-access download with one selectable balance: 45
// columns per admitted badge: badge, valid-from date, flags, the daily
// balance that the first entry of the terminal's balance list names, and
// three reader groups.
#include <cstring>

#include "db/sql_status.h"
#include "records/badge_walk.h"
#include "records/generators.h"
#include "records/reader_groups.h"
#include "records/record_line.h"
#include "records/record_messages.h"

namespace kv::records {
namespace {

// Columns of the record.
constexpr int kLength = 45;
constexpr int kBadgeNumber = 0;
constexpr int kValidFrom = 13;
constexpr int kTimeFlag = 21;
constexpr int kAccessFlag = 22;
constexpr int kBalance = 23;
constexpr int kBalanceWidth = 7;
constexpr int kReaderGroups = 30;
constexpr int kReaderGroupCount = 3;

// The markers that name a daily balance, and the slot each names.
struct BalanceMarker {
  const char* marker;
  int slot;  // 1 to 9
};
constexpr BalanceMarker kBalanceMarkers[] = {
    {"#W2", 1},  {"#W9", 2},  {"#W10", 3}, {"#W11", 4}, {"#W12", 5},
    {"#W13", 6}, {"#W14", 7}, {"#W15", 8}, {"#W16", 9},
};
constexpr char kSevenBlanks[] = "       ";

// The balance rule: the text that the entry's marker names, seven blanks
// for any other marker.
const char* BalanceForMarker(const lookup::BalanceListEntry& entry, const lookup::BadgeRow& row) {
  for (const BalanceMarker& m : kBalanceMarkers)
    if (std::strcmp(entry.FtxT10, m.marker) == 0) return row.DailyBalance[m.slot - 1];
  return kSevenBlanks;
}

bool HandleBadge(const GeneratorEnv& env, lookup::BadgeRow& row, lookup::BalanceListEntry* entry,
                 const char* path, const char* terminal) {
  PrepareReaderSlots(&row, kReaderGroupCount);
  RecordLine line(kLength);
  bool has_class = env.lookups->ResolveAuthorizationClass(&row);
  line.Put(kBadgeNumber, row.AswNum);
  line.PutDate(kValidFrom, row.AswGvo);

  line.Blank(kBalance, kBalanceWidth);
  if (env.lookups->ReadDailyBalances(&row) == db::kSqlOk) {
    std::snprintf(entry->SlotValue, sizeof entry->SlotValue, "%s", BalanceForMarker(*entry, row));
    line.Put(kBalance, std::string_view(entry->SlotValue).substr(0, kBalanceWidth));
  }

  line.Put(kTimeFlag, "0");
  line.Put(kAccessFlag, "0");
  if (has_class && env.lookups->ListReaderPermissions(&row, terminal, kReaderGroupCount, true) == 1) {
    line.Put(kAccessFlag, "1");
    PutReaderGroups(&line, kReaderGroups, kReaderGroupCount, row);
  }
  if (env.lookups->HasTerminalPermission(row, terminal) == 1) line.Put(kTimeFlag, "1");
  if (line.c_str()[kTimeFlag] != '1' && line.c_str()[kAccessFlag] != '1') {
    std::fprintf(env.console, kMsgNoTimeOrAccessPermission, row.AswNum, terminal);
    return false;
  }
  return StageLine(env, path, line.c_str());
}

}  // namespace

void BuildDnl60Records(const GeneratorEnv& env, const char* download_file_path,
                       const char* terminal_name, const char* schema_name) {
  // The first entry of the terminal's list, read once: its marker chooses
  // the balance of every record of the call.
  lookup::BalanceListEntry entry;
  lookup::ClearBalanceListEntry(&entry);
  (void)env.lookups->OpenTerminalBalanceList(terminal_name);
  (void)env.lookups->FetchTerminalBalanceListEntry(&entry);
  (void)env.lookups->CloseTerminalBalanceList();

  WalkBadges(env, schema_name, [&](lookup::BadgeRow& row) {
    return HandleBadge(env, row, &entry, download_file_path, terminal_name);
  });
}

}  // namespace kv::records
