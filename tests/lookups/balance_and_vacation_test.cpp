// The figures a badge shows, on each engine: yesterday's daily balances, the
// entries of a terminal's and a person's balance list, and the vacation
// figures.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "db/sql_status.h"
#include "lookup/balance_lists.h"
#include "lookup/daily_balances.h"
#include "lookup/vacation_figures.h"
#include "tests/conformance/conformance_fixture.h"
#include "tests/lookups/badge_row_fields.h"

namespace kv::test {
namespace {

using db::kSqlNoRow;
using db::kSqlOk;
using db::kSqlTooManyRows;

// ---------------------------------------------------------------------------
// Daily balances. Yesterday is 2026-06-14.
//   D1 yesterday's row with TGBZTR 1 (pairs 480 -15, -30 NULL, 600 0, NULL
//      NULL, 6000 1, -5999 0, 59 1); rows of the day before and of yesterday
//      with TGBZTR 2 do not count
//   D2 status 4, with a row of yesterday
//   D3 yesterday's row with every column NULL
//   D4 only a row of the day before and one of yesterday with TGBZTR 2
//   D5 two rows of yesterday
constexpr char kDailyBalanceData[] = R"(
INSERT INTO MND01.Kvs300Pnr (PnrNum, PnrSal, PnrSpr, PnrSta) VALUES ('D1', NULL, 1, NULL);
INSERT INTO MND01.Kvs300Pnr (PnrNum, PnrSal, PnrSpr, PnrSta) VALUES ('D2', NULL, 1, 4);
INSERT INTO MND01.Kvs300Pnr (PnrNum, PnrSal, PnrSpr, PnrSta) VALUES ('D3', NULL, 1, 2);
INSERT INTO MND01.Kvs300Pnr (PnrNum, PnrSal, PnrSpr, PnrSta) VALUES ('D4', NULL, 1, NULL);
INSERT INTO MND01.Kvs300Pnr (PnrNum, PnrSal, PnrSpr, PnrSta) VALUES ('D5', NULL, 1, NULL);
INSERT INTO MND01.Kvs320Tgb (TGBPNR, TGBDTM, TGBZTR, TGBVT1, TGBSA1, TGBVT2, TGBSA2, TGBVT3, TGBSA3, TGBVT4, TGBSA4, TGBVT5, TGBSA5, TGBVT6, TGBSA6, TGBVT7, TGBSA7) VALUES ('D1', '2026-06-14 00:00:00', 1, 480, -15, -30, NULL, 600, 0, NULL, NULL, 6000, 1, -5999, 0, 59, 1);
INSERT INTO MND01.Kvs320Tgb (TGBPNR, TGBDTM, TGBZTR, TGBVT1, TGBSA1, TGBVT2, TGBSA2, TGBVT3, TGBSA3, TGBVT4, TGBSA4, TGBVT5, TGBSA5, TGBVT6, TGBSA6, TGBVT7, TGBSA7) VALUES ('D1', '2026-06-13 00:00:00', 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1);
INSERT INTO MND01.Kvs320Tgb (TGBPNR, TGBDTM, TGBZTR, TGBVT1, TGBSA1, TGBVT2, TGBSA2, TGBVT3, TGBSA3, TGBVT4, TGBSA4, TGBVT5, TGBSA5, TGBVT6, TGBSA6, TGBVT7, TGBSA7) VALUES ('D1', '2026-06-14 00:00:00', 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2);
INSERT INTO MND01.Kvs320Tgb (TGBPNR, TGBDTM, TGBZTR, TGBVT1, TGBSA1, TGBVT2, TGBSA2, TGBVT3, TGBSA3, TGBVT4, TGBSA4, TGBVT5, TGBSA5, TGBVT6, TGBSA6, TGBVT7, TGBSA7) VALUES ('D2', '2026-06-14 00:00:00', 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1);
INSERT INTO MND01.Kvs320Tgb (TGBPNR, TGBDTM, TGBZTR, TGBVT1, TGBSA1, TGBVT2, TGBSA2, TGBVT3, TGBSA3, TGBVT4, TGBSA4, TGBVT5, TGBSA5, TGBVT6, TGBSA6, TGBVT7, TGBSA7) VALUES ('D3', '2026-06-14 00:00:00', 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO MND01.Kvs320Tgb (TGBPNR, TGBDTM, TGBZTR, TGBVT1, TGBSA1, TGBVT2, TGBSA2, TGBVT3, TGBSA3, TGBVT4, TGBSA4, TGBVT5, TGBSA5, TGBVT6, TGBSA6, TGBVT7, TGBSA7) VALUES ('D4', '2026-06-13 00:00:00', 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1);
INSERT INTO MND01.Kvs320Tgb (TGBPNR, TGBDTM, TGBZTR, TGBVT1, TGBSA1, TGBVT2, TGBSA2, TGBVT3, TGBSA3, TGBVT4, TGBSA4, TGBVT5, TGBSA5, TGBVT6, TGBSA6, TGBVT7, TGBSA7) VALUES ('D4', '2026-06-14 00:00:00', 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1);
INSERT INTO MND01.Kvs320Tgb (TGBPNR, TGBDTM, TGBZTR, TGBVT1, TGBSA1, TGBVT2, TGBSA2, TGBVT3, TGBSA3, TGBVT4, TGBSA4, TGBVT5, TGBSA5, TGBVT6, TGBSA6, TGBVT7, TGBSA7) VALUES ('D5', '2026-06-14 00:00:00', 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1);
INSERT INTO MND01.Kvs320Tgb (TGBPNR, TGBDTM, TGBZTR, TGBVT1, TGBSA1, TGBVT2, TGBSA2, TGBVT3, TGBSA3, TGBVT4, TGBSA4, TGBVT5, TGBSA5, TGBVT6, TGBSA6, TGBVT7, TGBSA7) VALUES ('D5', '2026-06-14 00:00:00', 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2);
)";

class DailyBalanceLookupTest : public ConformanceTest {
 protected:
  std::string Data() const override { return kDailyBalanceData; }
};

TEST_P(DailyBalanceLookupTest, ReadDailyBalancesWritesTheNineSlotsOrNothing) {
  struct Case {
    const char* person;
    int want_code;
    std::vector<const char*> want_slots;  // empty: every slot left as it was
  };
  const Case kCases[] = {
      {"D1",
       kSqlOk,
       {"  7,45 ", "  0,30-", " 10,00 ", "  0,00 ", "100,01 ", " 99,59-", "  1,00 ", "  7,15 ",
        "  9,30 "}},
      {"D3",
       kSqlOk,
       {"  0,00 ", "  0,00 ", "  0,00 ", "  0,00 ", "  0,00 ", "  0,00 ", "  0,00 ", "  0,00 ",
        "  0,00 "}},
      {"D2", kSqlNoRow, {}},
      {"D4", kSqlNoRow, {}},
      {"D9", kSqlNoRow, {}},
      {"D5", kSqlTooManyRows, {}},
  };
  for (const Case& c : kCases) {
    lookup::BadgeRow row = SentinelRow();
    SetField(row.AswPnr, c.person);
    lookup::BadgeRow want = row;
    for (std::size_t k = 0; k < c.want_slots.size(); ++k) SetField(want.DailyBalance[k], c.want_slots[k]);
    EXPECT_EQ(lookup::ReadDailyBalances(&row), c.want_code) << c.person;
    EXPECT_EQ(RowFields(row), RowFields(want)) << c.person;
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, DailyBalanceLookupTest, AllEngines(), EngineParamName);

// ---------------------------------------------------------------------------
// Balance lists. List L1, entries stored out of order:
//   1 NULL column indicator, "Saldo" / "Balance" in languages 1 / 2, markers
//     "#W2" / "#W2b"
//   2 column 5, "Urlaub Rest 2026" / "Vacation left over", marker "#W4" in
//     language 1 only
//   3 a NULL label and a NULL marker, in language 1
//   4 "Ohne Marker" without a marker
//   5 "Fuenf" with marker "#W5", after the entry without a marker
// Terminal TL1 (language 1) shows L1, TL2 the empty list L9. Person LP1 of
// MND01 (language 2) shows L1, LP2 has no list.
constexpr char kBalanceListData[] = R"(
INSERT INTO KvSystem.Kvs114Tsm (TsmNam, TsmTyp, TsmSal, TsmSpr, TsmSta) VALUES ('TL1', '4261-007', 'L1', 1, NULL);
INSERT INTO KvSystem.Kvs114Tsm (TsmNam, TsmTyp, TsmSal, TsmSpr, TsmSta) VALUES ('TL2', '4261-007', 'L9', 1, NULL);
INSERT INTO MND01.Kvs300Pnr (PnrNum, PnrSal, PnrSpr, PnrSta) VALUES ('LP1', 'L1', 2, NULL);
INSERT INTO MND01.Kvs300Pnr (PnrNum, PnrSal, PnrSpr, PnrSta) VALUES ('LP2', NULL, 1, NULL);
INSERT INTO KvSystem.G2101SalLst (TsaSal, TsaLfd, TsaSpl, TsaAnz, TsaAus, TsaSta) VALUES ('L1', 3, 0, 103, 203, NULL);
INSERT INTO KvSystem.G2101SalLst (TsaSal, TsaLfd, TsaSpl, TsaAnz, TsaAus, TsaSta) VALUES ('L1', 5, 0, 105, 205, NULL);
INSERT INTO KvSystem.G2101SalLst (TsaSal, TsaLfd, TsaSpl, TsaAnz, TsaAus, TsaSta) VALUES ('L1', 1, NULL, 101, 201, NULL);
INSERT INTO KvSystem.G2101SalLst (TsaSal, TsaLfd, TsaSpl, TsaAnz, TsaAus, TsaSta) VALUES ('L1', 4, 0, 104, 204, NULL);
INSERT INTO KvSystem.G2101SalLst (TsaSal, TsaLfd, TsaSpl, TsaAnz, TsaAus, TsaSta) VALUES ('L1', 2, 5, 102, 202, NULL);
INSERT INTO KvSystem.Kvs102Whl (FtxWhl, FtxNumSpr, FtxSpr, FtxT50, FtxT10) VALUES (101, 220001, 1, 'Saldo', NULL);
INSERT INTO KvSystem.Kvs102Whl (FtxWhl, FtxNumSpr, FtxSpr, FtxT50, FtxT10) VALUES (101, 220001, 2, 'Balance', NULL);
INSERT INTO KvSystem.Kvs102Whl (FtxWhl, FtxNumSpr, FtxSpr, FtxT50, FtxT10) VALUES (201, 220002, 1, NULL, '#W2');
INSERT INTO KvSystem.Kvs102Whl (FtxWhl, FtxNumSpr, FtxSpr, FtxT50, FtxT10) VALUES (201, 220002, 2, NULL, '#W2b');
INSERT INTO KvSystem.Kvs102Whl (FtxWhl, FtxNumSpr, FtxSpr, FtxT50, FtxT10) VALUES (102, 220001, 1, 'Urlaub Rest 2026', NULL);
INSERT INTO KvSystem.Kvs102Whl (FtxWhl, FtxNumSpr, FtxSpr, FtxT50, FtxT10) VALUES (102, 220001, 2, 'Vacation left over', NULL);
INSERT INTO KvSystem.Kvs102Whl (FtxWhl, FtxNumSpr, FtxSpr, FtxT50, FtxT10) VALUES (202, 220002, 1, NULL, '#W4');
INSERT INTO KvSystem.Kvs102Whl (FtxWhl, FtxNumSpr, FtxSpr, FtxT50, FtxT10) VALUES (103, 220001, 1, NULL, NULL);
INSERT INTO KvSystem.Kvs102Whl (FtxWhl, FtxNumSpr, FtxSpr, FtxT50, FtxT10) VALUES (203, 220002, 1, NULL, NULL);
INSERT INTO KvSystem.Kvs102Whl (FtxWhl, FtxNumSpr, FtxSpr, FtxT50, FtxT10) VALUES (104, 220001, 1, 'Ohne Marker', NULL);
INSERT INTO KvSystem.Kvs102Whl (FtxWhl, FtxNumSpr, FtxSpr, FtxT50, FtxT10) VALUES (105, 220001, 1, 'Fuenf', NULL);
INSERT INTO KvSystem.Kvs102Whl (FtxWhl, FtxNumSpr, FtxSpr, FtxT50, FtxT10) VALUES (205, 220002, 1, NULL, '#W5');
)";

class BalanceListLookupTest : public ConformanceTest {
 protected:
  std::string Data() const override { return kBalanceListData; }
};

// An entry as the caller hands it to a fetch: numbers and texts that show
// whether the fetch wrote them, and a marker "old".
lookup::BalanceListEntry CallersEntry() {
  lookup::BalanceListEntry e;
  lookup::ClearBalanceListEntry(&e);
  e.TsaLfd = -7;
  e.TsaSpl = -7;
  SetField(e.FtxT50, "~");
  SetField(e.FtxT10, "old");
  SetField(e.SlotValue, "~");
  return e;
}

struct Entry {
  int code;
  std::int32_t TsaLfd;
  std::int32_t TsaSpl;
  std::string FtxT50;
  std::string FtxT10;
  std::string SlotValue;
  bool operator==(const Entry&) const = default;
};

void PrintTo(const Entry& e, std::ostream* os) {
  *os << "{code " << e.code << ", " << e.TsaLfd << ", " << e.TsaSpl << ", [" << e.FtxT50 << "], ["
      << e.FtxT10 << "], [" << e.SlotValue << "]}";
}

template <typename Fetch>
Entry FetchOne(Fetch fetch) {
  lookup::BalanceListEntry e = CallersEntry();
  int code = fetch(&e);
  return {code, e.TsaLfd, e.TsaSpl, FieldText(e.FtxT50), FieldText(e.FtxT10), FieldText(e.SlotValue)};
}

Entry FetchTerminal() { return FetchOne(lookup::FetchTerminalBalanceListEntry); }
Entry FetchPerson() { return FetchOne(lookup::FetchPersonBalanceListEntry); }

const Entry kUntouched = {kSqlNoRow, -7, -7, "~", "old", "~"};
constexpr char kSevenBlanks[] = "       ";

TEST_P(BalanceListLookupTest, TerminalListGivesLabelsAndMarkersUntilAnEntryWithoutMarker) {
  ASSERT_EQ(lookup::OpenTerminalBalanceList("TL1"), kSqlOk) << LastErrorText();
  std::vector<Entry> got;
  for (int k = 0; k < 6; ++k) {
    got.push_back(FetchTerminal());
    if (got.back().code != kSqlOk) break;
  }
  EXPECT_EQ(lookup::CloseTerminalBalanceList(), kSqlOk);
  const std::vector<Entry> want = {
      {kSqlOk, 1, 1, "Saldo        ", "#W2", kSevenBlanks},
      {kSqlOk, 2, 5, "Urlaub Rest  ", "#W4", kSevenBlanks},
      // NULL label and marker: 13 blanks and an empty marker.
      {kSqlOk, 3, 0, "             ", "", kSevenBlanks},
      // No marker: the entry is filled, the caller's marker stays, the list ends.
      {kSqlNoRow, 4, 0, "Ohne Marker  ", "old", kSevenBlanks},
  };
  EXPECT_EQ(got, want);
}

TEST_P(BalanceListLookupTest, ThePersonReaderKeepsItsOwnKeyAndCursorBesideTheTerminalReader) {
  ASSERT_EQ(lookup::OpenTerminalBalanceList("TL1"), kSqlOk) << LastErrorText();
  ASSERT_EQ(lookup::OpenPersonBalanceList("LP1"), kSqlOk) << LastErrorText();
  EXPECT_EQ(FetchPerson(), (Entry{kSqlOk, 1, 1, "Balance      ", "#W2b", kSevenBlanks}));
  EXPECT_EQ(FetchTerminal(), (Entry{kSqlOk, 1, 1, "Saldo        ", "#W2", kSevenBlanks}));
  // Entry 2 has no marker in the person's language.
  EXPECT_EQ(FetchPerson(), (Entry{kSqlNoRow, 2, 5, "Vacation lef ", "old", kSevenBlanks}));
  EXPECT_EQ(FetchTerminal(), (Entry{kSqlOk, 2, 5, "Urlaub Rest  ", "#W4", kSevenBlanks}));
  EXPECT_EQ(lookup::ClosePersonBalanceList(), kSqlOk);
  // A new Open starts the list again.
  ASSERT_EQ(lookup::OpenTerminalBalanceList("TL1"), kSqlOk) << LastErrorText();
  EXPECT_EQ(FetchTerminal(), (Entry{kSqlOk, 1, 1, "Saldo        ", "#W2", kSevenBlanks}));
  EXPECT_EQ(lookup::CloseTerminalBalanceList(), kSqlOk);
}

TEST_P(BalanceListLookupTest, NoListGivesNoEntryAndLeavesTheCallersEntry) {
  ASSERT_EQ(lookup::OpenTerminalBalanceList("TL2"), kSqlOk) << LastErrorText();
  EXPECT_EQ(FetchTerminal(), kUntouched) << "empty list";
  EXPECT_EQ(lookup::CloseTerminalBalanceList(), kSqlOk);
  ASSERT_EQ(lookup::OpenTerminalBalanceList("TX"), kSqlOk) << LastErrorText();
  EXPECT_EQ(FetchTerminal(), kUntouched) << "unknown terminal";
  EXPECT_EQ(lookup::CloseTerminalBalanceList(), kSqlOk);
  ASSERT_EQ(lookup::OpenPersonBalanceList("LP2"), kSqlOk) << LastErrorText();
  EXPECT_EQ(FetchPerson(), kUntouched) << "person without a list";
  EXPECT_EQ(lookup::ClosePersonBalanceList(), kSqlOk);
}

INSTANTIATE_TEST_SUITE_P(Engines, BalanceListLookupTest, AllEngines(), EngineParamName);

// ---------------------------------------------------------------------------
// Vacation figures. The year is 2026, today 2026-06-15.
//   V1 accounts of 2025 and 2026; dated rows of 2026-06-01, today 00:00,
//      today 09:00 and tomorrow: today 00:00 is the newest not after today
//   V2 a 2026 account whose carry-over exceeds the entitlement; no dated row
//   V3 only a 2025 account; a dated row with a negative figure
//   V4 status 8, with a 2026 account and a dated row
//   V5 two 2026 accounts, which the year select cannot take as one row, and
//      a dated row
constexpr char kVacationData[] = R"(
INSERT INTO MND01.Kvs300Pnr (PnrNum, PnrSal, PnrSpr, PnrSta) VALUES ('V1', NULL, 1, NULL);
INSERT INTO MND01.Kvs300Pnr (PnrNum, PnrSal, PnrSpr, PnrSta) VALUES ('V2', NULL, 1, 0);
INSERT INTO MND01.Kvs300Pnr (PnrNum, PnrSal, PnrSpr, PnrSta) VALUES ('V3', NULL, 1, NULL);
INSERT INTO MND01.Kvs300Pnr (PnrNum, PnrSal, PnrSpr, PnrSta) VALUES ('V4', NULL, 1, 8);
INSERT INTO MND01.Kvs300Pnr (PnrNum, PnrSal, PnrSpr, PnrSta) VALUES ('V5', NULL, 1, NULL);
INSERT INTO MND01.Kvs332Urv (URVPNR, URVJHR, URVGUR, URVVJR) VALUES ('V1', 2025, 99, 1);
INSERT INTO MND01.Kvs332Urv (URVPNR, URVJHR, URVGUR, URVVJR) VALUES ('V1', 2026, 30.5, 12.25);
INSERT INTO MND01.Kvs332Urv (URVPNR, URVJHR, URVGUR, URVVJR) VALUES ('V2', 2026, 10, 12.5);
INSERT INTO MND01.Kvs332Urv (URVPNR, URVJHR, URVGUR, URVVJR) VALUES ('V3', 2025, 20, 0);
INSERT INTO MND01.Kvs332Urv (URVPNR, URVJHR, URVGUR, URVVJR) VALUES ('V4', 2026, 25, 1);
INSERT INTO MND01.Kvs332Urv (URVPNR, URVJHR, URVGUR, URVVJR) VALUES ('V5', 2026, 24, 3);
INSERT INTO MND01.Kvs332Urv (URVPNR, URVJHR, URVGUR, URVVJR) VALUES ('V5', 2026, 26, 4);
INSERT INTO MND01.Kvs332Utg (UTGPNR, UtgDtm, UtgVtg, UtgRtg, UtgGut) VALUES ('V1', '2026-06-01 00:00:00', 1, 2, 3);
INSERT INTO MND01.Kvs332Utg (UTGPNR, UtgDtm, UtgVtg, UtgRtg, UtgGut) VALUES ('V1', '2026-06-15 09:00:00', 7, 8, 9);
INSERT INTO MND01.Kvs332Utg (UTGPNR, UtgDtm, UtgVtg, UtgRtg, UtgGut) VALUES ('V1', '2026-06-15 00:00:00', 4.5, 5.25, 6.75);
INSERT INTO MND01.Kvs332Utg (UTGPNR, UtgDtm, UtgVtg, UtgRtg, UtgGut) VALUES ('V1', '2026-06-16 00:00:00', 10, 11, 12);
INSERT INTO MND01.Kvs332Utg (UTGPNR, UtgDtm, UtgVtg, UtgRtg, UtgGut) VALUES ('V3', '2026-06-10 00:00:00', 1.5, -0.25, 100);
INSERT INTO MND01.Kvs332Utg (UTGPNR, UtgDtm, UtgVtg, UtgRtg, UtgGut) VALUES ('V4', '2026-06-01 00:00:00', 1, 1, 1);
INSERT INTO MND01.Kvs332Utg (UTGPNR, UtgDtm, UtgVtg, UtgRtg, UtgGut) VALUES ('V5', '2026-06-12 00:00:00', 2.5, -1.75, 12);
)";

class VacationLookupTest : public ConformanceTest {
 protected:
  std::string Data() const override { return kVacationData; }
};

TEST_P(VacationLookupTest, ReadVacationFiguresAlwaysWritesTheSixFigures) {
  struct Case {
    const char* person;
    int want_result;
    const char* UrvGur;
    const char* UtgGut;
    const char* UtgVtg;
    const char* UrvRest;
    const char* UtgRtg;
    const char* UrvVjr;
  };
  const Case kCases[] = {
      {"V1", 0, " 30,50 ", "  6,75 ", "  4,50 ", " 18,25 ", "  5,25 ", " 12,25 "},
      {"V2", 0, " 10,00 ", "  0,00 ", "  0,00 ", "  0,00 ", "  0,00 ", " 12,50 "},
      {"V3", 2806, "  0,00 ", "100,00 ", "  1,50 ", "  0,00 ", "  0,25-", "  0,00 "},
      {"V4", 2806, "  0,00 ", "  0,00 ", "  0,00 ", "  0,00 ", "  0,00 ", "  0,00 "},
      // A failed year select (-2112): twice its code, no figure of either
      // account, and still the dated row's.
      {"V5", -4224, "  0,00 ", " 12,00 ", "  2,50 ", "  0,00 ", "  1,75-", "  0,00 "},
  };
  for (const Case& c : kCases) {
    lookup::BadgeRow row = SentinelRow();
    SetField(row.AswPnr, c.person);
    lookup::BadgeRow want = row;
    SetField(want.UrvGur, c.UrvGur);
    SetField(want.UtgGut, c.UtgGut);
    SetField(want.UtgVtg, c.UtgVtg);
    SetField(want.UrvRest, c.UrvRest);
    SetField(want.UtgRtg, c.UtgRtg);
    SetField(want.UrvVjr, c.UrvVjr);
    EXPECT_EQ(lookup::ReadVacationFigures(&row), c.want_result) << c.person;
    EXPECT_EQ(RowFields(row), RowFields(want)) << c.person;
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, VacationLookupTest, AllEngines(), EngineParamName);

}  // namespace
}  // namespace kv::test
