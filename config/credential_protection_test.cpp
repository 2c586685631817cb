#include "config/credential_protection.h"

#include <sys/prctl.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "config/config_test_support.h"
#include "db/sqlhlp.h"
#include "run/command_line.h"
#include "run/run_context.h"
#include "run/run_download.h"
#include "tests/console_capture.h"
#include "tests/test_installation.h"

namespace kv::config {
namespace {

bool AllZero(const char* data, std::size_t size) {
  return std::all_of(data, data + size, [](char c) { return c == '\0'; });
}

TEST(CredentialProtectionTest, WipesFieldsAndTexts) {
  char field[16];
  std::memset(field, 'x', sizeof field);
  std::strcpy(field, "geheim");
  WipeSecret(field);
  EXPECT_TRUE(AllZero(field, sizeof field));

  // A short text lives inside the object, a long one on the heap: both go.
  for (const std::string& value : {std::string("pw"), std::string(300, 'p')}) {
    std::string text = value;
    const char* storage = text.data();
    const std::size_t capacity = text.capacity();
    WipeSecret(&text);
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(text.data(), storage);  // the same storage, not a new one
    EXPECT_TRUE(AllZero(storage, capacity));
  }
}

// In a child process: the limit and the flag hold for the rest of the
// process, which the test process must not take on.
TEST(CredentialProtectionTest, TurnsCoreDumpsOff) {
  const int status = testing::ExitStatusWithin(20, [] {
    if (!DisableCoreDumps()) return 1;
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_CORE, &limit) != 0) return 2;
    if (limit.rlim_cur != 0 || limit.rlim_max != 0) return 3;
    if (::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) != 0) return 4;
    return 0;
  });
  EXPECT_EQ(status, 0) << "1 refused, 2 no limit, 3 core limit not 0, 4 still dumpable";
}

// A run that connected holds the deciphered password no more; the rest of
// the run goes on as before.
class ConnectedRunTest : public ::testing::TestWithParam<test::EngineKind> {};

TEST_P(ConnectedRunTest, PasswordIsWipedOnceConnected) {
  if (GetParam() == test::EngineKind::kPostgres) KV_SKIP_UNLESS_POSTGRES();
  test::TestInstallation inst;
  std::string error;
  ASSERT_TRUE(inst.Create(GetParam(), {"MND01"},
                          "INSERT INTO KvSystem.Kvs112Mnd (MndNum, MndLiz, MndSch, MndKon, MndSta) "
                          "VALUES (1, 100, 'MND01', 0, NULL);",
                          &error))
      << error;
  ASSERT_FALSE(inst.password().empty());
  const std::filesystem::path old_dir = std::filesystem::current_path();
  std::filesystem::current_path(inst.workdir());

  test::ConsoleCapture console;
  const char* argv[] = {"korvantis", "QVDNL31P", "TERM01", "out.dnl", "1"};
  run::RunContext ctx;
  ASSERT_TRUE(run::TakeArguments(5, argv, console.file(), &ctx));
  // The credentials as the run reads them: the password is there to wipe.
  ASSERT_TRUE(run::ReadCredentials(&ctx, "../../files/velastrom.ini"));
  EXPECT_EQ(std::string(ctx.Pass), inst.password());

  run::RunDownload(&ctx);
  db::DisconnectDatabase();
  std::filesystem::current_path(old_dir);

  EXPECT_NE(console.Text().find("Mit Datenbank verbunden! Schema: KVSYSTEM\n"), std::string::npos)
      << console.Text();
  EXPECT_TRUE(AllZero(ctx.Pass, sizeof ctx.Pass));
  EXPECT_EQ(std::string(ctx.Login), inst.login());  // only the password goes
}

INSTANTIATE_TEST_SUITE_P(Engines, ConnectedRunTest,
                         ::testing::Values(test::EngineKind::kSqlite, test::EngineKind::kPostgres),
                         [](const auto& p) { return std::string(test::EngineName(p.param)); });

}  // namespace
}  // namespace kv::config
