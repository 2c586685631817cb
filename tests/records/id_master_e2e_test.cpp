// IDSTAMM from end to end: the badge master export of a terminal, built by
// the real korvantis binary from a small installation on each engine. Every
// expected line is written by hand from the thirteen fields: badge number,
// valid from, valid until, location number, time flag, access flag,
// language, balance list, "001", class, AswAan, person number, badge type;
// each in double quotes, separated by commas, and the line ends with CR LF
// in the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/records/record_run.h"

namespace kv::test {
namespace {

// The thirteen fields quoted and joined, without the line end.
std::string Line(const std::vector<std::string>& fields) {
  EXPECT_EQ(fields.size(), 13u);
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) line += (i == 0 ? "\"" : ",\"") + fields[i] + "\"";
  return line;
}

// The download file: each line ends with carriage return and line feed.
std::string File(const std::vector<std::string>& lines) {
  std::string file;
  for (const std::string& l : lines) file += l + "\r\n";
  return file;
}

std::string Totals(int read, int staged) {
  return "Ausweise gesamt: " + std::to_string(read) + " davon in Datei gestellt: " +
         std::to_string(staged) + "\n";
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

// Tenant MND01 (licence 1, number 1), linked to terminal T1 with reader 1
// (key Z1) and reader 2 (key Z2).
constexpr char kTenantAndTerminal[] = R"(
INSERT INTO KvSystem.Kvs112Mnd (MndNum, MndLiz, MndSch, MndKon, MndSta) VALUES (1, 1, 'MND01', 0, NULL);
INSERT INTO KvSystem.Kvs115Tfz (TfzTrm, TfzLiz, TfzMnd, TfzSta) VALUES ('T1', 1, 1, NULL);
INSERT INTO KvSystem.Kvs401Zls (ZlsTrm, ZlsLes, ZlsZko, ZlsSta) VALUES ('T1', 1, 'Z1', NULL), ('T1', 2, 'Z2', NULL);
)";

class IdMasterRecordTest : public RecordRunTest {};

// Badges of class "0" take the class and the validity of the first of the
// six assignment kinds that finds exactly one row; field 10 shows the class
// as found ("E" of the employment without blanks), fields 2 and 3 the
// assignment's dates. Each badge's own validity is 2020-01-01 to 2099-12-31.
//   31001 badge group G1 -> K01      31002 cost centre KST2 -> K02
//   31003 cost-centre group VKS3 -> K03   31004 department ABT4 -> K04
//   31005 department group VAB5 -> K05    31006 employment kind AKR6 -> E
//   31007 two group assignments (skipped), cost centre KST7 -> K07
//   31008 no assignment: field 10 "0", and the class "0" has a type-3 rule
//         at reader 1 (time "0") which also admits it (access "1")
//   31009 group G1 and cost centre KST2: the group comes first -> K01
TEST_P(IdMasterRecordTest, ClassOfABadgeWithoutOneComesFromTheFirstAssignmentKindWithOneRow) {
  std::string data = std::string(kTenantAndTerminal) + R"(
INSERT INTO KvSystem.Kvs404Zbr (ZbrZbk, ZbrZko, ZbrZtb, ZbrSta) VALUES
  ('K01', 'Z2', 1, NULL), ('K02', 'Z2', 1, NULL), ('K03', 'Z2', 1, NULL), ('K04', 'Z2', 1, NULL),
  ('K05', 'Z2', 1, NULL), ('E', 'Z2', 1, NULL), ('K07', 'Z2', 1, NULL), ('0', 'Z1', 3, NULL);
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
  RecordRun run = RunOne({"MND01"}, data, "IDSTAMM", "T1");

  EXPECT_EQ(run.console, std::string(kConnectedLine) + "Schema: MND01\n" + Totals(9, 9));
  auto line = [](const char* badge, const char* from, const char* until, const char* time,
                 const char* access, const char* cls, const char* person) {
    return Line({badge, from, until, "00001", time, access, "1", "10", "001", cls, "Stamm", person, "1"});
  };
  EXPECT_EQ(run.file, File({
                          line("31001", "20210101", "20980101", "1", "1", "K01", "3101"),
                          line("31002", "20210202", "20980202", "1", "1", "K02", "3102"),
                          line("31003", "20210303", "20980303", "1", "1", "K03", "3103"),
                          line("31004", "20210404", "20980404", "1", "1", "K04", "3104"),
                          line("31005", "20210505", "20980505", "1", "1", "K05", "3105"),
                          line("31006", "20210606", "20980606", "1", "1", "E", "3106"),
                          line("31007", "20210707", "20980707", "1", "1", "K07", "3107"),
                          line("31008", "20200101", "20991231", "0", "1", "0", "3108"),
                          line("31009", "20210101", "20980101", "1", "1", "K01", "3109"),
                      }));
}

// Field 5 (time) comes from the type-3 rules for reader 1 alone, field 6
// (access) from active rules of any type at active readers up to number 32.
// A badge is exported when either is "1".
// T1: readers 1 (Z1), 2 (Z2), 3 (Z3, deleted), 20 (Z20), 33 (Z33).
//   32001 KA1: a type-3 rule at reader 1: time "0", access "1"
//   32002 KB1: a rule at reader 20 only: access "1"
//   32003 KC1: rules only at reader 33, at the deleted reader 3, and a
//              deleted rule at reader 2: access "0", still exported
//   32004 KD1: a type-3 rule at reader 2, not reader 1: time "1"
//   32005 KE1: a deleted type-3 rule at reader 1 and a rule at reader 2
// T2 has no readers: time "1" and access "0" for every badge.
TEST_P(IdMasterRecordTest, TimeFlagFollowsReaderOneAndAccessFlagAnyReaderUpTo32) {
  std::string data = R"(
INSERT INTO KvSystem.Kvs112Mnd (MndNum, MndLiz, MndSch, MndKon, MndSta) VALUES (1, 1, 'MND01', 0, NULL);
INSERT INTO KvSystem.Kvs115Tfz (TfzTrm, TfzLiz, TfzMnd, TfzSta) VALUES ('T1', 1, 1, NULL), ('T2', 1, 1, NULL);
INSERT INTO KvSystem.Kvs401Zls (ZlsTrm, ZlsLes, ZlsZko, ZlsSta) VALUES
  ('T1', 1, 'Z1', NULL), ('T1', 2, 'Z2', NULL), ('T1', 3, 'Z3', 4), ('T1', 20, 'Z20', NULL),
  ('T1', 33, 'Z33', NULL);
INSERT INTO KvSystem.Kvs404Zbr (ZbrZbk, ZbrZko, ZbrZtb, ZbrSta) VALUES
  ('KA1', 'Z1', 3, NULL),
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
  RecordRuns runs = RunAll({"MND01"}, data, {{"IDSTAMM", "T1"}, {"IDSTAMM", "T2"}});
  ASSERT_EQ(runs.runs.size(), 2u);
  auto line = [](const char* badge, const char* time, const char* access, const char* cls,
                 const char* person) {
    return Line({badge, "20200101", "20991231", "00001", time, access, "1", "10", "001", cls, "Stamm",
                 person, "1"});
  };

  EXPECT_EQ(runs.runs[0].console, std::string(kConnectedLine) + "Schema: MND01\n" + Totals(5, 5));
  EXPECT_EQ(runs.runs[0].file, File({
                                   line("32001", "0", "1", "KA1", "3201"),
                                   line("32002", "1", "1", "KB1", "3202"),
                                   line("32003", "1", "0", "KC1", "3203"),
                                   line("32004", "1", "1", "KD1", "3204"),
                                   line("32005", "1", "1", "KE1", "3205"),
                               }));

  EXPECT_EQ(runs.runs[1].console, std::string(kConnectedLine) + "Schema: MND01\n" + Totals(5, 5));
  EXPECT_EQ(runs.runs[1].file, File({
                                   line("32001", "1", "0", "KA1", "3201"),
                                   line("32002", "1", "0", "KB1", "3202"),
                                   line("32003", "1", "0", "KC1", "3203"),
                                   line("32004", "1", "0", "KD1", "3204"),
                                   line("32005", "1", "0", "KE1", "3205"),
                               }));
}

// The fields as texts: nothing trimmed, padded, escaped or cut.
//   37001 location 12345 -> "12345"; AswAan with quotes and a comma written
//         unchanged; badge type 1234 whole
//   37002 location 123 -> "00123"; person deleted (status 4): field 7 empty,
//         field 8 from the badge cursor; AswAan NULL; badge type -5
//   37003 no location number -> ""; person status 8; badge type NULL -> "0"
//   37004 location 12300000: its last five are "00000" -> ""; language NULL
//   37005 location 99999999 -> "99999"; language 12345 whole; list NULL
//   37006 own class KX keeps its blank ("KX "), no rule: access "0"; no end
//         date: field 3 empty
//   37007 class from an assignment without a start date: field 2 empty
//   37008 valid from today 08:00: not delivered today
//   37010 no start date, valid until today 18:00: delivered
//   a 50-character badge number is written whole
TEST_P(IdMasterRecordTest, FieldsAreWrittenAsTheyStand) {
  const std::string long50 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwx";
  std::string data = std::string(kTenantAndTerminal) + R"(
INSERT INTO KvSystem.Kvs404Zbr (ZbrZbk, ZbrZko, ZbrZtb, ZbrSta) VALUES ('K01', 'Z2', 1, NULL);
INSERT INTO KvSystem.Kvs301Asw (AswNum, AswLiz, AswMnd, AswGvo, AswGbi, AswPnr, AswBkl, AswGrp, AswAan, AswAtp, AswSta) VALUES
  ('37001', 1, 1, '2020-01-01 00:00:00', '2099-12-31 23:59:59', '3701', 'K01', NULL, 'Tor "Nord", Halle', 1234, NULL),
  ('37002', 1, 1, '2020-01-01 00:00:00', '2099-12-31 23:59:59', '3702', 'K01', NULL, NULL, -5, NULL),
  ('37003', 1, 1, '2020-01-01 00:00:00', '2099-12-31 23:59:59', '3703', 'K01', NULL, 'A,B', NULL, NULL),
  ('37004', 1, 1, '2020-01-01 00:00:00', '2099-12-31 23:59:59', '3704', 'K01', NULL, 'Stamm', 0, NULL),
  ('37005', 1, 1, '2020-01-01 00:00:00', '2099-12-31 23:59:59', '3705', 'K01', NULL, 'Stamm', 99, NULL),
  ('37006', 1, 1, '2020-01-01 00:00:00', NULL, '3706', 'KX', NULL, 'Stamm', 1, NULL),
  ('37007', 1, 1, '2020-01-01 00:00:00', '2099-12-31 23:59:59', '3707', '0', 'GN', 'Stamm', 1, NULL),
  ('37008', 1, 1, '{{TODAY}} 08:00:00', '2099-12-31 23:59:59', '3708', 'K01', NULL, 'Stamm', 1, NULL),
  ('ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwx', 1, 1, '2020-01-01 00:00:00', '2099-12-31 23:59:59', '3709', 'K01', NULL, 'Stamm', 1, NULL),
  ('37010', 1, 1, NULL, '{{TODAY}} 18:00:00', '3710', 'K01', NULL, 'Stamm', 1, NULL);
INSERT INTO KvSystem.Kvs113Awv (AwvNum, AwvSto, AwvSta) VALUES
  ('37001', '12345', NULL), ('37002', '123', NULL), ('37003', NULL, NULL), ('37004', '12300000', NULL),
  ('37005', '99999999', NULL), ('37006', '1', NULL), ('37007', '1', NULL), ('37008', '1', NULL),
  ('ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwx', '1', NULL), ('37010', '1', NULL);
INSERT INTO MND01.Kvs300Pnr (PnrNum, PnrSal, PnrSpr, PnrSta) VALUES
  ('3701', '10', 1, NULL), ('3702', '20', 2, 4), ('3703', '30', 3, 8), ('3704', '40', NULL, NULL),
  ('3705', NULL, 12345, 0), ('3706', '10', 1, NULL), ('3707', '10', 1, NULL), ('3708', '10', 1, NULL),
  ('3709', '10', 1, NULL), ('3710', '10', 1, NULL);
INSERT INTO MND01.Kvs408Bzu (BzuZau, BzuKst, BzuVks, BzuAbt, BzuVab, BzuAkr, BzuBkl, BzuGvo, BzuGbi, BzuSta) VALUES
  ('GN', NULL, NULL, NULL, NULL, NULL, 'K01', NULL, '2098-12-31 00:00:00', NULL);
)";
  tools::LocalDate today;
  RecordRun run = RunOne({"MND01"}, data, "IDSTAMM", "T1", &today);

