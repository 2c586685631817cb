// The vacation figures of a badge's holder: the current year's account and
// the newest dated vacation row not after today.
#ifndef KORVANTIS_LOOKUP_VACATION_FIGURES_H_
#define KORVANTIS_LOOKUP_VACATION_FIGURES_H_

#include "lookup/badge_row.h"

namespace kv::lookup {

// Always writes UrvGur, UtgGut, UtgVtg, UrvRest, UtgRtg and UrvVjr. Returns
// 0 when the year's account was read, else twice the year select's status
// (2806 when there is none).
int ReadVacationFigures(BadgeRow* row);

// The figure text of a decimal value: the magnitude with two decimals and a
// decimal comma, right-aligned, then the sign column: always seven
// characters. The prefix follows the magnitude as it is shown (9.996 shows
// as " 10,00 "); a magnitude of 999.995 or more shows as "999,99".
void FormatFigureText(double value, char text[kFigureWidth]);

}  // namespace kv::lookup

#endif  // KORVANTIS_LOOKUP_VACATION_FIGURES_H_
