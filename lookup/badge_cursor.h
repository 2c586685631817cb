// The badge cursor: every badge of the current tenant that is valid today,
// one BadgeRow per cursor row (a badge with two active location rows comes
// twice), in the order badge number, valid-from date, class.
#ifndef KORVANTIS_LOOKUP_BADGE_CURSOR_H_
#define KORVANTIS_LOOKUP_BADGE_CURSOR_H_

#include "lookup/badge_row.h"

namespace kv::lookup {

inline constexpr int kBadgeSchemaWidth = 21;

int OpenBadgeCursor(const char* schema_name);
// On 0 fills AswNum, AswGvo, AswGbi, AwvSto ("%08s", '0'-filled), AswPnr,
// AswBkl ("%-3s"), AswGrp, AswAan, AswAtp ("%d", NULL gives "0") and
// PnrSal; any other code leaves the row as it was.
int FetchBadge(BadgeRow* row);
int CloseBadgeCursor();

}  // namespace kv::lookup

#endif  // KORVANTIS_LOOKUP_BADGE_CURSOR_H_
