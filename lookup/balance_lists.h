// The entries of a terminal's or a person's balance list, with their labels
// and markers, in ascending running number. Each reader keeps its cursor and
// the key given to its Open.
#ifndef KORVANTIS_LOOKUP_BALANCE_LISTS_H_
#define KORVANTIS_LOOKUP_BALANCE_LISTS_H_

#include "lookup/badge_row.h"

namespace kv::lookup {

inline constexpr int kPersonNumberWidth = 9;

int OpenTerminalBalanceList(const char* terminal_name);
// 0 only when the entry and its marker were found: the entry's label
// ("%-12s "), numbers, marker and seven blanks as its SlotValue. An entry
// without a marker returns 1403 like the end of the list.
int FetchTerminalBalanceListEntry(BalanceListEntry* entry);
int CloseTerminalBalanceList();

int OpenPersonBalanceList(const char* person_number);
int FetchPersonBalanceListEntry(BalanceListEntry* entry);
int ClosePersonBalanceList();

}  // namespace kv::lookup

#endif  // KORVANTIS_LOOKUP_BALANCE_LISTS_H_
