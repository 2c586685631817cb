// The badge cursor, the terminal lookup and the location lookup as the
// generators call them, on each engine: the forms FetchBadge gives the
// fields, which fields each operation writes, and NULL columns after a call
// that received a value.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "db/sql_status.h"
#include "lookup/badge_cursor.h"
#include "lookup/terminal_lookups.h"
#include "tests/conformance/conformance_fixture.h"
#include "tests/lookups/badge_row_fields.h"

namespace kv::test {
namespace {

using db::kSqlNoRow;
using db::kSqlOk;
using db::kSqlTooManyRows;

// Today is 2026-06-15. Badges of MND01 (tenant 1, key 100), all valid today:
//   B01 class of one character, location of four digits, AswAtp 1234
//   B02 every column NULL that may be; its location number NULL
//   B03 class of five characters, location of eight digits, two active
//       location rows (the second of status 2), AswAtp negative
//   B04 class "0", the largest AswAtp
//   B05 a location whose short text is NULL
// Terminals: TA, TB (NULL type), TC (NULL balance list), TD (status 4), TE
// (two active rows).
constexpr char kBadgeData[] = R"(
INSERT INTO KvSystem.Kvs112Mnd (MndNum, MndLiz, MndSch, MndKon, MndSta) VALUES (1, 100, 'MND01', 0, NULL);
INSERT INTO MND01.Kvs300Pnr (PnrNum, PnrSal, PnrSpr, PnrSta) VALUES ('P1', 'S1', 1, NULL);
INSERT INTO MND01.Kvs300Pnr (PnrNum, PnrSal, PnrSpr, PnrSta) VALUES ('P2', NULL, 1, NULL);
INSERT INTO KvSystem.Kvs301Asw (AswNum, AswLiz, AswMnd, AswGvo, AswGbi, AswPnr, AswBkl, AswGrp, AswAan, AswAtp, AswSta) VALUES ('B01', 100, 1, '2026-01-01 07:45:00', NULL, 'P1', 'K', 'G1', 'Aan eins', 1234, NULL);
INSERT INTO KvSystem.Kvs301Asw (AswNum, AswLiz, AswMnd, AswGvo, AswGbi, AswPnr, AswBkl, AswGrp, AswAan, AswAtp, AswSta) VALUES ('B02', 100, 1, NULL, '2026-12-31 00:00:00', 'P2', NULL, NULL, NULL, NULL, NULL);
INSERT INTO KvSystem.Kvs301Asw (AswNum, AswLiz, AswMnd, AswGvo, AswGbi, AswPnr, AswBkl, AswGrp, AswAan, AswAtp, AswSta) VALUES ('B03', 100, 1, '2026-02-01 00:00:00', '2026-06-15 00:00:00', 'P1', 'ABCDE', 'GRP55', 'Aan drei', -5, 1);
INSERT INTO KvSystem.Kvs301Asw (AswNum, AswLiz, AswMnd, AswGvo, AswGbi, AswPnr, AswBkl, AswGrp, AswAan, AswAtp, AswSta) VALUES ('B04', 100, 1, '2026-03-01 00:00:00', NULL, 'P1', '0', 'G4', 'Aan vier', 2147483647, NULL);
INSERT INTO KvSystem.Kvs301Asw (AswNum, AswLiz, AswMnd, AswGvo, AswGbi, AswPnr, AswBkl, AswGrp, AswAan, AswAtp, AswSta) VALUES ('B05', 100, 1, '2026-01-01 00:00:00', NULL, 'P1', 'K5', 'G5', 'Aan fuenf', 5, NULL);
INSERT INTO KvSystem.Kvs113Awv (AwvNum, AwvSto, AwvSta) VALUES ('B01', '1234', NULL);
INSERT INTO KvSystem.Kvs113Awv (AwvNum, AwvSto, AwvSta) VALUES ('B02', NULL, NULL);
INSERT INTO KvSystem.Kvs113Awv (AwvNum, AwvSto, AwvSta) VALUES ('B03', '12345678', NULL);
INSERT INTO KvSystem.Kvs113Awv (AwvNum, AwvSto, AwvSta) VALUES ('B03', '7', 2);
INSERT INTO KvSystem.Kvs113Awv (AwvNum, AwvSto, AwvSta) VALUES ('B04', '5', NULL);
INSERT INTO KvSystem.Kvs113Awv (AwvNum, AwvSto, AwvSta) VALUES ('B05', '9', NULL);
INSERT INTO KvSystem.Kvs113Sto (StoNum, StoKtx, StoSta) VALUES ('1234', 'Halle 7', NULL);
INSERT INTO KvSystem.Kvs113Sto (StoNum, StoKtx, StoSta) VALUES ('5', 'Ab', NULL);
INSERT INTO KvSystem.Kvs113Sto (StoNum, StoKtx, StoSta) VALUES ('9', NULL, NULL);
INSERT INTO KvSystem.Kvs113Sto (StoNum, StoKtx, StoSta) VALUES ('12345678', 'Acht', NULL);
INSERT INTO KvSystem.Kvs113Sto (StoNum, StoKtx, StoSta) VALUES ('7', 'Sieben', NULL);
INSERT INTO KvSystem.Kvs114Tsm (TsmNam, TsmTyp, TsmSal, TsmSpr, TsmSta) VALUES ('TA', '4261-007', 'SAL1', 1, NULL);
INSERT INTO KvSystem.Kvs114Tsm (TsmNam, TsmTyp, TsmSal, TsmSpr, TsmSta) VALUES ('TB', NULL, 'SAL2', 1, NULL);
INSERT INTO KvSystem.Kvs114Tsm (TsmNam, TsmTyp, TsmSal, TsmSpr, TsmSta) VALUES ('TC', 'X', NULL, 1, 0);
INSERT INTO KvSystem.Kvs114Tsm (TsmNam, TsmTyp, TsmSal, TsmSpr, TsmSta) VALUES ('TD', '4261-008', 'SAL4', 1, 4);
INSERT INTO KvSystem.Kvs114Tsm (TsmNam, TsmTyp, TsmSal, TsmSpr, TsmSta) VALUES ('TE', 'E1', 'SAL5', 1, NULL);
INSERT INTO KvSystem.Kvs114Tsm (TsmNam, TsmTyp, TsmSal, TsmSpr, TsmSta) VALUES ('TE', 'E2', 'SAL5', 1, 2);
)";

class BadgeLookupTest : public ConformanceTest {
 protected:
  std::string Data() const override { return kBadgeData; }
};

struct FetchedFields {
  const char* AswNum;
  const char* AswGvo;
  const char* AswGbi;
  const char* AwvSto;
  const char* AswPnr;
  const char* AswBkl;
  const char* AswGrp;
  const char* AswAan;
  const char* AswAtp;
  const char* PnrSal;
};

// A sentinel row with the fields FetchBadge writes set as given.
lookup::BadgeRow Fetched(const FetchedFields& f) {
  lookup::BadgeRow row = SentinelRow();
  SetField(row.AswNum, f.AswNum);
  SetField(row.AswGvo, f.AswGvo);
  SetField(row.AswGbi, f.AswGbi);
  SetField(row.AwvSto, f.AwvSto);
  SetField(row.AswPnr, f.AswPnr);
  SetField(row.AswBkl, f.AswBkl);
  SetField(row.AswGrp, f.AswGrp);
  SetField(row.AswAan, f.AswAan);
  SetField(row.AswAtp, f.AswAtp);
  SetField(row.PnrSal, f.PnrSal);
  return row;
}

TEST_P(BadgeLookupTest, FetchBadgeFillsItsTenFieldsInTheirFormsAndNothingElse) {
  ASSERT_EQ(lookup::OpenBadgeCursor("MND01"), kSqlOk) << LastErrorText();
  std::vector<std::vector<std::string>> got;
  for (;;) {
    lookup::BadgeRow row = SentinelRow();
    int rc = lookup::FetchBadge(&row);
    if (rc != kSqlOk) {
      EXPECT_EQ(rc, kSqlNoRow) << LastErrorText();
      EXPECT_EQ(RowFields(row), RowFields(SentinelRow())) << "the row after the last";
      break;
    }
    got.push_back(RowFields(row));
    ASSERT_LE(got.size(), 10u) << "the cursor does not end";
  }
  EXPECT_EQ(lookup::CloseBadgeCursor(), kSqlOk);

  // B03's two rows agree in the cursor's order columns: their order is open.
  ASSERT_EQ(got.size(), 6u);
  std::sort(got.begin() + 2, got.begin() + 4);
  const std::vector<std::vector<std::string>> want = {
      RowFields(Fetched({"B01", "20260101", "", "00001234", "P1", "K  ", "G1", "Aan eins", "1234", "S1"})),
      RowFields(Fetched({"B02", "", "20261231", "00000000", "P2", "   ", "", "", "0", ""})),
      RowFields(Fetched({"B03", "20260201", "20260615", "00000007", "P1", "ABCDE", "GRP55", "Aan drei", "-5", "S1"})),
      RowFields(Fetched({"B03", "20260201", "20260615", "12345678", "P1", "ABCDE", "GRP55", "Aan drei", "-5", "S1"})),
      RowFields(Fetched({"B04", "20260301", "", "00000005", "P1", "0  ", "G4", "Aan vier", "2147483647", "S1"})),
      RowFields(Fetched({"B05", "20260101", "", "00000009", "P1", "K5 ", "G5", "Aan fuenf", "5", "S1"})),
  };
  EXPECT_EQ(got, want);
}

TEST_P(BadgeLookupTest, FetchBadgeOnAClosedCursorFailsAndLeavesTheRow) {
  ASSERT_EQ(lookup::OpenBadgeCursor("MND01"), kSqlOk) << LastErrorText();
  ASSERT_EQ(lookup::CloseBadgeCursor(), kSqlOk);
  lookup::BadgeRow row = SentinelRow();
  int rc = lookup::FetchBadge(&row);
  EXPECT_NE(rc, kSqlOk);
  EXPECT_NE(rc, kSqlNoRow);
  EXPECT_EQ(RowFields(row), RowFields(SentinelRow()));
}

TEST_P(BadgeLookupTest, OtherTenantSchemaDeliversNoBadge) {
  ASSERT_EQ(lookup::OpenBadgeCursor("MND02"), kSqlOk) << LastErrorText();
  lookup::BadgeRow row = SentinelRow();
  EXPECT_EQ(lookup::FetchBadge(&row), kSqlNoRow);
  EXPECT_EQ(lookup::CloseBadgeCursor(), kSqlOk);
}

// The calls run in this order on one session: a NULL column after a call
// that received a value gives an empty text.
TEST_P(BadgeLookupTest, ReadTerminalInfoFillsBothTextsOrLeavesTheInfo) {
  struct Case {
    const char* terminal;
    int want_code;
    const char* want_typ;
    const char* want_sal;
  };
  const Case kCases[] = {
      {"TA", kSqlOk, "4261-007", "SAL1"},
      {"TB", kSqlOk, "", "SAL2"},
      {"TA", kSqlOk, "4261-007", "SAL1"},
      {"TC", kSqlOk, "X", ""},
      {"TD", kSqlNoRow, "~", "~"},
      {"TE", kSqlTooManyRows, "~", "~"},
      {"TZ", kSqlNoRow, "~", "~"},
  };
  for (const Case& c : kCases) {
    lookup::TerminalInfo info;
    lookup::ClearTerminalInfo(&info);
    SetField(info.TsmTyp, "~");
    SetField(info.TsmSal, "~");
    EXPECT_EQ(lookup::ReadTerminalInfo(c.terminal, &info), c.want_code) << c.terminal;
    EXPECT_EQ(FieldText(info.TsmTyp), c.want_typ) << c.terminal;
    EXPECT_EQ(FieldText(info.TsmSal), c.want_sal) << c.terminal;
  }
}

// In this order, too: B05's NULL short text follows B01's.
TEST_P(BadgeLookupTest, ReadLocationTextTakesTheFirstThreeCharacters) {
  struct Case {
    const char* badge;
    int want_code;
    const char* want_sto_ktx;
  };
  const Case kCases[] = {
      {"B01", kSqlOk, "Hal"},
      {"B05", kSqlOk, ""},
      {"B04", kSqlOk, "Ab"},
      {"B03", kSqlTooManyRows, "~"},
      {"B02", kSqlNoRow, "~"},
      {"B99", kSqlNoRow, "~"},
  };
  for (const Case& c : kCases) {
    lookup::BadgeRow row = SentinelRow();
    SetField(row.AswNum, c.badge);
    lookup::BadgeRow want = row;
    SetField(want.StoKtx, c.want_sto_ktx);
    EXPECT_EQ(lookup::ReadLocationText(&row), c.want_code) << c.badge;
    EXPECT_EQ(RowFields(row), RowFields(want)) << c.badge;
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, BadgeLookupTest, AllEngines(), EngineParamName);

}  // namespace
}  // namespace kv::test
