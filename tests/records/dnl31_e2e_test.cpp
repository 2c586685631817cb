// QVDNL31P from end to end: the access download of a terminal, built by the
// real korvantis binary from a small installation on each engine. Every
// expected record is written by hand, column by column, from the 48-column
// layout: badge number 0-12, valid from 13-20, valid until 21-28, time flag
// 29, access flag 30, "XXXX,XX-" 31-38, "001" 39-41, class 42-44, location
// text 45-47.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/records/record_run.h"

namespace kv::test {
namespace {

// One record of a badge number of at most 13 characters, a class of at most
// three and a location text of at most three: each field left-justified in
// its columns, blanks after it. Dates are given as they must appear
// ("00000000" for a missing one).
std::string Record(const std::string& badge, const std::string& from, const std::string& until,
                   char time_flag, const std::string& authorization_class,
                   const std::string& location = "") {
  EXPECT_LE(badge.size(), 13u);
  EXPECT_EQ(from.size(), 8u);
  EXPECT_EQ(until.size(), 8u);
  EXPECT_LE(authorization_class.size(), 3u);
  EXPECT_LE(location.size(), 3u);
  std::string line = badge + std::string(13 - badge.size(), ' ') + from + until + time_flag + "1" +
                     "XXXX,XX-" + "001" + authorization_class +
                     std::string(3 - authorization_class.size(), ' ') + location +
                     std::string(3 - location.size(), ' ');
  EXPECT_EQ(line.size(), 48u);
  return line;
}

std::string Joined(const std::vector<std::string>& records) {
  std::string file;
  for (const std::string& r : records) file += r;
  return file;
}

std::string Totals(int read, int staged) {
  return "Ausweise gesamt: " + std::to_string(read) + " davon in Datei gestellt: " +
         std::to_string(staged) + "\n";
}

std::string NoClass(const std::string& badge) {
  return "Ausweis " + badge + " ohne g\xFCltige Berechtigungsklasse\n";
}

std::string NoAccess(const std::string& badge, const std::string& terminal) {
  return "Ausweis " + badge + " ohne Zutrittsberechtigung auf Terminal " + terminal + "\n";
}

// True when output is prefix followed by the blocks in some order: the
// tenant cursors do not order their rows.
bool IsPrefixAndBlocksInAnyOrder(const std::string& output, const std::string& prefix,
                                 std::vector<std::string> blocks) {
  std::sort(blocks.begin(), blocks.end());
  do {
    std::string want = prefix;
    for (const std::string& b : blocks) want += b;
    if (output == want) return true;
  } while (std::next_permutation(blocks.begin(), blocks.end()));
  return false;
}

// Tenant MND01 (licence 1, number 1), linked to terminals T1 and T2. T1 has
// reader 1 (key Z1) and reader 2 (key Z2); T2 has no readers.
constexpr char kTenantAndTerminal[] = R"(
INSERT INTO KvSystem.Kvs112Mnd (MndNum, MndLiz, MndSch, MndKon, MndSta) VALUES (1, 1, 'MND01', 0, NULL);
INSERT INTO KvSystem.Kvs115Tfz (TfzTrm, TfzLiz, TfzMnd, TfzSta) VALUES ('T1', 1, 1, NULL), ('T2', 1, 1, NULL);
INSERT INTO KvSystem.Kvs401Zls (ZlsTrm, ZlsLes, ZlsZko, ZlsSta) VALUES ('T1', 1, 'Z1', NULL), ('T1', 2, 'Z2', NULL);
)";

class Dnl31RecordTest : public RecordRunTest {};

// Badges of class "0" take the class and the validity of the first of the
// six assignment kinds that finds exactly one row. Each badge's own validity
// is 2020-01-01 to 2099-12-31; each assignment has dates of its own, so the
// record shows whose dates it took.
//   31001 badge group G1                         -> K01, 2021-01-01..2098-01-01
//   31002 cost centre KST2                       -> K02, 2021-02-02..2098-02-02
//   31003 cost centre KST3 in group VKS3         -> K03, 2021-03-03..2098-03-03
//   31004 department ABT4                        -> K04, 2021-04-04..2098-04-04
//   31005 department ABT5 in group VAB5          -> K05, 2021-05-05..2098-05-05
//   31006 employment kind AKR6                   -> "E" (one character, no blanks)
//   31007 group G7 has two assignments (skipped), cost centre KST7 -> K07
//   31008 no assignment at all                   -> no class, no record
//   31009 group G1 and cost centre KST2: the group comes first -> K01
// Every class has an access rule at reader 2 of T1; none has a type-3 rule.
TEST_P(Dnl31RecordTest, ClassOfABadgeWithoutOneComesFromTheFirstAssignmentKindWithOneRow) {
  std::string data = std::string(kTenantAndTerminal) + R"(
INSERT INTO KvSystem.Kvs404Zbr (ZbrZbk, ZbrZko, ZbrZtb, ZbrSta) VALUES
  ('K01', 'Z2', 1, NULL), ('K02', 'Z2', 1, NULL), ('K03', 'Z2', 1, NULL), ('K04', 'Z2', 1, NULL),
  ('K05', 'Z2', 1, NULL), ('E', 'Z2', 1, NULL), ('K07', 'Z2', 1, NULL),
  ('K08', 'Z2', 1, NULL), ('K09', 'Z2', 1, NULL);
INSERT INTO KvSystem.Kvs301Asw (AswNum, AswLiz, AswMnd, AswGvo, AswGbi, AswPnr, AswBkl, AswGrp, AswAan, AswAtp, AswSta) VALUES
  ('31001', 1, 1, '2020-01-01 00:00:00', '2099-12-31 23:59:59', '3101', '0', 'G1', 'Stamm', 1, NULL),
  ('31002', 1, 1, '2020-01-01 00:00:00', '2099-12-31 23:59:59', '3102', '0', NULL, 'Stamm', 1, NULL),
  ('31003', 1, 1, '2020-01-01 00:00:00', '2099-12-31 23:59:59', '3103', '0', NULL, 'Stamm', 1, NULL),
  ('31004', 1, 1, '2020-01-01 00:00:00', '2099-12-31 23:59:59', '3104', '0', NULL, 'Stamm', 1, NULL),
  ('31005', 1, 1, '2020-01-01 00:00:00', '2099-12-31 23:59:59', '3105', '0', NULL, 'Stamm', 1, NULL),
  ('31006', 1, 1, '2020-01-01 00:00:00', '2099-12-31 23:59:59', '3106', '0', NULL, 'Stamm', 1, NULL),
  ('31007', 1, 1, '2020-01-01 00:00:00', '2099-12-31 23:59:59', '3107', '0', 'G7', 'Stamm', 1, NULL),
  ('31008', 1, 1, '2020-01-01 00:00:00', '2099-12-31 23:59:59', '3108', '0', NULL, 'Stamm', 1, NULL),
  ('31009', 1, 1, '2020-01-01 00:00:00', '2099-12-31 23:59:59', '3109', '0', 'G1', 'Stamm', 1, NULL);
INSERT INTO KvSystem.Kvs113Awv (AwvNum, AwvSto, AwvSta) VALUES
  ('31001', '1', NULL), ('31002', '1', NULL), ('31003', '1', NULL), ('31004', '1', NULL), ('31005', '1', NULL),
  ('31006', '1', NULL), ('31007', '1', NULL), ('31008', '1', NULL), ('31009', '1', NULL);
INSERT INTO MND01.Kvs300Pnr (PnrNum, PnrSal, PnrSpr, PnrSta) VALUES
  ('3101', '10', 1, NULL), ('3102', '10', 1, NULL), ('3103', '10', 1, NULL), ('3104', '10', 1, NULL),
  ('3105', '10', 1, NULL), ('3106', '10', 1, NULL), ('3107', '10', 1, NULL), ('3108', '10', 1, NULL),
  ('3109', '10', 1, NULL);
INSERT INTO MND01.Kvs311Zuo (ZuoPnr, ZuoKst, ZuoAbt, ZuoGvo, ZuoGbi, ZuoSta) VALUES
  ('3102', 'KST2', NULL, '2020-01-01 00:00:00', NULL, NULL),
  ('3103', 'KST3', NULL, '2020-01-01 00:00:00', NULL, NULL),
  ('3104', NULL, 'ABT4', '2020-01-01 00:00:00', NULL, NULL),
  ('3105', NULL, 'ABT5', '2020-01-01 00:00:00', NULL, NULL),
  ('3107', 'KST7', NULL, '2020-01-01 00:00:00', NULL, NULL),
  ('3109', 'KST2', NULL, '2020-01-01 00:00:00', NULL, NULL);
INSERT INTO MND01.O1003Kststelle (KstNum, KstVws, KstSta) VALUES ('KST3', 'VKS3', NULL);
INSERT INTO MND01.G1102AbtLst (AblAbt, AblVab, AblSta) VALUES ('ABT5', 'VAB5', NULL);
INSERT INTO MND01.Kvs310Bsv (BsvPnr, BsvAkr, BsvGvo, BsvGbi, BsvSta) VALUES ('3106', 'AKR6', '2020-01-01 00:00:00', NULL, NULL);
INSERT INTO MND01.Kvs408Bzu (BzuZau, BzuKst, BzuVks, BzuAbt, BzuVab, BzuAkr, BzuBkl, BzuGvo, BzuGbi, BzuSta) VALUES
  ('G1', NULL, NULL, NULL, NULL, NULL, 'K01', '2021-01-01 00:00:00', '2098-01-01 00:00:00', NULL),
  (NULL, 'KST2', NULL, NULL, NULL, NULL, 'K02', '2021-02-02 00:00:00', '2098-02-02 00:00:00', NULL),
  (NULL, NULL, 'VKS3', NULL, NULL, NULL, 'K03', '2021-03-03 00:00:00', '2098-03-03 00:00:00', NULL),
  (NULL, NULL, NULL, 'ABT4', NULL, NULL, 'K04', '2021-04-04 00:00:00', '2098-04-04 00:00:00', NULL),
  (NULL, NULL, NULL, NULL, 'VAB5', NULL, 'K05', '2021-05-05 00:00:00', '2098-05-05 00:00:00', NULL),
  (NULL, NULL, NULL, NULL, NULL, 'AKR6', 'E', '2021-06-06 00:00:00', '2098-06-06 00:00:00', NULL),
  ('G7', NULL, NULL, NULL, NULL, NULL, 'K08', '2021-08-08 00:00:00', '2098-08-08 00:00:00', NULL),
  ('G7', NULL, NULL, NULL, NULL, NULL, 'K09', '2021-09-09 00:00:00', '2098-09-09 00:00:00', NULL),
  (NULL, 'KST7', NULL, NULL, NULL, NULL, 'K07', '2021-07-07 00:00:00', '2098-07-07 00:00:00', NULL);
)";
  RecordRun run = RunOne({"MND01"}, data, "QVDNL31P", "T1");

