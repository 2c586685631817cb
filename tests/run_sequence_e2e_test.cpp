// The real korvantis binary, run in a temporary installation on each engine:
// credentials, connect, the tenant lists, the schema switch, the download
// file. Expected output is written from the run's messages by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <string>
#include <vector>

#include "db/sql_status.h"
#include "db/sqlhlp.h"
#include "tests/test_installation.h"

namespace kv::test {
namespace {

// MND01..MND03 and MND07 are active tenants of kind 0; MND07 has no schema.
// MND04 (kind 1), MND05 (kind NULL) and MND06 (deleted) are never listed.
// TERM01 links MND01 and MND02 (the links to MND03 and MND06 are deleted or
// lead to a deleted tenant), TERM02 links MND01 and MND07, TERM99 has none.
constexpr char kTenantData[] = R"(
INSERT INTO KvSystem.Kvs112Mnd (MndNum, MndLiz, MndSch, MndKon, MndSta) VALUES (1, 100, 'MND01', 0, NULL);
INSERT INTO KvSystem.Kvs112Mnd (MndNum, MndLiz, MndSch, MndKon, MndSta) VALUES (2, 100, 'MND02', 0, 1);
INSERT INTO KvSystem.Kvs112Mnd (MndNum, MndLiz, MndSch, MndKon, MndSta) VALUES (3, 100, 'MND03', 2, NULL);
INSERT INTO KvSystem.Kvs112Mnd (MndNum, MndLiz, MndSch, MndKon, MndSta) VALUES (4, 100, 'MND04', 1, NULL);
INSERT INTO KvSystem.Kvs112Mnd (MndNum, MndLiz, MndSch, MndKon, MndSta) VALUES (5, 100, 'MND05', NULL, NULL);
INSERT INTO KvSystem.Kvs112Mnd (MndNum, MndLiz, MndSch, MndKon, MndSta) VALUES (6, 100, 'MND06', 0, 4);
INSERT INTO KvSystem.Kvs112Mnd (MndNum, MndLiz, MndSch, MndKon, MndSta) VALUES (7, 100, 'MND07', 0, NULL);
INSERT INTO KvSystem.Kvs115Tfz (TfzTrm, TfzLiz, TfzMnd, TfzSta) VALUES ('TERM01', 100, 1, NULL);
INSERT INTO KvSystem.Kvs115Tfz (TfzTrm, TfzLiz, TfzMnd, TfzSta) VALUES ('TERM01', 100, 2, 0);
INSERT INTO KvSystem.Kvs115Tfz (TfzTrm, TfzLiz, TfzMnd, TfzSta) VALUES ('TERM01', 100, 3, 8);
INSERT INTO KvSystem.Kvs115Tfz (TfzTrm, TfzLiz, TfzMnd, TfzSta) VALUES ('TERM01', 100, 6, NULL);
INSERT INTO KvSystem.Kvs115Tfz (TfzTrm, TfzLiz, TfzMnd, TfzSta) VALUES ('TERM01', 200, 4, NULL);
INSERT INTO KvSystem.Kvs115Tfz (TfzTrm, TfzLiz, TfzMnd, TfzSta) VALUES ('TERM02', 100, 1, NULL);
INSERT INTO KvSystem.Kvs115Tfz (TfzTrm, TfzLiz, TfzMnd, TfzSta) VALUES ('TERM02', 100, 7, NULL);
INSERT INTO KvSystem.Kvs999Tmp (TmpUsr, TmpStr) VALUES ('other.dnl', 'LINE OF ANOTHER FILE');
INSERT INTO KvSystem.Kvs999Tmp (TmpUsr, TmpStr) VALUES ('out.dnl', 'STALE LINE OF THE LAST RUN');
)";

// Printed once after a successful connect, before any tenant is visited; the schema is shown
// upper-cased, as the SCHEMA test further down relies on.
const std::string kConnected = "Mit Datenbank verbunden! Schema: KVSYSTEM\n";
// No tenant has a badge: QVDNL31P stages nothing and prints its totals
// once per visit.
const std::string kNoBadge = "Ausweise gesamt: 0 davon in Datei gestellt: 0\n";

// True when output is prefix followed by the blocks in some order: the
// tenant cursors do not order their rows.
bool IsPrefixAndBlocksInAnyOrder(const std::string& output, const std::string& prefix,
                                 std::vector<std::string> blocks, const std::string& suffix = "") {
  // std::next_permutation only steps to lexicographically greater orders, so sorting first makes
  // the loop try every order once. Two blocks give 2 candidates and four give 24; equal blocks are
  // not tried twice, and an empty list compares prefix plus suffix once.
  std::sort(blocks.begin(), blocks.end());
  do {
    std::string want = prefix;
    for (const std::string& b : blocks) want += b;
    // The suffix comes after all blocks, for output the run prints only once the tenant loop is
    // done.
    if (output == want + suffix) return true;
  } while (std::next_permutation(blocks.begin(), blocks.end()));
  return false;
}

// Each test runs once per engine. SetUp builds a fresh installation every time, so rows and files
// changed by one test never reach another.
class RunSequenceTest : public ::testing::TestWithParam<EngineKind> {
 protected:
  void SetUp() override {
    if (GetParam() == EngineKind::kPostgres) KV_SKIP_UNLESS_POSTGRES();
    std::string error;
    // Only MND01..MND03 get a schema, so switching to MND07 fails with -1435 in the tests that
    // reach it.
    ASSERT_TRUE(inst_.Create(GetParam(), {"MND01", "MND02", "MND03"}, kTenantData, &error)) << error;
  }