  EXPECT_EQ(run.console, std::string(kConnectedLine) + "Schema: MND01\n" + Totals(9, 9));
  const std::string until_today = Yyyymmdd(today);
  EXPECT_EQ(run.file,
            File({
                Line({"37001", "20200101", "20991231", "12345", "1", "1", "1", "10", "001", "K01",
                      "Tor \"Nord\", Halle", "3701", "1234"}),
                Line({"37002", "20200101", "20991231", "00123", "1", "1", "", "20", "001", "K01", "",
                      "3702", "-5"}),
                Line({"37003", "20200101", "20991231", "", "1", "1", "", "30", "001", "K01", "A,B",
                      "3703", "0"}),
                Line({"37004", "20200101", "20991231", "", "1", "1", "", "40", "001", "K01", "Stamm",
                      "3704", "0"}),
                Line({"37005", "20200101", "20991231", "99999", "1", "1", "12345", "", "001", "K01",
                      "Stamm", "3705", "99"}),
                Line({"37006", "20200101", "", "00001", "1", "0", "1", "10", "001", "KX ", "Stamm",
                      "3706", "1"}),
                Line({"37007", "", "20981231", "00001", "1", "1", "1", "10", "001", "K01", "Stamm",
                      "3707", "1"}),
                Line({"37010", "", until_today, "00001", "1", "1", "1", "10", "001", "K01", "Stamm",
                      "3710", "1"}),
                Line({long50, "20200101", "20991231", "00001", "1", "1", "1", "10", "001", "K01",
                      "Stamm", "3709", "1"}),
            }));
}

