/*
 * Zeroes each lookup record byte by byte, so every text field reads as empty and every number
 * reads as 0.
 */
#include "lookup/badge_row.h"

#include <cstring>

namespace kv::lookup {

void ClearBadgeRow(BadgeRow* row) { std::memset(row, 0, sizeof *row); }

void ClearTerminalInfo(TerminalInfo* info) { std::memset(info, 0, sizeof *info); }

void ClearBalanceListEntry(BalanceListEntry* entry) { std::memset(entry, 0, sizeof *entry); }

}  // namespace kv::lookup
