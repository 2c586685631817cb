// QVDNL60P end to end: the real korvantis binary on an installation of the
// test's own data, on each engine. Every record below is laid out by hand
// from the 45-column layout: badge number 0-12, valid from 13-20, time flag
// 21, access flag 22, the balance that the first entry of the terminal's
// balance list names 23-29, three reader groups of five columns from 30 on
// (reader number, then class).
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "tests/records/record_run.h"
#include "tools/date_tokens.h"

namespace kv::test {
namespace {

constexpr std::size_t kRecordLength = 45;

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
  EXPECT_LE(groups.size(), 15u) << groups;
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

const std::string kTenant =
    "INSERT INTO KvSystem.Kvs112Mnd (MndNum, MndLiz, MndSch, MndKon, MndSta) VALUES "
    "(1, 1, 'MND01', 0, NULL);\n";

// Five terminals, each with reader 1 only, that differ in their balance
// lists (German, language 1). The markers are words 11 "#W2", 12 "#W15",
// 13 "#W1" and 14 "#W99"; word 15 has no marker text. Label word 3 exists
// only in English, so entry 0 of list 61 is never delivered.
//   TW2    list 61: #W2, then #W15
//   TW15   list 62: #W15, then #W2 (stored in the other order)
//   TW1    list 63: #W1, then #W2
//   TW99   list 64: #W99, then #W2
//   TWNONE list 65: an entry without marker text, then #W2
constexpr char kBalanceTerminals[] = R"(
INSERT INTO KvSystem.Kvs114Tsm (TsmNam, TsmTyp, TsmSal, TsmSpr, TsmSta) VALUES
  ('TW2', '4200-001', '61', 1, NULL),
  ('TW15', '4200-001', '62', 1, NULL),
  ('TW1', '4200-001', '63', 1, NULL),
  ('TW99', '4200-001', '64', 1, NULL),
  ('TWNONE', '4200-001', '65', 1, NULL);
INSERT INTO KvSystem.Kvs115Tfz (TfzTrm, TfzLiz, TfzMnd, TfzSta) VALUES
  ('TW2', 1, 1, NULL), ('TW15', 1, 1, NULL), ('TW1', 1, 1, NULL),
  ('TW99', 1, 1, NULL), ('TWNONE', 1, 1, NULL);
INSERT INTO KvSystem.Kvs401Zls (ZlsTrm, ZlsLes, ZlsZko, ZlsSta) VALUES
  ('TW2', 1, 'A0001', NULL), ('TW15', 1, 'A0001', NULL), ('TW1', 1, 'A0001', NULL),
  ('TW99', 1, 'A0001', NULL), ('TWNONE', 1, 'A0001', NULL);
INSERT INTO KvSystem.Kvs404Zbr (ZbrZbk, ZbrZko, ZbrZtb, ZbrSta) VALUES ('K01', 'A0001', 1, NULL);
INSERT INTO KvSystem.Kvs102Whl (FtxWhl, FtxNumSpr, FtxSpr, FtxT50, FtxT10) VALUES
  (1, 220001, 1, 'Saldo Vortag', NULL),
  (2, 220001, 1, 'Summe 1+2', NULL),
  (3, 220001, 2, 'Sum', NULL),
  (11, 220002, 1, NULL, '#W2'),
  (12, 220002, 1, NULL, '#W15'),
  (13, 220002, 1, NULL, '#W1'),
  (14, 220002, 1, NULL, '#W99');
INSERT INTO KvSystem.G2101SalLst (TsaSal, TsaLfd, TsaSpl, TsaAnz, TsaAus, TsaSta) VALUES
  ('61', 0, 1, 3, 12, NULL),
  ('61', 1, 1, 1, 11, NULL),
  ('61', 2, 1, 2, 12, NULL),
  ('62', 2, 1, 1, 11, NULL),
  ('62', 1, 1, 2, 12, NULL),
  ('63', 1, 1, 1, 13, NULL),
  ('63', 2, 1, 1, 11, NULL),
  ('64', 1, 1, 1, 14, NULL),
  ('64', 2, 1, 1, 11, NULL),
  ('65', 1, 1, 1, 15, NULL),
  ('65', 2, 1, 1, 11, NULL);
)";

// Minutes of yesterday's TGBZTR 1 rows: slot 1 is TGBVT1 + TGBSA1, slot 8
// adds TGBVT2 + TGBSA2. 6003's third pair would change slot 9 only. 6004
// has rows of today, of an older day and of another TGBZTR beside the one
// that counts; 6010 has only such rows.
constexpr char kBalanceData[] = R"(
INSERT INTO KvSystem.Kvs301Asw (AswNum, AswLiz, AswMnd, AswGvo, AswGbi, AswPnr, AswBkl, AswGrp, AswAan, AswAtp, AswSta) VALUES
  ('P01', 1, 1, '2020-01-01 00:00:00', NULL, '6001', 'K01', NULL, NULL, NULL, NULL),
  ('P02', 1, 1, '2020-01-01 00:00:00', NULL, '6002', 'K01', NULL, NULL, NULL, NULL),
  ('P03', 1, 1, '2020-01-01 00:00:00', NULL, '6003', 'K01', NULL, NULL, NULL, NULL),
  ('P04', 1, 1, '2020-01-01 00:00:00', NULL, '6004', 'K01', NULL, NULL, NULL, NULL),
  ('P05', 1, 1, '2020-01-01 00:00:00', NULL, '6005', 'K01', NULL, NULL, NULL, NULL),
  ('P06', 1, 1, '2020-01-01 00:00:00', NULL, '6006', 'K01', NULL, NULL, NULL, NULL),
  ('P07', 1, 1, '2020-01-01 00:00:00', NULL, '6007', 'K01', NULL, NULL, NULL, NULL),
  ('P08', 1, 1, '2020-01-01 00:00:00', NULL, '6008', 'K01', NULL, NULL, NULL, NULL),
  ('P09', 1, 1, '2020-01-01 00:00:00', NULL, '6009', 'K01', NULL, NULL, NULL, NULL),
  ('P10', 1, 1, '2020-01-01 00:00:00', NULL, '6010', 'K01', NULL, NULL, NULL, NULL);
INSERT INTO KvSystem.Kvs113Awv (AwvNum, AwvSto, AwvSta) VALUES
  ('P01', NULL, NULL), ('P02', NULL, NULL), ('P03', NULL, NULL), ('P04', NULL, NULL),
  ('P05', NULL, NULL), ('P06', NULL, NULL), ('P07', NULL, NULL), ('P08', NULL, NULL),
  ('P09', NULL, NULL), ('P10', NULL, NULL);
INSERT INTO MND01.Kvs300Pnr (PnrNum, PnrSal, PnrSpr, PnrSta) VALUES
  ('6001', NULL, 1, NULL), ('6002', NULL, 1, NULL), ('6003', NULL, 1, NULL),
  ('6004', NULL, 1, NULL), ('6005', NULL, 1, NULL), ('6006', NULL, 1, NULL),
  ('6007', NULL, 1, NULL), ('6008', NULL, 1, NULL), ('6009', NULL, 1, NULL),
  ('6010', NULL, 1, NULL);
INSERT INTO MND01.Kvs320Tgb (TGBPNR, TGBDTM, TGBZTR, TGBVT1, TGBSA1, TGBVT2, TGBSA2, TGBVT3, TGBSA3, TGBVT4, TGBSA4, TGBVT5, TGBSA5, TGBVT6, TGBSA6, TGBVT7, TGBSA7) VALUES
  ('6001', '{{YESTERDAY}} 00:00:00', 1, 30, -30, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('6002', '{{YESTERDAY}} 00:00:00', 1, NULL, -1, 61, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('6003', '{{YESTERDAY}} 00:00:00', 1, 300, 299, 1, NULL, 500, NULL, 7, NULL, NULL, NULL, NULL, NULL, NULL, 5),
  ('6004', '{{YESTERDAY}} 00:00:00', 1, 600, 0, NULL, -1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('6004', '{{TODAY}} 00:00:00', 1, 5, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('6004', '{{YESTERDAY}} 00:00:00', 2, 7, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('6004', '2020-06-15 00:00:00', 1, 9, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('6005', '{{YESTERDAY}} 00:00:00', 1, -6000, 1, -1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('6006', '{{YESTERDAY}} 00:00:00', 1, 3000, 3000, -1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('6007', '{{YESTERDAY}} 00:00:00', 1, 60000, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('6008', '{{YESTERDAY}} 00:00:00', 1, -70000, -5000, 75000, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('6009', '{{YESTERDAY}} 00:00:00', 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('6010', '{{TODAY}} 00:00:00', 1, 100, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('6010', '{{TOMORROW}} 00:00:00', 1, 100, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('6010', '{{YESTERDAY}} 00:00:00', 0, 100, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('6010', '{{YESTERDAY}} 00:00:00', NULL, 100, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
)";

class Dnl60RecordTest : public RecordRunTest {};

TEST_P(Dnl60RecordTest, FirstBalanceListEntryChoosesTheBalance) {
  RecordRuns runs = RunAll({"MND01"}, kTenant + kBalanceTerminals + kBalanceData,
                           {{"QVDNL60P", "TW2"},
                            {"QVDNL60P", "TW15"},
                            {"QVDNL60P", "TW1"},
                            {"QVDNL60P", "TW99"},
                            {"QVDNL60P", "TWNONE"}});
  ASSERT_EQ(runs.runs.size(), 5u);

  struct Case {
    const char* badge;
    const char* slot1;  // "#W2": TGBVT1 + TGBSA1
    const char* slot8;  // "#W15": slot 1 + TGBVT2 + TGBSA2
  };
  const Case cases[] = {
      {"P01", "  0,00 ", "  0,00 "},  // 0; 0
      {"P02", "  0,01-", "  1,00 "},  // -1; 60
      {"P03", "  9,59 ", " 10,00 "},  // 599; 600
      {"P04", " 10,00 ", "  9,59 "},  // 600; 599, the other rows of 6004 ignored
      {"P05", " 99,59-", "100,00-"},  // -5999; -6000
      {"P06", "100,00 ", " 99,59 "},  // 6000; 5999
      {"P07", "999,59 ", "999,59 "},  // 60000 shows the largest that fits
      {"P08", "999,59-", "  0,00 "},  // -75000; 0
      {"P09", "  0,00 ", "  0,00 "},  // all fourteen columns NULL
      {"P10", "       ", "       "},  // no row that counts, and no message
  };
  std::vector<std::string> slot1, slot8, blank;
  for (const Case& c : cases) {
    slot1.push_back(Record(c.badge, "20200101", "11", c.slot1, "01K01"));
    slot8.push_back(Record(c.badge, "20200101", "11", c.slot8, "01K01"));
    blank.push_back(Record(c.badge, "20200101", "11", Blanks(7), "01K01"));
  }

  EXPECT_EQ(Records(runs.runs[0].file), slot1) << "TW2";
  EXPECT_EQ(Records(runs.runs[1].file), slot8) << "TW15";
  // "#W1" is no daily balance, "#W99" no marker at all, and an entry without
  // marker text leaves the marker empty; the "#W2" after them is never read.
  EXPECT_EQ(Records(runs.runs[2].file), blank) << "TW1";
  EXPECT_EQ(Records(runs.runs[3].file), blank) << "TW99";
  EXPECT_EQ(Records(runs.runs[4].file), blank) << "TWNONE";
  for (const RecordRun& run : runs.runs) EXPECT_EQ(run.console, Console("", 10, 10));
}

// One terminal per daily balance marker, each with reader 1 only and a list
// whose first entry carries that marker. Person 9001's row of yesterday has
// a different sum in every slot: pairs 60+1, 600-5, -30+NULL, NULL+754,
// 6000+59, -1000-1, 119+1.
struct MarkerCase {
  const char* terminal;
  const char* marker;
  const char* balance;  // columns 23-29
};
const MarkerCase kMarkerCases[] = {
    {"TM9", "#W9", "  9,55 "},    // slot 2: 595
    {"TM10", "#W10", "  0,30-"},  // slot 3: -30
    {"TM11", "#W11", " 12,34 "},  // slot 4: 754
    {"TM12", "#W12", "100,59 "},  // slot 5: 6059
    {"TM13", "#W13", " 16,41-"},  // slot 6: -1001
    {"TM14", "#W14", "  2,00 "},  // slot 7: 120
    {"TM16", "#W16", "  9,25 "},  // slot 9: 595 - 30 = 565
};

std::string MarkerData() {
  std::string data = kTenant + R"(
INSERT INTO KvSystem.Kvs404Zbr (ZbrZbk, ZbrZko, ZbrZtb, ZbrSta) VALUES ('K01', 'A0001', 1, NULL);
INSERT INTO KvSystem.Kvs102Whl (FtxWhl, FtxNumSpr, FtxSpr, FtxT50, FtxT10) VALUES (1, 220001, 1, 'Saldo', NULL);
INSERT INTO KvSystem.Kvs301Asw (AswNum, AswLiz, AswMnd, AswGvo, AswGbi, AswPnr, AswBkl, AswGrp, AswAan, AswAtp, AswSta) VALUES
  ('M1', 1, 1, '2020-01-01 00:00:00', NULL, '9001', 'K01', NULL, NULL, NULL, NULL);
INSERT INTO KvSystem.Kvs113Awv (AwvNum, AwvSto, AwvSta) VALUES ('M1', NULL, NULL);
INSERT INTO MND01.Kvs300Pnr (PnrNum, PnrSal, PnrSpr, PnrSta) VALUES ('9001', NULL, 1, NULL);
INSERT INTO MND01.Kvs320Tgb (TGBPNR, TGBDTM, TGBZTR, TGBVT1, TGBSA1, TGBVT2, TGBSA2, TGBVT3, TGBSA3, TGBVT4, TGBSA4, TGBVT5, TGBSA5, TGBVT6, TGBSA6, TGBVT7, TGBSA7) VALUES
  ('9001', '{{YESTERDAY}} 00:00:00', 1, 60, 1, 600, -5, -30, NULL, NULL, 754, 6000, 59, -1000, -1, 119, 1);
)";
  // Terminal n of the table shows list "Ln", whose only entry has label
  // word 1 and marker word 100 + n.
  int n = 0;
  for (const MarkerCase& c : kMarkerCases) {
    ++n;
    const std::string terminal = c.terminal;
    const std::string list = "L" + std::to_string(n);
    const std::string word = std::to_string(100 + n);
    data += "INSERT INTO KvSystem.Kvs114Tsm (TsmNam, TsmTyp, TsmSal, TsmSpr, TsmSta) VALUES ('" + terminal +
            "', '4200-001', '" + list + "', 1, NULL);\n" +
            "INSERT INTO KvSystem.Kvs115Tfz (TfzTrm, TfzLiz, TfzMnd, TfzSta) VALUES ('" + terminal +
            "', 1, 1, NULL);\n" +
            "INSERT INTO KvSystem.Kvs401Zls (ZlsTrm, ZlsLes, ZlsZko, ZlsSta) VALUES ('" + terminal +
            "', 1, 'A0001', NULL);\n" +
            "INSERT INTO KvSystem.Kvs102Whl (FtxWhl, FtxNumSpr, FtxSpr, FtxT50, FtxT10) VALUES (" + word +
            ", 220002, 1, NULL, '" + c.marker + "');\n" +
            "INSERT INTO KvSystem.G2101SalLst (TsaSal, TsaLfd, TsaSpl, TsaAnz, TsaAus, TsaSta) VALUES ('" +
            list + "', 1, 1, 1, " + word + ", NULL);\n";
  }
  return data;
}

TEST_P(Dnl60RecordTest, EachDailyBalanceMarkerChoosesItsSlot) {
  std::vector<Invocation> invocations;
  for (const MarkerCase& c : kMarkerCases) invocations.push_back({"QVDNL60P", c.terminal});
  RecordRuns runs = RunAll({"MND01"}, MarkerData(), invocations);
  ASSERT_EQ(runs.runs.size(), std::size(kMarkerCases));

  for (std::size_t k = 0; k < std::size(kMarkerCases); ++k) {
    const MarkerCase& c = kMarkerCases[k];
    EXPECT_EQ(Records(runs.runs[k].file),
              std::vector<std::string>{Record("M1", "20200101", "11", c.balance, "01K01")})
        << c.marker;
    EXPECT_EQ(runs.runs[k].console, Console("", 1, 1)) << c.marker;
  }
}

// Yesterday's balances that cannot be read as one row, on TW2 (#W2) and
// TW15 (#W15). Badges with class 0 find no assignment and are refused time
// recording by the type-3 rule for "0  " at reader 1.
//   F0  K01, one TGBZTR 1 row of yesterday: 61 and 30 minutes in pairs 1, 2
//   F1  K01, two such rows: the read fails
//   F2  class 0, two such rows as well, and neither flag: no record
constexpr char kBalanceErrorData[] = R"(
INSERT INTO KvSystem.Kvs404Zbr (ZbrZbk, ZbrZko, ZbrZtb, ZbrSta) VALUES ('0  ', 'A0001', 3, NULL);
INSERT INTO KvSystem.Kvs301Asw (AswNum, AswLiz, AswMnd, AswGvo, AswGbi, AswPnr, AswBkl, AswGrp, AswAan, AswAtp, AswSta) VALUES
  ('F0', 1, 1, '2020-01-01 00:00:00', NULL, '8000', 'K01', NULL, NULL, NULL, NULL),
  ('F1', 1, 1, '2020-01-01 00:00:00', NULL, '8001', 'K01', NULL, NULL, NULL, NULL),
  ('F2', 1, 1, '2020-01-01 00:00:00', NULL, '8002', '0', NULL, NULL, NULL, NULL);
INSERT INTO KvSystem.Kvs113Awv (AwvNum, AwvSto, AwvSta) VALUES
  ('F0', NULL, NULL), ('F1', NULL, NULL), ('F2', NULL, NULL);
INSERT INTO MND01.Kvs300Pnr (PnrNum, PnrSal, PnrSpr, PnrSta) VALUES
  ('8000', NULL, 1, NULL), ('8001', NULL, 1, NULL), ('8002', NULL, 1, NULL);
INSERT INTO MND01.Kvs320Tgb (TGBPNR, TGBDTM, TGBZTR, TGBVT1, TGBSA1, TGBVT2, TGBSA2) VALUES
  ('8000', '{{YESTERDAY}} 00:00:00', 1, 61, NULL, 30, NULL),
  ('8001', '{{YESTERDAY}} 00:00:00', 1, 30, NULL, 1, NULL),
  ('8001', '{{YESTERDAY}} 00:00:00', 1, 45, NULL, 2, NULL),
  ('8002', '{{YESTERDAY}} 00:00:00', 1, 61, NULL, 3, NULL),
  ('8002', '{{YESTERDAY}} 00:00:00', 1, 61, NULL, 4, NULL);
)";

TEST_P(Dnl60RecordTest, FailedBalanceReadIsSilentAndLeavesOnlyTheBalanceBlank) {
  RecordRuns runs = RunAll({"MND01"}, kTenant + kBalanceTerminals + kBalanceErrorData,
                           {{"QVDNL60P", "TW2"}, {"QVDNL60P", "TW15"}});
  ASSERT_EQ(runs.runs.size(), 2u);

  struct Case {
    const char* terminal;
    const char* f0_balance;
  };
  const Case cases[] = {{"TW2", "  1,01 "}, {"TW15", "  1,31 "}};  // 61; 61 + 30
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    const Case& c = cases[k];
    // F1 has its flags and reader group, and blank balance columns rather
    // than F0's figure; no message, not even before F2's refusal.
    EXPECT_EQ(Records(runs.runs[k].file),
              (std::vector<std::string>{Record("F0", "20200101", "11", c.f0_balance, "01K01"),
                                        Record("F1", "20200101", "11", Blanks(7), "01K01")}))
        << c.terminal;
    EXPECT_EQ(runs.runs[k].console,
              Console(std::string("Ausweis F2 ohne Zeit-/Zutrittsberechtigung auf Terminal ") + c.terminal +
                          "\n",
                      3, 2))
        << c.terminal;
  }
}

// T2 has readers 1, 2 and 5, T3 readers 1 to 12; neither has a balance list.
constexpr char kTerminals[] = R"(
INSERT INTO KvSystem.Kvs114Tsm (TsmNam, TsmTyp, TsmSal, TsmSpr, TsmSta) VALUES
  ('T2', '4200-001', NULL, 1, NULL),
  ('T3', '4200-001', NULL, 1, NULL);
INSERT INTO KvSystem.Kvs115Tfz (TfzTrm, TfzLiz, TfzMnd, TfzSta) VALUES
  ('T2', 1, 1, NULL), ('T3', 1, 1, NULL);
INSERT INTO KvSystem.Kvs401Zls (ZlsTrm, ZlsLes, ZlsZko, ZlsSta) VALUES
  ('T2', 1, 'B0201', NULL), ('T2', 2, 'B0202', NULL), ('T2', 5, 'B0205', NULL),
  ('T3', 1, 'C0301', NULL), ('T3', 2, 'C0302', NULL), ('T3', 3, 'C0303', NULL),
  ('T3', 4, 'C0304', NULL), ('T3', 5, 'C0305', NULL), ('T3', 6, 'C0306', NULL),
  ('T3', 7, 'C0307', NULL), ('T3', 8, 'C0308', NULL), ('T3', 9, 'C0309', NULL),
  ('T3', 10, 'C0310', NULL), ('T3', 11, 'C0311', NULL), ('T3', 12, 'C0312', NULL);
)";

// K02 is admitted at T2's reader 2, K03 at T3's reader 3, K05 at T2's
// reader 5 and T3's reader 4, both beyond the three groups.
constexpr char kReaderData[] = R"(
INSERT INTO KvSystem.Kvs404Zbr (ZbrZbk, ZbrZko, ZbrZtb, ZbrSta) VALUES
  ('K02', 'B0202', 1, NULL), ('K03', 'C0303', 1, NULL),
  ('K05', 'B0205', 1, NULL), ('K05', 'C0304', 1, NULL);
INSERT INTO KvSystem.Kvs301Asw (AswNum, AswLiz, AswMnd, AswGvo, AswGbi, AswPnr, AswBkl, AswGrp, AswAan, AswAtp, AswSta) VALUES
  ('R02', 1, 1, '2020-01-01 00:00:00', NULL, '2001', 'K02', NULL, NULL, NULL, NULL),
  ('R03', 1, 1, '2020-01-01 00:00:00', NULL, '2002', 'K03', NULL, NULL, NULL, NULL),
  ('R05', 1, 1, '2020-01-01 00:00:00', NULL, '2003', 'K05', NULL, NULL, NULL, NULL);
INSERT INTO KvSystem.Kvs113Awv (AwvNum, AwvSto, AwvSta) VALUES
  ('R02', NULL, NULL), ('R03', NULL, NULL), ('R05', NULL, NULL);
INSERT INTO MND01.Kvs300Pnr (PnrNum, PnrSal, PnrSpr, PnrSta) VALUES
  ('2001', NULL, 1, NULL), ('2002', NULL, 1, NULL), ('2003', NULL, 1, NULL);
)";

TEST_P(Dnl60RecordTest, ReaderGroupsListTheTerminalsReadersUpToThree) {
  RecordRuns runs = RunAll({"MND01"}, kTenant + kTerminals + kReaderData,
                           {{"QVDNL60P", "T2"}, {"QVDNL60P", "T3"}});
  ASSERT_EQ(runs.runs.size(), 2u);
  const std::string no_balance = Blanks(7);

  // T2: readers 1 and 2 in groups 1 and 2, group 3 blank; reader 5 is not
  // read, so K05 has time recording only.
  EXPECT_EQ(Records(runs.runs[0].file),
            (std::vector<std::string>{
                Record("R02", "20200101", "11", no_balance, "01K0202K02"),
                Record("R03", "20200101", "10", no_balance, ""),
                Record("R05", "20200101", "10", no_balance, ""),
            }));
  EXPECT_EQ(runs.runs[0].console, Console("", 3, 3));

  // T3: all three groups once K03 is admitted at reader 3; reader 4 is not
  // read either.
  EXPECT_EQ(Records(runs.runs[1].file),
            (std::vector<std::string>{
                Record("R02", "20200101", "10", no_balance, ""),
                Record("R03", "20200101", "11", no_balance, "01K0302K0303K03"),
                Record("R05", "20200101", "10", no_balance, ""),
            }));
  EXPECT_EQ(runs.runs[1].console, Console("", 3, 3));
}

// C1 has class 0 and gets "E1" from its person's employment kind, valid from
// yesterday. C2 has the five-character class K1234. C3 has class 0 and no
// assignment: the rules for the class text "0  " are never asked for the
// access flag, but the type-3 one at T3's reader 1 refuses its time
// recording there.
constexpr char kClassData[] = R"(
INSERT INTO KvSystem.Kvs404Zbr (ZbrZbk, ZbrZko, ZbrZtb, ZbrSta) VALUES
  ('E1', 'B0202', 1, NULL),
  ('K1234', 'B0202', 1, NULL), ('K1234', 'C0302', 1, NULL),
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
)";

TEST_P(Dnl60RecordTest, ClassColumnsHoldTheClassAsResolved) {
  RecordRuns runs = RunAll({"MND01"}, kTenant + kTerminals + kClassData,
                           {{"QVDNL60P", "T2"}, {"QVDNL60P", "T3"}});
  ASSERT_EQ(runs.runs.size(), 2u);
  const std::string no_balance = Blanks(7);
  const std::string since_yesterday = Yyyymmdd(tools::AddDays(runs.today, -1));

  // T2. C1: the two-character class leaves the third class column of each
  // group blank, and the assignment's date replaces the badge's own.
  // C2: group 1's class runs two columns into group 2, which overwrites
  // them with its reader number; group 2 keeps all five, columns 37-41.
  // C3: no class, so no groups, although a rule for "0  " exists.
  EXPECT_EQ(Records(runs.runs[0].file),
            (std::vector<std::string>{
                Record("C1", since_yesterday, "11", no_balance, "01E1 02E1 "),
                Record("C2", "20200101", "11", no_balance, "01K1202K1234"),
                Record("C3", "20200101", "10", no_balance, ""),
            }));
  EXPECT_EQ(runs.runs[0].console, Console("", 3, 3));

  // T3. C2 fills the three groups; group 3's class loses the two characters
  // that would fall past column 44. C3 is refused both ways.
  EXPECT_EQ(Records(runs.runs[1].file),
            (std::vector<std::string>{
                Record("C1", since_yesterday, "10", no_balance, ""),
                Record("C2", "20200101", "11", no_balance, "01K1202K1203K12"),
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
)";
}

TEST_P(Dnl60RecordTest, BadgeNumberAndValidFromColumns) {
  RecordRuns runs = RunAll({"MND01"}, kTenant + kTerminals + BadgeData(), {{"QVDNL60P", "T2"}});
  ASSERT_EQ(runs.runs.size(), 1u);
  const std::string no_balance = Blanks(7);
  const std::string d2 = kLongBadge;

  // D2: the date, the flags, the balance and groups 1 and 2 overwrite the
  // number; its characters 40-44 stay where group 3 is blank, and 45-49
  // fall past the record's end.
  const std::string d2_record =
      d2.substr(0, 13) + "20200101" + "11" + no_balance + "01K0202K02" + d2.substr(40, 5);
  // D3: its 14th character stands in column 13, so the date columns are not
  // all blank and get no zeros.
  const std::string d3_record =
      std::string("D3ABCDEFGHIJK") + "L" + Blanks(7) + "11" + no_balance + "01K0202K02" + Blanks(5);

  EXPECT_EQ(Records(runs.runs[0].file),
            (std::vector<std::string>{Record("D1", "00000000", "11", no_balance, "01K0202K02"),
                                      d2_record, d3_record}));
  EXPECT_EQ(runs.runs[0].console, Console("", 3, 3));
}

// X1 has two active rows in the badge location table, so the badge cursor
// delivers it twice and both rows give the same line.
constexpr char kDuplicateData[] = R"(
INSERT INTO KvSystem.Kvs404Zbr (ZbrZbk, ZbrZko, ZbrZtb, ZbrSta) VALUES ('K02', 'B0202', 1, NULL);
INSERT INTO KvSystem.Kvs301Asw (AswNum, AswLiz, AswMnd, AswGvo, AswGbi, AswPnr, AswBkl, AswGrp, AswAan, AswAtp, AswSta) VALUES
  ('X1', 1, 1, '2020-01-01 00:00:00', NULL, '7001', 'K02', NULL, NULL, NULL, NULL);
INSERT INTO KvSystem.Kvs113Awv (AwvNum, AwvSto, AwvSta) VALUES ('X1', NULL, NULL), ('X1', '700', 0);
INSERT INTO MND01.Kvs300Pnr (PnrNum, PnrSal, PnrSpr, PnrSta) VALUES ('7001', NULL, 1, NULL);
)";

TEST_P(Dnl60RecordTest, RefusedDuplicateLineIsReportedAndCountedOnce) {
  RecordRuns runs = RunAll({"MND01"}, kTenant + kTerminals + kDuplicateData, {{"QVDNL60P", "T2"}});
  ASSERT_EQ(runs.runs.size(), 1u);
  const std::string line = Record("X1", "20200101", "11", Blanks(7), "01K0202K02");

  EXPECT_EQ(Records(runs.runs[0].file), std::vector<std::string>{line});
  // Both rows read, one line staged; the insert messages have no newline.
  EXPECT_EQ(runs.runs[0].console,
            Console("Insert-Error Kvs999Tmp! ErrNr: -1User: out_0.dnl  String: " + line, 2, 1));
}

INSTANTIATE_TEST_SUITE_P(Engines, Dnl60RecordTest, RecordEngines(), RecordEngineName);

}  // namespace
}  // namespace kv::test