  // korvantis-ini set on the installation's ini.
  void SetIni(const std::string& key, const std::string& value) {
    // The ini path is relative to the shell's working directory. Every part is shell-quoted so
    // that empty values, or values holding '&', '?' or control characters, reach the tool as one
    // argument.
    ProgramResult r = inst_.RunShell(ShellQuote(KV_INI_BIN) + " set ../../files/velastrom.ini " +
                                     ShellQuote(key) + " " + ShellQuote(value));
    ASSERT_EQ(r.exit_status, 0) << r.output;
  }

  TestInstallation inst_;
};

// Checks both the terminal list (only MND01 and MND02, never MND03 or MND07) and the upper-casing
// of a lower-case function code.
TEST_P(RunSequenceTest, TerminalWithTwoLinkedTenantsVisitsBothAndNeverTheAllTenantList) {
  // The function code is compared upper-cased.
  ProgramResult r = inst_.RunKorvantis({"qvdnl31p", "TERM01", "out.dnl", "1"});
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_TRUE(IsPrefixAndBlocksInAnyOrder(r.output, kConnected,
                                          {"Schema: MND01\n" + kNoBadge, "Schema: MND02\n" + kNoBadge}))
      << r.output;
  // Mode "1" creates the file even when nothing was staged, so it exists and is empty.
  EXPECT_TRUE(inst_.FileExists("out.dnl"));
  EXPECT_EQ(inst_.ReadFile("out.dnl"), "");

  // The run removed its own file's stale row and left the other file's.
  ASSERT_EQ(db::ConnectDatabase(inst_.login().c_str(), inst_.password().c_str(),
                                inst_.absolute_service().c_str(), "KVSYSTEM"),
            db::kSqlOk);
  // The statement is written in the placeholder form the helper layer takes: one text input and
  // one integer output.
  const char* sql = "select count(*)  into :b0:b1  from KvSystem.Kvs999Tmp where TmpUsr=:b2";
  // kTenantData seeds one row for each key. After the run, other.dnl must still have 1 and out.dnl
  // must have 0, since the run clears only the rows of its own file name.
  for (auto [key, want] : {std::pair{"other.dnl", 1}, std::pair{"out.dnl", 0}}) {
    // Starting at -1 makes a SelectInto that never sets the count fail the comparison.
    std::int32_t count = -1;
    EXPECT_EQ(db::CurrentSession()->SelectInto(sql, {db::InText(key, 101)}, {db::IntVar(&count)}),
              db::kSqlOk);
    EXPECT_EQ(count, want) << key;
  }
}

// With no link, every active kind-0 tenant is listed, MND07 included. In this loop the failed
// switch message has no newline, so kNoBadge runs on in the same line. Compare the linked-tenant
// case below, which ends the message with a newline.
TEST_P(RunSequenceTest, TerminalWithoutLinksVisitsEveryActiveTenant) {
  ProgramResult r = inst_.RunKorvantis({"QVDNL31P", "TERM99", "out.dnl", "1"});
  EXPECT_EQ(r.exit_status, 0);
  // The all-tenant loop's switch message has no newline.
  EXPECT_TRUE(IsPrefixAndBlocksInAnyOrder(
      r.output, kConnected,
      {"Schema: MND01\n" + kNoBadge, "Schema: MND02\n" + kNoBadge, "Schema: MND03\n" + kNoBadge,
       "Schema: MND07\nDB-Alter-Session-Error: -1435 Schema: MND07" + kNoBadge}))
      << r.output;
}

// Only the presence of MND03 is checked. TERM01's link to it is deleted, so seeing it proves the
// all-tenant list was used.
TEST_P(RunSequenceTest, TerminalNameIsComparedExactly) {
  // "term01" is no terminal: every active tenant is visited.
  ProgramResult r = inst_.RunKorvantis({"QVDNL31P", "term01", "out.dnl", "1"});
  EXPECT_NE(r.output.find("Schema: MND03\n"), std::string::npos) << r.output;
}

// The failed switch to MND07 is reported and MND01 is still visited; the file is still written,
// empty.
TEST_P(RunSequenceTest, FailedTenantSwitchIsReportedAndTheRunGoesOn) {
  ProgramResult r = inst_.RunKorvantis({"QVDNL31P", "TERM02", "out.dnl", "1"});
  EXPECT_TRUE(IsPrefixAndBlocksInAnyOrder(
      r.output, kConnected,
      {"Schema: MND01\n" + kNoBadge,
       "Schema: MND07\nDB-Alter-Session-Error: -1435 Schema: MND07\n" + kNoBadge}))
      << r.output;
  EXPECT_EQ(inst_.ReadFile("out.dnl"), "");
}

// With nothing staged, mode "1" truncates an existing file, mode "0" leaves it as it is, and mode
// "0" still creates a missing file, empty.
TEST_P(RunSequenceTest, FunctionWithNothingToStageLeavesNewFileEmptyAndAppendedFileUnchanged) {
  inst_.WriteFile("new.dnl", "OLD CONTENT");
  inst_.WriteFile("kept.dnl", "OLD CONTENT");
  ProgramResult r1 = inst_.RunKorvantis({"QVDNL31P", "TERM01", "new.dnl", "1"});
  ProgramResult r2 = inst_.RunKorvantis({"QVDNL31P", "TERM01", "kept.dnl", "0"});
  ProgramResult r3 = inst_.RunKorvantis({"QVDNL31P", "TERM01", "created.dnl", "0"});
  EXPECT_EQ(inst_.ReadFile("new.dnl"), "");
  EXPECT_EQ(inst_.ReadFile("kept.dnl"), "OLD CONTENT");
  EXPECT_TRUE(inst_.FileExists("created.dnl"));
  EXPECT_EQ(inst_.ReadFile("created.dnl"), "");
  for (const ProgramResult* r : {&r1, &r2, &r3})
    EXPECT_TRUE(IsPrefixAndBlocksInAnyOrder(r->output, kConnected,
                                            {"Schema: MND01\n" + kNoBadge, "Schema: MND02\n" + kNoBadge}))
        << r->output;
}

// Refusal comes before the connect: no connect message, exit status 0, and in either mode the
// existing file is left untouched.
TEST_P(RunSequenceTest, UnknownFunctionCodeIsRefusedBeforeTheDatabase) {
  inst_.WriteFile("out.dnl", "OLD CONTENT");
  for (const char* mode : {"1", "0"}) {
    // A lower-case unknown code, an empty code, a trailing space and codes of other names are all
    // refused; only the exact upper-cased QVDNL31P is accepted.
    for (const char* code : {"QVDNL71P", "qvdnl99p", "", "QVDNL31P ", "IDSTAMMX"}) {
      SCOPED_TRACE(std::string(code) + " mode " + mode);
      ProgramResult r = inst_.RunKorvantis({code, "TERM01", "out.dnl", mode});
      EXPECT_EQ(r.exit_status, 0);
      EXPECT_EQ(r.output, std::string("Unbekannte DNL-Funktion: ") + code + "\n");
      EXPECT_EQ(inst_.ReadFile("out.dnl"), "OLD CONTENT");
    }
  }
  // Mode "1" with a refused code must not create the file either.
  ProgramResult r = inst_.RunKorvantis({"QVDNL71P", "TERM01", "created.dnl", "1"});
  EXPECT_FALSE(inst_.FileExists("created.dnl"));
  // The file's staged row of the last run is still there: nothing was
  // deleted.
  ASSERT_EQ(db::ConnectDatabase(inst_.login().c_str(), inst_.password().c_str(),
                                inst_.absolute_service().c_str(), "KVSYSTEM"),
            db::kSqlOk);
  // This installation is fresh from SetUp, so the out.dnl row seeded by kTenantData is still
  // there. A count of 1 shows the staging delete never ran.
  std::int32_t count = -1;
  EXPECT_EQ(db::CurrentSession()->SelectInto(
                "select count(*)  into :b0:b1  from KvSystem.Kvs999Tmp where TmpUsr=:b2",
                {db::InText("out.dnl", 101)}, {db::IntVar(&count)}),
            db::kSqlOk);
  EXPECT_EQ(count, 1);
}

// The connect error shows no password, not even one written into the
// service name, and no control character of a deciphered value.
TEST_P(RunSequenceTest, FailedConnectMasksPasswordsInTheServiceAndControlCharacters) {
  // An empty login leaves the installation's LOGIN unchanged; the shown fields are what the error
  // line must print.
  struct Case {
    const char* name;
    std::string login;  // empty: the installation's
    std::string net8;
    std::string shown_login;
    std::string shown_net8;
  };
  // Passwords in the authority part or in a password parameter become eight asterisks; a user
  // without a password is shown as is. Each control character becomes '?': "kv\x1b[2Juser\x7f"
  // shows as "kv?[2Juser?", and BEL and CR in the service each give one '?'.
  const Case cases[] = {
      {"password in the authority", "", "postgresql://kvuser:s3cr3t@/kv?host=/nonexistent", "",
       "postgresql://kvuser:********@/kv?host=/nonexistent"},
      {"password parameter", "", "postgresql:///kv?host=/none&password=s3cr3t&port=1", "",
       "postgresql:///kv?host=/none&password=********&port=1"},
      {"both, postgres scheme", "", "postgres://u:s3cr3t@/kv?password=s3cr3t", "",
       "postgres://u:********@/kv?password=********"},
      {"user without password", "", "postgresql://kvuser@/kv?host=/nonexistent", "",
       "postgresql://kvuser@/kv?host=/nonexistent"},
      {"control characters", "kv\x1b[2Juser\x7f", "sqlite:/nonexistent/\x07" "db\r", "kv?[2Juser?",
       "sqlite:/nonexistent/?db?"},
  };
  // All cases edit the same ini in turn, so each one sets NET8 again; LOGIN is set only by the
  // last case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetIni("NET8", c.net8);
    if (!c.login.empty()) SetIni("LOGIN", c.login);
    ProgramResult r = inst_.RunKorvantis({"QVDNL31P", "TERM01", "out.dnl", "1"});
    // With the installation's login, the expected line shows it unchanged.
    std::string login = c.login.empty() ? inst_.login() : c.shown_login;
    std::string prefix = "DB-Connect-Error: ";
    // rfind with position 0 is a starts-with check.
    ASSERT_EQ(r.output.rfind(prefix, 0), 0u) << r.output;
    // The code is the engine's; the second line is what is checked here.
    std::size_t line2 = r.output.find("!Name:");
    ASSERT_NE(line2, std::string::npos) << r.output;
    EXPECT_EQ(r.output.substr(line2), "!Name:" + login + " Pwd:******** Net:" + c.shown_net8 +
                                          " Schema:KVSYSTEM\n");
    // The secret must appear nowhere in the output, not just not in the second line.
    EXPECT_EQ(r.output.find("s3cr3t"), std::string::npos) << r.output;
    EXPECT_FALSE(inst_.FileExists("out.dnl"));
  }
}

