// The download file under faults that reach the real korvantis binary: a
// file size limit, a standard output nobody reads, a session that the
// server ends mid-run. Expected output is written from the run's messages
// by hand.
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/test_installation.h"

namespace kv::test {
namespace {

// Tenant MND01, linked to TERM01, has 30 badges of class KB1, which reader
// 2 of TERM01 admits (one 48-column QVDNL31P record each: 1440 bytes), and
// 100 badges of class KX1, which no reader admits (one console line each,
// so that the console output passes the size of a stdio buffer and reaches
// standard output while the run is still going).
std::string BadgeData() {
  std::string data = R"(
INSERT INTO KvSystem.Kvs112Mnd (MndNum, MndLiz, MndSch, MndKon, MndSta) VALUES (1, 100, 'MND01', 0, NULL);
INSERT INTO KvSystem.Kvs115Tfz (TfzTrm, TfzLiz, TfzMnd, TfzSta) VALUES ('TERM01', 100, 1, NULL);
INSERT INTO KvSystem.Kvs401Zls (ZlsTrm, ZlsLes, ZlsZko, ZlsSta) VALUES ('TERM01', 1, 'Z1', NULL), ('TERM01', 2, 'Z2', NULL);
INSERT INTO KvSystem.Kvs404Zbr (ZbrZbk, ZbrZko, ZbrZtb, ZbrSta) VALUES ('KB1', 'Z2', 1, NULL);
)";
  for (int i = 1; i <= 130; ++i) {
    std::string badge = std::to_string((i <= 30 ? 42000 : 43000) + i);
    std::string person = "P" + badge;
    data += "INSERT INTO KvSystem.Kvs301Asw (AswNum, AswLiz, AswMnd, AswGvo, AswGbi, AswPnr, AswBkl, AswGrp, "
            "AswAan, AswAtp, AswSta) VALUES ('" + badge + "', 100, 1, '2020-01-01 00:00:00', "
            "'2099-12-31 23:59:59', '" + person + "', '" + (i <= 30 ? "KB1" : "KX1") +
            "', NULL, 'Stamm', 1, NULL);\n";
    data += "INSERT INTO KvSystem.Kvs113Awv (AwvNum, AwvSto, AwvSta) VALUES ('" + badge + "', '1', NULL);\n";
    data += "INSERT INTO MND01.Kvs300Pnr (PnrNum, PnrSal, PnrSpr, PnrSta) VALUES ('" + person +
            "', '10', 1, NULL);\n";
  }
  return data;
}

// The 30 records, in the order of their text: badge number in columns
// 0-12, valid from and until, time flag 1, access flag 1, "XXXX,XX-",
// "001", class KB1, no location text.
std::string Records() {
  std::string file;
  for (int i = 1; i <= 30; ++i) {
    std::string badge = std::to_string(42000 + i);
    file += badge + std::string(13 - badge.size(), ' ') + "20200101" + "20991231" + "11" + "XXXX,XX-" +
            "001" + "KB1" + "   ";
  }
  return file;
}

const std::string kConnected = "Mit Datenbank verbunden! Schema: KVSYSTEM\nSchema: MND01\n";
const std::string kTotals = "Ausweise gesamt: 130 davon in Datei gestellt: 30\n";

class DownloadFileE2eTest : public ::testing::TestWithParam<EngineKind> {
 protected:
  void SetUp() override {
    if (GetParam() == EngineKind::kPostgres) KV_SKIP_UNLESS_POSTGRES();
    std::string error;
    ASSERT_TRUE(inst_.Create(GetParam(), {"MND01"}, BadgeData(), &error)) << error;
  }

  // The folder's entries other than the download file and the console.
  std::vector<std::string> Leftovers() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(inst_.workdir()))
      if (e.path().filename() != "out.dnl") names.push_back(e.path().filename());
    return names;
  }

  TestInstallation inst_;
};

TEST_P(DownloadFileE2eTest, TheFixtureWritesItsRecords) {
  ProgramResult r = inst_.RunKorvantis({"QVDNL31P", "TERM01", "out.dnl", "1"});
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.output.rfind(kConnected, 0), 0u) << r.output;
  EXPECT_TRUE(r.output.ends_with(kTotals)) << r.output;
  EXPECT_EQ(inst_.ReadFile("out.dnl"), Records());
}

