/*
 * Drives ParseInstallArguments, ReadInstallPassword, InstallUsage and FindSchemaDir through tables
 * of argument lists. Each case checks either the filled InstallationOptions or a part of the error
 * text. Most tables start from a base list and append per-case arguments, so each case differs
 * from a valid or nearly valid command by exactly those arguments. Password tests parse first and
 * then read from an istringstream passed where standard input would be.
 */
#include "tools/install_arguments.h"

#include "config/config_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace kv::tools {
namespace {

TEST(InstallArgumentsTest, TakesEveryOptionInAnyOrder) {
  // Both "--name value" and "--name=value" appear, the root sits between options, and --tenant and
  // --data repeat; repeated values must keep their order.
  const std::vector<std::string> args = {"--tenant", "MND01", "/inst", "--service", "sqlite", "--login", "demo",
                                         "--password=secret", "--tenant=MND02", "--data", "a.sql", "--data=b.sql",
                                         "--schema-dir", "/src/schema", "--today", "2024-03-01"};
  InstallCommand command;
  std::string error;
  ASSERT_EQ(ParseInstallArguments(args, &command, &error), InstallStatus::kOk) << error;
  const InstallationOptions& o = command.options;
  EXPECT_FALSE(command.help);
  EXPECT_EQ(o.root, "/inst");
  EXPECT_EQ(o.service, "sqlite");
  EXPECT_EQ(o.login, "demo");
  EXPECT_EQ(o.password, "secret");
  EXPECT_EQ(o.tenants, (std::vector<std::string>{"MND01", "MND02"}));
  EXPECT_EQ(o.data_files, (std::vector<std::string>{"a.sql", "b.sql"}));
  EXPECT_EQ(o.schema_dir, "/src/schema");
  ASSERT_TRUE(o.today.has_value());
  // today is checked by formatting it back, so the test does not depend on how LocalDate stores
  // it.
  EXPECT_EQ(FormatIsoDate(*o.today), "2024-03-01");
}

TEST(InstallArgumentsTest, DefaultsLeaveSchemaDirAndDateOpen) {
  InstallCommand command;
  std::string error;
  // The smallest valid command, with no --data, --schema-dir or --today.
  ASSERT_EQ(ParseInstallArguments({"/i", "--service", "sqlite", "--login", "l", "--password", "p", "--tenant", "T"},
                                  &command, &error),
            InstallStatus::kOk)
      << error;
  EXPECT_TRUE(command.options.schema_dir.empty());
  EXPECT_TRUE(command.options.data_files.empty());
  EXPECT_FALSE(command.options.today.has_value());
}

TEST(InstallArgumentsTest, RefusesIncompleteOrUnknownArguments) {
  // kBase holds every required part except --tenant, so the "no tenant" case appends nothing.
  const std::vector<std::string> kBase = {"/i", "--service", "sqlite", "--login", "l", "--password", "p"};
  struct Case {
    const char* name;
    std::vector<std::string> extra;
    const char* message;
  };
  // Messages are matched as substrings of the error. "2023-02-29" fails because 2023 is no leap
  // year. The time case uses the = form so its space stays inside one argument.
  const Case kCases[] = {
      {"no tenant", {}, "missing --tenant"},
      {"unknown option", {"--tenant", "T", "--colour", "red"}, "unknown option --colour"},
      {"value missing at the end", {"--tenant"}, "option --tenant needs a value"},
      {"second root", {"--tenant", "T", "/other"}, "more than one installation root"},
      {"impossible date", {"--tenant", "T", "--today", "2023-02-29"}, "--today needs a date"},
      {"date with time", {"--tenant", "T", "--today=2024-03-01 10:00:00"}, "--today needs a date"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = kBase;
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    InstallCommand command;
    std::string error;
    EXPECT_EQ(ParseInstallArguments(args, &command, &error), InstallStatus::kBadArgument);
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
  struct Missing {
    std::vector<std::string> args;
    const char* message;
  };
  // Each list drops exactly one required part, so the message names that one and no other.
  const Missing kMissing[] = {
      {{"--service", "sqlite", "--login", "l", "--password", "p", "--tenant", "T"}, "missing the installation root"},
      {{"/i", "--login", "l", "--password", "p", "--tenant", "T"}, "missing --service"},
      {{"/i", "--service", "sqlite", "--password", "p", "--tenant", "T"}, "missing --login"},
      {{"/i", "--service", "sqlite", "--login", "l", "--tenant", "T"}, "missing --password"},
  };
  for (const Missing& m : kMissing) {
    SCOPED_TRACE(m.message);
    InstallCommand command;
    std::string error;
    EXPECT_EQ(ParseInstallArguments(m.args, &command, &error), InstallStatus::kBadArgument);
    EXPECT_NE(error.find(m.message), std::string::npos) << error;
  }
}

TEST(InstallArgumentsTest, HelpEndsTheParseWhereItStands) {
  for (const char* flag : {"--help", "-h"}) {
    SCOPED_TRACE(flag);
    InstallCommand command;
    std::string error;
    // An unknown option before the flag ends the parse with an error before help is reached. After
    // the flag, help returns kOk and the unknown option is never read.
    EXPECT_EQ(ParseInstallArguments({"--colour", flag}, &command, &error), InstallStatus::kBadArgument);
    InstallCommand help;
    EXPECT_EQ(ParseInstallArguments({flag, "--colour"}, &help, &error), InstallStatus::kOk);
    EXPECT_TRUE(help.help);
  }
  EXPECT_NE(InstallUsage().find("Usage: korvantis-install ROOT"), std::string::npos);
}

TEST(InstallArgumentsTest, FindSchemaDirLooksUpwards) {
  // KV_SOURCE_DIR is the source tree, with schema/sqlite/system.sql at its top. Searches from
  // tools/ and from inside schema/demo both find it by walking up.
  const std::string source = KV_SOURCE_DIR;
  EXPECT_EQ(FindSchemaDir(source + "/tools"), source + "/schema");
  EXPECT_EQ(FindSchemaDir(source + "/schema/demo"), source + "/schema");
  // Neither /proc nor any folder above it holds a schema folder, so the search reaches the root
  // and returns empty.
  EXPECT_EQ(FindSchemaDir("/proc"), "");
  // An installed program: PREFIX/bin and PREFIX/share/korvantis/schema.
  config::testing::ScratchDir prefix;
  // Builds PREFIX/bin and PREFIX/share/korvantis/schema/sqlite/system.sql in a scratch folder. An
  // empty system.sql suffices because only its presence is checked.
  std::filesystem::create_directories(prefix.Path("share/korvantis/schema/sqlite"));
  std::filesystem::create_directories(prefix.Path("bin"));
  prefix.Write("share/korvantis/schema/sqlite/system.sql", "");
  EXPECT_EQ(FindSchemaDir(prefix.Path("bin")), prefix.Path("share/korvantis/schema"));
}

// The password off the command line: "--password -" reads the first line
// of standard input, --password-file the first line of a file; the old
// "--password PASS" stays.
TEST(InstallArgumentsTest, ReadsThePasswordFromStandardInputOrAFile) {
  config::testing::ScratchDir dir;
  // The first line ends with CRLF and a second line follows, so the read must drop "\r\n" and stop
  // after the first line.
  const std::string file = dir.Write("pw.txt", "from-file\r\nsecond line\n");
  // Holds one empty line, not nothing, to reach the empty-password message rather than the no-line
  // one.
  const std::string empty = dir.Write("empty.txt", "\n");
  const std::vector<std::string> kBase = {"/i", "--service", "sqlite", "--login", "l", "--tenant", "T"};
  const struct {
    const char* name;
    std::vector<std::string> extra;
    std::string stdin_text;
    InstallStatus status;
    std::string result;  // the password, or a part of the message
  } kCases[] = {
      {"on the command line", {"--password", "p"}, "ignored\n", InstallStatus::kOk, "p"},
      {"standard input", {"--password", "-"}, "from-stdin\nrest\n", InstallStatus::kOk, "from-stdin"},
      {"standard input, = form", {"--password=-"}, "pw\n", InstallStatus::kOk, "pw"},
      {"file", {"--password-file", file}, "", InstallStatus::kOk, "from-file"},
      {"standard input empty", {"--password", "-"}, "", InstallStatus::kBadArgument,
       "no password on standard input"},
      {"empty line on standard input", {"--password", "-"}, "\n", InstallStatus::kBadArgument,
       "the password on standard input is empty"},
      {"empty file", {"--password-file", empty}, "", InstallStatus::kBadArgument, "is empty"},
      {"missing file", {"--password-file", dir.Path("absent")}, "", InstallStatus::kBadArgument,
       "cannot open"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = kBase;
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    InstallCommand command;
    std::string error;
    // Parsing succeeds in every case because it only notes the source; each failure comes from
    // ReadInstallPassword.
    ASSERT_EQ(ParseInstallArguments(args, &command, &error), InstallStatus::kOk) << error;
    std::istringstream in(c.stdin_text);
    EXPECT_EQ(ReadInstallPassword(&command, in, &error), c.status);
    if (c.status == InstallStatus::kOk) {
      EXPECT_EQ(command.options.password, c.result);
    } else {
      EXPECT_NE(error.find(c.result), std::string::npos) << error;
    }
  }
}

TEST(InstallArgumentsTest, TakesOnePasswordSource) {
  const std::vector<std::string> kBase = {"/i", "--service", "sqlite", "--login", "l", "--tenant", "T"};
  const struct {
    std::vector<std::string> extra;
    const char* message;
  } kCases[] = {
      {{}, "missing --password"},
      {{"--password", "p", "--password-file", "f"}, "either --password or --password-file"},
      {{"--password-file", "f", "--password", "-"}, "either --password or --password-file"},
  };
  for (const auto& c : kCases) {
    std::vector<std::string> args = kBase;
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    InstallCommand command;
    std::string error;
    EXPECT_EQ(ParseInstallArguments(args, &command, &error), InstallStatus::kBadArgument);
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
  // The usage text must name both password sources.
  const std::string usage = InstallUsage();
  EXPECT_NE(usage.find("--password -"), std::string::npos);
  EXPECT_NE(usage.find("--password-file FILE"), std::string::npos);
}

}  // namespace
}  // namespace kv::tools
