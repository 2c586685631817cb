// The rules that EngineCore keeps for every engine, tested once, on the
// embedded engine: schema names, input and output counts, whole-row
// assignment, savepoints that were never set, and the text of numbers.
#include "db/engine_core.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "db/sql_runtime.h"
#include "db/sql_status.h"
#include "tests/test_installation.h"

namespace kv::db {
namespace {

TEST(NumberTextTest, ShortestTextThatReadsBackAsTheSameNumber) {
  struct Case {
    double value;
    const char* want;
  };
  const Case kCases[] = {
      {2.675, "2.675"},  // "%.17g" gives 2.6749999999999998
      {-0.004, "-0.004"},
      {12.75, "12.75"},
      {30.0, "30"},
      {-2.5, "-2.5"},
      {0.0, "0"},
      {0.1 + 0.2, "0.30000000000000004"},
      {1e-05, "1e-05"},
      {1e21, "1e+21"},
      {123456.0, "123456"},
      {std::numeric_limits<double>::infinity(), "Infinity"},
      {-std::numeric_limits<double>::infinity(), "-Infinity"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.want);
    EXPECT_EQ(NumberText(c.value), c.want);
  }
}

constexpr char kData[] = R"(
INSERT INTO MND01.Kvs300Pnr (PnrNum, PnrSal, PnrSpr, PnrSta) VALUES ('P1', 'SAL1', 1, NULL);
INSERT INTO MND01.Kvs300Pnr (PnrNum, PnrSal, PnrSpr, PnrSta) VALUES ('P2', '7', 2, NULL);
)";

class EngineCoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(inst_.Create(test::EngineKind::kSqlite, {"MND01"}, kData, &error)) << error;
    std::unique_ptr<Engine> engine;
    ASSERT_EQ(OpenEngine({inst_.login(), inst_.password(), inst_.absolute_service()}, &engine), kSqlOk);
    session_ = std::make_unique<SqlSession>(std::move(engine));
    ASSERT_EQ(session_->PrepareExecute("ALTER SESSION SET CURRENT_SCHEMA=MND01"), kSqlOk);
  }

  // PnrSal of P1 through the current schema, "-" when the select fails.
  std::string SalOfP1() {
    char sal[11] = "-";
    (void)session_->SelectInto("select PnrSal into :b0 from Kvs300Pnr where PnrNum='P1'", {},
                               {TextVar(sal, sizeof sal)});
    return sal;
  }

  test::TestInstallation inst_;
  std::unique_ptr<SqlSession> session_;
};

TEST_F(EngineCoreTest, SchemaNameThatIsNotAPlainIdentifierNeverReachesTheEngine) {
  struct Case {
    const char* name;
    int want;
  };
  const Case kCases[] = {
      {"MND01", kSqlOk},
      {"mnd01", kSqlOk},
      {"KvSystem", kSqlOk},
      {"NOSUCH", kSqlNoSchema},  // plain, but no such schema
      {"A-B", kSqlNoSchema},
      {"1MND", kSqlNoSchema},
      {"_MND", kSqlNoSchema},
      {"MND 01", kSqlNoSchema},
      {"MND01;X", kSqlNoSchema},
      {"MND01\"", kSqlNoSchema},
      {"A23456789012345678901234567890", kSqlNoSchema},  // 30 characters: plain, no such schema
      {"A234567890123456789012345678901", kSqlNoSchema},  // 31 characters
      {"", kSqlNoSchema},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(session_->PrepareExecute("ALTER SESSION SET CURRENT_SCHEMA=MND01"), kSqlOk);
    EXPECT_EQ(session_->PrepareExecute(std::string("ALTER SESSION SET CURRENT_SCHEMA=") + c.name), c.want);
    // A refused switch leaves the session where it was.
    if (c.want != kSqlOk) {
      EXPECT_EQ(SalOfP1(), "SAL1");
    }
  }
  // A name that is refused by its form says so, not that it is missing.
  EXPECT_EQ(session_->PrepareExecute("ALTER SESSION SET CURRENT_SCHEMA=A-B"), kSqlNoSchema);
  EXPECT_EQ(session_->LastErrorText(), "schema name is not a plain identifier");
}

TEST_F(EngineCoreTest, EveryPlaceholderNeedsExactlyOneInput) {
  const char* sql = "select PnrSal into :b0 from Kvs300Pnr where PnrNum=:b1 and PnrSpr=:b2";
  std::int32_t spr = 1;
  char sal[11];
  struct Case {
    const char* name;
    int inputs;
    int want;
  };
  const Case kCases[] = {{"none", 0, kSqlNotAllVariablesBound},
                         {"one too few", 1, kSqlNotAllVariablesBound},
                         {"exact", 2, kSqlOk},
                         {"one too many", 3, kSqlNotAllVariablesBound}};
  const HostVar all[] = {InText("P1", 3), InInt(&spr), InInt(&spr)};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::strcpy(sal, "~");
    const HostVar out[] = {TextVar(sal, sizeof sal)};
    EXPECT_EQ(session_->SelectInto(sql, std::span<const HostVar>(all, static_cast<std::size_t>(c.inputs)), out),
              c.want);
    EXPECT_EQ(std::string(sal), c.want == kSqlOk ? "SAL1" : "~");
  }
}

