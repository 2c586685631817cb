// Yesterday's daily balances of a badge's holder, as hours-and-minutes
// figure texts.
#ifndef KORVANTIS_LOOKUP_DAILY_BALANCES_H_
#define KORVANTIS_LOOKUP_DAILY_BALANCES_H_

#include <cstdint>

#include "lookup/badge_row.h"

namespace kv::lookup {

// On 0 writes all nine DailyBalance slots; any other code writes nothing.
int ReadDailyBalances(BadgeRow* row);

// The figure text of a balance in minutes: hours right-aligned in three
// columns, a comma, two digits of minutes, the sign column ("-" or a blank):
// always seven characters. A magnitude of 1000 hours or more shows as the
// largest that fits, "999,59", with its sign.
void FormatBalanceText(std::int32_t minutes, char text[kFigureWidth]);

}  // namespace kv::lookup

#endif  // KORVANTIS_LOOKUP_DAILY_BALANCES_H_