TEST_P(RunSequenceTest, FailedConnectPrintsTwoLinesWithTheMaskedPasswordAndWritesNoFile) {
  // A service each engine cannot reach; both must report -12154.
  std::string bad_service = GetParam() == EngineKind::kSqlite ? "sqlite:/nonexistent/db"
                                                              : "postgresql:///kv?host=/nonexistent";
  SetIni("NET8", bad_service);
  ProgramResult r = inst_.RunKorvantis({"QVDNL31P", "TERM01", "out.dnl", "1"});
  EXPECT_EQ(r.exit_status, 0);
  // The whole output is one error line; the password is always shown as eight asterisks.
  EXPECT_EQ(r.output, "DB-Connect-Error: -12154!Name:" + inst_.login() + " Pwd:******** Net:" +
                          bad_service + " Schema:KVSYSTEM\n");
  EXPECT_EQ(r.output.find(inst_.password()), std::string::npos);
  EXPECT_FALSE(inst_.FileExists("out.dnl"));
}

// "kvsystem9" loses its last character to become "kvsystem", then is upper-cased to "KVSYSTEM", so
// the run connects just as with the installation's own value.
TEST_P(RunSequenceTest, SchemaValueLosesItsLastCharacterAndIsUpperCased) {
  SetIni("SCHEMA", "kvsystem9");
  ProgramResult r = inst_.RunKorvantis({"QVDNL31P", "TERM01", "out.dnl", "1"});
  EXPECT_EQ(r.output.substr(0, kConnected.size()), kConnected) << r.output;
}

