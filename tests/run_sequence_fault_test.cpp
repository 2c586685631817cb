// The run sequence against a real engine whose chosen calls fail: every
// failure takes the path the run defines for it, in-process, with the
// console output compared byte for byte.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "db/sqlhlp.h"
#include "db/staging_table.h"
#include "run/command_line.h"
#include "run/run_download.h"
#include "tests/console_capture.h"
#include "tests/faulting_engine.h"
#include "tests/test_installation.h"

namespace kv::test {
namespace {

// TERM01 links tenant MND01; MND02 is active and only the all-tenant list
// reaches it. TERM01's reader 2 (key Z2) admits class KB1, the class of
// MND01's three badges, so QVDNL31P stages one line for each; MND02 has
// no badge.
constexpr char kData[] = R"(
INSERT INTO KvSystem.Kvs112Mnd (MndNum, MndLiz, MndSch, MndKon, MndSta) VALUES (1, 100, 'MND01', 0, NULL);
INSERT INTO KvSystem.Kvs112Mnd (MndNum, MndLiz, MndSch, MndKon, MndSta) VALUES (2, 200, 'MND02', 0, NULL);
INSERT INTO KvSystem.Kvs115Tfz (TfzTrm, TfzLiz, TfzMnd, TfzSta) VALUES ('TERM01', 100, 1, NULL);
INSERT INTO KvSystem.Kvs401Zls (ZlsTrm, ZlsLes, ZlsZko, ZlsSta) VALUES ('TERM01', 1, 'Z1', NULL), ('TERM01', 2, 'Z2', NULL);
INSERT INTO KvSystem.Kvs404Zbr (ZbrZbk, ZbrZko, ZbrZtb, ZbrSta) VALUES ('KB1', 'Z2', 1, NULL);
INSERT INTO KvSystem.Kvs301Asw (AswNum, AswLiz, AswMnd, AswGvo, AswGbi, AswPnr, AswBkl, AswGrp, AswAan, AswAtp, AswSta) VALUES
  ('41001', 100, 1, '2020-01-01 00:00:00', '2099-12-31 23:59:59', '4101', 'KB1', NULL, 'Stamm', 1, NULL),
  ('41002', 100, 1, '2020-01-01 00:00:00', '2099-12-31 23:59:59', '4102', 'KB1', NULL, 'Stamm', 1, NULL),
  ('41003', 100, 1, '2020-01-01 00:00:00', '2099-12-31 23:59:59', '4103', 'KB1', NULL, 'Stamm', 1, NULL);
INSERT INTO KvSystem.Kvs113Awv (AwvNum, AwvSto, AwvSta) VALUES ('41001', '1', NULL), ('41002', '1', NULL), ('41003', '1', NULL);
INSERT INTO MND01.Kvs300Pnr (PnrNum, PnrSal, PnrSpr, PnrSta) VALUES ('4101', '10', 1, NULL), ('4102', '10', 1, NULL), ('4103', '10', 1, NULL);
)";

// The 48-column QVDNL31P record of one of the badges above: badge number
// in columns 0-12, valid from and until, time flag 1 (no type-3 rule at
// reader 1), access flag 1, "XXXX,XX-", "001", class KB1, no location text.
std::string Record(const std::string& badge) {
  return badge + std::string(13 - badge.size(), ' ') + "20200101" + "20991231" + "11" + "XXXX,XX-" +
         "001" + "KB1" + "   ";
}

const std::vector<std::string> kRecords = {Record("41001"), Record("41002"), Record("41003")};
const std::string kAllRecords = kRecords[0] + kRecords[1] + kRecords[2];

const std::string kConnected = "Mit Datenbank verbunden! Schema: KVSYSTEM\n";
const std::string kSessionLost = "Datenbankverbindung verloren! Download abgebrochen.\n";

std::string Totals(int read, int staged) {
  return "Ausweise gesamt: " + std::to_string(read) + " davon in Datei gestellt: " +
         std::to_string(staged) + "\n";
}

std::string Kept(const std::string& path) {
  return "Downloadfile " + path + " bleibt unveraendert: Zeilen unvollstaendig!\n";
}

class RunSequenceFaultTest : public ::testing::TestWithParam<EngineKind> {
 protected:
  void SetUp() override {
    if (GetParam() == EngineKind::kPostgres) KV_SKIP_UNLESS_POSTGRES();
    std::string error;
    ASSERT_TRUE(inst_.Create(GetParam(), {"MND01", "MND02"}, kData, &error)) << error;
    old_dir_ = std::filesystem::current_path();
    std::filesystem::current_path(inst_.workdir());
  }
  void TearDown() override {
    if (!old_dir_.empty()) std::filesystem::current_path(old_dir_);
  }

  std::string RunWithFaults(const FaultPlan& plan, int* faults = nullptr, const char* new_file = "1",
                            const char* terminal = "TERM01") {
    ScopedFaults scoped(plan);
    ConsoleCapture console;
    const char* argv[] = {"korvantis", "QVDNL31P", terminal, "out.dnl", new_file};
    run::RunContext ctx;
    EXPECT_TRUE(run::TakeArguments(5, argv, console.file(), &ctx));
    run::RunDownload(&ctx);
    if (faults != nullptr) *faults = scoped.counters().faults;
    db::DisconnectDatabase();
    return console.Text();
  }