TEST_F(EngineCoreTest, SelectIntoTakesOneOutputPerColumnWhetherARowIsFoundOrNot) {
  struct Case {
    const char* name;
    const char* sql;
    int outputs;
    int want;
  };
  const Case kCases[] = {
      {"two of two", "select PnrNum ,PnrSal into :b0:b1,:b2:b3 from Kvs300Pnr where PnrNum=:b4", 2, kSqlOk},
      {"one output for two", "select PnrNum ,PnrSal into :b0:b1,:b2:b3 from Kvs300Pnr where PnrNum=:b4", 1,
       kSqlTooManyValues},
      {"three outputs for two", "select PnrNum ,PnrSal into :b0:b1,:b2:b3 from Kvs300Pnr where PnrNum=:b4", 3,
       kSqlNotInSelectList},
      // The into list itself must name one variable per column.
      {"into list of one for two", "select PnrNum ,PnrSal into :b0:b1 from Kvs300Pnr where PnrNum=:b2", 2,
       kSqlTooManyValues},
      {"into list of three for two",
       "select PnrNum ,PnrSal into :b0,:b1,:b2 from Kvs300Pnr where PnrNum=:b3", 2, kSqlNotInSelectList},
  };
  for (const char* person : {"P1", "NONE"}) {
    for (const Case& c : kCases) {
      SCOPED_TRACE(std::string(c.name) + " " + person);
      char a[11] = "~", b[11] = "~", x[11] = "~";
      const HostVar outs[] = {TextVar(a, sizeof a), TextVar(b, sizeof b), TextVar(x, sizeof x)};
      int want = c.want;
      if (want == kSqlOk && std::string(person) == "NONE") want = kSqlNoRow;
      const HostVar in[] = {InText(person, 9)};
      EXPECT_EQ(session_->SelectInto(c.sql, in, std::span<const HostVar>(outs, static_cast<std::size_t>(c.outputs))),
                want);
      // Nothing is assigned unless the counts agree and a row was found.
      EXPECT_EQ(std::string(a), want == kSqlOk ? person : "~");
      EXPECT_EQ(std::string(b), want == kSqlOk ? "SAL1" : "~");
      EXPECT_EQ(std::string(x), "~");
    }
  }
}

TEST_F(EngineCoreTest, FetchTakesOneOutputPerColumnAndKeepsTheRowOnAMismatch) {
  SqlCursor cursor;
  ASSERT_EQ(session_->Open(&cursor, "select PnrNum ,PnrSal  from Kvs300Pnr order by PnrNum"), kSqlOk);
  char num[9] = "~", sal[11] = "~", extra[11] = "~";
  EXPECT_EQ(session_->Fetch(&cursor, {TextVar(num, sizeof num)}), kSqlTooManyValues);
  EXPECT_EQ(session_->Fetch(&cursor, {TextVar(num, sizeof num), TextVar(sal, sizeof sal),
                                      TextVar(extra, sizeof extra)}),
            kSqlNotInSelectList);
  EXPECT_EQ(std::string(num) + sal + extra, "~~~");
  // The row that did not fit the outputs is still the next one.
  EXPECT_EQ(session_->Fetch(&cursor, {TextVar(num, sizeof num), TextVar(sal, sizeof sal)}), kSqlOk);
  EXPECT_EQ(std::string(num) + "/" + sal, "P1/SAL1");
  EXPECT_EQ(session_->Fetch(&cursor, {TextVar(num, sizeof num), TextVar(sal, sizeof sal)}), kSqlOk);
  EXPECT_EQ(std::string(num) + "/" + sal, "P2/7");
  // At the end the counts are still checked: the mistake shows on any data.
  EXPECT_EQ(session_->Fetch(&cursor, {TextVar(num, sizeof num)}), kSqlTooManyValues);
  EXPECT_EQ(session_->Fetch(&cursor, {TextVar(num, sizeof num), TextVar(sal, sizeof sal)}), kSqlNoRow);
  EXPECT_EQ(session_->Close(&cursor), kSqlOk);
}

TEST_F(EngineCoreTest, ARowThatDoesNotFitItsOutputsIsAssignedToNoneOfThem) {
  // PnrSal of P1 is no number: the row fails as a whole, and the text that
  // comes before it in the row is not assigned either.
  struct Case {
    const char* person;
    int want;
    const char* want_num;
    double want_sal;
  };
  const Case kCases[] = {
      {"P1", kSqlIntOverflow, "~", -1.0},
      {"P2", kSqlOk, "P2", 7.0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.person);
    char num[9] = "~";
    double sal = -1.0;
    std::int16_t indicator = 5;
    const HostVar in[] = {InText(c.person, 9)};
    const HostVar out[] = {WithIndicator(TextVar(num, sizeof num), &indicator), DoubleVar(&sal)};
    EXPECT_EQ(session_->SelectInto("select PnrNum ,PnrSal into :b0:b1,:b2 from Kvs300Pnr where PnrNum=:b3", in, out),
              c.want);
    EXPECT_EQ(std::string(num), c.want_num);
    EXPECT_EQ(sal, c.want_sal);
    EXPECT_EQ(indicator, c.want == kSqlOk ? 0 : 5);
  }
}

TEST_F(EngineCoreTest, RollbackToASavepointNeverSetIsRefused) {
  EXPECT_EQ(session_->Execute("rollback  to Never_Set"), kSqlSavepointNeverEstablished);
  EXPECT_EQ(session_->LastErrorText(), "savepoint never established");
  // Names are compared without regard to letter case; a commit forgets them.
  EXPECT_EQ(session_->Execute("savepoint Sp_A"), kSqlOk);
  EXPECT_EQ(session_->Execute("rollback  to SP_a"), kSqlOk);
  EXPECT_EQ(session_->Commit(), kSqlOk);
  EXPECT_EQ(session_->Execute("rollback  to Sp_A"), kSqlSavepointNeverEstablished);
}

}  // namespace
}  // namespace kv::db
