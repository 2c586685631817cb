// The balance download QVDNL18P, end to end on each engine: the real
// korvantis binary in an installation built from each test's own data, its
// console output and download file compared byte for byte with records laid
// out by hand.
//
// A record is 173 columns: the badge number in 0-12, then eight slots of a
// 13-column label and a 7-column value; slot n has its label at
// 13+20(n-1) and its value at 26+20(n-1). Figures are seven columns: the
// magnitude right-aligned with a decimal comma and two places, then the sign
// column ("-" or a blank). Daily balances are hours and minutes, vacation
// figures decimal days.
#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/records/record_run.h"
#include "tools/date_tokens.h"

namespace kv::test {
namespace {

constexpr std::size_t kRecordLength = 173;

const std::string kNoValue(7, ' ');
const std::string kEmptySlot(20, ' ');
const std::string kSchemaLine = "Schema: MND01\n";

// ------------------------------------------------------------ record pieces

std::string Pad(const std::string& text, std::size_t width) {
  std::string padded = text;
  if (padded.size() < width) padded.append(width - padded.size(), ' ');
  return padded;
}

// Columns 0-12 for a badge number of up to 13 characters.
std::string BadgeField(const std::string& number) { return Pad(number, 13); }

// A label of up to 12 characters as a slot shows it: blank-filled to 12 and
// one blank after it.
std::string Label(const std::string& text) { return Pad(text, 12) + " "; }

// A label in slots 5 to 8 with column indicator 2: one blank in front, the
// label's 12 characters after it.
std::string Indented(const std::string& text) { return std::string(1, ' ') + Pad(text, 12); }

std::string Record(std::initializer_list<std::string> pieces) {
  std::string line;
  for (const std::string& p : pieces) line += p;
  return line;
}

// The download file cut into records of 173 columns (a shorter rest, if
// any, as the last element).
std::vector<std::string> Records(const std::string& file) {
  std::vector<std::string> records;
  for (std::size_t at = 0; at < file.size(); at += kRecordLength)
    records.push_back(file.substr(at, kRecordLength));
  return records;
}

// Compares the file with the expected records, which must be 173 columns
// each (a check on the expectation itself).
void ExpectRecords(const std::string& file, const std::vector<std::string>& want) {
  for (const std::string& w : want) ASSERT_EQ(w.size(), kRecordLength) << "expected record: [" << w << "]";
  EXPECT_EQ(Records(file), want);
  EXPECT_EQ(file.size(), want.size() * kRecordLength);
}

std::string Summary(int read, int staged) {
  return "Ausweise gesamt: " + std::to_string(read) + " davon in Datei gestellt: " + std::to_string(staged) +
         "\n";
}

std::string NoVacation(const std::string& badge, const std::string& person,
                       const std::string& code = "2806") {
  return "Ausweis:" + badge + " Person:" + person + " Urlaubsdaten nicht gefunden! " + code + "\n";
}

std::string NoBalances(const std::string& badge, const std::string& person) {
  return "Ausweis:" + badge + " Person:" + person + " Saldodaten nicht gefunden! 1403\n";
}

std::string Refused(const std::string& badge, const std::string& terminal) {
  return "Ausweis " + badge + " auf Terminal " + terminal + " nicht zulaessig!\n";
}

// ------------------------------------------------------------- data pieces
// Values are SQL literals ("NULL", "'x'", "9.996").

const std::string kTenant =
    "INSERT INTO KvSystem.Kvs112Mnd (MndNum, MndLiz, MndSch, MndKon, MndSta) "
    "VALUES (1, 1, 'MND01', 0, NULL);\n";

// A terminal of tenant MND01: type, balance list and language.
std::string Terminal(const std::string& name, const std::string& type, const std::string& list,
                     int language) {
  return "INSERT INTO KvSystem.Kvs114Tsm (TsmNam, TsmTyp, TsmSal, TsmSpr, TsmSta) VALUES ('" + name + "', " +
         type + ", " + list + ", " + std::to_string(language) + ", NULL);\n" +
         "INSERT INTO KvSystem.Kvs115Tfz (TfzTrm, TfzLiz, TfzMnd, TfzSta) VALUES ('" + name +
         "', 1, 1, NULL);\n";
}

// A badge row of MND01, valid from its first day on, without location.
std::string BadgeOnly(const std::string& number, const std::string& person, const std::string& klass,
                      const std::string& valid_from = "'2020-01-01 00:00:00'") {
  return "INSERT INTO KvSystem.Kvs301Asw (AswNum, AswLiz, AswMnd, AswGvo, AswGbi, AswPnr, AswBkl, AswGrp, "
         "AswAan, AswAtp, AswSta) VALUES ('" +
         number + "', 1, 1, " + valid_from + ", NULL, " + person + ", '" + klass +
         "', NULL, NULL, 1, NULL);\n";
}

std::string Location(const std::string& badge, const std::string& status = "NULL") {
  return "INSERT INTO KvSystem.Kvs113Awv (AwvNum, AwvSto, AwvSta) VALUES ('" + badge + "', '1', " + status +
         ");\n";
}

// A badge with one active location row.
std::string Badge(const std::string& number, const std::string& person, const std::string& klass = "K01") {
  return BadgeOnly(number, "'" + person + "'", klass) + Location(number);
}

std::string Person(const std::string& number, const std::string& list = "NULL", int language = 1,
                   const std::string& status = "NULL") {
  return "INSERT INTO MND01.Kvs300Pnr (PnrNum, PnrSal, PnrSpr, PnrSta) VALUES (" + number + ", " + list +
         ", " + std::to_string(language) + ", " + status + ");\n";
}

// A daily balance row: the date, TGBZTR and the fourteen columns TGBVT1,
// TGBSA1, ... TGBVT7, TGBSA7.
std::string DailyRow(const std::string& person, const std::string& date, int ztr,
                     const std::string& columns) {
  return "INSERT INTO MND01.Kvs320Tgb (TGBPNR, TGBDTM, TGBZTR, "
         "TGBVT1, TGBSA1, TGBVT2, TGBSA2, TGBVT3, TGBSA3, "
         "TGBVT4, TGBSA4, TGBVT5, TGBSA5, TGBVT6, TGBSA6, TGBVT7, TGBSA7) VALUES ('" +
         person + "', '" + date + "', " + std::to_string(ztr) + ", " + columns + ");\n";
}

// Yesterday's counting row with only TGBVT1 set.
std::string Yesterday(const std::string& person, int minutes) {
  return DailyRow(person, "{{YESTERDAY}} 00:00:00", 1,
                  std::to_string(minutes) +
                      ", NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL");
}

std::string YearAccount(const std::string& person, const std::string& year, const std::string& gur,
                        const std::string& vjr) {
  return "INSERT INTO MND01.Kvs332Urv (URVPNR, URVJHR, URVGUR, URVVJR) VALUES ('" + person + "', " + year +
         ", " + gur + ", " + vjr + ");\n";
}

std::string DatedRow(const std::string& person, const std::string& date, const std::string& vtg,
                     const std::string& rtg, const std::string& gut) {
  return "INSERT INTO MND01.Kvs332Utg (UTGPNR, UtgDtm, UtgVtg, UtgRtg, UtgGut) VALUES ('" + person + "', '" +
         date + "', " + vtg + ", " + rtg + ", " + gut + ");\n";
}

// A balance list entry: list, running number, column indicator, label word,
// marker word, status.
std::string Entry(const std::string& list, int lfd, const std::string& spl, int label_word, int marker_word,
                  const std::string& status = "NULL") {
  return "INSERT INTO KvSystem.G2101SalLst (TsaSal, TsaLfd, TsaSpl, TsaAnz, TsaAus, TsaSta) VALUES ('" +
         list + "', " + std::to_string(lfd) + ", " + spl + ", " + std::to_string(label_word) + ", " +
         std::to_string(marker_word) + ", " + status + ");\n";
}

// The word list. Labels (text 220001) in German (1): words 1-24; in English
// (2): words 31-33, word 33 only in English. Markers (text 220002): word
// 100+n is "#Wn" in German for n = 1..16, 117 the unknown "#W99", 118 the
// lower-case "#w2"; in English only 102 "#W2" and 108 "#W8". Word 199 has
// no marker text.
constexpr char kWords[] = R"(
INSERT INTO KvSystem.Kvs102Whl (FtxWhl, FtxNumSpr, FtxSpr, FtxT50, FtxT10) VALUES
  (1, 220001, 1, 'Datum', NULL),
  (2, 220001, 1, 'Saldo Vortag', NULL),
  (3, 220001, 1, 'Heute', NULL),
  (4, 220001, 1, 'Sondermarke', NULL),
  (5, 220001, 1, 'Resturlaub Vorjahr', NULL),
  (6, 220001, 1, 'Klein', NULL),
  (7, 220001, 1, 'Gutschrift', NULL),
  (8, 220001, 1, 'Anspruch', NULL),
  (9, 220001, 1, 'Neun', NULL),
  (10, 220001, 1, 'Null', NULL),
  (11, 220001, 1, 'Saldo', NULL),
  (12, 220001, 1, 'Vorjahr', NULL),
  (13, 220001, 1, 'Rest', NULL),
  (14, 220001, 1, 'Verplant', NULL),
  (15, 220001, 1, 'Resttage', NULL),
  (16, 220001, 1, 'Summe 2+3', NULL),
  (17, 220001, 1, 'Summe 1+2', NULL),
  (18, 220001, 1, 'Tag 2', NULL),
  (19, 220001, 1, 'Tag 3', NULL),
  (20, 220001, 1, 'Tag 4', NULL),
  (21, 220001, 1, 'Tag 5', NULL),
  (22, 220001, 1, 'Tag 6', NULL),
  (23, 220001, 1, 'Tag 7', NULL),
  (24, 220001, 1, 'Ende', NULL),
  (31, 220001, 2, 'Entitlement', NULL),
  (32, 220001, 2, 'Balance', NULL),
  (33, 220001, 2, 'Only English', NULL);
INSERT INTO KvSystem.Kvs102Whl (FtxWhl, FtxNumSpr, FtxSpr, FtxT50, FtxT10) VALUES
  (101, 220002, 1, NULL, '#W1'),
  (102, 220002, 1, NULL, '#W2'),
  (103, 220002, 1, NULL, '#W3'),
  (104, 220002, 1, NULL, '#W4'),
  (105, 220002, 1, NULL, '#W5'),
  (106, 220002, 1, NULL, '#W6'),
  (107, 220002, 1, NULL, '#W7'),
  (108, 220002, 1, NULL, '#W8'),
  (109, 220002, 1, NULL, '#W9'),
  (110, 220002, 1, NULL, '#W10'),
  (111, 220002, 1, NULL, '#W11'),
  (112, 220002, 1, NULL, '#W12'),
  (113, 220002, 1, NULL, '#W13'),
  (114, 220002, 1, NULL, '#W14'),
  (115, 220002, 1, NULL, '#W15'),
  (116, 220002, 1, NULL, '#W16'),
  (117, 220002, 1, NULL, '#W99'),
  (118, 220002, 1, NULL, '#w2'),
  (102, 220002, 2, NULL, '#W2'),
  (108, 220002, 2, NULL, '#W8');
)";

class Dnl18RecordTest : public RecordRunTest {};

// ------------------------------------------------------------ vacation

// Terminal TV shows the vacation figures and two daily balances:
// #W3 URVVJR, #W4 rest, #W5 UtgGut, #W6 UtgVtg, #W7 UtgRtg, #W8 URVGUR,
// #W2 daily balance 1, #W16 daily balance 9 (columns 2 and 3).
std::string VacationTerminal() {
  return Terminal("TV", "'4200-001'", "'V'", 1) + Entry("V", 1, "1", 12, 103) + Entry("V", 2, "1", 13, 104) +
         Entry("V", 3, "1", 7, 105) + Entry("V", 4, "1", 14, 106) + Entry("V", 5, "1", 15, 107) +
         Entry("V", 6, "1", 8, 108) + Entry("V", 7, "1", 11, 102) + Entry("V", 8, "1", 16, 116);
}

std::string VacationRecord(const std::string& badge, const std::string& w3, const std::string& w4,
                           const std::string& w5, const std::string& w6, const std::string& w7,
                           const std::string& w8, const std::string& w2, const std::string& w16) {
  return Record({BadgeField(badge), Label("Vorjahr"), w3, Label("Rest"), w4, Label("Gutschrift"), w5,
                 Label("Verplant"), w6, Label("Resttage"), w7, Label("Anspruch"), w8, Label("Saldo"), w2,
                 Label("Summe 2+3"), w16});
}

// Yesterday's row: 60 minutes in column 1, 30 and 45 in columns 2 and 3.
std::string PlainBalances(const std::string& person) {
  return DailyRow(person, "{{YESTERDAY}} 00:00:00", 1,
                  "60, NULL, 30, NULL, 45, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL");
}

TEST_P(Dnl18RecordTest, VacationFiguresComeFromThisYearsAccountAndTheNewestDatedRowNotAfterToday) {
  const std::string data =
      kTenant + VacationTerminal() + kWords +
      // B01: only last year's account; its dated row still counts.
      Badge("B01", "P01") + Person("'P01'") + PlainBalances("P01") +
      YearAccount("P01", "{{YEAR}} - 1", "30", "2") +
      DatedRow("P01", "{{YESTERDAY}} 00:00:00", "2", "3", "4") +
      // B02: more taken from last year than the entitlement: rest 0.
      Badge("B02", "P02") + Person("'P02'") + PlainBalances("P02") +
      YearAccount("P02", "{{YEAR}}", "20", "25.5") +
      // B03: of five dated rows the one of today at midnight counts; today
      // 08:00 and tomorrow are after today's start.
      Badge("B03", "P03") + Person("'P03'") +
      DailyRow("P03", "{{YESTERDAY}} 00:00:00", 1,
               "60, NULL, 300, 5, -600, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL") +
      YearAccount("P03", "{{YEAR}}", "30", "5.5") + DatedRow("P03", "{{YESTERDAY}} 00:00:00", "1", "1", "1") +
      DatedRow("P03", "{{TODAY}} 08:00:00", "7", "7", "7") +
      DatedRow("P03", "{{TODAY}} 00:00:00", "3.25", "4.5", "5.75") +
      DatedRow("P03", "{{TOMORROW}} 00:00:00", "9", "9", "9") +
      DatedRow("P03", "2020-01-01 00:00:00", "8", "8", "8") +
      // B04: a deleted person still has badges, but no balances and no
      // vacation figures.
      Badge("B04", "P04") + Person("'P04'", "NULL", 1, "4") + PlainBalances("P04") +
      YearAccount("P04", "{{YEAR}}", "30", "0") + DatedRow("P04", "{{YESTERDAY}} 00:00:00", "1", "2", "3") +
      // B07: a negative carry-over raises the rest; its only dated row is
      // tomorrow's.
      Badge("B07", "P07") + Person("'P07'") + PlainBalances("P07") +
      YearAccount("P07", "{{YEAR}}", "12.75", "-2.5") +
      DatedRow("P07", "{{TOMORROW}} 00:00:00", "5", "5", "5") +
      // B09: two accounts for this year make the year select fail (twice
      // -2112); the year's figures show 0,00, the dated row still counts.
      Badge("B09", "P09") + Person("'P09'") + PlainBalances("P09") +
      YearAccount("P09", "{{YEAR}}", "30", "2") + YearAccount("P09", "{{YEAR}}", "25", "1") +
      DatedRow("P09", "{{YESTERDAY}} 00:00:00", "6", "-1.5", "2.25");

  RecordRun run = RunOne({"MND01"}, data, "QVDNL18P", "TV");

  EXPECT_EQ(run.console, kConnectedLine + kSchemaLine + NoVacation("B01", "P01") + NoBalances("B04", "P04") +
                             NoVacation("B04", "P04") + NoVacation("B09", "P09", "-4224") + Summary(6, 6));
  // #W16 is 30 + 45 = 75 minutes; for P03 305 - 600 = -295.
  ExpectRecords(run.file, {VacationRecord("B01", "  0,00 ", "  0,00 ", "  4,00 ", "  2,00 ", "  3,00 ",
                                          "  0,00 ", "  1,00 ", "  1,15 "),
                           VacationRecord("B02", " 25,50 ", "  0,00 ", "  0,00 ", "  0,00 ", "  0,00 ",
                                          " 20,00 ", "  1,00 ", "  1,15 "),
                           VacationRecord("B03", "  5,50 ", " 24,50 ", "  5,75 ", "  3,25 ", "  4,50 ",
                                          " 30,00 ", "  1,00 ", "  4,55-"),
                           VacationRecord("B04", "  0,00 ", "  0,00 ", "  0,00 ", "  0,00 ", "  0,00 ",
                                          "  0,00 ", kNoValue, kNoValue),
                           VacationRecord("B07", "  2,50-", " 15,25 ", "  0,00 ", "  0,00 ", "  0,00 ",
                                          " 12,75 ", "  1,00 ", "  1,15 "),
                           VacationRecord("B09", "  0,00 ", "  0,00 ", "  2,25 ", "  6,00 ", "  1,50-",
                                          "  0,00 ", "  1,00 ", "  1,15 ")});
}

// Bands: below 10 two blanks, below 100 one, from 100 none. A magnitude
// that shows as 10,00 or 100,00 only after rounding takes the prefix of the
// band it shows in; from 999.995 on the text is "999,99" and the sign. A
// negative magnitude that shows as 0,00 keeps its sign.
TEST_P(Dnl18RecordTest, VacationFigureTextsAtTheBandEdges) {
  const std::string data =
      kTenant + VacationTerminal() + kWords +
      // B05: exactly 10 and 100, with either sign; 9.994 stays below 10.
      Badge("B05", "P05") + Person("'P05'") + PlainBalances("P05") +
      YearAccount("P05", "{{YEAR}}", "100", "10") +
      DatedRow("P05", "{{YESTERDAY}} 00:00:00", "-10", "-100", "9.994") +
      // B06: 9.996 and 99.996 round up into the next band; 1000 and -1234.5
      // are past the widest figure.
      Badge("B06", "P06") + Person("'P06'") + PlainBalances("P06") +
      YearAccount("P06", "{{YEAR}}", "9.996", "0") +
      DatedRow("P06", "{{YESTERDAY}} 00:00:00", "99.996", "1000", "-1234.5") +
      // B08: -0.001 shows as 0,00 with its sign; 999.99 is the widest figure.
      Badge("B08", "P08") + Person("'P08'") + PlainBalances("P08") +
      YearAccount("P08", "{{YEAR}}", "50", "-0.001") +
      DatedRow("P08", "{{YESTERDAY}} 00:00:00", "-0.001", "999.99", "-999.99");

  RecordRun run = RunOne({"MND01"}, data, "QVDNL18P", "TV");

  EXPECT_EQ(run.console, kConnectedLine + kSchemaLine + Summary(3, 3));
  ExpectRecords(run.file,
                {// rest 100 - 10 = 90
                 VacationRecord("B05", " 10,00 ", " 90,00 ", "  9,99 ", " 10,00-", "100,00-", "100,00 ",
                                "  1,00 ", "  1,15 "),
                 // rest 9.996 - 0
                 VacationRecord("B06", "  0,00 ", " 10,00 ", "999,99-", "100,00 ", "999,99 ", " 10,00 ",
                                "  1,00 ", "  1,15 "),
                 // rest 50 + 0.001
                 VacationRecord("B08", "  0,00-", " 50,00 ", "999,99-", "  0,00-", "999,99 ", " 50,00 ",
                                "  1,00 ", "  1,15 ")});
}

// ------------------------------------------------------- choice of list

// Terminal list T: Saldo #W2, Anspruch #W8. Person list P, English labels
// and markers only: slot 1 Entitlement #W8, slot 3 Balance #W2. List E has
// no entries. C1 has list P in English, C2 list E, C3 none, C4 list P in
// German (no label in that language: no entry).
TEST_P(Dnl18RecordTest, TerminalTypeAndPersonListChooseTheSlots) {
  const std::string data =
      kTenant + kWords + Terminal("T5183", "'5183-020'", "'T'", 1) +
      Terminal("T4200", "'4200-001'", "'T'", 1) + Terminal("TNOL", "'4200-001'", "NULL", 1) +
      Entry("T", 1, "1", 11, 102) + Entry("T", 2, "1", 8, 108) +
      Entry("P", 1, "1", 31, 108) + Entry("P", 3, "1", 32, 102) +
      Badge("C1", "P11") + Person("'P11'", "'P'", 2) + Yesterday("P11", 30) +
      YearAccount("P11", "{{YEAR}}", "25", "0") +
      Badge("C2", "P12") + Person("'P12'", "'E'", 1) + Yesterday("P12", 45) +
      YearAccount("P12", "{{YEAR}}", "26", "0") +
      Badge("C3", "P13") + Person("'P13'", "NULL", 1) + Yesterday("P13", 75) +
      YearAccount("P13", "{{YEAR}}", "27.5", "0") +
      Badge("C4", "P14") + Person("'P14'", "'P'", 1) + Yesterday("P14", -15) +
      YearAccount("P14", "{{YEAR}}", "28", "0");

  RecordRuns runs =
      RunAll({"MND01"}, data, {{"QVDNL18P", "T5183"}, {"QVDNL18P", "T4200"}, {"QVDNL18P", "TNOL"}});
  ASSERT_EQ(runs.runs.size(), 3u);
  for (const RecordRun& run : runs.runs) EXPECT_EQ(run.console, kConnectedLine + kSchemaLine + Summary(4, 4));

  const std::string all_blank(160, ' ');
  auto terminal_list = [&](const std::string& badge, const std::string& balance,
                           const std::string& entitlement) {
    return Record({BadgeField(badge), Label("Saldo"), balance, Label("Anspruch"), entitlement, kEmptySlot,
                   kEmptySlot, kEmptySlot, kEmptySlot, kEmptySlot, kEmptySlot});
  };
  {
    SCOPED_TRACE("5183-020");
    ExpectRecords(runs.runs[0].file,
                  {Record({BadgeField("C1"), Label("Entitlement"), " 25,00 ", kEmptySlot, Label("Balance"),
                           "  0,30 ", kEmptySlot, kEmptySlot, kEmptySlot, kEmptySlot, kEmptySlot}),
                   BadgeField("C2") + all_blank, terminal_list("C3", "  1,15 ", " 27,50 "),
                   BadgeField("C4") + all_blank});
  }
  {
    SCOPED_TRACE("another type: the terminal's list for every badge");
    ExpectRecords(runs.runs[1].file,
                  {terminal_list("C1", "  0,30 ", " 25,00 "), terminal_list("C2", "  0,45 ", " 26,00 "),
                   terminal_list("C3", "  1,15 ", " 27,50 "), terminal_list("C4", "  0,15-", " 28,00 ")});
  }
  {
    SCOPED_TRACE("terminal without a list");
    ExpectRecords(runs.runs[2].file, {BadgeField("C1") + all_blank, BadgeField("C2") + all_blank,
                                      BadgeField("C3") + all_blank, BadgeField("C4") + all_blank});
  }
}

// --------------------------------------------- markers, labels and dates

// Person P31: yesterday 125 minutes (2,05), URVGUR 28, URVVJR 3.5 (rest
// 24.5), dated row UtgRtg -2.5 and UtgGut 1.5. Badge M1 has a short
// number, the other badge a number of 17 characters.
//
// List M (terminal TM): entries 0 and 9 have no slot; 1 Datum #W1;
// 2 Saldo Vortag #W2 indicator 2; 3 Heute #W1; 4 Sondermarke #W99;
// 5 Resturlaub Vorjahr (cut to 12) #W4 indicator 2; 6 Klein "#w2"
// indicator NULL; 7 Gutschrift #W5 indicator 3; 8 Anspruch #W8
// indicator 2.
// List X (terminal TX): 1 Saldo #W2; 2 a label only in English; 3 Anspruch
// #W8; 4 no marker text, which ends the list; 5 Vorjahr #W3.
// List S (terminal TS, type 4261-007): 1 Saldo #W2, 2 Anspruch #W8,
// 3 Vorjahr #W3, 4 Resttage #W7 indicator 2, 5 Datum #W1, 6 Gutschrift
// #W5, 7 Heute #W1 indicator 2, 8 Resttage #W7. Slots 4 and 8 show the
// negative UtgRtg, so their sign columns 92 and 172 hold a "-" before the
// blanking.
TEST_P(Dnl18RecordTest, MarkersLabelsAndTheDate) {
  const std::string long_number = "M2345678901234567";
  const std::string data =
      kTenant + kWords + Terminal("TM", "'4200-001'", "'M'", 1) + Terminal("TX", "'4200-001'", "'X'", 1) +
      Terminal("TS", "'4261-007'", "'S'", 1) +
      Entry("M", 0, "1", 10, 102) + Entry("M", 1, "1", 1, 101) + Entry("M", 2, "2", 2, 102) +
      Entry("M", 3, "1", 3, 101) + Entry("M", 4, "1", 4, 117) + Entry("M", 5, "2", 5, 104) +
      Entry("M", 6, "NULL", 6, 118) + Entry("M", 7, "3", 7, 105) + Entry("M", 8, "2", 8, 108) +
      Entry("M", 9, "1", 9, 103) +
      Entry("X", 1, "1", 11, 102) + Entry("X", 2, "1", 33, 103) + Entry("X", 3, "1", 8, 108) +
      Entry("X", 4, "1", 24, 199) + Entry("X", 5, "1", 12, 103) +
      Entry("S", 1, "1", 11, 102) + Entry("S", 2, "1", 8, 108) + Entry("S", 3, "1", 12, 103) +
      Entry("S", 4, "2", 15, 107) + Entry("S", 5, "1", 1, 101) + Entry("S", 6, "1", 7, 105) +
      Entry("S", 7, "2", 3, 101) + Entry("S", 8, "1", 15, 107) +
      Badge("M1", "P31") + Badge(long_number, "P31") + Person("'P31'") + Yesterday("P31", 125) +
      YearAccount("P31", "{{YEAR}}", "28", "3.5") +
      DatedRow("P31", "{{YESTERDAY}} 00:00:00", "1", "-2.5", "1.5");

  RecordRuns runs = RunAll({"MND01"}, data, {{"QVDNL18P", "TM"}, {"QVDNL18P", "TX"}, {"QVDNL18P", "TS"}});
  ASSERT_EQ(runs.runs.size(), 3u);
  for (const RecordRun& run : runs.runs) EXPECT_EQ(run.console, kConnectedLine + kSchemaLine + Summary(2, 2));
  const std::string date = DdMmYy(runs.today);  // "dd.mm.yy"
  ASSERT_EQ(date.size(), 8u);

  // List M from slot 2 on; slot 1 holds the label's first 12 columns and
  // the date in columns 25-32.
  const std::string list_m_from_slot_2 =
      Record({Label("Saldo Vortag"), "  2,05 ", Label("Heute"), date.substr(0, 7), Label("Sondermarke"),
              kNoValue, Indented("Resturlaub V"), " 24,50 ", Label("Klein"), kNoValue, Label("Gutschrift"),
              "  1,50 ", Indented("Anspruch"), " 28,00 "});
  {
    SCOPED_TRACE("list M");
    // The long number covers columns 13-16, "Datu" of the label.
    ExpectRecords(runs.runs[0].file, {Record({BadgeField("M1"), Pad("Datum", 12), date, list_m_from_slot_2}),
                                      Record({long_number, "m       ", date, list_m_from_slot_2})});
  }
  {
    SCOPED_TRACE("list X");
    const std::string list_x_from_value_1 =
        Record({"  2,05 ", kEmptySlot, Label("Anspruch"), " 28,00 ", kEmptySlot, kEmptySlot, kEmptySlot,
                kEmptySlot, kEmptySlot});
    // The long number covers "Sald" of slot 1's label.
    ExpectRecords(runs.runs[1].file, {Record({BadgeField("M1"), Label("Saldo"), list_x_from_value_1}),
                                      Record({long_number, "o        ", list_x_from_value_1})});
  }
  {
    SCOPED_TRACE("4261-007: columns 93-172 blank");
    // Slot 4's value ends with its sign in column 92, which stays; slot 8's
    // sign in column 172 is blanked with the rest of slots 5 to 8.
    const std::string list_s_from_value_1 =
        Record({"  2,05 ", Label("Anspruch"), " 28,00 ", Label("Vorjahr"), "  3,50 ", Label("Resttage"),
                "  2,50-", std::string(80, ' ')});
    ExpectRecords(runs.runs[2].file, {Record({BadgeField("M1"), Label("Saldo"), list_s_from_value_1}),
                                      Record({long_number, "o        ", list_s_from_value_1})});
  }
}

// ---------------------------------------------------------- badge rows

// Terminal TP has reader 1 (key Z1); class K04 has a type-3 rule for it
// and is refused, class K01 has no rule and is admitted (classes are
// three characters, as the rules name them: a shorter class would be bound
// with its trailing blanks). List D: Saldo #W2.
//   A1  K01, two active location rows (and a deleted one): one record
//   A2  K04, two active location rows: refused twice
//   A3  two badge rows, the earlier K04, the later K01: the later is skipped
//   A4  two badge rows, the earlier K01, the later K04: the earlier gives the
//       record, the later is still reported as refused
//   A5  K04 without a person number: the join to the persons delivers no row,
//       not even with a person whose number is NULL
//   A6  K04 and A7 K01 with an empty person number, matched by a person with
//       an empty number: delivered, and no record
//   A8  K01, after all of them
TEST_P(Dnl18RecordTest, ConsecutiveRowsOfOneBadgePermissionsAndMissingPersonNumbers) {
  const std::string data =
      kTenant + kWords + Terminal("TP", "'4200-001'", "'D'", 1) + Entry("D", 1, "1", 11, 102) +
      "INSERT INTO KvSystem.Kvs401Zls (ZlsTrm, ZlsLes, ZlsZko, ZlsSta) VALUES ('TP', 1, 'Z1', NULL);\n"
      "INSERT INTO KvSystem.Kvs404Zbr (ZbrZbk, ZbrZko, ZbrZtb, ZbrSta) VALUES ('K04', 'Z1', 3, NULL);\n" +
      Badge("A1", "P21") + Location("A1") + Location("A1", "4") + Person("'P21'") + Yesterday("P21", 10) +
      YearAccount("P21", "{{YEAR}}", "20", "0") +
      Badge("A2", "P22", "K04") + Location("A2") + Person("'P22'") + Yesterday("P22", 11) +
      YearAccount("P22", "{{YEAR}}", "20", "0") +
      BadgeOnly("A3", "'P23'", "K04", "'2020-01-01 00:00:00'") +
      BadgeOnly("A3", "'P23'", "K01", "'2021-01-01 00:00:00'") + Location("A3") + Person("'P23'") +
      Yesterday("P23", 12) + YearAccount("P23", "{{YEAR}}", "20", "0") +
      BadgeOnly("A4", "'P24'", "K01", "'2020-01-01 00:00:00'") +
      BadgeOnly("A4", "'P24'", "K04", "'2021-01-01 00:00:00'") + Location("A4") + Person("'P24'") +
      Yesterday("P24", 20) + YearAccount("P24", "{{YEAR}}", "20", "0") +
      BadgeOnly("A5", "NULL", "K04") + Location("A5") + Person("NULL") +
      BadgeOnly("A6", "''", "K04") + Location("A6") + BadgeOnly("A7", "''", "K01") + Location("A7") +
      Person("''") +
      Badge("A8", "P28") + Person("'P28'") + Yesterday("P28", -30) +
      YearAccount("P28", "{{YEAR}}", "20", "0");

  RecordRun run = RunOne({"MND01"}, data, "QVDNL18P", "TP");

  EXPECT_EQ(run.console, kConnectedLine + kSchemaLine + Refused("A2", "TP") + Refused("A2", "TP") +
                             Refused("A3", "TP") + Refused("A4", "TP") + Refused("A6", "TP") +
                             Summary(11, 3));
  auto record = [](const std::string& badge, const std::string& balance) {
    return Record({BadgeField(badge), Label("Saldo"), balance, kEmptySlot, kEmptySlot, kEmptySlot, kEmptySlot,
                   kEmptySlot, kEmptySlot, kEmptySlot});
  };
  ExpectRecords(run.file, {record("A1", "  0,10 "), record("A4", "  0,20 "), record("A8", "  0,30-")});
}

// ------------------------------------------------------- daily balances

// List D2 (terminal TD): Saldo #W2, Tag 2 #W9 ... Tag 7 #W14, Summe 1+2
// #W15. Person P41's row of yesterday: columns 60+1, 590+10, NULL-1,
// 6000+NULL, -6000+1, 599+0, NULL+NULL. Person P42 has rows of another
// day, of another kind and of today, none that counts.
TEST_P(Dnl18RecordTest, DailyBalanceMarkersAndABadgeWithoutBalances) {
  const std::string data =
      kTenant + kWords + Terminal("TD", "'4200-001'", "'D2'", 1) + Entry("D2", 1, "1", 11, 102) +
      Entry("D2", 2, "1", 18, 109) + Entry("D2", 3, "1", 19, 110) + Entry("D2", 4, "1", 20, 111) +
      Entry("D2", 5, "1", 21, 112) + Entry("D2", 6, "1", 22, 113) + Entry("D2", 7, "1", 23, 114) +
      Entry("D2", 8, "1", 17, 115) +
      Badge("D1", "P41") + Person("'P41'") + YearAccount("P41", "{{YEAR}}", "20", "0") +
      DailyRow("P41", "{{YESTERDAY}} 00:00:00", 1,
               "60, 1, 590, 10, NULL, -1, 6000, NULL, -6000, 1, 599, 0, NULL, NULL") +
      DailyRow("P41", "{{TODAY}} 00:00:00", 1, "1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1") +
      Badge("D2", "P42") + Person("'P42'") + YearAccount("P42", "{{YEAR}}", "20", "0") +
      DailyRow("P42", "2020-01-01 00:00:00", 1, "1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1") +
      DailyRow("P42", "{{YESTERDAY}} 00:00:00", 2, "1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1") +
      DailyRow("P42", "{{TODAY}} 00:00:00", 1, "1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1");

  RecordRun run = RunOne({"MND01"}, data, "QVDNL18P", "TD");

  EXPECT_EQ(run.console, kConnectedLine + kSchemaLine + NoBalances("D2", "P42") + Summary(2, 2));
  auto record = [](const std::string& badge, const std::vector<std::string>& v) {
    return Record({BadgeField(badge), Label("Saldo"), v[0], Label("Tag 2"), v[1], Label("Tag 3"), v[2],
                   Label("Tag 4"), v[3], Label("Tag 5"), v[4], Label("Tag 6"), v[5], Label("Tag 7"), v[6],
                   Label("Summe 1+2"), v[7]});
  };
  // 61, 600, -1, 6000, -5999, 599, 0 and 61 + 600 = 661 minutes.
  ExpectRecords(
      run.file,
      {record("D1", {"  1,01 ", " 10,00 ", "  0,01-", "100,00 ", " 99,59-", "  9,59 ", "  0,00 ", " 11,01 "}),
       record("D2", std::vector<std::string>(8, kNoValue))});
}

INSTANTIATE_TEST_SUITE_P(Engines, Dnl18RecordTest, RecordEngines(), RecordEngineName);

}  // namespace
}  // namespace kv::test
