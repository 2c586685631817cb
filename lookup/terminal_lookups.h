// The target terminal's type and balance list, and a badge's location text.
#ifndef KORVANTIS_LOOKUP_TERMINAL_LOOKUPS_H_
#define KORVANTIS_LOOKUP_TERMINAL_LOOKUPS_H_

#include "lookup/badge_row.h"

namespace kv::lookup {

inline constexpr int kTerminalNameWidth = 11;

// On 0 TsmTyp and TsmSal receive the terminal's texts (a NULL column gives
// an empty text); any other code leaves info as it was.
int ReadTerminalInfo(const char* terminal_name, TerminalInfo* info);
// On 0 StoKtx receives the first three characters of the short text of the
// badge's location (a NULL text gives an empty one).
int ReadLocationText(BadgeRow* row);

}  // namespace kv::lookup

#endif  // KORVANTIS_LOOKUP_TERMINAL_LOOKUPS_H_