// 38001 has two active location rows with the same location: the badge
// cursor delivers it twice and both rows give the same line, which the
// staging table takes once. The two insert messages have no newline of
// their own; the line that the second one shows ends with the newline of
// every IDSTAMM line. 38002's two location rows differ in field 4: two
// lines.
TEST_P(IdMasterRecordTest, BadgeWithTwoLocationRowsGivingOneLineIsStagedOnce) {
  std::string data = std::string(kTenantAndTerminal) + R"(
INSERT INTO KvSystem.Kvs404Zbr (ZbrZbk, ZbrZko, ZbrZtb, ZbrSta) VALUES ('K01', 'Z2', 1, NULL);
INSERT INTO KvSystem.Kvs301Asw (AswNum, AswLiz, AswMnd, AswGvo, AswGbi, AswPnr, AswBkl, AswGrp, AswAan, AswAtp, AswSta) VALUES
  ('38001', 1, 1, '2020-01-01 00:00:00', '2099-12-31 23:59:59', '3801', 'K01', NULL, 'Stamm', 1, NULL),
  ('38002', 1, 1, '2020-01-01 00:00:00', '2099-12-31 23:59:59', '3802', 'K01', NULL, 'Stamm', 1, NULL);
INSERT INTO KvSystem.Kvs113Awv (AwvNum, AwvSto, AwvSta) VALUES
  ('38001', '5', NULL), ('38001', '5', NULL), ('38002', '6', NULL), ('38002', '7', NULL);
INSERT INTO MND01.Kvs300Pnr (PnrNum, PnrSal, PnrSpr, PnrSta) VALUES ('3801', '10', 1, NULL), ('3802', '10', 1, NULL);
)";
  RecordRun run = RunOne({"MND01"}, data, "IDSTAMM", "T1");

  const std::string twice = Line({"38001", "20200101", "20991231", "00005", "1", "1", "1", "10", "001",
                                  "K01", "Stamm", "3801", "1"});
  EXPECT_EQ(run.console, std::string(kConnectedLine) + "Schema: MND01\n" +
                             "Insert-Error Kvs999Tmp! ErrNr: -1" + "User: out_0.dnl  String: " +
                             twice + "\n" + Totals(4, 3));
  EXPECT_EQ(run.file, File({
                          twice,
                          Line({"38002", "20200101", "20991231", "00006", "1", "1", "1", "10", "001",
                                "K01", "Stamm", "3802", "1"}),
                          Line({"38002", "20200101", "20991231", "00007", "1", "1", "1", "10", "001",
                                "K01", "Stamm", "3802", "1"}),
                      }));
}