  EXPECT_EQ(run.console, std::string(kConnectedLine) + "Schema: MND01\n" + NoClass("31008") +
                             Totals(9, 8));
  EXPECT_EQ(run.file, Joined({
                          Record("31001", "20210101", "20980101", '1', "K01"),
                          Record("31002", "20210202", "20980202", '1', "K02"),
                          Record("31003", "20210303", "20980303", '1', "K03"),
                          Record("31004", "20210404", "20980404", '1', "K04"),
                          Record("31005", "20210505", "20980505", '1', "K05"),
                          Record("31006", "20210606", "20980606", '1', "E"),
                          Record("31007", "20210707", "20980707", '1', "K07"),
                          Record("31009", "20210101", "20980101", '1', "K01"),
                      }));
}

// The time flag (column 29) comes from the rules for reader 1 alone; the
// record is made when any active reader up to number 32 has an active rule
// of any type for the class.
// T1: readers 1 (Z1), 2 (Z2), 3 (Z3, deleted), 20 (Z20), 33 (Z33).
//   32001 KA1: a type-3 rule at reader 1: time "0"; that same rule admits it
//   32002 KB1: a rule at reader 20 only: a record
//   32003 KC1: rules only at reader 33, at the deleted reader 3, and a
//              deleted rule at reader 2: no reader admits it, no record
//   32004 KD1: a type-3 rule at reader 2, not reader 1: time "1"
//   32005 KE1: a deleted type-3 rule at reader 1 and a rule at reader 2
// T2 has no readers: every badge is admitted for time recording and at no
// reader, so no badge yields a record.
// T3 has reader 0 (key Z0, where KA1 has a type-3 rule) and reader 1 with
// no key: the time flag is decided on reader 1 alone, whose empty key has
// no rule, so KA1 gets time "1"; reader 0's rule admits it.
TEST_P(Dnl31RecordTest, RecordNeedsARuleAtAReaderUpTo32AndTimeFlagFollowsReaderOne) {
  std::string data = R"(
INSERT INTO KvSystem.Kvs112Mnd (MndNum, MndLiz, MndSch, MndKon, MndSta) VALUES (1, 1, 'MND01', 0, NULL);
INSERT INTO KvSystem.Kvs115Tfz (TfzTrm, TfzLiz, TfzMnd, TfzSta) VALUES
  ('T1', 1, 1, NULL), ('T2', 1, 1, NULL), ('T3', 1, 1, NULL);
INSERT INTO KvSystem.Kvs401Zls (ZlsTrm, ZlsLes, ZlsZko, ZlsSta) VALUES
  ('T1', 1, 'Z1', NULL), ('T1', 2, 'Z2', NULL), ('T1', 3, 'Z3', 4), ('T1', 20, 'Z20', NULL),
  ('T1', 33, 'Z33', NULL), ('T3', 0, 'Z0', NULL), ('T3', 1, NULL, NULL);
INSERT INTO KvSystem.Kvs404Zbr (ZbrZbk, ZbrZko, ZbrZtb, ZbrSta) VALUES
  ('KA1', 'Z1', 3, NULL), ('KA1', 'Z0', 3, NULL),
  ('KB1', 'Z20', 1, NULL),
  ('KC1', 'Z33', 1, NULL), ('KC1', 'Z3', 1, NULL), ('KC1', 'Z2', 1, 8),
  ('KD1', 'Z2', 3, NULL),
  ('KE1', 'Z1', 3, 4), ('KE1', 'Z2', 1, NULL);
INSERT INTO KvSystem.Kvs301Asw (AswNum, AswLiz, AswMnd, AswGvo, AswGbi, AswPnr, AswBkl, AswGrp, AswAan, AswAtp, AswSta) VALUES
  ('32001', 1, 1, '2020-01-01 00:00:00', '2099-12-31 23:59:59', '3201', 'KA1', NULL, 'Stamm', 1, NULL),
  ('32002', 1, 1, '2020-01-01 00:00:00', '2099-12-31 23:59:59', '3202', 'KB1', NULL, 'Stamm', 1, NULL),
  ('32003', 1, 1, '2020-01-01 00:00:00', '2099-12-31 23:59:59', '3203', 'KC1', NULL, 'Stamm', 1, NULL),
  ('32004', 1, 1, '2020-01-01 00:00:00', '2099-12-31 23:59:59', '3204', 'KD1', NULL, 'Stamm', 1, NULL),
  ('32005', 1, 1, '2020-01-01 00:00:00', '2099-12-31 23:59:59', '3205', 'KE1', NULL, 'Stamm', 1, NULL);
INSERT INTO KvSystem.Kvs113Awv (AwvNum, AwvSto, AwvSta) VALUES
  ('32001', '1', NULL), ('32002', '1', NULL), ('32003', '1', NULL), ('32004', '1', NULL), ('32005', '1', NULL);
INSERT INTO MND01.Kvs300Pnr (PnrNum, PnrSal, PnrSpr, PnrSta) VALUES
  ('3201', '10', 1, NULL), ('3202', '10', 1, NULL), ('3203', '10', 1, NULL), ('3204', '10', 1, NULL),
  ('3205', '10', 1, NULL);
)";
  RecordRuns runs =
      RunAll({"MND01"}, data, {{"QVDNL31P", "T1"}, {"QVDNL31P", "T2"}, {"QVDNL31P", "T3"}});
  ASSERT_EQ(runs.runs.size(), 3u);

  EXPECT_EQ(runs.runs[0].console, std::string(kConnectedLine) + "Schema: MND01\n" +
                                      NoAccess("32003", "T1") + Totals(5, 4));
  EXPECT_EQ(runs.runs[0].file, Joined({
                                   Record("32001", "20200101", "20991231", '0', "KA1"),
                                   Record("32002", "20200101", "20991231", '1', "KB1"),
                                   Record("32004", "20200101", "20991231", '1', "KD1"),
                                   Record("32005", "20200101", "20991231", '1', "KE1"),
                               }));

  EXPECT_EQ(runs.runs[1].console,
            std::string(kConnectedLine) + "Schema: MND01\n" + NoAccess("32001", "T2") +
                NoAccess("32002", "T2") + NoAccess("32003", "T2") + NoAccess("32004", "T2") +
                NoAccess("32005", "T2") + Totals(5, 0));
  EXPECT_EQ(runs.runs[1].file, "");

  EXPECT_EQ(runs.runs[2].console,
            std::string(kConnectedLine) + "Schema: MND01\n" + NoAccess("32002", "T3") +
                NoAccess("32003", "T3") + NoAccess("32004", "T3") + NoAccess("32005", "T3") +
                Totals(5, 1));
  EXPECT_EQ(runs.runs[2].file, Record("32001", "20200101", "20991231", '1', "KA1"));
}

