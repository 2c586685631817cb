// The walk that every generator makes over one tenant's badges: a fresh
// BadgeRow for each cursor row, the rows counted as read, the lines counted
// as staged, the totals printed at the end. A failing fetch ends the walk
// like the end of the rows, without a message.
#ifndef KORVANTIS_RECORDS_BADGE_WALK_H_
#define KORVANTIS_RECORDS_BADGE_WALK_H_

#include <cstdio>

#include "db/sql_status.h"
#include "lookup/badge_row.h"
#include "records/generators.h"
#include "records/record_messages.h"

namespace kv::records {

// handle(BadgeRow&) returns true when it staged the row's line.
template <typename HandleRow>
void WalkBadges(const GeneratorEnv& env, const char* schema_name, HandleRow handle) {
  int read = 0;
  int staged = 0;
  lookup::BadgeRow row;
  lookup::ClearBadgeRow(&row);
  (void)env.lookups->OpenBadgeCursor(schema_name);
  while (env.lookups->FetchBadge(&row) == db::kSqlOk) {
    ++read;
    if (handle(row)) ++staged;
    lookup::ClearBadgeRow(&row);
  }
  (void)env.lookups->CloseBadgeCursor();
  std::fprintf(env.console, kMsgTotals, read, staged);
}

// Stages the line under the download file's path. A refused line is
// reported with the two insert-error texts; returns true when it was staged.
bool StageLine(const GeneratorEnv& env, const char* download_file_path, const char* line);

}  // namespace kv::records

#endif  // KORVANTIS_RECORDS_BADGE_WALK_H_
