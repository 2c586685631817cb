// The one seam through which the record generators reach every lookup: one
// method per lookup operation, each with the status code and the outputs of
// the statement path, which runs each statement as written and is the
// reference. A faster implementation may answer from data it read set-wise,
// provided every answer is the same.
#ifndef KORVANTIS_LOOKUP_BADGE_LOOKUPS_H_
#define KORVANTIS_LOOKUP_BADGE_LOOKUPS_H_

#include "lookup/badge_row.h"

namespace kv::lookup {

class BadgeLookups {
 public:
  virtual ~BadgeLookups() = default;

  // The badge cursor of one tenant schema.
  virtual int OpenBadgeCursor(const char* schema_name) = 0;
  virtual int FetchBadge(BadgeRow* row) = 0;
  virtual int CloseBadgeCursor() = 0;

  virtual int ReadTerminalInfo(const char* terminal_name, TerminalInfo* info) = 0;
  virtual int ReadLocationText(BadgeRow* row) = 0;

  // True when the badge has an authorization class (its own or one found).
  virtual bool ResolveAuthorizationClass(BadgeRow* row) = 0;
  // 1 when the class has an active rule at a reader numbered up to limit;
  // with fill_slots the slots of all those readers receive their numbers.
  virtual int ListReaderPermissions(BadgeRow* row, const char* terminal_name, int limit,
                                    bool fill_slots) = 0;
  // 1 when the terminal admits the badge, 0 when its reader 1 refuses it.
  virtual int HasTerminalPermission(const BadgeRow& row, const char* terminal_name) = 0;

  virtual int ReadDailyBalances(BadgeRow* row) = 0;

  virtual int OpenTerminalBalanceList(const char* terminal_name) = 0;
  virtual int FetchTerminalBalanceListEntry(BalanceListEntry* entry) = 0;
  virtual int CloseTerminalBalanceList() = 0;
  virtual int OpenPersonBalanceList(const char* person_number) = 0;
  virtual int FetchPersonBalanceListEntry(BalanceListEntry* entry) = 0;
  virtual int ClosePersonBalanceList() = 0;

  // 0, or twice the status of the year select.
  virtual int ReadVacationFigures(BadgeRow* row) = 0;
  virtual int ReadPersonSettings(BadgeRow* row) = 0;
};

}  // namespace kv::lookup

#endif  // KORVANTIS_LOOKUP_BADGE_LOOKUPS_H_
