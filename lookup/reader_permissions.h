// Reader permission checks: whether a badge's class has an active rule at
// one of the terminal's readers (and which readers the terminal has), and
// whether the terminal's reader 1 refuses the class for time recording.
#ifndef KORVANTIS_LOOKUP_READER_PERMISSIONS_H_
#define KORVANTIS_LOOKUP_READER_PERMISSIONS_H_

#include <cstdint>

#include "lookup/badge_row.h"

namespace kv::lookup {

inline constexpr int kReaderKeyWidth = 6;
inline constexpr int kClassWidth = 6;

// The reader cursor: active readers of the terminal numbered up to limit,
// ascending.
int OpenReaderCursor(const char* terminal_name, std::int32_t limit);
// On 0 the caller's number and key receive the reader's; a NULL key gives an
// empty key. Otherwise both are left as they were.
int FetchReader(std::int32_t* reader_number, char* reader_key);
int CloseReaderCursor();

// On 0 *count receives the number of active rules (of type 3) of the class
// for the key; otherwise it is left as it was.
int CountReaderPermissions(const char* reader_key, const char* class_code, std::int32_t* count);
int CountTerminalPermissions(const char* reader_key, const char* class_code, std::int32_t* count);

// 1 when AswBkl has an active rule at a reader numbered up to limit, else 0.
// With fill_slots every delivered reader numbered 1 to 11 writes its number
// ("%02d") into its slot.
int ListReaderPermissions(BadgeRow* row, const char* terminal_name, int limit, bool fill_slots);
// 0 when the terminal has an active reader 1 and AswBkl has an active type-3
// rule for its key; 1 in every other case, errors included.
int HasTerminalPermission(const BadgeRow& row, const char* terminal_name);

}  // namespace kv::lookup

#endif  // KORVANTIS_LOOKUP_READER_PERMISSIONS_H_
