// The per-reader access groups of the time-and-access records: group n
// pairs reader n's two-digit number with the badge's class.
#ifndef KORVANTIS_RECORDS_READER_GROUPS_H_
#define KORVANTIS_RECORDS_READER_GROUPS_H_

#include "lookup/badge_row.h"
#include "records/record_line.h"

namespace kv::records {

inline constexpr int kReaderGroupWidth = 5;
inline constexpr int kReaderGroupClassOffset = 2;  // after the two-digit reader number

// Two blanks into reader slots 1 to count: the slots ListReaderPermissions
// may fill.
void PrepareReaderSlots(lookup::BadgeRow* row, int count);

// For n = 1 to count, when slot n no longer holds two blanks: its text from
// the group's first column, the class from the group's class column.
void PutReaderGroups(RecordLine* line, int first_column, int count, const lookup::BadgeRow& row);

}  // namespace kv::records

#endif  // KORVANTIS_RECORDS_READER_GROUPS_H_
