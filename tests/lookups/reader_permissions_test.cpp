// The reader permission checks on each engine: the answer, the reader slots
// the list writes, the terminal's reader 1 and its type-3 rules.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "db/sql_status.h"
#include "lookup/reader_permissions.h"
#include "tests/conformance/conformance_fixture.h"
#include "tests/lookups/badge_row_fields.h"

namespace kv::test {
namespace {

using db::kSqlNoRow;
using db::kSqlOk;

// Readers: T1 has 1 (K1), 2 (K2), 5 (K5) and a deleted 3; T2 has 1 (M1) and
// 12 (M12); T3 has 0 (N0) and 1 (N1); T4 has 1 (Q1) and 2 without a key; T9
// has only a deleted reader.
// Rules, by class as the row holds it:
//   "B2 " type 3 at K2 (so not at reader 1)
//   "B5 " type 1 at K5
//   "B1 " type 1 at K1
//   "B3 " type 3 at K1
//   "B8 " only deleted rules, at K1 (status 4) and K2 (status 8)
//   "B12" type 1 at M12
//   "R0 " type 3 at N0; "R1 " type 3 at N1
constexpr char kReaderData[] = R"(
INSERT INTO KvSystem.Kvs401Zls (ZlsTrm, ZlsLes, ZlsZko, ZlsSta) VALUES ('T1', 5, 'K5', NULL);
INSERT INTO KvSystem.Kvs401Zls (ZlsTrm, ZlsLes, ZlsZko, ZlsSta) VALUES ('T1', 1, 'K1', NULL);
INSERT INTO KvSystem.Kvs401Zls (ZlsTrm, ZlsLes, ZlsZko, ZlsSta) VALUES ('T1', 3, 'K3', 4);
INSERT INTO KvSystem.Kvs401Zls (ZlsTrm, ZlsLes, ZlsZko, ZlsSta) VALUES ('T1', 2, 'K2', 1);
INSERT INTO KvSystem.Kvs401Zls (ZlsTrm, ZlsLes, ZlsZko, ZlsSta) VALUES ('T2', 12, 'M12', NULL);
INSERT INTO KvSystem.Kvs401Zls (ZlsTrm, ZlsLes, ZlsZko, ZlsSta) VALUES ('T2', 1, 'M1', NULL);
INSERT INTO KvSystem.Kvs401Zls (ZlsTrm, ZlsLes, ZlsZko, ZlsSta) VALUES ('T3', 0, 'N0', NULL);
INSERT INTO KvSystem.Kvs401Zls (ZlsTrm, ZlsLes, ZlsZko, ZlsSta) VALUES ('T3', 1, 'N1', NULL);
INSERT INTO KvSystem.Kvs401Zls (ZlsTrm, ZlsLes, ZlsZko, ZlsSta) VALUES ('T4', 1, 'Q1', NULL);
INSERT INTO KvSystem.Kvs401Zls (ZlsTrm, ZlsLes, ZlsZko, ZlsSta) VALUES ('T4', 2, NULL, NULL);
INSERT INTO KvSystem.Kvs401Zls (ZlsTrm, ZlsLes, ZlsZko, ZlsSta) VALUES ('T9', 1, 'K1', 8);
INSERT INTO KvSystem.Kvs404Zbr (ZbrZbk, ZbrZko, ZbrZtb, ZbrSta) VALUES ('B2 ', 'K2', 3, NULL);
INSERT INTO KvSystem.Kvs404Zbr (ZbrZbk, ZbrZko, ZbrZtb, ZbrSta) VALUES ('B5 ', 'K5', 1, NULL);
INSERT INTO KvSystem.Kvs404Zbr (ZbrZbk, ZbrZko, ZbrZtb, ZbrSta) VALUES ('B1 ', 'K1', 1, 0);
INSERT INTO KvSystem.Kvs404Zbr (ZbrZbk, ZbrZko, ZbrZtb, ZbrSta) VALUES ('B3 ', 'K1', 3, NULL);
INSERT INTO KvSystem.Kvs404Zbr (ZbrZbk, ZbrZko, ZbrZtb, ZbrSta) VALUES ('B8 ', 'K1', 3, 4);
INSERT INTO KvSystem.Kvs404Zbr (ZbrZbk, ZbrZko, ZbrZtb, ZbrSta) VALUES ('B8 ', 'K2', 1, 8);
INSERT INTO KvSystem.Kvs404Zbr (ZbrZbk, ZbrZko, ZbrZtb, ZbrSta) VALUES ('B12', 'M12', 1, NULL);
INSERT INTO KvSystem.Kvs404Zbr (ZbrZbk, ZbrZko, ZbrZtb, ZbrSta) VALUES ('R0 ', 'N0', 3, NULL);
INSERT INTO KvSystem.Kvs404Zbr (ZbrZbk, ZbrZko, ZbrZtb, ZbrSta) VALUES ('R1 ', 'N1', 3, NULL);
)";

class ReaderPermissionTest : public ConformanceTest {
 protected:
  std::string Data() const override { return kReaderData; }
};

// A row as a generator hands it over: its class, and two blanks in every
// slot that the generator uses. The field before the slots is full, so that
// a write in front of slot 1 shows.
lookup::BadgeRow RowWithClass(const char* class_code) {
  lookup::BadgeRow row = SentinelRow();
  SetField(row.AswBkl, class_code);
  SetField(row.UrvVjr, "1234567");
  for (auto& slot : row.ReaderSlots) SetField(slot, "  ");
  return row;
}

TEST_P(ReaderPermissionTest, ListReaderPermissionsAnswersAndWritesTheSlotsOfTheReadReaders) {
  struct Case {
    const char* terminal;
    const char* class_code;
    int limit;
    bool fill_slots;
    int want_answer;
    std::vector<int> want_slots;  // readers whose slot holds their number
  };
  const Case kCases[] = {
      {"T1", "B2 ", 11, true, 1, {1, 2, 5}},
      {"T1", "B2 ", 3, true, 1, {1, 2}},
      {"T1", "B2 ", 11, false, 1, {}},
      {"T1", "B2 ", 1, true, 0, {1}},
      // A rule only at the last reader read.
      {"T1", "B5 ", 11, true, 1, {1, 2, 5}},
      {"T1", "B5 ", 3, true, 0, {1, 2}},
      {"T1", "B8 ", 11, true, 0, {1, 2, 5}},
      // The class is bound as the row holds it: without its blank it has no rule.
      {"T1", "B2", 11, true, 0, {1, 2, 5}},
      // Reader 12 is beyond a limit of 11; read under a higher one, it has no slot.
      {"T2", "B12", 11, true, 0, {1}},
      {"T2", "B12", 32, false, 1, {}},
      {"T2", "B12", 32, true, 1, {1}},
      // Reader 0 has no slot.
      {"T3", "R0 ", 11, true, 1, {1}},
      {"T9", "B1 ", 11, true, 0, {}},
      {"T8", "B1 ", 11, true, 0, {}},
  };
  for (const Case& c : kCases) {
    std::string what = std::string(c.terminal) + " class '" + c.class_code + "' limit " +
                       std::to_string(c.limit) + (c.fill_slots ? " with slots" : "");
    lookup::BadgeRow row = RowWithClass(c.class_code);
    lookup::BadgeRow want = row;
    for (int reader : c.want_slots) {
      char number[3] = {static_cast<char>('0' + reader / 10), static_cast<char>('0' + reader % 10), '\0'};
      SetField(want.ReaderSlots[reader - 1], number);
    }
    EXPECT_EQ(lookup::ListReaderPermissions(&row, c.terminal, c.limit, c.fill_slots), c.want_answer)
        << what;
    EXPECT_EQ(RowFields(row), RowFields(want)) << what;
  }
}

TEST_P(ReaderPermissionTest, HasTerminalPermissionRefusesOnlyATypeThreeRuleAtReaderOne) {
  struct Case {
    const char* terminal;
    const char* class_code;
    int want_answer;
  };
  const Case kCases[] = {
      {"T1", "B3 ", 0},
      {"T1", "B3", 1},   // another class than the rule's
      {"T1", "B1 ", 1},  // a rule at reader 1, but not of type 3
      {"T1", "B2 ", 1},  // type 3 at another reader
      {"T1", "B8 ", 1},  // a deleted type-3 rule at reader 1
      {"T3", "R0 ", 1},  // reader 0 is passed over
      {"T3", "R1 ", 0},
      {"T9", "B3 ", 1},  // no active reader 1
      {"T8", "B3 ", 1},  // no such terminal
  };
  for (const Case& c : kCases) {
    lookup::BadgeRow row = RowWithClass(c.class_code);
    const lookup::BadgeRow before = row;
    EXPECT_EQ(lookup::HasTerminalPermission(row, c.terminal), c.want_answer)
        << c.terminal << " class '" << c.class_code << "'";
    EXPECT_EQ(RowFields(row), RowFields(before));
  }
}

TEST_P(ReaderPermissionTest, FetchReaderGivesAReaderWithoutKeyAnEmptyKey) {
  ASSERT_EQ(lookup::OpenReaderCursor("T4", 32), kSqlOk) << LastErrorText();
  std::int32_t number = -7;
  char key[lookup::kReaderKeyWidth] = "zz";
  ASSERT_EQ(lookup::FetchReader(&number, key), kSqlOk) << LastErrorText();
  EXPECT_EQ(number, 1);
  EXPECT_STREQ(key, "Q1");
  ASSERT_EQ(lookup::FetchReader(&number, key), kSqlOk) << LastErrorText();
  EXPECT_EQ(number, 2);
  EXPECT_STREQ(key, "");
  // After the last reader both are left as they were.
  number = -7;
  std::strcpy(key, "zz");
  EXPECT_EQ(lookup::FetchReader(&number, key), kSqlNoRow);
  EXPECT_EQ(number, -7);
  EXPECT_STREQ(key, "zz");
  EXPECT_EQ(lookup::CloseReaderCursor(), kSqlOk);
}

TEST_P(ReaderPermissionTest, CountsTakeTheClassAndTheKeyAndCountOnlyActiveRules) {
  std::int32_t count = -7;
  EXPECT_EQ(lookup::CountReaderPermissions("K1", "B8 ", &count), kSqlOk) << LastErrorText();
  EXPECT_EQ(count, 0);
  EXPECT_EQ(lookup::CountReaderPermissions("K2", "B2 ", &count), kSqlOk) << LastErrorText();
  EXPECT_EQ(count, 1);
  EXPECT_EQ(lookup::CountTerminalPermissions("K5", "B5 ", &count), kSqlOk) << LastErrorText();
  EXPECT_EQ(count, 0);
  EXPECT_EQ(lookup::CountTerminalPermissions("K1", "B3 ", &count), kSqlOk) << LastErrorText();
  EXPECT_EQ(count, 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, ReaderPermissionTest, AllEngines(), EngineParamName);

}  // namespace
}  // namespace kv::test
