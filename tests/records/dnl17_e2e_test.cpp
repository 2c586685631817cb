// QVDNL17P end to end: the real korvantis binary on an installation of the
// test's own data, on each engine. Every record below is laid out by hand
// from the 85-column layout: badge number 0-12, valid from 13-20, time flag
// 21, access flag 22, balance 23-29, eleven reader groups of five columns
// from 30 on (reader number, then class), the location group at 60-64.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/records/record_run.h"
#include "tools/date_tokens.h"

namespace kv::test {
namespace {

constexpr std::size_t kRecordLength = 85;

std::string Blanks(std::size_t n) { return std::string(n, ' '); }

// One record from its fields: the badge number (at most 13 characters,
// blank-filled), the eight date columns, the two flags, the seven balance
// columns and the reader groups from column 30, blank-filled to the end.
std::string Record(const std::string& badge, const std::string& from, const std::string& flags,
                   const std::string& balance, const std::string& groups) {
  EXPECT_LE(badge.size(), 13u) << badge;
  EXPECT_EQ(from.size(), 8u) << from;
  EXPECT_EQ(flags.size(), 2u) << flags;
  EXPECT_EQ(balance.size(), 7u) << balance;
  EXPECT_LE(groups.size(), 55u) << groups;
  std::string line = badge + Blanks(13 - badge.size()) + from + flags + balance + groups;
  line.resize(kRecordLength, ' ');
  return line;
}

// The file cut into records; a short rest, if any, is the last piece.
std::vector<std::string> Records(const std::string& file) {
  std::vector<std::string> pieces;
  for (std::size_t at = 0; at < file.size(); at += kRecordLength)
    pieces.push_back(file.substr(at, kRecordLength));
  return pieces;
}

std::string Console(const std::string& messages, int read, int staged) {
  return std::string(kConnectedLine) + "Schema: MND01\n" + messages +
         "Ausweise gesamt: " + std::to_string(read) + " davon in Datei gestellt: " +
         std::to_string(staged) + "\n";
}

// Tenant MND01 (licence 1, number 1), linked to the three terminals.
// T1 has reader 1 only. T2 has readers 1, 2 and 5: no reader 7. T3 has
// readers 1 to 12, one more than the record has groups for.
constexpr char kTerminals[] = R"(
INSERT INTO KvSystem.Kvs112Mnd (MndNum, MndLiz, MndSch, MndKon, MndSta) VALUES (1, 1, 'MND01', 0, NULL);
INSERT INTO KvSystem.Kvs114Tsm (TsmNam, TsmTyp, TsmSal, TsmSpr, TsmSta) VALUES
  ('T1', '4200-001', NULL, 1, NULL),
  ('T2', '4200-001', NULL, 1, NULL),
  ('T3', '4200-001', NULL, 1, NULL);
INSERT INTO KvSystem.Kvs115Tfz (TfzTrm, TfzLiz, TfzMnd, TfzSta) VALUES
  ('T1', 1, 1, NULL), ('T2', 1, 1, NULL), ('T3', 1, 1, NULL);
INSERT INTO KvSystem.Kvs401Zls (ZlsTrm, ZlsLes, ZlsZko, ZlsSta) VALUES
  ('T1', 1, 'A0101', NULL),
  ('T2', 1, 'B0201', NULL), ('T2', 2, 'B0202', NULL), ('T2', 5, 'B0205', NULL),
  ('T3', 1, 'C0301', NULL), ('T3', 2, 'C0302', NULL), ('T3', 3, 'C0303', NULL),
  ('T3', 4, 'C0304', NULL), ('T3', 5, 'C0305', NULL), ('T3', 6, 'C0306', NULL),
  ('T3', 7, 'C0307', NULL), ('T3', 8, 'C0308', NULL), ('T3', 9, 'C0309', NULL),
  ('T3', 10, 'C0310', NULL), ('T3', 11, 'C0311', NULL), ('T3', 12, 'C0312', NULL);
)";

// Minutes of yesterday's TGBZTR 1 row, slot 1 being TGBVT1 + TGBSA1. 1003
// has other pairs filled too, which slot 1 does not show. 1004 has rows of
// today, of an older day and of another TGBZTR beside the one that counts;
// 1010 has only such rows.
constexpr char kBalanceData[] = R"(
INSERT INTO KvSystem.Kvs404Zbr (ZbrZbk, ZbrZko, ZbrZtb, ZbrSta) VALUES ('K01', 'A0101', 1, NULL);
INSERT INTO KvSystem.Kvs301Asw (AswNum, AswLiz, AswMnd, AswGvo, AswGbi, AswPnr, AswBkl, AswGrp, AswAan, AswAtp, AswSta) VALUES
  ('B01', 1, 1, '2020-01-01 00:00:00', NULL, '1001', 'K01', NULL, NULL, NULL, NULL),
  ('B02', 1, 1, '2020-01-01 00:00:00', NULL, '1002', 'K01', NULL, NULL, NULL, NULL),
  ('B03', 1, 1, '2020-01-01 00:00:00', NULL, '1003', 'K01', NULL, NULL, NULL, NULL),
  ('B04', 1, 1, '2020-01-01 00:00:00', NULL, '1004', 'K01', NULL, NULL, NULL, NULL),
  ('B05', 1, 1, '2020-01-01 00:00:00', NULL, '1005', 'K01', NULL, NULL, NULL, NULL),
  ('B06', 1, 1, '2020-01-01 00:00:00', NULL, '1006', 'K01', NULL, NULL, NULL, NULL),
  ('B07', 1, 1, '2020-01-01 00:00:00', NULL, '1007', 'K01', NULL, NULL, NULL, NULL),
  ('B08', 1, 1, '2020-01-01 00:00:00', NULL, '1008', 'K01', NULL, NULL, NULL, NULL),
  ('B09', 1, 1, '2020-01-01 00:00:00', NULL, '1009', 'K01', NULL, NULL, NULL, NULL),
  ('B10', 1, 1, '2020-01-01 00:00:00', NULL, '1010', 'K01', NULL, NULL, NULL, NULL);
INSERT INTO KvSystem.Kvs113Awv (AwvNum, AwvSto, AwvSta) VALUES
  ('B01', NULL, NULL), ('B02', NULL, NULL), ('B03', NULL, NULL), ('B04', NULL, NULL),
  ('B05', NULL, NULL), ('B06', NULL, NULL), ('B07', NULL, NULL), ('B08', NULL, NULL),
  ('B09', NULL, NULL), ('B10', NULL, NULL);
INSERT INTO MND01.Kvs300Pnr (PnrNum, PnrSal, PnrSpr, PnrSta) VALUES
  ('1001', NULL, 1, NULL), ('1002', NULL, 1, NULL), ('1003', NULL, 1, NULL),
  ('1004', NULL, 1, NULL), ('1005', NULL, 1, NULL), ('1006', NULL, 1, NULL),
  ('1007', NULL, 1, NULL), ('1008', NULL, 1, NULL), ('1009', NULL, 1, NULL),
  ('1010', NULL, 1, NULL);
INSERT INTO MND01.Kvs320Tgb (TGBPNR, TGBDTM, TGBZTR, TGBVT1, TGBSA1, TGBVT2, TGBSA2, TGBVT3, TGBSA3, TGBVT4, TGBSA4, TGBVT5, TGBSA5, TGBVT6, TGBSA6, TGBVT7, TGBSA7) VALUES
  ('1001', '{{YESTERDAY}} 00:00:00', 1, 30, -30, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('1002', '{{YESTERDAY}} 00:00:00', 1, NULL, -1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('1003', '{{YESTERDAY}} 00:00:00', 1, 300, 299, 1000, 20, 500, NULL, 7, NULL, NULL, NULL, NULL, NULL, NULL, 5),
  ('1004', '{{YESTERDAY}} 00:00:00', 1, 600, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('1004', '{{TODAY}} 00:00:00', 1, 5, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('1004', '{{YESTERDAY}} 00:00:00', 2, 7, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('1004', '2020-06-15 00:00:00', 1, 9, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('1005', '{{YESTERDAY}} 00:00:00', 1, -6000, 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('1006', '{{YESTERDAY}} 00:00:00', 1, 3000, 3000, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('1007', '{{YESTERDAY}} 00:00:00', 1, 60000, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('1008', '{{YESTERDAY}} 00:00:00', 1, -70000, -5000, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('1009', '{{YESTERDAY}} 00:00:00', 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('1010', '{{TODAY}} 00:00:00', 1, 100, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('1010', '{{TOMORROW}} 00:00:00', 1, 100, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('1010', '{{YESTERDAY}} 00:00:00', 0, 100, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('1010', '{{YESTERDAY}} 00:00:00', NULL, 100, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
)";

class Dnl17RecordTest : public RecordRunTest {};

TEST_P(Dnl17RecordTest, BalanceColumnsShowYesterdaysFirstBalanceInHoursAndMinutes) {
  RecordRuns runs = RunAll({"MND01"}, std::string(kTerminals) + kBalanceData, {{"QVDNL17P", "T1"}});
  ASSERT_EQ(runs.runs.size(), 1u);

  struct Case {
    const char* badge;
    const char* balance;  // columns 23-29
  };
  const Case cases[] = {
      {"B01", "  0,00 "},  // 30 - 30
      {"B02", "  0,01-"},  // NULL - 1: the NULL counts as 0
      {"B03", "  9,59 "},  // 599
      {"B04", " 10,00 "},  // 600, the other rows of 1004 ignored
      {"B05", " 99,59-"},  // -5999
      {"B06", "100,00 "},  // 6000
      {"B07", "999,59 "},  // 60000 shows the largest that fits
      {"B08", "999,59-"},  // -75000 likewise, with its sign
      {"B09", "  0,00 "},  // all fourteen columns NULL
      {"B10", "       "},  // no row that counts
  };
  std::vector<std::string> want;
  for (const Case& c : cases) want.push_back(Record(c.badge, "20200101", "11", c.balance, "01K01"));

  EXPECT_EQ(Records(runs.runs[0].file), want);
  EXPECT_EQ(runs.runs[0].console,
            Console("Saldo Ermitteln. Pnr: 1010 SQLCode:1403\n", 10, 10));
}

// Classes admitted at one reader each: K02 at T2's reader 2, K05 at T2's
// reader 5, K11 at T3's reader 11, K12 at T3's reader 12, which is beyond the
// eleven groups. Once a class is admitted at any reader, the groups list every
// reader of the terminal up to 11.
constexpr char kReaderData[] = R"(
INSERT INTO KvSystem.Kvs404Zbr (ZbrZbk, ZbrZko, ZbrZtb, ZbrSta) VALUES
  ('K02', 'B0202', 1, NULL), ('K05', 'B0205', 1, NULL),
  ('K11', 'C0311', 1, NULL), ('K12', 'C0312', 1, NULL);
INSERT INTO KvSystem.Kvs301Asw (AswNum, AswLiz, AswMnd, AswGvo, AswGbi, AswPnr, AswBkl, AswGrp, AswAan, AswAtp, AswSta) VALUES
  ('R02', 1, 1, '2020-01-01 00:00:00', NULL, '2001', 'K02', NULL, NULL, NULL, NULL),
  ('R05', 1, 1, '2020-01-01 00:00:00', NULL, '2002', 'K05', NULL, NULL, NULL, NULL),
  ('R11', 1, 1, '2020-01-01 00:00:00', NULL, '2003', 'K11', NULL, NULL, NULL, NULL),
  ('R12', 1, 1, '2020-01-01 00:00:00', NULL, '2004', 'K12', NULL, NULL, NULL, NULL);
INSERT INTO KvSystem.Kvs113Awv (AwvNum, AwvSto, AwvSta) VALUES
  ('R02', NULL, NULL), ('R05', NULL, NULL), ('R11', NULL, NULL), ('R12', NULL, NULL);
INSERT INTO MND01.Kvs300Pnr (PnrNum, PnrSal, PnrSpr, PnrSta) VALUES
  ('2001', NULL, 1, NULL), ('2002', NULL, 1, NULL), ('2003', NULL, 1, NULL), ('2004', NULL, 1, NULL);
INSERT INTO MND01.Kvs320Tgb (TGBPNR, TGBDTM, TGBZTR, TGBVT1, TGBSA1) VALUES
  ('2001', '{{YESTERDAY}} 00:00:00', 1, 61, NULL),
  ('2002', '{{YESTERDAY}} 00:00:00', 1, 61, NULL),
  ('2003', '{{YESTERDAY}} 00:00:00', 1, 61, NULL),
  ('2004', '{{YESTERDAY}} 00:00:00', 1, 61, NULL);
)";

TEST_P(Dnl17RecordTest, ReaderGroupsListTheTerminalsReadersUpToElevenOnceTheClassIsAdmitted) {
  RecordRuns runs = RunAll({"MND01"}, std::string(kTerminals) + kReaderData,
                           {{"QVDNL17P", "T2"}, {"QVDNL17P", "T3"}});
  ASSERT_EQ(runs.runs.size(), 2u);
  const std::string bal = "  1,01 ";

  // T2: readers 1, 2 and 5 in groups 1, 2 and 5, whichever of them admits
  // the class; K11 and K12 have no rule here: time recording only.
  EXPECT_EQ(Records(runs.runs[0].file),
            (std::vector<std::string>{
                Record("R02", "20200101", "11", bal, "01K0202K02" + Blanks(10) + "05K02"),
                Record("R05", "20200101", "11", bal, "01K0502K05" + Blanks(10) + "05K05"),
                Record("R11", "20200101", "10", bal, ""),
                Record("R12", "20200101", "10", bal, ""),
            }));
  EXPECT_EQ(runs.runs[0].console, Console("", 4, 4));

  // T3: K11 fills all eleven groups up to column 84; reader 12 is not
  // considered, so K12 has no access at all.
  EXPECT_EQ(Records(runs.runs[1].file),
            (std::vector<std::string>{
                Record("R02", "20200101", "10", bal, ""),
                Record("R05", "20200101", "10", bal, ""),
                Record("R11", "20200101", "11", bal,
                       "01K1102K1103K1104K1105K1106K1107K1108K1109K1110K1111K11"),
                Record("R12", "20200101", "10", bal, ""),
            }));
  EXPECT_EQ(runs.runs[1].console, Console("", 4, 4));
}

// K27 is admitted at T2's reader 2 and T3's reader 7, K99 nowhere. The
// locations' short texts have 7 characters ("Empfang") and 2 ("Ab"); the
// deleted location of L4 is not found.
constexpr char kLocationData[] = R"(
INSERT INTO KvSystem.Kvs404Zbr (ZbrZbk, ZbrZko, ZbrZtb, ZbrSta) VALUES
  ('K27', 'B0202', 1, NULL), ('K27', 'C0307', 1, NULL);
INSERT INTO KvSystem.Kvs113Sto (StoNum, StoKtx, StoSta) VALUES
  ('700', 'Empfang', NULL), ('20', 'Ab', NULL), ('99', 'Lager', 4);
INSERT INTO KvSystem.Kvs301Asw (AswNum, AswLiz, AswMnd, AswGvo, AswGbi, AswPnr, AswBkl, AswGrp, AswAan, AswAtp, AswSta) VALUES
  ('L1', 1, 1, '2020-01-01 00:00:00', NULL, '3001', 'K27', NULL, NULL, NULL, NULL),
  ('L2', 1, 1, '2020-01-01 00:00:00', NULL, '3002', 'K27', NULL, NULL, NULL, NULL),
  ('L3', 1, 1, '2020-01-01 00:00:00', NULL, '3003', 'K99', NULL, NULL, NULL, NULL),
  ('L4', 1, 1, '2020-01-01 00:00:00', NULL, '3004', 'K27', NULL, NULL, NULL, NULL);
INSERT INTO KvSystem.Kvs113Awv (AwvNum, AwvSto, AwvSta) VALUES
  ('L1', '700', NULL), ('L2', '20', NULL), ('L3', '20', NULL), ('L4', '99', NULL);
INSERT INTO MND01.Kvs300Pnr (PnrNum, PnrSal, PnrSpr, PnrSta) VALUES
  ('3001', NULL, 1, NULL), ('3002', NULL, 1, NULL), ('3003', NULL, 1, NULL), ('3004', NULL, 1, NULL);
INSERT INTO MND01.Kvs320Tgb (TGBPNR, TGBDTM, TGBZTR, TGBVT1, TGBSA1) VALUES
  ('3001', '{{YESTERDAY}} 00:00:00', 1, 0, 0),
  ('3002', '{{YESTERDAY}} 00:00:00', 1, 0, 0),
  ('3003', '{{YESTERDAY}} 00:00:00', 1, 0, 0),
  ('3004', '{{YESTERDAY}} 00:00:00', 1, 0, 0);
)";

TEST_P(Dnl17RecordTest, KnownLocationTakesTheGroupOfReaderSeven) {
  RecordRuns runs = RunAll({"MND01"}, std::string(kTerminals) + kLocationData,
                           {{"QVDNL17P", "T2"}, {"QVDNL17P", "T3"}});
  ASSERT_EQ(runs.runs.size(), 2u);
  const std::string bal = "  0,00 ";
  const std::string t2_k27 = "01K2702K27" + Blanks(10) + "05K27" + Blanks(5);  // groups 1-6

  // T2 has no reader 7: the location group stands alone in columns 60-64,
  // also for L3, which has time recording only; "Ab" leaves column 64 blank.
  EXPECT_EQ(Records(runs.runs[0].file),
            (std::vector<std::string>{
                Record("L1", "20200101", "11", bal, t2_k27 + "07Emp"),
                Record("L2", "20200101", "11", bal, t2_k27 + "07Ab "),
                Record("L3", "20200101", "10", bal, Blanks(30) + "07Ab "),
                Record("L4", "20200101", "11", bal, "01K2702K27" + Blanks(10) + "05K27"),
            }));
  EXPECT_EQ(runs.runs[0].console, Console("", 4, 4));

  // T3 has reader 7: its group "07K27" is overwritten, and after "Ab" its
  // last class character stays in column 64.
  const std::string t3_1_6 = "01K2702K2703K2704K2705K2706K27";
  const std::string t3_8_11 = "08K2709K2710K2711K27";
  EXPECT_EQ(Records(runs.runs[1].file),
            (std::vector<std::string>{
                Record("L1", "20200101", "11", bal, t3_1_6 + "07Emp" + t3_8_11),
                Record("L2", "20200101", "11", bal, t3_1_6 + "07Ab7" + t3_8_11),
                Record("L3", "20200101", "10", bal, Blanks(30) + "07Ab "),
                Record("L4", "20200101", "11", bal, t3_1_6 + "07K27" + t3_8_11),
            }));
  EXPECT_EQ(runs.runs[1].console, Console("", 4, 4));
}

// C1 has class 0 and gets "E1" from its person's employment kind, valid from
// yesterday. C2 has the five-character class K1234.
// C3 has class 0 and no assignment: the rules for the class text "0  " are
// never asked for the access flag, but the type-3 one at T3's reader 1
// refuses its time recording there.
constexpr char kClassData[] = R"(
INSERT INTO KvSystem.Kvs404Zbr (ZbrZbk, ZbrZko, ZbrZtb, ZbrSta) VALUES
  ('E1', 'B0202', 1, NULL),
  ('K1234', 'B0202', 1, NULL), ('K1234', 'C0311', 1, NULL),
  ('0  ', 'B0202', 1, NULL), ('0  ', 'C0301', 3, NULL);
INSERT INTO KvSystem.Kvs301Asw (AswNum, AswLiz, AswMnd, AswGvo, AswGbi, AswPnr, AswBkl, AswGrp, AswAan, AswAtp, AswSta) VALUES
  ('C1', 1, 1, '2020-01-01 00:00:00', NULL, '4001', '0', NULL, NULL, NULL, NULL),
  ('C2', 1, 1, '2020-01-01 00:00:00', NULL, '4002', 'K1234', NULL, NULL, NULL, NULL),
  ('C3', 1, 1, '2020-01-01 00:00:00', NULL, '4003', '0', NULL, NULL, NULL, NULL);
INSERT INTO KvSystem.Kvs113Awv (AwvNum, AwvSto, AwvSta) VALUES
  ('C1', NULL, NULL), ('C2', NULL, NULL), ('C3', NULL, NULL);
INSERT INTO MND01.Kvs300Pnr (PnrNum, PnrSal, PnrSpr, PnrSta) VALUES
  ('4001', NULL, 1, NULL), ('4002', NULL, 1, NULL), ('4003', NULL, 1, NULL);
INSERT INTO MND01.Kvs310Bsv (BsvPnr, BsvAkr, BsvGvo, BsvGbi, BsvSta) VALUES
  ('4001', 'AKR1', '2020-01-01 00:00:00', NULL, NULL);
INSERT INTO MND01.Kvs408Bzu (BzuZau, BzuKst, BzuVks, BzuAbt, BzuVab, BzuAkr, BzuBkl, BzuGvo, BzuGbi, BzuSta) VALUES
  (NULL, NULL, NULL, NULL, NULL, 'AKR1', 'E1', '{{YESTERDAY}} 00:00:00', NULL, NULL);
INSERT INTO MND01.Kvs320Tgb (TGBPNR, TGBDTM, TGBZTR, TGBVT1, TGBSA1) VALUES
  ('4001', '{{YESTERDAY}} 00:00:00', 1, 61, NULL),
  ('4002', '{{YESTERDAY}} 00:00:00', 1, 61, NULL),
  ('4003', '{{YESTERDAY}} 00:00:00', 1, 61, NULL);
)";

TEST_P(Dnl17RecordTest, ClassColumnsHoldTheClassAsResolved) {
  RecordRuns runs = RunAll({"MND01"}, std::string(kTerminals) + kClassData,
                           {{"QVDNL17P", "T2"}, {"QVDNL17P", "T3"}});
  ASSERT_EQ(runs.runs.size(), 2u);
  const std::string bal = "  1,01 ";
  const std::string since_yesterday = Yyyymmdd(tools::AddDays(runs.today, -1));

  // T2. C1: the two-character class leaves the third class column of each
  // group blank, and the assignment's date replaces the badge's own.
  // C2: each group's class runs two columns into the next group, which
  // overwrites them with its reader number; group 5 keeps all five.
  // C3: no class, so no groups, although a rule for "0  " exists.
  EXPECT_EQ(Records(runs.runs[0].file),
            (std::vector<std::string>{
                Record("C1", since_yesterday, "11", bal, "01E1 02E1 " + Blanks(10) + "05E1 "),
                Record("C2", "20200101", "11", bal, "01K1202K1234" + Blanks(8) + "05K1234"),
                Record("C3", "20200101", "10", bal, ""),
            }));
  EXPECT_EQ(runs.runs[0].console, Console("", 3, 3));

  // T3. C2 fills all eleven groups; group 11's class loses the two
  // characters that would fall past column 84. C3 is refused both ways.
  EXPECT_EQ(Records(runs.runs[1].file),
            (std::vector<std::string>{
                Record("C1", since_yesterday, "10", bal, ""),
                Record("C2", "20200101", "11", bal,
                       "01K1202K1203K1204K1205K1206K1207K1208K1209K1210K1211K12"),
            }));
  EXPECT_EQ(runs.runs[1].console,
            Console("Ausweis C3 ohne Zeit-/Zutrittsberechtigung auf Terminal T3\n", 3, 2));
}

// D1 has no valid-from date. D2's number has 50 characters. D3's number has
// 14 characters and no valid-from date.
constexpr char kLongBadge[] = "D2345678901234567890123456789012345678901234567890";
static_assert(sizeof kLongBadge == 51);

std::string BadgeData() {
  const std::string d2 = kLongBadge;
  return R"(
INSERT INTO KvSystem.Kvs404Zbr (ZbrZbk, ZbrZko, ZbrZtb, ZbrSta) VALUES ('K02', 'B0202', 1, NULL);
INSERT INTO KvSystem.Kvs301Asw (AswNum, AswLiz, AswMnd, AswGvo, AswGbi, AswPnr, AswBkl, AswGrp, AswAan, AswAtp, AswSta) VALUES
  ('D1', 1, 1, NULL, '2099-12-31 23:59:59', '5001', 'K02', NULL, NULL, NULL, NULL),
  (')" + d2 + R"(', 1, 1, '2020-01-01 00:00:00', NULL, '5002', 'K02', NULL, NULL, NULL, NULL),
  ('D3ABCDEFGHIJKL', 1, 1, NULL, '2099-12-31 23:59:59', '5003', 'K02', NULL, NULL, NULL, NULL);
INSERT INTO KvSystem.Kvs113Awv (AwvNum, AwvSto, AwvSta) VALUES
  ('D1', NULL, NULL), (')" + d2 + R"(', NULL, NULL), ('D3ABCDEFGHIJKL', NULL, NULL);
INSERT INTO MND01.Kvs300Pnr (PnrNum, PnrSal, PnrSpr, PnrSta) VALUES
  ('5001', NULL, 1, NULL), ('5002', NULL, 1, NULL), ('5003', NULL, 1, NULL);
INSERT INTO MND01.Kvs320Tgb (TGBPNR, TGBDTM, TGBZTR, TGBVT1, TGBSA1) VALUES
  ('5001', '{{YESTERDAY}} 00:00:00', 1, 61, NULL),
  ('5002', '{{YESTERDAY}} 00:00:00', 1, 61, NULL),
  ('5003', '{{YESTERDAY}} 00:00:00', 1, 61, NULL);
)";
}

TEST_P(Dnl17RecordTest, BadgeNumberAndValidFromColumns) {
  RecordRuns runs = RunAll({"MND01"}, kTerminals + BadgeData(), {{"QVDNL17P", "T2"}});
  ASSERT_EQ(runs.runs.size(), 1u);
  const std::string bal = "  1,01 ";
  const std::string groups = "01K0202K02" + Blanks(10) + "05K02";
  const std::string d2 = kLongBadge;

  // D2: the date, the flags, the balance and groups 1, 2 and 5 overwrite the
  // number; its characters 13-20 are lost and 40-49 show between the groups.
  std::string d2_record =
      d2.substr(0, 13) + "20200101" + "11" + bal + "01K0202K02" + d2.substr(40, 10) + "05K02";
  d2_record.resize(kRecordLength, ' ');
  // D3: its 14th character stands in column 13, so the date columns are not
  // all blank and get no zeros.
  std::string d3_record =
      std::string("D3ABCDEFGHIJK") + "L" + Blanks(7) + "11" + bal + groups;
  d3_record.resize(kRecordLength, ' ');

  EXPECT_EQ(Records(runs.runs[0].file),
            (std::vector<std::string>{Record("D1", "00000000", "11", bal, groups), d2_record,
                                      d3_record}));
  EXPECT_EQ(runs.runs[0].console, Console("", 3, 3));
}

// X1 has two active rows in the badge location table, both naming location
// 700: the badge cursor delivers it twice, and the location lookup finds two
// rows, which is an error and leaves out the location group.
constexpr char kDuplicateData[] = R"(
INSERT INTO KvSystem.Kvs404Zbr (ZbrZbk, ZbrZko, ZbrZtb, ZbrSta) VALUES ('K02', 'B0202', 1, NULL);
INSERT INTO KvSystem.Kvs113Sto (StoNum, StoKtx, StoSta) VALUES ('700', 'Empfang', NULL);
INSERT INTO KvSystem.Kvs301Asw (AswNum, AswLiz, AswMnd, AswGvo, AswGbi, AswPnr, AswBkl, AswGrp, AswAan, AswAtp, AswSta) VALUES
  ('X1', 1, 1, '2020-01-01 00:00:00', NULL, '7001', 'K02', NULL, NULL, NULL, NULL);
INSERT INTO KvSystem.Kvs113Awv (AwvNum, AwvSto, AwvSta) VALUES ('X1', '700', NULL), ('X1', '700', 0);
INSERT INTO MND01.Kvs300Pnr (PnrNum, PnrSal, PnrSpr, PnrSta) VALUES ('7001', NULL, 1, NULL);
INSERT INTO MND01.Kvs320Tgb (TGBPNR, TGBDTM, TGBZTR, TGBVT1, TGBSA1) VALUES
  ('7001', '{{YESTERDAY}} 00:00:00', 1, 61, NULL);
)";

TEST_P(Dnl17RecordTest, FailedLocationLookupAndRefusedDuplicateAreReported) {
  RecordRuns runs =
      RunAll({"MND01"}, std::string(kTerminals) + kDuplicateData, {{"QVDNL17P", "T2"}});
  ASSERT_EQ(runs.runs.size(), 1u);
  const std::string line =
      Record("X1", "20200101", "11", "  1,01 ", "01K0202K02" + Blanks(10) + "05K02");

  EXPECT_EQ(Records(runs.runs[0].file), std::vector<std::string>{line});
  // Both rows read, one line staged; the insert messages have no newline.
  EXPECT_EQ(runs.runs[0].console,
            Console("SQL Standortbez. Ermitteln. SQLCode:-2112\n"
                    "SQL Standortbez. Ermitteln. SQLCode:-2112\n"
                    "Insert-Error Kvs999Tmp! ErrNr: -1User: out_0.dnl  String: " + line,
                    2, 1));
}

// Yesterday's balances that cannot be read as one row. K27 is admitted at
// T2's reader 2; badges with class 0 find no assignment and are refused
// time recording by the type-3 rule for "0  " at T2's reader 1.
//   F0  K27, one TGBZTR 1 row of yesterday: 61 minutes
//   F1  K27, location 700, two such rows: the read fails
//   F2  class 0, two such rows as well, and neither flag: no record
constexpr char kBalanceErrorData[] = R"(
INSERT INTO KvSystem.Kvs404Zbr (ZbrZbk, ZbrZko, ZbrZtb, ZbrSta) VALUES
  ('K27', 'B0202', 1, NULL), ('0  ', 'B0201', 3, NULL);
INSERT INTO KvSystem.Kvs113Sto (StoNum, StoKtx, StoSta) VALUES ('700', 'Empfang', NULL);
INSERT INTO KvSystem.Kvs301Asw (AswNum, AswLiz, AswMnd, AswGvo, AswGbi, AswPnr, AswBkl, AswGrp, AswAan, AswAtp, AswSta) VALUES
  ('F0', 1, 1, '2020-01-01 00:00:00', NULL, '8000', 'K27', NULL, NULL, NULL, NULL),
  ('F1', 1, 1, '2020-01-01 00:00:00', NULL, '8001', 'K27', NULL, NULL, NULL, NULL),
  ('F2', 1, 1, '2020-01-01 00:00:00', NULL, '8002', '0', NULL, NULL, NULL, NULL);
INSERT INTO KvSystem.Kvs113Awv (AwvNum, AwvSto, AwvSta) VALUES
  ('F0', NULL, NULL), ('F1', '700', NULL), ('F2', NULL, NULL);
INSERT INTO MND01.Kvs300Pnr (PnrNum, PnrSal, PnrSpr, PnrSta) VALUES
  ('8000', NULL, 1, NULL), ('8001', NULL, 1, NULL), ('8002', NULL, 1, NULL);
INSERT INTO MND01.Kvs320Tgb (TGBPNR, TGBDTM, TGBZTR, TGBVT1, TGBSA1) VALUES
  ('8000', '{{YESTERDAY}} 00:00:00', 1, 61, NULL),
  ('8001', '{{YESTERDAY}} 00:00:00', 1, 30, NULL),
  ('8001', '{{YESTERDAY}} 00:00:00', 1, 45, NULL),
  ('8002', '{{YESTERDAY}} 00:00:00', 1, 61, NULL),
  ('8002', '{{YESTERDAY}} 00:00:00', 1, 61, NULL);
)";

TEST_P(Dnl17RecordTest, FailedBalanceReadIsReportedAndLeavesOnlyTheBalanceBlank) {
  RecordRuns runs =
      RunAll({"MND01"}, std::string(kTerminals) + kBalanceErrorData, {{"QVDNL17P", "T2"}});
  ASSERT_EQ(runs.runs.size(), 1u);
  const std::string groups = "01K2702K27" + Blanks(10) + "05K27";

  // F1 keeps its flags, its reader groups and the location group; only the
  // balance columns are blank, not F0's balance carried over.
  EXPECT_EQ(Records(runs.runs[0].file),
            (std::vector<std::string>{
                Record("F0", "20200101", "11", "  1,01 ", groups),
                Record("F1", "20200101", "11", Blanks(7), groups + Blanks(5) + "07Emp"),
            }));
  // The balance message comes before the permission decision, so F2 has it
  // too, followed by the refusal.
  EXPECT_EQ(runs.runs[0].console,
            Console("Saldo Ermitteln. Pnr: 8001 SQLCode:-2112\n"
                    "Saldo Ermitteln. Pnr: 8002 SQLCode:-2112\n"
                    "Ausweis F2 ohne Zeit-/Zutrittsberechtigung auf Terminal T2\n",
                    3, 2));
}

INSTANTIATE_TEST_SUITE_P(Engines, Dnl17RecordTest, RecordEngines(), RecordEngineName);

}  // namespace
}  // namespace kv::test
