// The person settings lookup on each engine: the language number as decimal
// text, the balance-list number, NULL columns after a call that received
// values, and a person that is not found.
#include <gtest/gtest.h>

#include <string>

#include "db/sql_status.h"
#include "lookup/person_settings.h"
#include "tests/conformance/conformance_fixture.h"
#include "tests/lookups/badge_row_fields.h"

namespace kv::test {
namespace {

using db::kSqlNoRow;
using db::kSqlOk;
using db::kSqlTooManyRows;

// Persons of MND01: S1 language 2, list L7; S2 NULL language, list L8; S3
// language 3, NULL list; S4 status 4; S5 a language number of six digits;
// S6 two rows.
constexpr char kPersonData[] = R"(
INSERT INTO MND01.Kvs300Pnr (PnrNum, PnrSal, PnrSpr, PnrSta) VALUES ('S1', 'L7', 2, NULL);
INSERT INTO MND01.Kvs300Pnr (PnrNum, PnrSal, PnrSpr, PnrSta) VALUES ('S2', 'L8', NULL, 0);
INSERT INTO MND01.Kvs300Pnr (PnrNum, PnrSal, PnrSpr, PnrSta) VALUES ('S3', NULL, 3, 2);
INSERT INTO MND01.Kvs300Pnr (PnrNum, PnrSal, PnrSpr, PnrSta) VALUES ('S4', 'L9', 5, 4);
INSERT INTO MND01.Kvs300Pnr (PnrNum, PnrSal, PnrSpr, PnrSta) VALUES ('S5', 'L5', 123456, NULL);
INSERT INTO MND01.Kvs300Pnr (PnrNum, PnrSal, PnrSpr, PnrSta) VALUES ('S6', 'L6', 6, NULL);
INSERT INTO MND01.Kvs300Pnr (PnrNum, PnrSal, PnrSpr, PnrSta) VALUES ('S6', 'L6', 6, 1);
)";

class PersonSettingsLookupTest : public ConformanceTest {
 protected:
  std::string Data() const override { return kPersonData; }
};

// The calls run in this order on one session: S2 and S3 follow persons
// whose columns were not NULL.
TEST_P(PersonSettingsLookupTest, ReadPersonSettingsWritesLanguageAndListOrLeavesTheRow) {
  struct Case {
    const char* person;
    int want_code;
    const char* want_spr;  // nullptr: both fields left as they were
    const char* want_sal;
  };
  const Case kCases[] = {
      {"S1", kSqlOk, "2", "L7"},
      {"S2", kSqlOk, "", "L8"},
      {"S1", kSqlOk, "2", "L7"},
      {"S3", kSqlOk, "3", ""},
      {"S5", kSqlOk, "123456", "L5"},
      {"S4", kSqlNoRow, nullptr, nullptr},
      {"S9", kSqlNoRow, nullptr, nullptr},
      {"S6", kSqlTooManyRows, nullptr, nullptr},
  };
  for (const Case& c : kCases) {
    // As the badge cursor left it: the list number of the cursor, no language.
    lookup::BadgeRow row = SentinelRow();
    SetField(row.AswPnr, c.person);
    SetField(row.PnrSal, "CURSOR");
    SetField(row.PnrSpr, "");
    lookup::BadgeRow want = row;
    if (c.want_spr != nullptr) SetField(want.PnrSpr, c.want_spr);
    if (c.want_sal != nullptr) SetField(want.PnrSal, c.want_sal);
    EXPECT_EQ(lookup::ReadPersonSettings(&row), c.want_code) << c.person;
    EXPECT_EQ(RowFields(row), RowFields(want)) << c.person;
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, PersonSettingsLookupTest, AllEngines(), EngineParamName);

}  // namespace
}  // namespace kv::test
