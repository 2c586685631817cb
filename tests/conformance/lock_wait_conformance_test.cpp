// Locks and waits on each engine. A transaction that holds no write (a delete
// that found nothing, a refused insert, everything undone to a savepoint)
// ends at once, so that no other session waits on it; a statement that waits
// for a lock another session holds fails after the session's wait limit, once,
// with the one code -30006; two writers wait for each other instead of
// failing.
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "db/engine.h"
#include "db/sql_status.h"
#include "db/sqlhlp.h"
#include "db/staging_table.h"
#include "tests/conformance/conformance_fixture.h"

namespace kv::test {
namespace {

using db::kSqlDupKey;
using db::kSqlLockWaitTimeout;
using db::kSqlNoRow;
using db::kSqlOk;
using db::kStagedLineWidth;
using db::kStagingKeyWidth;
using Clock = std::chrono::steady_clock;

long long MillisSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

constexpr char kLockData[] = R"(
INSERT INTO KvSystem.Kvs999Tmp (TmpUsr, TmpStr) VALUES ('other.dnl', 'A LINE OF ANOTHER FILE');
INSERT INTO KvSystem.Kvs999Tmp (TmpUsr, TmpStr) VALUES ('other.dnl', 'B LINE OF ANOTHER FILE');
INSERT INTO MND01.Kvs300Pnr (PnrNum, PnrSal, PnrSpr, PnrSta) VALUES ('P1', 'SAL1', 1, NULL);
)";

constexpr char kPersonInsertSql[] =
    "insert into Kvs300Pnr (PnrNum,PnrSal,PnrSpr,PnrSta) values (:b0,:b1,1,null)";
constexpr char kPersonCountSql[] = "select count(*)  into :b0:b1  from Kvs300Pnr";

// A connection of its own to the system database, outside the runtime, that
// takes the staging table's write lock as an operator's tool would: on
// SQLite the lock of the file, on PostgreSQL an EXCLUSIVE table lock (reads
// go on in both). It never waits.
class RawLocker {
 public:
  explicit RawLocker(const TestInstallation& inst) : kind_(inst.kind()) {
    if (kind_ == EngineKind::kSqlite) {
      std::string path = inst.absolute_service().substr(std::string("sqlite:").size()) + "/KVSYSTEM.sqlite";
      if (sqlite3_open_v2(path.c_str(), &lite_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        error_ = sqlite3_errmsg(lite_);
      sqlite3_busy_timeout(lite_, 0);
    } else {
      const char* keywords[] = {"dbname", "user", "password", nullptr};
      const char* values[] = {inst.absolute_service().c_str(), inst.login().c_str(),
                              inst.password().c_str(), nullptr};
      pg_ = PQconnectdbParams(keywords, values, 1);
      if (PQstatus(pg_) != CONNECTION_OK) error_ = PQerrorMessage(pg_);
    }
  }
  ~RawLocker() {
    Release();
    if (lite_ != nullptr) sqlite3_close_v2(lite_);
    if (pg_ != nullptr) PQfinish(pg_);
  }

  const std::string& error() const { return error_; }

  // True when the lock was free and is now held.
  bool TryLock() {
    if (kind_ == EngineKind::kSqlite) {
      held_ = sqlite3_exec(lite_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    } else {
      held_ = Pg("BEGIN") && Pg("LOCK TABLE kvsystem.kvs999tmp IN EXCLUSIVE MODE NOWAIT");
      if (!held_) (void)Pg("ROLLBACK");
    }
    return held_;
  }

  void Release() {
    if (!held_) return;
    if (kind_ == EngineKind::kSqlite)
      sqlite3_exec(lite_, "ROLLBACK", nullptr, nullptr, nullptr);
    else
      (void)Pg("ROLLBACK");
    held_ = false;
  }

 private:
  bool Pg(const char* sql) {
    PGresult* r = PQexec(pg_, sql);
    bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    PQclear(r);
    return ok;
  }

  EngineKind kind_;
  sqlite3* lite_ = nullptr;
  PGconn* pg_ = nullptr;
  bool held_ = false;
  std::string error_;
};

class LockWaitConformanceTest : public ConformanceTest {
 protected:
  std::string Data() const override { return kLockData; }
  std::string StartSchema() const override { return "MND01"; }

  // Connects the run's session (the one the statement modules use) again,
  // its statements waiting at most lock_wait_ms for a lock.
  void ReconnectRunSession(int lock_wait_ms) {
    db::ConnectParams params{installation_.login(), installation_.password(),
                             installation_.absolute_service(), lock_wait_ms};
    db::SetEngineWrapperForTesting([params](std::unique_ptr<db::Engine> plain) {
      std::unique_ptr<db::Engine> limited;
      if (db::OpenEngine(params, &limited) != kSqlOk) return plain;
      return limited;
    });
    int rc = db::ConnectDatabase(installation_.login().c_str(), installation_.password().c_str(),
                                 installation_.absolute_service().c_str(), StartSchema().c_str());
    db::SetEngineWrapperForTesting({});
    ASSERT_EQ(rc, kSqlOk);
    session().engine().PinSysdate(kPinnedSysdate);
  }

  std::vector<std::string> Staged(db::SqlSession& s, const char* key) {
    db::SqlCursor cursor;
    EXPECT_EQ(s.Open(&cursor, db::kStagedLineCursorSql, {db::InText(key, kStagingKeyWidth)}), kSqlOk);
    std::vector<std::string> lines;
    char line[kStagedLineWidth];
    while (s.Fetch(&cursor, {db::TextVar(line, kStagedLineWidth)}) == kSqlOk) lines.push_back(line);
    EXPECT_EQ(s.Close(&cursor), kSqlOk);
    return lines;
  }
};

int Insert(db::SqlSession& s, const char* key, const char* line) {
  return s.Execute(db::kStagingInsertSql,
                   {db::InText(key, kStagingKeyWidth), db::InText(line, kStagedLineWidth)});
}

TEST_P(LockWaitConformanceTest, TransactionThatWroteNothingEndsAtOnceAndMakesNoOneWait) {
  constexpr int kLimitMs = 3000;
  struct Case {
    const char* what;
    std::function<void()> first;  // the run's session, through the staging module
  };
  const Case kCases[] = {
      {"a delete that finds nothing",
       [] { EXPECT_EQ(db::DeleteStagedLines("never.dnl"), kSqlNoRow); }},
      {"a refused insert",
       [] { EXPECT_EQ(db::InsertStagedLine("other.dnl", "A LINE OF ANOTHER FILE"), kSqlDupKey); }},
      {"two lines undone to the savepoint set before them",
       [this] {
         EXPECT_EQ(session().Execute(db::kStagingInsertSavepointSql), kSqlOk);
         EXPECT_EQ(Insert(session(), "undone.dnl", "U1"), kSqlOk);
         EXPECT_EQ(Insert(session(), "undone.dnl", "U2"), kSqlOk);
         EXPECT_EQ(session().Execute(db::kStagingInsertRollbackSql), kSqlOk);
         // The savepoint stays, as on Oracle: back to it once more.
         EXPECT_EQ(session().Execute(db::kStagingInsertRollbackSql), kSqlOk);
         EXPECT_EQ(Staged(session(), "undone.dnl"), std::vector<std::string>{});
       }},
      {"a failed delete on a table that does not exist",
       [this] {
         EXPECT_EQ(session().Execute("delete  from KvSystem.Kvs998Xyz  where TmpUsr=:b0",
                                     {db::InText("k", kStagingKeyWidth)}),
                   db::kSqlNoTable);
       }},
  };
  auto second = OpenOtherSession("KVSYSTEM", kLimitMs);
  ASSERT_NE(second, nullptr);
  RawLocker raw(installation_);
  ASSERT_EQ(raw.error(), "");
  int n = 0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    c.first();
    // Nobody holds the staging table's lock any more.
    EXPECT_TRUE(raw.TryLock());
    raw.Release();
    // Another run's line is staged and committed at once, far below the limit.
    std::string line = "SECOND RUN LINE " + std::to_string(++n);
    Clock::time_point start = Clock::now();
    EXPECT_EQ(Insert(*second, "second.dnl", line.c_str()), kSqlOk) << second->LastErrorText();
    EXPECT_EQ(second->Commit(), kSqlOk);
    EXPECT_LT(MillisSince(start), kLimitMs / 3);
  }
  EXPECT_EQ(Staged(session(), "second.dnl").size(), 4u);
  EXPECT_EQ(Staged(session(), "other.dnl"),
            (std::vector<std::string>{"A LINE OF ANOTHER FILE", "B LINE OF ANOTHER FILE"}));
}

TEST_P(LockWaitConformanceTest, StatementWaitingForAnotherSessionsLockFailsOnceAfterTheLimit) {
  constexpr int kLimitMs = 1500;
  ReconnectRunSession(kLimitMs);
  auto holder = OpenOtherSession("KVSYSTEM");
  ASSERT_NE(holder, nullptr);
  RawLocker raw(installation_);
  ASSERT_EQ(raw.error(), "");
  struct Case {
    const char* what;
    std::function<void()> hold;
    std::function<int()> wait;  // the run's statement that has to wait
    std::function<void()> release;
    int want_after;  // the same statement once the lock is gone
  };
  const Case kCases[] = {
      {"the same line staged by another session, not yet committed",
       [&] { EXPECT_EQ(Insert(*holder, "held.dnl", "HELD LINE"), kSqlOk); },
       [] { return db::InsertStagedLine("held.dnl", "HELD LINE"); },
       [&] { EXPECT_EQ(holder->Commit(), kSqlOk); }, kSqlDupKey},
      {"the lines of a file another session is deleting",
       [&] {
         EXPECT_EQ(holder->Execute(db::kStagingDeleteSql, {db::InText("other.dnl", kStagingKeyWidth)}),
                   kSqlOk);
       },
       [] { return db::DeleteStagedLines("other.dnl"); },
       [&] { EXPECT_EQ(holder->Commit(), kSqlOk); }, kSqlNoRow},
      {"the staging table locked by another connection",
       [&] { EXPECT_TRUE(raw.TryLock()); },
       [] { return db::InsertStagedLine("free.dnl", "FREE LINE"); },
       [&] { raw.Release(); }, kSqlOk},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    c.hold();
    Clock::time_point start = Clock::now();
    EXPECT_EQ(c.wait(), kSqlLockWaitTimeout) << session().LastErrorText();
    long long waited = MillisSince(start);
    // The statement waited the limit, and only once.
    EXPECT_GE(waited, kLimitMs * 9 / 10);
    EXPECT_LT(waited, 2 * kLimitMs);
    c.release();
    start = Clock::now();
    EXPECT_EQ(c.wait(), c.want_after) << session().LastErrorText();
    EXPECT_LT(MillisSince(start), kLimitMs / 2);
  }
  EXPECT_EQ(Staged(session(), "free.dnl"), std::vector<std::string>{"FREE LINE"});
  EXPECT_EQ(Staged(session(), "held.dnl"), std::vector<std::string>{"HELD LINE"});
}

TEST_P(LockWaitConformanceTest, SecondWriterWaitsForTheFirstInsteadOfFailing) {
  // The first writer has written, then read a tenant table inside its
  // transaction; meanwhile a second writer wants to write that table. The
  // second must wait until the first commits: had the first only read lock
  // on the tenant, the second would write first and the first, writing after
  // what it read, would fail.
  auto second = OpenOtherSession("MND01", 10000);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(Insert(session(), "first.dnl", "FIRST WRITER"), kSqlOk);
  SelectResult before = SelectOne(kPersonCountSql, {}, {IntOut()});
  EXPECT_EQ(before.code, kSqlOk);
  EXPECT_EQ(before.row, (Row{"1"}));

  std::future<std::vector<int>> other = std::async(std::launch::async, [&] {
    std::vector<int> codes;
    codes.push_back(second->Execute(kPersonInsertSql, {db::InText("P3", 9), db::InText("SECOND", 11)}));
    codes.push_back(second->Commit());
    return codes;
  });
  // Time for the second writer to get as far as it can.
  bool second_finished_first = other.wait_for(std::chrono::milliseconds(700)) == std::future_status::ready;

  EXPECT_EQ(session().Execute(kPersonInsertSql, {db::InText("P2", 9), db::InText("FIRST", 11)}), kSqlOk)
      << session().LastErrorText();
  EXPECT_EQ(session().Commit(), kSqlOk);
  EXPECT_EQ(other.get(), (std::vector<int>{kSqlOk, kSqlOk}));
  if (GetParam() == EngineKind::kSqlite) {
    // One writer at a time on the file.
    EXPECT_FALSE(second_finished_first);
  }
  SelectResult after = SelectOne(kPersonCountSql, {}, {IntOut()});
  EXPECT_EQ(after.row, (Row{"3"}));
  EXPECT_EQ(Staged(*second, "first.dnl"), std::vector<std::string>{"FIRST WRITER"});
}

INSTANTIATE_TEST_SUITE_P(Engines, LockWaitConformanceTest, AllEngines(), EngineParamName);

}  // namespace
}  // namespace kv::test
