/*
 * Implements BadgeLookups by forwarding each operation to the free function of the same name in
 * kv::lookup and returning its result unchanged. The class has no members. The lookup modules
 * shown keep their host variables and the reader and dated-vacation cursors in namespace-scope
 * globals, so every instance shares them. The open, fetch and close order of those functions
 * therefore applies here as it stands.
 */
#include "lookup/statement_lookups.h"

#include "lookup/authorization_class.h"
#include "lookup/badge_cursor.h"
#include "lookup/balance_lists.h"
#include "lookup/daily_balances.h"
#include "lookup/person_settings.h"
#include "lookup/reader_permissions.h"
#include "lookup/terminal_lookups.h"
#include "lookup/vacation_figures.h"

namespace kv::lookup {

// The lookup:: qualification matters here, because an unqualified call inside the class would find
// this member and call itself.
int StatementLookups::OpenBadgeCursor(const char* schema_name) {
  return lookup::OpenBadgeCursor(schema_name);
}
int StatementLookups::FetchBadge(BadgeRow* row) { return lookup::FetchBadge(row); }
int StatementLookups::CloseBadgeCursor() { return lookup::CloseBadgeCursor(); }

int StatementLookups::ReadTerminalInfo(const char* terminal_name, TerminalInfo* info) {
  return lookup::ReadTerminalInfo(terminal_name, info);
}
int StatementLookups::ReadLocationText(BadgeRow* row) { return lookup::ReadLocationText(row); }

// This is the only operation that answers with a bool instead of a status code.
bool StatementLookups::ResolveAuthorizationClass(BadgeRow* row) {
  return lookup::ResolveAuthorizationClass(row);
}
// When fill_slots is set, the row's reader slots are written for every reader fetched, not only up
// to the first rule found.
int StatementLookups::ListReaderPermissions(BadgeRow* row, const char* terminal_name, int limit,
                                            bool fill_slots) {
  return lookup::ListReaderPermissions(row, terminal_name, limit, fill_slots);
}
// Per reader_permissions.cpp, the result is 0 only when reader 1 exists and the class has a rule
// for its key, and 1 otherwise, errors included.
int StatementLookups::HasTerminalPermission(const BadgeRow& row, const char* terminal_name) {
  return lookup::HasTerminalPermission(row, terminal_name);
}

int StatementLookups::ReadDailyBalances(BadgeRow* row) { return lookup::ReadDailyBalances(row); }

int StatementLookups::OpenTerminalBalanceList(const char* terminal_name) {
  return lookup::OpenTerminalBalanceList(terminal_name);
}
int StatementLookups::FetchTerminalBalanceListEntry(BalanceListEntry* entry) {
  return lookup::FetchTerminalBalanceListEntry(entry);
}
int StatementLookups::CloseTerminalBalanceList() { return lookup::CloseTerminalBalanceList(); }
int StatementLookups::OpenPersonBalanceList(const char* person_number) {
  return lookup::OpenPersonBalanceList(person_number);
}
int StatementLookups::FetchPersonBalanceListEntry(BalanceListEntry* entry) {
  return lookup::FetchPersonBalanceListEntry(entry);
}
int StatementLookups::ClosePersonBalanceList() { return lookup::ClosePersonBalanceList(); }

// The result is 0 or twice the year select's status, not a plain SQL code. The six figure fields
// are written either way.
int StatementLookups::ReadVacationFigures(BadgeRow* row) { return lookup::ReadVacationFigures(row); }
int StatementLookups::ReadPersonSettings(BadgeRow* row) { return lookup::ReadPersonSettings(row); }

}  // namespace kv::lookup