// Dropping the last character of "" or "X" leaves an empty schema. The connect then fails with
// -1435 and the error line shows "Schema:" with nothing after it.
TEST_P(RunSequenceTest, EmptyOrOneCharacterSchemaValueFailsTheConnect) {
  for (const char* value : {"", "X"}) {
    SCOPED_TRACE(value);
    SetIni("SCHEMA", value);
    ProgramResult r = inst_.RunKorvantis({"QVDNL31P", "TERM01", "out.dnl", "1"});
    EXPECT_EQ(r.output, "DB-Connect-Error: -1435!Name:" + inst_.login() + " Pwd:******** Net:" +
                            inst_.service() + " Schema:\n");
    EXPECT_FALSE(inst_.FileExists("out.dnl"));
  }
}

// 51 characters is one over the LOGIN limit of 50. The check stops the run before any connect, so
// no file is opened.
TEST_P(RunSequenceTest, ConfigurationValueLongerThanItsFieldStopsBeforeTheDatabase) {
  SetIni("LOGIN", std::string(51, 'u'));
  ProgramResult r = inst_.RunKorvantis({"QVDNL31P", "TERM01", "out.dnl", "1"});
  EXPECT_EQ(r.output, "Konfigurationswert LOGIN zu lang! Laenge: 51 Max: 50\n");
  EXPECT_FALSE(inst_.FileExists("out.dnl"));
}

