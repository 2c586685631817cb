// A schema name that is not a plain identifier never reaches the database,
// even where the database has a schema of that name: a tenant row "A-B" with
// a file A-B.sqlite in the installation folder (or a PostgreSQL schema
// "a-b") is refused with -1435, the file is never attached, and the session
// stays where it was.
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "db/sql_status.h"
#include "db/sqlhlp.h"
#include "lookup/lookup_statements.h"
#include "tests/conformance/conformance_fixture.h"

namespace kv::test {
namespace {

constexpr char kData[] = R"(
INSERT INTO MND01.Kvs300Pnr (PnrNum, PnrSal, PnrSpr, PnrSta) VALUES ('P1', 'SAL1', 1, NULL);
)";

// The schema of the name that must stay out of reach: the person table
// with a P1 of its own.
constexpr char kIntruderSql[] =
    "CREATE TABLE Kvs300Pnr (PnrNum VARCHAR(8), PnrSal VARCHAR(10), PnrSpr INTEGER, PnrSta INTEGER);"
    "INSERT INTO Kvs300Pnr VALUES ('P1', 'INTRUDER', 99, NULL);";

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool Exists(const std::string& path) { return std::ifstream(path).good(); }

class SchemaNameConformanceTest : public ConformanceTest {
 protected:
  std::string Data() const override { return kData; }

  void SetUp() override {
    ConformanceTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    if (GetParam() == EngineKind::kSqlite) {
      intruder_file_ = installation_.absolute_service().substr(std::string("sqlite:").size()) + "/A-B.sqlite";
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open(intruder_file_.c_str(), &db), SQLITE_OK);
      int rc = sqlite3_exec(db, kIntruderSql, nullptr, nullptr, nullptr);
      sqlite3_close(db);
      ASSERT_EQ(rc, SQLITE_OK);
      intruder_bytes_ = ReadBytes(intruder_file_);
      ASSERT_FALSE(intruder_bytes_.empty());
    } else {
      const char* keywords[] = {"dbname", "user", "password", nullptr};
      const char* values[] = {installation_.absolute_service().c_str(), installation_.login().c_str(),
                              installation_.password().c_str(), nullptr};
      PGconn* conn = PQconnectdbParams(keywords, values, 1);
      ASSERT_EQ(PQstatus(conn), CONNECTION_OK) << PQerrorMessage(conn);
      std::string sql = std::string("CREATE SCHEMA \"a-b\"; SET search_path = \"a-b\";") + kIntruderSql;
      PGresult* r = PQexec(conn, sql.c_str());
      ExecStatusType status = PQresultStatus(r);
      std::string message = PQresultErrorMessage(r);
      PQclear(r);
      PQfinish(conn);
      ASSERT_EQ(status, PGRES_COMMAND_OK) << message;
    }
  }

  std::string intruder_file_;
  std::string intruder_bytes_;
};

TEST_P(SchemaNameConformanceTest, NameThatIsNoPlainIdentifierIsRefusedThoughItsSchemaExists) {
  for (const char* name : {"A-B", "a-b"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(db::SetCurrentSchema(name), db::kSqlNoSchema);
    // The session is still in MND01.
    SelectResult p1 = SelectOne(lookup::kPersonSettingsSql, {db::InText("P1", 9)}, {IntOut(), TextOut(11)});
    EXPECT_EQ(p1.code, db::kSqlOk) << session().LastErrorText();
    EXPECT_EQ(p1.row, (Row{"1", "SAL1"}));
  }
  if (GetParam() == EngineKind::kSqlite) {
    // Never opened: an attached file would have been turned to WAL mode.
    EXPECT_EQ(ReadBytes(intruder_file_), intruder_bytes_);
    EXPECT_FALSE(Exists(intruder_file_ + "-wal"));
    EXPECT_FALSE(Exists(intruder_file_ + "-shm"));
  }
  // A connect with that schema is refused the same way.
  EXPECT_EQ(db::ConnectDatabase(installation_.login().c_str(), installation_.password().c_str(),
                                installation_.absolute_service().c_str(), "A-B"),
            db::kSqlNoSchema);
}

INSTANTIATE_TEST_SUITE_P(Engines, SchemaNameConformanceTest, AllEngines(), EngineParamName);

}  // namespace
}  // namespace kv::test
