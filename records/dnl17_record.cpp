// QVDNL17P, the time-and-access download: 85 columns per badge that the
// terminal admits for time recording, access or both: badge, valid-from
// date, flags, yesterday's first balance, eleven reader groups, and the
// location over group 7.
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
constexpr int kLength = 85;
// Column offsets count from 0: the badge number fills 0 to 12 and the valid-from date 13 to 20.
constexpr int kBadgeNumber = 0;
constexpr int kValidFrom = 13;
constexpr int kTimeFlag = 21;
constexpr int kAccessFlag = 22;
constexpr int kBalance = 23;
constexpr int kBalanceWidth = 7;
constexpr int kReaderGroups = 30;
constexpr int kReaderGroupCount = 11;
// The location group: "07" and the location's short text over reader group 7.
constexpr int kLocationGroup = kReaderGroups + kReaderGroupWidth * 6;
constexpr char kLocationGroupNumber[] = "07";

// Builds one badge's line and returns whether it was staged, which is what WalkBadges counts. The
// badge is dropped with a message when neither flag ends up as "1".
bool HandleBadge(const GeneratorEnv& env, lookup::BadgeRow& row, const char* path,
                 const char* terminal) {
  PrepareReaderSlots(&row, kReaderGroupCount);
  RecordLine line(kLength);
  bool has_class = env.lookups->ResolveAuthorizationClass(&row);
  line.Put(kBadgeNumber, row.AswNum);
  line.PutDate(kValidFrom, row.AswGvo);

  // A failed balance read is reported but does not drop the badge. Its balance column simply stays
  // blank.
  int rc = env.lookups->ReadDailyBalances(&row);
  if (rc != db::kSqlOk) std::fprintf(env.console, kMsgBalanceNotRead, row.AswPnr, static_cast<long>(rc));
  line.Blank(kBalance, kBalanceWidth);
  if (rc == db::kSqlOk)
    line.Put(kBalance, std::string_view(row.DailyBalance[0]).substr(0, kBalanceWidth));

  // Both flags start at "0", so a badge admitted one way shows "0" in the other flag.
  line.Put(kTimeFlag, "0");
  line.Put(kAccessFlag, "0");
  if (has_class && env.lookups->ListReaderPermissions(&row, terminal, kReaderGroupCount, true) == 1) {
    line.Put(kAccessFlag, "1");
    PutReaderGroups(&line, kReaderGroups, kReaderGroupCount, row);
  }
  // The time flag is set only when HasTerminalPermission returns 1.
  if (env.lookups->HasTerminalPermission(row, terminal) == 1) line.Put(kTimeFlag, "1");
  // The flags are read back from the line because they were written only there.
  if (line.c_str()[kTimeFlag] != '1' && line.c_str()[kAccessFlag] != '1') {
    std::fprintf(env.console, kMsgNoTimeOrAccessPermission, row.AswNum, terminal);
    return false;
  }

  // The location text is read only for admitted badges. It overwrites group 7 as written by
  // PutReaderGroups. When there is no row, group 7 is left as it was and no message is printed.
  rc = env.lookups->ReadLocationText(&row);
  if (rc == db::kSqlOk) {
    line.Put(kLocationGroup, kLocationGroupNumber);
    line.Put(kLocationGroup + kReaderGroupClassOffset, row.StoKtx);
  } else if (rc != db::kSqlNoRow) {
    std::fprintf(env.console, kMsgLocationError, static_cast<long>(rc));
  }
  return StageLine(env, path, line.c_str());
}

}  // namespace

void BuildDnl17Records(const GeneratorEnv& env, const char* download_file_path,
                       const char* terminal_name, const char* schema_name) {
  // WalkBadges clears the row between calls, so no badge inherits the previous one's fields.
  WalkBadges(env, schema_name, [&](lookup::BadgeRow& row) {
    return HandleBadge(env, row, download_file_path, terminal_name);
  });
}

}  // namespace kv::records