// The limit stops the download file and nothing else: the console goes
// through a pipe, and the database stays below the limit (on SQLite, a file
// in the installation; the limit is its size and 256 KiB more, and the old
// download file fills it up to 100 bytes).
TEST_P(DownloadFileE2eTest, FileSizeLimitGivesTheWriteMessageAndLeavesTheFileAsItWas) {
  std::uintmax_t database = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(inst_.root()))
    if (e.is_regular_file()) database = std::max(database, e.file_size());
  std::uintmax_t limit_kib = database / 1024 + 256;
  const std::string old(limit_kib * 1024 - 100, 'O');
  const std::string message =
      "Downloadfile out.dnl konnte nicht vollstaendig geschrieben werden! "
      "(maximale Dateigroesse ueberschritten)\n";
  struct Case {
    const char* name;
    const char* mode;
    std::uintmax_t kib;  // the limit, in bash's blocks of 1024 bytes
    bool skip_on_sqlite;
  };
  // In new-file mode the file is small: only a database outside the
  // process leaves room for a limit below it.
  for (const Case& c : {Case{"append", "0", limit_kib, false}, Case{"new file", "1", 1, true}}) {
    SCOPED_TRACE(c.name);
    if (c.skip_on_sqlite && GetParam() == EngineKind::kSqlite) continue;
    inst_.WriteFile("out.dnl", old);
    std::string limited = "ulimit -f " + std::to_string(c.kib) + " && exec " + ShellQuote(KV_KORVANTIS_BIN) +
                          " QVDNL31P TERM01 out.dnl " + c.mode;
    // The exit status is korvantis's; a signal would show as 128 and more.
    ProgramResult r = inst_.RunShell("bash -c " + ShellQuote("set -o pipefail; bash -c " + ShellQuote(limited) + " | cat"));
    EXPECT_EQ(r.exit_status, 0);
    EXPECT_EQ(r.output.rfind(kConnected, 0), 0u) << r.output;
    EXPECT_TRUE(r.output.ends_with(kTotals + message)) << r.output;
    EXPECT_TRUE(inst_.ReadFile("out.dnl") == old) << inst_.ReadFile("out.dnl").size();
    EXPECT_EQ(Leftovers(), std::vector<std::string>{});
  }
}

// Standard output is a pipe whose reader is gone before the run starts:
// every console write fails, and the run still ends normally with its
// complete file.
TEST_P(DownloadFileE2eTest, StandardOutputThatNobodyReadsDoesNotEndTheRun) {
  for (const char* mode : {"1", "0"}) {
    SCOPED_TRACE(mode);
    std::filesystem::remove(inst_.workdir() + "/out.dnl");
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ::close(fds[0]);
    pid_t pid = ::fork();
    if (pid == 0) {
      ::dup2(fds[1], 1);
      ::dup2(fds[1], 2);
      if (::chdir(inst_.workdir().c_str()) != 0) ::_exit(99);
      ::signal(SIGPIPE, SIG_DFL);  // as a shell starts it
      ::execl(KV_KORVANTIS_BIN, KV_KORVANTIS_BIN, "QVDNL31P", "TERM01", "out.dnl", mode, nullptr);
      ::_exit(98);
    }
    ::close(fds[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
    EXPECT_EQ(inst_.ReadFile("out.dnl"), Records());
  }
}

// On PostgreSQL the server ends the session in the middle of the staging:
// a trigger on the staging table terminates the run's own backend at the
// insert of one line. The old file stays, in both modes, and the run says
// so.
TEST_P(DownloadFileE2eTest, SessionEndedByTheServerMidRunLeavesTheFileAsItWas) {
  if (GetParam() != EngineKind::kPostgres) GTEST_SKIP() << "a server session exists only on PostgreSQL";
  const char* keys[] = {"dbname", "user", "password", nullptr};
  const char* values[] = {inst_.service().c_str(), inst_.login().c_str(), inst_.password().c_str(), nullptr};
  PGconn* conn = PQconnectdbParams(keys, values, 1);
  ASSERT_EQ(PQstatus(conn), CONNECTION_OK) << PQerrorMessage(conn);
  PGresult* res = PQexec(conn, R"(
CREATE FUNCTION kvsystem.end_own_session() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF NEW.tmpstr LIKE '42015%' THEN PERFORM pg_terminate_backend(pg_backend_pid()); END IF;
  RETURN NEW;
END $$;
CREATE TRIGGER end_own_session BEFORE INSERT ON kvsystem.kvs999tmp
  FOR EACH ROW EXECUTE FUNCTION kvsystem.end_own_session();
)");
  EXPECT_EQ(PQresultStatus(res), PGRES_COMMAND_OK) << PQresultErrorMessage(res);
  PQclear(res);
  PQfinish(conn);

  for (const char* mode : {"1", "0"}) {
    SCOPED_TRACE(mode);
    inst_.WriteFile("out.dnl", "THE PREVIOUS DOWNLOAD");
    ProgramResult r = inst_.RunKorvantis({"QVDNL31P", "TERM01", "out.dnl", mode});
    EXPECT_EQ(r.exit_status, 0);
    EXPECT_EQ(r.output.rfind(kConnected, 0), 0u) << r.output;
    EXPECT_TRUE(r.output.ends_with("Downloadfile out.dnl bleibt unveraendert: Zeilen unvollstaendig!\n"))
        << r.output;
    EXPECT_EQ(inst_.ReadFile("out.dnl"), "THE PREVIOUS DOWNLOAD");
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, DownloadFileE2eTest,
                         ::testing::Values(EngineKind::kSqlite, EngineKind::kPostgres),
                         [](const auto& p) { return std::string(EngineName(p.param)); });

}  // namespace
}  // namespace kv::test