// 33001 has two active location rows, so the badge cursor delivers it twice
// and both rows give the same line; the location lookup finds two rows and
// so no text. The staging table refuses the second line: the two messages,
// without newlines, run on into the next badge's message. 33003 has one
// active and one deleted location row: one row, the active one's text.
TEST_P(Dnl31RecordTest, BadgeWithTwoLocationRowsIsReadTwiceAndStagedOnce) {
  std::string data = std::string(kTenantAndTerminal) + R"(
INSERT INTO KvSystem.Kvs404Zbr (ZbrZbk, ZbrZko, ZbrZtb, ZbrSta) VALUES ('K01', 'Z2', 1, NULL);
INSERT INTO KvSystem.Kvs301Asw (AswNum, AswLiz, AswMnd, AswGvo, AswGbi, AswPnr, AswBkl, AswGrp, AswAan, AswAtp, AswSta) VALUES
  ('33001', 1, 1, '2020-01-01 00:00:00', '2099-12-31 23:59:59', '3301', 'K01', NULL, 'Stamm', 1, NULL),
  ('33002', 1, 1, '2020-01-01 00:00:00', '2099-12-31 23:59:59', '3302', 'KZ1', NULL, 'Stamm', 1, NULL),
  ('33003', 1, 1, '2020-01-01 00:00:00', '2099-12-31 23:59:59', '3303', 'K01', NULL, 'Stamm', 1, NULL);
INSERT INTO KvSystem.Kvs113Awv (AwvNum, AwvSto, AwvSta) VALUES
  ('33001', '10', NULL), ('33001', '20', NULL), ('33002', '10', NULL),
  ('33003', '30', NULL), ('33003', '40', 4);
INSERT INTO KvSystem.Kvs113Sto (StoNum, StoKtx, StoSta) VALUES
  ('10', 'Nord', NULL), ('20', 'Sued', NULL), ('30', 'Ost', NULL), ('40', 'West', NULL);
INSERT INTO MND01.Kvs300Pnr (PnrNum, PnrSal, PnrSpr, PnrSta) VALUES
  ('3301', '10', 1, NULL), ('3302', '10', 1, NULL), ('3303', '10', 1, NULL);
)";
  RecordRun run = RunOne({"MND01"}, data, "QVDNL31P", "T1");

  const std::string twice = Record("33001", "20200101", "20991231", '1', "K01");
  EXPECT_EQ(run.console, std::string(kConnectedLine) + "Schema: MND01\n" +
                             "Insert-Error Kvs999Tmp! ErrNr: -1" + "User: out_0.dnl  String: " +
                             twice + NoAccess("33002", "T1") + Totals(4, 2));
  EXPECT_EQ(run.file, twice + Record("33003", "20200101", "20991231", '1', "K01", "Ost"));
}

