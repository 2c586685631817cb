// The embedded engine's connect codes: a folder without the system file is a
// service no engine can reach (-12154), but a system file that is there and
// cannot be used says why: held by another connection beyond the wait limit
// (-30006), write protected or in a write protected folder (-16000), no
// database at all (SQLite's own code).
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "db/engine.h"
#include "db/sql_status.h"
#include "tests/test_installation.h"

namespace kv::test {
namespace {

constexpr int kLimitMs = 800;
constexpr uid_t kNobody = 65534;

class SqliteConnectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(inst_.Create(EngineKind::kSqlite, {"MND01"}, "", &error)) << error;
    folder_ = inst_.absolute_service().substr(std::string("sqlite:").size());
    system_file_ = folder_ + "/KVSYSTEM.sqlite";
  }

  // The code of a connect, with the folder and the system file in the given
  // modes. The connect runs as a user that owns neither (nobody) when the
  // tests run as root, whom no mode stops.
  int ConnectWithModes(mode_t folder_mode, mode_t file_mode) {
    ::chmod(inst_.root().c_str(), 0755);
    ::chmod(system_file_.c_str(), file_mode);
    ::chmod(folder_.c_str(), folder_mode);
    int code = 0;
    if (::geteuid() != 0) {
      code = Connect(kLimitMs);
    } else {
      int fds[2];
      if (::pipe(fds) != 0) return 1;
      std::fflush(nullptr);
      pid_t pid = ::fork();
      if (pid == 0) {
        ::close(fds[0]);
        int rc = 1;
        if (::setgid(kNobody) == 0 && ::setuid(kNobody) == 0) rc = Connect(kLimitMs);
        ssize_t written = ::write(fds[1], &rc, sizeof rc);
        ::_exit(written == sizeof rc ? 0 : 1);
      }
      ::close(fds[1]);
      if (::read(fds[0], &code, sizeof code) != sizeof code) code = 1;
      ::close(fds[0]);
      ::waitpid(pid, nullptr, 0);
    }
    ::chmod(folder_.c_str(), 0755);
    ::chmod(system_file_.c_str(), 0644);
    // A connection that could only read leaves its empty journal behind; the
    // next case starts without one, as after a clean close.
    struct stat wal;
    if (::stat((system_file_ + "-wal").c_str(), &wal) == 0 && wal.st_size == 0) {
      std::remove((system_file_ + "-wal").c_str());
      std::remove((system_file_ + "-shm").c_str());
    }
    return code;
  }

  int Connect(int lock_wait_ms) const {
    db::ConnectParams params{inst_.login(), inst_.password(), inst_.absolute_service(), lock_wait_ms};
    std::unique_ptr<db::Engine> engine;
    return db::OpenEngine(params, &engine);
  }

  TestInstallation inst_;
  std::string folder_;
  std::string system_file_;
};

TEST_F(SqliteConnectTest, SystemFileThatCannotBeUsedGivesItsCause) {
  struct Case {
    const char* what;
    std::function<int()> connect;
    int want;
  };
  const Case kCases[] = {
      {"a usable installation", [&] { return Connect(kLimitMs); }, db::kSqlOk},
      {"system file write protected", [&] { return ConnectWithModes(0777, 0444); },
       db::kSqlReadOnlyDatabase},
      {"folder write protected, so no room for the journal",
       [&] { return ConnectWithModes(0555, 0666); }, db::kSqlReadOnlyDatabase},
      {"folder and file writable", [&] { return ConnectWithModes(0777, 0666); }, db::kSqlOk},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.connect(), c.want);
  }
}

TEST_F(SqliteConnectTest, SystemFileHeldByAnotherConnectionFailsAfterTheWaitLimit) {
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open_v2(system_file_.c_str(), &holder, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(holder,
                         "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                         "INSERT INTO Kvs999Tmp (TmpUsr, TmpStr) VALUES ('held.dnl', 'HELD')",
                         nullptr, nullptr, nullptr),
            SQLITE_OK)
      << sqlite3_errmsg(holder);
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Connect(kLimitMs), db::kSqlLockWaitTimeout);
  auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  EXPECT_GE(waited.count(), kLimitMs * 9 / 10);
  EXPECT_LT(waited.count(), 2 * kLimitMs);
  sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close_v2(holder);
  EXPECT_EQ(Connect(kLimitMs), db::kSqlOk);
}

TEST_F(SqliteConnectTest, FolderWithoutAUsableSystemFile) {
  // No system file: no installation there (-12154). A system file that is
  // no database: SQLite's own code for it, -(20000 + SQLITE_NOTADB).
  ASSERT_EQ(std::rename(system_file_.c_str(), (system_file_ + ".away").c_str()), 0);
  EXPECT_EQ(Connect(kLimitMs), db::kSqlNoService);
  std::FILE* f = std::fopen(system_file_.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("this is a text file of more than a few bytes, but no database of any kind at all\n", f);
  std::fclose(f);
  EXPECT_EQ(Connect(kLimitMs), -(20000 + SQLITE_NOTADB));
}

}  // namespace
}  // namespace kv::test
