#include "lookup/authorization_class.h"

#include <cstring>

#include "db/session_access.h"
#include "lookup/fixed_field.h"
#include "lookup/lookup_statements.h"

namespace kv::lookup {
namespace {

using db::HostVar;
using db::InText;
using db::TextVar;

// The module's host variables. BzuZau is step 1's key and its first
// receiving variable at once; the other steps key on the person number.
char g_bzu_zau[6];
char g_asw_pnr[9];
char g_zuo_kst[31];
char g_zuo_abt[16];
char g_bzu_gvo[15];
char g_bzu_gbi[15];
char g_bzu_bkl[6];

// Runs one step's select with its key. The receiving variables are the
// step's own first text (none in steps 3, 5 and 6), then the two dates and
// the class, which are emptied here so that a NULL column gives an empty
// text; the step empties its own first text, except step 1's, which is the key.
int SelectAssignment(const char* sql, const HostVar& key, char* first, int first_width) {
  KV_REQUIRE_SESSION(s);
  g_bzu_gvo[0] = '\0';
  g_bzu_gbi[0] = '\0';
  g_bzu_bkl[0] = '\0';
  const HostVar gvo = TextVar(g_bzu_gvo, sizeof g_bzu_gvo);
  const HostVar gbi = TextVar(g_bzu_gbi, sizeof g_bzu_gbi);
  const HostVar bkl = TextVar(g_bzu_bkl, sizeof g_bzu_bkl);
  if (first != nullptr) return s->SelectInto(sql, {key}, {TextVar(first, first_width), gvo, gbi, bkl});
  return s->SelectInto(sql, {key}, {gvo, gbi, bkl});
}

HostVar PersonKey(const BadgeRow& row) {
  CopyField(g_asw_pnr, row.AswPnr);
  return InText(g_asw_pnr, sizeof g_asw_pnr);
}

// What every successful step writes: the assignment's validity and class.
void TakeAssignment(BadgeRow* row, bool pad_class) {
  CopyField(row->AswGvo, g_bzu_gvo);
  CopyField(row->AswGbi, g_bzu_gbi);
  if (pad_class)
    FormatClass(row->AswBkl, g_bzu_bkl);
  else
    CopyField(row->AswBkl, g_bzu_bkl);
}

}  // namespace

int ResolveClassByBadge(BadgeRow* row) {
  CopyField(g_bzu_zau, row->AswGrp);
  int rc = SelectAssignment(kClassByBadgeSql, InText(g_bzu_zau, sizeof g_bzu_zau), g_bzu_zau,
                            sizeof g_bzu_zau);
  if (rc != db::kSqlOk) return rc;
  TakeAssignment(row, true);
  CopyField(row->AswGrp, g_bzu_zau);
  return db::kSqlOk;
}

int ResolveClassByCostCentre(BadgeRow* row) {
  g_zuo_kst[0] = '\0';
  int rc = SelectAssignment(kClassByCostCentreSql, PersonKey(*row), g_zuo_kst, sizeof g_zuo_kst);
  if (rc != db::kSqlOk) return rc;
  TakeAssignment(row, true);
  CopyField(row->ZuoKst, g_zuo_kst);
  return db::kSqlOk;
}

int ResolveClassByCostCentreGroup(BadgeRow* row) {
  int rc = SelectAssignment(kClassByCostCentreGroupSql, PersonKey(*row), nullptr, 0);
  if (rc != db::kSqlOk) return rc;
  TakeAssignment(row, true);
  return db::kSqlOk;
}

int ResolveClassByDepartment(BadgeRow* row) {
  g_zuo_abt[0] = '\0';
  int rc = SelectAssignment(kClassByDepartmentSql, PersonKey(*row), g_zuo_abt, sizeof g_zuo_abt);
  if (rc != db::kSqlOk) return rc;
  TakeAssignment(row, true);
  CopyField(row->ZuoAbt, g_zuo_abt);
  return db::kSqlOk;
}

int ResolveClassByDepartmentGroup(BadgeRow* row) {
  int rc = SelectAssignment(kClassByDepartmentGroupSql, PersonKey(*row), nullptr, 0);
  if (rc != db::kSqlOk) return rc;
  TakeAssignment(row, true);
  return db::kSqlOk;
}

// The employment's class is taken as it comes, without blanks added.
int ResolveClassByEmployment(BadgeRow* row) {
  int rc = SelectAssignment(kClassByEmploymentSql, PersonKey(*row), nullptr, 0);
  if (rc != db::kSqlOk) return rc;
  TakeAssignment(row, false);
  return db::kSqlOk;
}

bool ResolveAuthorizationClass(BadgeRow* row) {
  if (std::strncmp(row->AswBkl, kNoOwnClass, sizeof row->AswBkl) != 0) return true;
  using Step = int (*)(BadgeRow*);
  static constexpr Step kSteps[] = {ResolveClassByBadge,          ResolveClassByCostCentre,
                                    ResolveClassByCostCentreGroup, ResolveClassByDepartment,
                                    ResolveClassByDepartmentGroup, ResolveClassByEmployment};
  // Any non-zero code (no row, more than one, an error) moves on to the next.
  for (Step step : kSteps)
    if (step(row) == db::kSqlOk) return true;
  return false;
}

}  // namespace kv::lookup
