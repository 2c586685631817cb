// The language and balance-list number of a badge's holder.
#ifndef KORVANTIS_LOOKUP_PERSON_SETTINGS_H_
#define KORVANTIS_LOOKUP_PERSON_SETTINGS_H_

#include "lookup/badge_row.h"

namespace kv::lookup {

// On 0 PnrSpr receives the language number as "%d" (empty when the column
// is NULL) and PnrSal the balance-list number (empty when NULL); any other
// code leaves the row as it was.
int ReadPersonSettings(BadgeRow* row);

}  // namespace kv::lookup

#endif  // KORVANTIS_LOOKUP_PERSON_SETTINGS_H_