// Validity columns and long badge numbers.
//   34001 no end date: columns 21-28 "00000000"
//   34002 class from an assignment without a start date (the badge's own
//         start date is replaced): columns 13-20 "00000000"
//   34003 valid from today 08:00: not delivered today
//   34004 no start date, valid until today 18:00: delivered
//   34005 valid until yesterday 23:59:59: not delivered
// A 50-character badge number fills columns 0-47 first; every later field
// overwrites its columns, and with no location text columns 45-47 keep the
// badge number's characters 45-47 ("tuv"); "wx" would fall past the record.
// A 20-character badge number without a start date leaves its characters
// 13-19 in the valid-from columns, which are then not blank and get no
// zeros.
TEST_P(Dnl31RecordTest, MissingDatesAreZerosAndLongBadgeNumbersAreOverwrittenByLaterFields) {
  std::string data = std::string(kTenantAndTerminal) + R"(
INSERT INTO KvSystem.Kvs404Zbr (ZbrZbk, ZbrZko, ZbrZtb, ZbrSta) VALUES ('K01', 'Z2', 1, NULL);
INSERT INTO KvSystem.Kvs301Asw (AswNum, AswLiz, AswMnd, AswGvo, AswGbi, AswPnr, AswBkl, AswGrp, AswAan, AswAtp, AswSta) VALUES
  ('34001', 1, 1, '2020-01-01 00:00:00', NULL, '3401', 'K01', NULL, 'Stamm', 1, NULL),
  ('34002', 1, 1, '2020-01-01 00:00:00', '2099-12-31 23:59:59', '3402', '0', 'GD', 'Stamm', 1, NULL),
  ('34003', 1, 1, '{{TODAY}} 08:00:00', '2099-12-31 23:59:59', '3403', 'K01', NULL, 'Stamm', 1, NULL),
  ('34004', 1, 1, NULL, '{{TODAY}} 18:00:00', '3404', 'K01', NULL, 'Stamm', 1, NULL),
  ('34005', 1, 1, '2020-01-01 00:00:00', '{{YESTERDAY}} 23:59:59', '3405', 'K01', NULL, 'Stamm', 1, NULL),
  ('ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwx', 1, 1, '2020-01-01 00:00:00', '2099-12-31 23:59:59', '3406', 'K01', NULL, 'Stamm', 1, NULL),
  ('LONGBADGE-0123456789', 1, 1, NULL, '2099-12-31 23:59:59', '3407', 'K01', NULL, 'Stamm', 1, NULL);
INSERT INTO KvSystem.Kvs113Awv (AwvNum, AwvSto, AwvSta) VALUES
  ('34001', '1', NULL), ('34002', '1', NULL), ('34003', '1', NULL), ('34004', '1', NULL), ('34005', '1', NULL),
  ('ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwx', '1', NULL), ('LONGBADGE-0123456789', '1', NULL);
INSERT INTO MND01.Kvs300Pnr (PnrNum, PnrSal, PnrSpr, PnrSta) VALUES
  ('3401', '10', 1, NULL), ('3402', '10', 1, NULL), ('3403', '10', 1, NULL), ('3404', '10', 1, NULL),
  ('3405', '10', 1, NULL), ('3406', '10', 1, NULL), ('3407', '10', 1, NULL);
INSERT INTO MND01.Kvs408Bzu (BzuZau, BzuKst, BzuVks, BzuAbt, BzuVab, BzuAkr, BzuBkl, BzuGvo, BzuGbi, BzuSta) VALUES
  ('GD', NULL, NULL, NULL, NULL, NULL, 'K01', NULL, '2098-12-31 00:00:00', NULL);
)";
  tools::LocalDate today;
  RecordRun run = RunOne({"MND01"}, data, "QVDNL31P", "T1", &today);

  EXPECT_EQ(run.console, std::string(kConnectedLine) + "Schema: MND01\n" + Totals(5, 5));
  const std::string long50 = "ABCDEFGHIJKLM2020010120991231" "11XXXX,XX-001K01tuv";
  const std::string long20 = "LONGBADGE-0123456789 20991231" "11XXXX,XX-001K01   ";
  EXPECT_EQ(run.file, Joined({
                          Record("34001", "20200101", "00000000", '1', "K01"),
                          Record("34002", "00000000", "20981231", '1', "K01"),
                          Record("34004", "00000000", Yyyymmdd(today), '1', "K01"),
                          long50,
                          long20,
                      }));
}

