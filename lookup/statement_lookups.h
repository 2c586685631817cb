// The statement path behind the lookup seam: each operation runs its
// statements on the run's session exactly as the statement module does.
#ifndef KORVANTIS_LOOKUP_STATEMENT_LOOKUPS_H_
#define KORVANTIS_LOOKUP_STATEMENT_LOOKUPS_H_

#include "lookup/badge_lookups.h"

namespace kv::lookup {

// The concrete BadgeLookups that runs each operation's statements on the current session. Every
// override returns exactly what the matching kv::lookup function returns.
class StatementLookups final : public BadgeLookups {
 public:
  int OpenBadgeCursor(const char* schema_name) override;
  int FetchBadge(BadgeRow* row) override;
  int CloseBadgeCursor() override;
  int ReadTerminalInfo(const char* terminal_name, TerminalInfo* info) override;
  int ReadLocationText(BadgeRow* row) override;
  // This returns true or false, not a status code.
  bool ResolveAuthorizationClass(BadgeRow* row) override;
  int ListReaderPermissions(BadgeRow* row, const char* terminal_name, int limit,
                            bool fill_slots) override;
  // This returns 1 in every case except reader 1 having a rule for AswBkl, errors included.
  int HasTerminalPermission(const BadgeRow& row, const char* terminal_name) override;
  int ReadDailyBalances(BadgeRow* row) override;
  int OpenTerminalBalanceList(const char* terminal_name) override;
  int FetchTerminalBalanceListEntry(BalanceListEntry* entry) override;
  int CloseTerminalBalanceList() override;
  // The person's own balance list, opened with a cursor separate from the terminal list's.
  int OpenPersonBalanceList(const char* person_number) override;
  int FetchPersonBalanceListEntry(BalanceListEntry* entry) override;
  int ClosePersonBalanceList() override;
  // This returns 0 or twice the year select's status.
  int ReadVacationFigures(BadgeRow* row) override;
  int ReadPersonSettings(BadgeRow* row) override;
};

}  // namespace kv::lookup

#endif  // KORVANTIS_LOOKUP_STATEMENT_LOOKUPS_H_
