// Authorization class resolution on each engine: the six kinds of class
// assignment in their order, a kind with two qualifying rows passed over,
// and what each step writes into the badge row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lookup/authorization_class.h"
#include "tests/conformance/conformance_fixture.h"
#include "tests/lookups/badge_row_fields.h"

namespace kv::test {
namespace {

// Today is 2026-06-15. Class assignments of MND01 and the persons' rows:
//   group G1: class C1; group G2: two valid rows; group G3: a NULL class
//   P1 cost centre KST1 (class C21), also employment AKR1 without a class
//   P3 cost centre KST3 of group VKS3 (class C31)
//   P4 department ABT4 (class C41, valid until today noon, without start)
//   P5 department ABT5 of group VAB5 (class C51)
//   P6 employment AKR6 (class "E")
//   P7 cost centre KST7 with two valid classes, department ABT4
//   P8 nothing
//   P9 employment AKR9 whose class is NULL
constexpr char kClassData[] = R"(
INSERT INTO MND01.Kvs408Bzu (BzuZau, BzuBkl, BzuGvo, BzuGbi, BzuSta) VALUES ('G1', 'C1', '2026-01-01 00:00:00', NULL, NULL);
INSERT INTO MND01.Kvs408Bzu (BzuZau, BzuBkl, BzuGvo, BzuGbi, BzuSta) VALUES ('G2', 'X2a', '2026-01-01 00:00:00', NULL, NULL);
INSERT INTO MND01.Kvs408Bzu (BzuZau, BzuBkl, BzuGvo, BzuGbi, BzuSta) VALUES ('G2', 'X2b', '2026-02-01 00:00:00', NULL, 2);
INSERT INTO MND01.Kvs408Bzu (BzuZau, BzuBkl, BzuGvo, BzuGbi, BzuSta) VALUES ('G3', NULL, '2026-01-01 00:00:00', NULL, NULL);
INSERT INTO MND01.Kvs408Bzu (BzuKst, BzuBkl, BzuGvo, BzuGbi, BzuSta) VALUES ('KST1', 'C21', '2026-02-01 00:00:00', '2026-12-31 00:00:00', NULL);
INSERT INTO MND01.Kvs408Bzu (BzuKst, BzuBkl, BzuGvo, BzuGbi, BzuSta) VALUES ('KST7', 'C7a', '2026-01-01 00:00:00', NULL, NULL);
INSERT INTO MND01.Kvs408Bzu (BzuKst, BzuBkl, BzuGvo, BzuGbi, BzuSta) VALUES ('KST7', 'C7b', '2026-01-01 00:00:00', NULL, NULL);
INSERT INTO MND01.Kvs408Bzu (BzuVks, BzuBkl, BzuGvo, BzuGbi, BzuSta) VALUES ('VKS3', 'C31', '2026-03-01 00:00:00', NULL, NULL);
INSERT INTO MND01.Kvs408Bzu (BzuAbt, BzuBkl, BzuGvo, BzuGbi, BzuSta) VALUES ('ABT4', 'C41', NULL, '2026-06-15 12:00:00', NULL);
INSERT INTO MND01.Kvs408Bzu (BzuVab, BzuBkl, BzuGvo, BzuGbi, BzuSta) VALUES ('VAB5', 'C51', '2026-05-01 00:00:00', '2026-08-31 00:00:00', NULL);
INSERT INTO MND01.Kvs408Bzu (BzuAkr, BzuBkl, BzuGvo, BzuGbi, BzuSta) VALUES ('AKR6', 'E', '2026-04-01 00:00:00', '2026-09-30 00:00:00', NULL);
INSERT INTO MND01.Kvs408Bzu (BzuAkr, BzuBkl, BzuGvo, BzuGbi, BzuSta) VALUES ('AKR9', NULL, '2026-01-01 00:00:00', NULL, NULL);
INSERT INTO MND01.Kvs311Zuo (ZuoPnr, ZuoKst, ZuoAbt, ZuoGvo, ZuoGbi, ZuoSta) VALUES ('P1', 'KST1', 'ABT1', '2026-01-01 00:00:00', NULL, NULL);
INSERT INTO MND01.Kvs311Zuo (ZuoPnr, ZuoKst, ZuoAbt, ZuoGvo, ZuoGbi, ZuoSta) VALUES ('P3', 'KST3', 'ABT3', '2026-01-01 00:00:00', NULL, NULL);
INSERT INTO MND01.Kvs311Zuo (ZuoPnr, ZuoKst, ZuoAbt, ZuoGvo, ZuoGbi, ZuoSta) VALUES ('P4', 'KST4', 'ABT4', '2026-01-01 00:00:00', NULL, NULL);
INSERT INTO MND01.Kvs311Zuo (ZuoPnr, ZuoKst, ZuoAbt, ZuoGvo, ZuoGbi, ZuoSta) VALUES ('P5', 'KST5', 'ABT5', '2026-01-01 00:00:00', NULL, NULL);
INSERT INTO MND01.Kvs311Zuo (ZuoPnr, ZuoKst, ZuoAbt, ZuoGvo, ZuoGbi, ZuoSta) VALUES ('P7', 'KST7', 'ABT4', '2026-01-01 00:00:00', NULL, NULL);
INSERT INTO MND01.O1003Kststelle (KstNum, KstVws, KstSta) VALUES ('KST1', 'VKS1', NULL);
INSERT INTO MND01.O1003Kststelle (KstNum, KstVws, KstSta) VALUES ('KST3', 'VKS3', NULL);
INSERT INTO MND01.G1102AbtLst (AblAbt, AblVab, AblSta) VALUES ('ABT1', 'VAB1', NULL);
INSERT INTO MND01.G1102AbtLst (AblAbt, AblVab, AblSta) VALUES ('ABT5', 'VAB5', NULL);
INSERT INTO MND01.Kvs310Bsv (BsvPnr, BsvAkr, BsvGvo, BsvGbi, BsvSta) VALUES ('P1', 'AKR1', '2026-01-01 00:00:00', NULL, NULL);
INSERT INTO MND01.Kvs310Bsv (BsvPnr, BsvAkr, BsvGvo, BsvGbi, BsvSta) VALUES ('P6', 'AKR6', '2026-01-01 00:00:00', NULL, NULL);
INSERT INTO MND01.Kvs310Bsv (BsvPnr, BsvAkr, BsvGvo, BsvGbi, BsvSta) VALUES ('P9', 'AKR9', '2026-01-01 00:00:00', NULL, NULL);
)";

class ClassResolutionTest : public ConformanceTest {
 protected:
  std::string Data() const override { return kClassData; }
};

TEST_P(ClassResolutionTest, FirstKindThatFindsExactlyOneRowDecides) {
  // nullptr: the field keeps what the row held.
  struct Case {
    const char* what;
    const char* own_class;
    const char* group;
    const char* person;
    bool want_result;
    const char* want_bkl;
    const char* want_gvo;
    const char* want_gbi;
    const char* want_kst;
    const char* want_abt;
  };
  const Case kCases[] = {
      {"step 1 before the person's cost centre", "0  ", "G1", "P1", true, "C1 ", "20260101", "", nullptr, nullptr},
      {"step 1 with two rows, step 2 decides", "0  ", "G2", "P1", true, "C21", "20260201", "20261231", "KST1", nullptr},
      {"no group, step 2", "0  ", "", "P1", true, "C21", "20260201", "20261231", "KST1", nullptr},
      {"step 3", "0  ", "GX", "P3", true, "C31", "20260301", "", nullptr, nullptr},
      {"step 4, no start", "0  ", "GX", "P4", true, "C41", "", "20260615", nullptr, "ABT4"},
      {"step 5", "0  ", "GX", "P5", true, "C51", "20260501", "20260831", nullptr, nullptr},
      {"step 6, class without blanks", "0  ", "GX", "P6", true, "E", "20260401", "20260930", nullptr, nullptr},
      {"step 2 with two rows, step 4 decides", "0  ", "GX", "P7", true, "C41", "", "20260615", nullptr, "ABT4"},
      {"step 1, NULL class", "0  ", "G3", "P8", true, "   ", "20260101", "", nullptr, nullptr},
      {"step 6, NULL class", "0  ", "GX", "P9", true, "", "20260101", "", nullptr, nullptr},
      {"no step finds a row", "0  ", "GX", "P8", false, nullptr, nullptr, nullptr, nullptr, nullptr},
      {"own class", "K1 ", "G1", "P1", true, nullptr, nullptr, nullptr, nullptr, nullptr},
      {"class 0 without blanks", "0", "G1", "P1", true, nullptr, nullptr, nullptr, nullptr, nullptr},
      {"NULL class (three blanks)", "   ", "G1", "P1", true, nullptr, nullptr, nullptr, nullptr, nullptr},
  };
  for (const Case& c : kCases) {
    lookup::BadgeRow row = SentinelRow();
    SetField(row.AswNum, "B1");
    SetField(row.AswBkl, c.own_class);
    SetField(row.AswGvo, "20250101");
    SetField(row.AswGbi, "20291231");
    SetField(row.AswGrp, c.group);
    SetField(row.AswPnr, c.person);
    lookup::BadgeRow want = row;
    if (c.want_bkl != nullptr) SetField(want.AswBkl, c.want_bkl);
    if (c.want_gvo != nullptr) SetField(want.AswGvo, c.want_gvo);
    if (c.want_gbi != nullptr) SetField(want.AswGbi, c.want_gbi);
    if (c.want_kst != nullptr) SetField(want.ZuoKst, c.want_kst);
    if (c.want_abt != nullptr) SetField(want.ZuoAbt, c.want_abt);

    EXPECT_EQ(lookup::ResolveAuthorizationClass(&row), c.want_result) << c.what;
    EXPECT_EQ(RowFields(row), RowFields(want)) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, ClassResolutionTest, AllEngines(), EngineParamName);

}  // namespace
}  // namespace kv::test