// Columns 45-47 hold the first three characters of the location's short
// text. A location whose text is NULL, or whose row is deleted, gives blank
// columns even right after a badge that had a text. A class of five
// characters runs into the location columns, where the text then
// overwrites it.
//   35001 "Haupthaus" -> "Hau"      35002 NULL text -> blank
//   35003 "AB" -> "AB "             35004 deleted location -> blank
//   35005 K1234, "Lager" -> "K12Lag" in columns 42-47
//   35006 K1234, no location number -> "K1234 "
//   35007 "Büro Nord" -> "B\xFCr" (one byte for the ü)
TEST_P(Dnl31RecordTest, LocationColumnsHoldTheFirstThreeCharactersOfThisBadgesShortText) {
  std::string data = std::string(kTenantAndTerminal) + R"(
INSERT INTO KvSystem.Kvs404Zbr (ZbrZbk, ZbrZko, ZbrZtb, ZbrSta) VALUES ('K01', 'Z2', 1, NULL), ('K1234', 'Z2', 1, NULL);
INSERT INTO KvSystem.Kvs301Asw (AswNum, AswLiz, AswMnd, AswGvo, AswGbi, AswPnr, AswBkl, AswGrp, AswAan, AswAtp, AswSta) VALUES
  ('35001', 1, 1, '2020-01-01 00:00:00', '2099-12-31 23:59:59', '3501', 'K01', NULL, 'Stamm', 1, NULL),
  ('35002', 1, 1, '2020-01-01 00:00:00', '2099-12-31 23:59:59', '3502', 'K01', NULL, 'Stamm', 1, NULL),
  ('35003', 1, 1, '2020-01-01 00:00:00', '2099-12-31 23:59:59', '3503', 'K01', NULL, 'Stamm', 1, NULL),
  ('35004', 1, 1, '2020-01-01 00:00:00', '2099-12-31 23:59:59', '3504', 'K01', NULL, 'Stamm', 1, NULL),
  ('35005', 1, 1, '2020-01-01 00:00:00', '2099-12-31 23:59:59', '3505', 'K1234', NULL, 'Stamm', 1, NULL),
  ('35006', 1, 1, '2020-01-01 00:00:00', '2099-12-31 23:59:59', '3506', 'K1234', NULL, 'Stamm', 1, NULL),
  ('35007', 1, 1, '2020-01-01 00:00:00', '2099-12-31 23:59:59', '3507', 'K01', NULL, 'Stamm', 1, NULL);
INSERT INTO KvSystem.Kvs113Awv (AwvNum, AwvSto, AwvSta) VALUES
  ('35001', '7', NULL), ('35002', '8', NULL), ('35003', '9', NULL), ('35004', '11', NULL),
  ('35005', '12', NULL), ('35006', NULL, NULL), ('35007', '13', NULL);
INSERT INTO KvSystem.Kvs113Sto (StoNum, StoKtx, StoSta) VALUES
  ('7', 'Haupthaus', NULL), ('8', NULL, NULL), ('9', 'AB', NULL), ('11', 'Tor', 4),
  ('12', 'Lager', NULL), ('13', 'Büro Nord', NULL);
INSERT INTO MND01.Kvs300Pnr (PnrNum, PnrSal, PnrSpr, PnrSta) VALUES
  ('3501', '10', 1, NULL), ('3502', '10', 1, NULL), ('3503', '10', 1, NULL), ('3504', '10', 1, NULL),
  ('3505', '10', 1, NULL), ('3506', '10', 1, NULL), ('3507', '10', 1, NULL);
)";
  RecordRun run = RunOne({"MND01"}, data, "QVDNL31P", "T1");

  EXPECT_EQ(run.console, std::string(kConnectedLine) + "Schema: MND01\n" + Totals(7, 7));
  const std::string head = "2020010120991231" "11XXXX,XX-001";
  EXPECT_EQ(run.file, Joined({
                          Record("35001", "20200101", "20991231", '1', "K01", "Hau"),
                          Record("35002", "20200101", "20991231", '1', "K01"),
                          Record("35003", "20200101", "20991231", '1', "K01", "AB"),
                          Record("35004", "20200101", "20991231", '1', "K01"),
                          "35005        " + head + "K12Lag",
                          "35006        " + head + "K1234 ",
                          Record("35007", "20200101", "20991231", '1', "K01", "B\xFCr"),
                      }));
}