  TestInstallation inst_;
  std::filesystem::path old_dir_;
};

TEST_P(RunSequenceFaultTest, EachFailureTakesItsOwnPath) {
  struct Case {
    const char* name;
    FaultPlan plan;
    std::string console;
    bool file_written;
  };
  const std::string mnd01 = "Schema: MND01\n" + Totals(3, 3);
  // A vector, and the plan spelt out: GCC 12 at -O3 warns falsely
  // (maybe-uninitialized) on an array of these with an empty braced plan.
  const std::vector<Case> cases = {
      {"no fault", FaultPlan{.text = ""}, kConnected + mnd01, true},
      {"schema statement of the connect",
       {.text = "", .call = 1},
       "DB-Connect-Error: -3113!Name:" + inst_.login() + " Pwd:******** Net:" + inst_.service() +
           " Schema:KVSYSTEM\n",
       false},
      // The message has no newline: the next output continues its line.
      // Rows that could not be deleted would come back with the new lines.
      {"staging delete",
       {.text = "delete  from KvSystem.Kvs999Tmp", .code = -942},
       kConnected + "Error Tab. Kvs999Tmp loeschen! ErrNr: -942 User: out.dnl" + mnd01 + Kept("out.dnl"),
       false},
      {"staging delete, session lost",
       {.text = "delete  from KvSystem.Kvs999Tmp"},
       kConnected + "Error Tab. Kvs999Tmp loeschen! ErrNr: -3113 User: out.dnl" + kSessionLost +
           Kept("out.dnl"),
       false},
      // A failed open shows as a failed first fetch: the all-tenant list.
      {"terminal tenant cursor",
       {.text = "KvSystem.Kvs115Tfz", .code = -942},
       kConnected + mnd01 + "Schema: MND02\n" + Totals(0, 0),
       true},
      {"terminal tenant cursor, session lost",
       {.text = "KvSystem.Kvs115Tfz"},
       kConnected + kSessionLost + Kept("out.dnl"),
       false},
      {"tenant switch, session lost",
       {.text = "CURRENT_SCHEMA=MND01"},
       kConnected + "Schema: MND01\nDB-Alter-Session-Error: -3113 Schema: MND01\n" + kSessionLost +
           Kept("out.dnl"),
       false},
      {"read-back cursor",
       {.text = "order by TmpUsr,TmpStr", .code = -942},
       kConnected + mnd01 + Kept("out.dnl"),
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(inst_.workdir() + "/out.dnl");
    // Each case starts without staged rows: a failed delete leaves the
    // rows of the run before it.
    ASSERT_EQ(db::ConnectDatabase(inst_.login().c_str(), inst_.password().c_str(),
                                  inst_.absolute_service().c_str(), "KVSYSTEM"),
              db::kSqlOk);
    (void)db::DeleteStagedLines("out.dnl");
    db::DisconnectDatabase();
    int faults = 0;
    EXPECT_EQ(RunWithFaults(c.plan, &faults), c.console);
    EXPECT_EQ(inst_.FileExists("out.dnl"), c.file_written);
    if (c.file_written) {
      EXPECT_EQ(inst_.ReadFile("out.dnl"), kAllRecords);
    }
    // The chosen call was made and failed (the output alone does not show
    // it for every call).
    bool planned = !c.plan.text.empty() || c.plan.call > 0;
    EXPECT_EQ(faults > 0, planned) << faults;
  }
}

TEST_P(RunSequenceFaultTest, ALostConnectionAtAnyCallLeavesTheFileAsItWas) {
  // The n-th call and every later one fail, for n = 1, 2, ... until a run
  // makes fewer calls than n. After the connect, a run that lost its
  // session at any call leaves the file as it was, in both modes, and says
  // so; only the run that lost nothing writes it.
  for (const char* mode : {"1", "0"}) {
    for (int n = 1;; ++n) {
      SCOPED_TRACE(std::string("mode ") + mode + " call " + std::to_string(n));
      inst_.WriteFile("out.dnl", "THE PREVIOUS DOWNLOAD");
      int faults = 0;
      std::string console = RunWithFaults({.text = "", .call = n, .persist = true}, &faults, mode);
      if (faults == 0) {
        EXPECT_EQ(console, kConnected + "Schema: MND01\n" + Totals(3, 3));
        EXPECT_EQ(inst_.ReadFile("out.dnl"),
                  std::string(mode[0] == '1' ? "" : "THE PREVIOUS DOWNLOAD") + kAllRecords);
        break;
      }
      if (n == 1) {
        EXPECT_EQ(console.rfind("DB-Connect-Error: -3113!", 0), 0u) << console;
      } else {
        EXPECT_EQ(console.rfind(kConnected, 0), 0u) << console;
        EXPECT_TRUE(console.ends_with(Kept("out.dnl"))) << console;
        // The lost session is told once, and ends the tenant loop at once.
        std::size_t lost = console.find(kSessionLost);
        if (lost != std::string::npos) {
          EXPECT_EQ(console.find(kSessionLost, lost + 1), std::string::npos) << console;
          EXPECT_EQ(console.substr(lost), kSessionLost + Kept("out.dnl")) << console;
        }
      }
      EXPECT_EQ(inst_.ReadFile("out.dnl"), "THE PREVIOUS DOWNLOAD");
      ASSERT_LT(n, 200) << "the run makes more calls than a run of this fixture can";
    }
  }
}

TEST_P(RunSequenceFaultTest, ALostSessionStopsTheVisitsOfFurtherTenants) {
  // TERM99 has no link: the all-tenant list gives MND01 and MND02, in no
  // fixed order. The first switch loses the session; the second tenant is
  // never visited.
  inst_.WriteFile("out.dnl", "THE PREVIOUS DOWNLOAD");
  std::string console =
      RunWithFaults({.text = "CURRENT_SCHEMA=MND0", .persist = true}, nullptr, "1", "TERM99");
  std::vector<std::string> allowed;
  for (const char* schema : {"MND01", "MND02"})
    allowed.push_back(kConnected + "Schema: " + schema + "\nDB-Alter-Session-Error: -3113 Schema: " +
                      schema + kSessionLost + Kept("out.dnl"));
  EXPECT_TRUE(console == allowed[0] || console == allowed[1]) << console;
  EXPECT_EQ(inst_.ReadFile("out.dnl"), "THE PREVIOUS DOWNLOAD");
}

TEST_P(RunSequenceFaultTest, AFailedCommitLosesItsLineAndKeepsTheFile) {
  // The second line's commit fails, as on a full volume: the generator
  // reports that line as not staged, and the file is not replaced by the
  // two lines that were.
  for (const char* mode : {"1", "0"}) {
    SCOPED_TRACE(mode);
    inst_.WriteFile("out.dnl", "THE PREVIOUS DOWNLOAD");
    int faults = 0;
    std::string console = RunWithFaults({.text = "commit", .match = 2, .code = -1653}, &faults, mode);
    EXPECT_EQ(faults, 1);
    bool matched = false;
    for (const std::string& lost : kRecords)
      matched = matched || console == kConnected + "Schema: MND01\nInsert-Error Kvs999Tmp! ErrNr: -1653" +
                                          "User: out.dnl  String: " + lost + Totals(3, 2) +
                                          Kept("out.dnl");
    EXPECT_TRUE(matched) << console;
    EXPECT_EQ(inst_.ReadFile("out.dnl"), "THE PREVIOUS DOWNLOAD");
  }
}

TEST_P(RunSequenceFaultTest, StagingReportsEveryCommitAndCountsTheLinesLost) {
  ScopedFaults scoped({.text = "commit", .match = 2, .code = -1653});
  ASSERT_EQ(db::ConnectDatabase(inst_.login().c_str(), inst_.password().c_str(),
                                inst_.absolute_service().c_str(), "KVSYSTEM"),
            db::kSqlOk);
  EXPECT_EQ(db::DeleteStagedLines("k.dnl"), db::kSqlNoRow);  // nothing to commit
  EXPECT_EQ(db::StagedLinesLost(), 0);
  EXPECT_EQ(db::InsertStagedLine("k.dnl", "A"), db::kSqlOk);        // commit 1
  EXPECT_EQ(db::InsertStagedLine("k.dnl", "B"), -1653);             // commit 2 fails
  EXPECT_EQ(db::InsertStagedLine("k.dnl", "A"), db::kSqlDupKey);    // stored: not lost
  EXPECT_EQ(db::StagedLinesLost(), 1);
  EXPECT_EQ(db::InsertStagedLine("k.dnl", "C"), db::kSqlOk);        // commit 3
  EXPECT_EQ(db::StagedLinesLost(), 1);
  // The read-back has the committed lines only.
  std::string back;
  char line[db::kStagedLineWidth];
  ASSERT_EQ(db::OpenStagedLineCursor("k.dnl"), db::kSqlOk);
  while (db::FetchStagedLine(line) == db::kSqlOk) back += std::string(line) + ";";
  (void)db::CloseStagedLineCursor();
  EXPECT_EQ(back, "A;C;");
  // Clearing the key starts the count again.
  EXPECT_EQ(db::DeleteStagedLines("k.dnl"), db::kSqlOk);
  EXPECT_EQ(db::StagedLinesLost(), 0);
  db::DisconnectDatabase();
  EXPECT_EQ(db::InsertStagedLine("k.dnl", "D"), db::kSqlNotConnected);
  EXPECT_EQ(db::StagedLinesLost(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, RunSequenceFaultTest,
                         ::testing::Values(EngineKind::kSqlite, EngineKind::kPostgres),
                         [](const auto& p) { return std::string(EngineName(p.param)); });

}  // namespace
}  // namespace kv::test
