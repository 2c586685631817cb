// Authorization class resolution: a badge whose own class is "0  " takes
// class and validity from the first of six kinds of class assignment that
// finds exactly one row.
#ifndef KORVANTIS_LOOKUP_AUTHORIZATION_CLASS_H_
#define KORVANTIS_LOOKUP_AUTHORIZATION_CLASS_H_

#include "lookup/badge_row.h"

namespace kv::lookup {

// The class FetchBadge gives the class "0": no class of the badge's own.
inline constexpr char kNoOwnClass[] = "0  ";

// True when the badge has a class: its own, or the one of the first step
// that returns 0. A step that fails leaves the row unchanged.
bool ResolveAuthorizationClass(BadgeRow* row);

// The six steps, in their order; each returns the status of its statement
// and changes the row only on 0.
int ResolveClassByBadge(BadgeRow* row);
int ResolveClassByCostCentre(BadgeRow* row);
int ResolveClassByCostCentreGroup(BadgeRow* row);
int ResolveClassByDepartment(BadgeRow* row);
int ResolveClassByDepartmentGroup(BadgeRow* row);
int ResolveClassByEmployment(BadgeRow* row);

}  // namespace kv::lookup

#endif  // KORVANTIS_LOOKUP_AUTHORIZATION_CLASS_H_