// Two tenants linked to T1: each is visited once with its own persons and
// assignments, and their lines come out in one sorted sequence. Group GX
// gives K03 in MND01 and K02 in MND02.
TEST_P(Dnl31RecordTest, LinesOfTwoTenantsAreMergedInOneSortedFile) {
  std::string data = R"(
INSERT INTO KvSystem.Kvs112Mnd (MndNum, MndLiz, MndSch, MndKon, MndSta) VALUES
  (1, 1, 'MND01', 0, NULL), (2, 1, 'MND02', 0, NULL);
INSERT INTO KvSystem.Kvs115Tfz (TfzTrm, TfzLiz, TfzMnd, TfzSta) VALUES ('T1', 1, 1, NULL), ('T1', 1, 2, NULL);
INSERT INTO KvSystem.Kvs401Zls (ZlsTrm, ZlsLes, ZlsZko, ZlsSta) VALUES ('T1', 1, 'Z1', NULL), ('T1', 2, 'Z2', NULL);
INSERT INTO KvSystem.Kvs404Zbr (ZbrZbk, ZbrZko, ZbrZtb, ZbrSta) VALUES
  ('K01', 'Z2', 1, NULL), ('K02', 'Z2', 1, NULL), ('K03', 'Z2', 1, NULL);
INSERT INTO KvSystem.Kvs301Asw (AswNum, AswLiz, AswMnd, AswGvo, AswGbi, AswPnr, AswBkl, AswGrp, AswAan, AswAtp, AswSta) VALUES
  ('36002', 1, 1, '2020-01-01 00:00:00', '2099-12-31 23:59:59', '3602', 'K01', NULL, 'Stamm', 1, NULL),
  ('36004', 1, 1, '2020-01-01 00:00:00', '2099-12-31 23:59:59', '3604', 'K01', NULL, 'Stamm', 1, NULL),
  ('36005', 1, 1, '2020-01-01 00:00:00', '2099-12-31 23:59:59', '3605', '0', 'GX', 'Stamm', 1, NULL),
  ('36001', 1, 2, '2020-01-01 00:00:00', '2099-12-31 23:59:59', '3601', 'K01', NULL, 'Stamm', 1, NULL),
  ('36003', 1, 2, '2020-01-01 00:00:00', '2099-12-31 23:59:59', '3603', '0', 'GX', 'Stamm', 1, NULL);
INSERT INTO KvSystem.Kvs113Awv (AwvNum, AwvSto, AwvSta) VALUES
  ('36001', '1', NULL), ('36002', '1', NULL), ('36003', '1', NULL), ('36004', '1', NULL), ('36005', '1', NULL);
INSERT INTO MND01.Kvs300Pnr (PnrNum, PnrSal, PnrSpr, PnrSta) VALUES
  ('3602', '10', 1, NULL), ('3604', '10', 1, NULL), ('3605', '10', 1, NULL);
INSERT INTO MND02.Kvs300Pnr (PnrNum, PnrSal, PnrSpr, PnrSta) VALUES
  ('3601', '10', 1, NULL), ('3603', '10', 1, NULL);
INSERT INTO MND01.Kvs408Bzu (BzuZau, BzuKst, BzuVks, BzuAbt, BzuVab, BzuAkr, BzuBkl, BzuGvo, BzuGbi, BzuSta) VALUES
  ('GX', NULL, NULL, NULL, NULL, NULL, 'K03', '2021-03-03 00:00:00', '2098-03-03 00:00:00', NULL);
INSERT INTO MND02.Kvs408Bzu (BzuZau, BzuKst, BzuVks, BzuAbt, BzuVab, BzuAkr, BzuBkl, BzuGvo, BzuGbi, BzuSta) VALUES
  ('GX', NULL, NULL, NULL, NULL, NULL, 'K02', '2021-02-02 00:00:00', '2098-02-02 00:00:00', NULL);
)";
  RecordRun run = RunOne({"MND01", "MND02"}, data, "QVDNL31P", "T1");

  EXPECT_TRUE(IsPrefixAndBlocksInAnyOrder(
      run.console, kConnectedLine,
      {"Schema: MND01\n" + Totals(3, 3), "Schema: MND02\n" + Totals(2, 2)}))
      << run.console;
  EXPECT_EQ(run.file, Joined({
                          Record("36001", "20200101", "20991231", '1', "K01"),
                          Record("36002", "20200101", "20991231", '1', "K01"),
                          Record("36003", "20210202", "20980202", '1', "K02"),
                          Record("36004", "20200101", "20991231", '1', "K01"),
                          Record("36005", "20210303", "20980303", '1', "K03"),
                      }));
}

INSTANTIATE_TEST_SUITE_P(Engines, Dnl31RecordTest, RecordEngines(), RecordEngineName);

}  // namespace
}  // namespace kv::test