// Two tenants linked to T1: each is visited once with its own persons and
// assignments (group GX gives K03 in MND01 and K02 in MND02; MND02's persons
// have language 2 and list 20), and their lines come out in one sorted
// sequence.
TEST_P(IdMasterRecordTest, LinesOfTwoTenantsAreMergedInOneSortedFile) {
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
  ('3601', '20', 2, NULL), ('3603', '20', 2, NULL);
INSERT INTO MND01.Kvs408Bzu (BzuZau, BzuKst, BzuVks, BzuAbt, BzuVab, BzuAkr, BzuBkl, BzuGvo, BzuGbi, BzuSta) VALUES
  ('GX', NULL, NULL, NULL, NULL, NULL, 'K03', '2021-03-03 00:00:00', '2098-03-03 00:00:00', NULL);
INSERT INTO MND02.Kvs408Bzu (BzuZau, BzuKst, BzuVks, BzuAbt, BzuVab, BzuAkr, BzuBkl, BzuGvo, BzuGbi, BzuSta) VALUES
  ('GX', NULL, NULL, NULL, NULL, NULL, 'K02', '2021-02-02 00:00:00', '2098-02-02 00:00:00', NULL);
)";
  RecordRun run = RunOne({"MND01", "MND02"}, data, "IDSTAMM", "T1");

  EXPECT_TRUE(IsPrefixAndBlocksInAnyOrder(
      run.console, kConnectedLine,
      {"Schema: MND01\n" + Totals(3, 3), "Schema: MND02\n" + Totals(2, 2)}))
      << run.console;
  EXPECT_EQ(run.file,
            File({
                Line({"36001", "20200101", "20991231", "00001", "1", "1", "2", "20", "001", "K01",
                      "Stamm", "3601", "1"}),
                Line({"36002", "20200101", "20991231", "00001", "1", "1", "1", "10", "001", "K01",
                      "Stamm", "3602", "1"}),
                Line({"36003", "20210202", "20980202", "00001", "1", "1", "2", "20", "001", "K02",
                      "Stamm", "3603", "1"}),
                Line({"36004", "20200101", "20991231", "00001", "1", "1", "1", "10", "001", "K01",
                      "Stamm", "3604", "1"}),
                Line({"36005", "20210303", "20980303", "00001", "1", "1", "1", "10", "001", "K03",
                      "Stamm", "3605", "1"}),
            }));
}

INSTANTIATE_TEST_SUITE_P(Engines, IdMasterRecordTest, RecordEngines(), RecordEngineName);

}  // namespace
}  // namespace kv::test
