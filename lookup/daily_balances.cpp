#include "lookup/daily_balances.h"

#include <cstdio>
#include <cstring>

#include "db/session_access.h"
#include "lookup/fixed_field.h"
#include "lookup/lookup_statements.h"

namespace kv::lookup {
namespace {

using db::InText;
using db::IntVar;

// The module's host variables: the person number that keys the select and
// the nine sums of minutes it receives, slots 1 to 9.
char g_tgb_pnr[9];
std::int32_t g_tgb_sum[kDailyBalanceSlotCount];

// 999 hours and 59 minutes, the largest magnitude a figure text can show.
constexpr long long kLargestShownMinutes = 999 * 60 + 59;

}  // namespace

void FormatBalanceText(std::int32_t minutes, char text[kFigureWidth]) {
  long long magnitude = minutes < 0 ? -static_cast<long long>(minutes) : minutes;
  if (magnitude > kLargestShownMinutes) magnitude = kLargestShownMinutes;
  const char* prefix = magnitude >= 6000 ? "" : magnitude >= 600 ? " " : "  ";
  char sign = minutes < 0 ? '-' : ' ';
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s%lld,%02lld%c", prefix, magnitude / 60, magnitude % 60, sign);
  std::memcpy(text, buf, kFigureWidth);  // seven characters and the terminator
}

int ReadDailyBalances(BadgeRow* row) {
  KV_REQUIRE_SESSION(s);
  CopyField(g_tgb_pnr, row->AswPnr);
  for (std::int32_t& sum : g_tgb_sum) sum = 0;
  int rc = s->SelectInto(kDailyBalancesSql, {InText(g_tgb_pnr, sizeof g_tgb_pnr)},
                         {IntVar(&g_tgb_sum[0]), IntVar(&g_tgb_sum[1]), IntVar(&g_tgb_sum[2]),
                          IntVar(&g_tgb_sum[3]), IntVar(&g_tgb_sum[4]), IntVar(&g_tgb_sum[5]),
                          IntVar(&g_tgb_sum[6]), IntVar(&g_tgb_sum[7]), IntVar(&g_tgb_sum[8])});
  if (rc != db::kSqlOk) return rc;
  for (int slot = 0; slot < kDailyBalanceSlotCount; ++slot)
    FormatBalanceText(g_tgb_sum[slot], row->DailyBalance[slot]);
  return db::kSqlOk;
}

}  // namespace kv::lookup
