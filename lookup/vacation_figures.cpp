#include "lookup/vacation_figures.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "db/session_access.h"
#include "lookup/fixed_field.h"
#include "lookup/lookup_statements.h"

namespace kv::lookup {
namespace {

using db::DoubleVar;
using db::InText;
using db::TextVar;

// The module's host variables and the dated cursor: the person number that
// keys both statements, the year's two figures, and the dated row's date and
// three figures.
char g_urv_pnr[9];
double g_urv_gur;
double g_urv_vjr;
char g_utg_dtm[30];
double g_utg_vtg;
double g_utg_rtg;
double g_utg_gut;
db::SqlCursor g_dated_vacation_cursor;

// The year select's status; 0 figures when it is not 0.
int ReadYearAccount(db::SqlSession* s) {
  g_urv_gur = 0.0;
  g_urv_vjr = 0.0;
  int status = s->SelectInto(kVacationYearSql, {InText(g_urv_pnr, sizeof g_urv_pnr)},
                             {DoubleVar(&g_urv_gur), DoubleVar(&g_urv_vjr)});
  if (status != db::kSqlOk) {
    g_urv_gur = 0.0;
    g_urv_vjr = 0.0;
  }
  return status;
}

// Only the newest dated row not after today is read; 0 figures without one.
void ReadNewestDatedRow(db::SqlSession* s) {
  (void)s->Open(&g_dated_vacation_cursor, kVacationDatedCursorSql,
                {InText(g_urv_pnr, sizeof g_urv_pnr)});
  g_utg_dtm[0] = '\0';
  g_utg_vtg = 0.0;
  g_utg_rtg = 0.0;
  g_utg_gut = 0.0;
  int rc = s->Fetch(&g_dated_vacation_cursor,
                    {TextVar(g_utg_dtm, sizeof g_utg_dtm), DoubleVar(&g_utg_vtg),
                     DoubleVar(&g_utg_rtg), DoubleVar(&g_utg_gut)});
  if (rc != db::kSqlOk) {
    g_utg_vtg = 0.0;
    g_utg_rtg = 0.0;
    g_utg_gut = 0.0;
  }
}

}  // namespace

void FormatFigureText(double value, char text[kFigureWidth]) {
  if (std::isnan(value)) value = 0.0;
  char sign = value < 0 ? '-' : ' ';
  double magnitude = value < 0 ? -value : value;
  // The magnitude as shown, two decimals: "d.dd" up to "ddd.dd"; anything
  // wider (999.995 and more) shows as the largest that fits.
  char digits[32];
  int n = std::snprintf(digits, sizeof digits, "%.2f", magnitude);
  if (n < 4 || n > 6) {
    std::strcpy(digits, "999.99");
    n = 6;
  }
  digits[n - 3] = ',';  // the decimal separator, whatever the locale made it
  // Prefix: none from 100 on, one blank from 10 on, two blanks below.
  std::size_t prefix = static_cast<std::size_t>(6 - n);
  std::memset(text, ' ', prefix);
  std::memcpy(text + prefix, digits, static_cast<std::size_t>(n));
  text[6] = sign;
  text[7] = '\0';
}

int ReadVacationFigures(BadgeRow* row) {
  db::SqlSession* s = db::CurrentSession();
  CopyField(g_urv_pnr, row->AswPnr);

  int status = db::kSqlNotConnected;
  if (s != nullptr) {
    status = ReadYearAccount(s);
    ReadNewestDatedRow(s);
  } else {
    g_urv_gur = g_urv_vjr = 0.0;
    g_utg_vtg = g_utg_rtg = g_utg_gut = 0.0;
  }
  double rest = g_urv_gur - g_urv_vjr;
  if (rest < 0) rest = 0.0;

  // The six fields are written in every case.
  FormatFigureText(g_urv_gur, row->UrvGur);
  FormatFigureText(g_utg_gut, row->UtgGut);
  FormatFigureText(g_utg_vtg, row->UtgVtg);
  FormatFigureText(rest, row->UrvRest);
  FormatFigureText(g_utg_rtg, row->UtgRtg);
  FormatFigureText(g_urv_vjr, row->UrvVjr);

  if (s != nullptr) (void)s->Close(&g_dated_vacation_cursor);
  return 2 * status;
}

}  // namespace kv::lookup
