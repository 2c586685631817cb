// QVDNL31P, the access download: 48 columns per badge whose class is
// admitted at one of the terminal's readers: badge, validity period, flags,
// fixed mask and code, class, location.
#include "records/badge_walk.h"
#include "records/generators.h"
#include "records/record_line.h"
#include "records/record_messages.h"

namespace kv::records {
namespace {

// Columns of the record.
constexpr int kLength = 48;
constexpr int kBadgeNumber = 0;
constexpr int kValidFrom = 13;
constexpr int kValidUntil = 21;
constexpr int kTimeFlag = 29;
constexpr int kAccessFlag = 30;
constexpr int kFixedMask = 31;
constexpr int kFixedCode = 39;
constexpr int kClass = 42;
constexpr int kLocation = 45;

constexpr int kReaderLimit = 32;  // readers up to 32 count for access here
bool HandleBadge(const GeneratorEnv& env, lookup::BadgeRow& row, const char* path,
                 const char* terminal) {
  bool has_class = env.lookups->ResolveAuthorizationClass(&row);
  // The time flag is asked for every row, before the class is looked at.
  const char* time_flag = env.lookups->HasTerminalPermission(row, terminal) == 1 ? "1" : "0";
  if (!has_class) {
    std::fprintf(env.console, kMsgNoValidClass, row.AswNum);
    return false;
  }
  if (env.lookups->ListReaderPermissions(&row, terminal, kReaderLimit, false) == 0) {
    std::fprintf(env.console, kMsgNoAccessPermission, row.AswNum, terminal);
    return false;
  }
  (void)env.lookups->ReadLocationText(&row);

  // A badge number longer than its 13 columns is written in full; the
  // dates, flags and fixed texts then overwrite what falls into theirs.
  RecordLine line(kLength);
  line.Put(kBadgeNumber, row.AswNum);
  line.PutDate(kValidFrom, row.AswGvo);
  line.PutDate(kValidUntil, row.AswGbi);
  line.Put(kTimeFlag, time_flag);
  line.Put(kAccessFlag, "1");
  line.Put(kFixedMask, "XXXX,XX-");
  line.Put(kFixedCode, "001");
  line.Put(kClass, row.AswBkl);
  line.Put(kLocation, row.StoKtx);
  return StageLine(env, path, line.c_str());
}

}  // namespace

void BuildDnl31Records(const GeneratorEnv& env, const char* download_file_path,
                       const char* terminal_name, const char* schema_name) {
  WalkBadges(env, schema_name, [&](lookup::BadgeRow& row) {
    return HandleBadge(env, row, download_file_path, terminal_name);
  });
}

}  // namespace kv::records