// The ini is removed in the same shell just before the run. The unreadable-file message comes
// first, then a connect attempt with login, service and schema all empty.
TEST_P(RunSequenceTest, MissingConfigurationFileGivesEmptyCredentialsAndAFailedConnect) {
  ProgramResult r = inst_.RunShell("rm ../../files/velastrom.ini && " + ShellQuote(KV_KORVANTIS_BIN) +
                                   " QVDNL31P TERM01 out.dnl 1");
  EXPECT_EQ(r.output,
            "Konfigurationsdatei ../../files/velastrom.ini kann nicht gelesen werden! (nicht vorhanden)\n"
            "DB-Connect-Error: -12154!Name: Pwd:******** Net: Schema:\n");
  EXPECT_FALSE(inst_.FileExists("out.dnl"));
}

// The tenants are still visited and only then is the file opened, so the open failure is the last
// line.
TEST_P(RunSequenceTest, DownloadFileThatCannotBeOpenedIsReported) {
  ProgramResult r = inst_.RunKorvantis({"QVDNL31P", "TERM01", "no/such/dir/out.dnl", "0"});
  EXPECT_TRUE(IsPrefixAndBlocksInAnyOrder(
      r.output, kConnected, {"Schema: MND01\n" + kNoBadge, "Schema: MND02\n" + kNoBadge},
      "Downloadfile no/such/dir/out.dnl konnte nicht geoeffnet werden!\n"))
      << r.output;
}

// The name generator turns each engine into a readable suffix of the test name.
INSTANTIATE_TEST_SUITE_P(Engines, RunSequenceTest,
                         ::testing::Values(EngineKind::kSqlite, EngineKind::kPostgres),
                         [](const auto& p) { return std::string(EngineName(p.param)); });

}  // namespace
}  // namespace kv::test
