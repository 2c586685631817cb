/*
 * Tests the korvantis-ini command in two ways: in process through RunIniCommand with string
 * streams for input and output, and as the built KV_INI_BIN program run by std::system on files in
 * a ScratchDir. The cases cover usage errors, the help text, set/get/check round trips, warnings
 * when an earlier entry shadows a key, failures on a missing file or key, and values read from
 * standard input, including the mode a newly created file gets.
 */
#include "tools/ini_command.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/config_test_support.h"

namespace kv::tools {
namespace {

using config::testing::ScratchDir;

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// Standard input stays std::cin, so this is used only where nothing reads it.
Outcome RunIni(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunIniCommand(args, out, err);
  return {status, out.str(), err.str()};
}

TEST(IniCommandTest, UsageErrors) {
  // Each case has the wrong argument count for its command or names an unknown command, so nothing
  // may reach out.
  const std::vector<std::string> kCases[] = {
      {},
      {"set", "f.ini", "KEY"},
      {"set", "f.ini", "KEY", "v", "extra"},
      {"get", "f.ini"},
      {"check"},
      {"remove", "f.ini", "KEY"},
      {"--help", "set"},
  };
  for (const auto& args : kCases) {
    SCOPED_TRACE(args.empty() ? "(none)" : args[0] + " x" + std::to_string(args.size()));
    const Outcome o = RunIni(args);
    EXPECT_EQ(o.status, kIniExitUsage);
    EXPECT_EQ(o.out, "");
    EXPECT_NE(o.err.find("usage: korvantis-ini"), std::string::npos);
  }
}

TEST(IniCommandTest, HelpExplainsTheFormat) {
  const Outcome o = RunIni({"--help"});
  EXPECT_EQ(o.status, kIniExitOk);
  EXPECT_NE(o.out.find("NUMBER;KEY;HEXVALUE"), std::string::npos);
  EXPECT_NE(o.out.find("number is 0"), std::string::npos);
}

TEST(IniCommandTest, SetGetCheck) {
  ScratchDir dir;
  const std::string path = dir.Path("velastrom.ini");
  EXPECT_EQ(RunIni({"set", path, "LOGIN", "kvuser"}).status, kIniExitOk);
  // The ';' in the value survives because only its enciphered hex form is stored.
  EXPECT_EQ(RunIni({"set", path, "PASS", "ge;heim"}).status, kIniExitOk);
  const Outcome get = RunIni({"get", path, "PASS"});
  EXPECT_EQ(get.status, kIniExitOk);
  EXPECT_EQ(get.out, "ge;heim\n");

  // NET8 and SCHEMA missing: check warns.
  const Outcome check = RunIni({"check", path});
  EXPECT_EQ(check.status, kIniExitWarned);
  // Each resolution line pads the key to eight columns before "->".
  EXPECT_NE(check.out.find("LOGIN   -> line 1, key LOGIN\n"), std::string::npos) << check.out;
  EXPECT_NE(check.out.find("SCHEMA  -> no entry"), std::string::npos) << check.out;

  EXPECT_EQ(RunIni({"set", path, "NET8", "sqlite:x.db"}).status, kIniExitOk);
  EXPECT_EQ(RunIni({"set", path, "SCHEMA", "KVDEMO1x"}).status, kIniExitOk);
  // With all four keys written, each with a group and a non-zero number, check has nothing to warn
  // about.
  const Outcome clean = RunIni({"check", path});
  EXPECT_EQ(clean.status, kIniExitOk) << clean.out;
  EXPECT_EQ(clean.out.find("warning"), std::string::npos);
}

TEST(IniCommandTest, SetWarnsWhenAnEntryAboveWins) {
  ScratchDir dir;
  const std::string path = dir.Write("velastrom.ini", "[X];;\n7;OTHER;\n");
  const Outcome o = RunIni({"set", path, "PASS", "v"});
  EXPECT_EQ(o.status, kIniExitWarned);
  EXPECT_NE(o.err.find("run check"), std::string::npos);
  // check flags that same entry as shadowing the keys below it.
  EXPECT_EQ(RunIni({"check", path}).status, kIniExitWarned);
}

TEST(IniCommandTest, GetFromMissingFileOrOfAMissingKeyFails) {
  ScratchDir dir;
  // A missing file fails when it is loaded, before any key lookup.
  const Outcome o = RunIni({"get", dir.Path("absent.ini"), "PASS"});
  EXPECT_EQ(o.status, kIniExitWarned);
  EXPECT_EQ(o.out, "");
  EXPECT_NE(o.err.find("cannot open"), std::string::npos);

  const std::string path = dir.Path("velastrom.ini");
  ASSERT_EQ(RunIni({"set", path, "LOGIN", "u"}).status, kIniExitOk);
  const Outcome missing = RunIni({"get", path, "PASS"});
  EXPECT_EQ(missing.status, kIniExitWarned);
  EXPECT_EQ(missing.out, "");
  // With the file present but no PASS entry, the text comes from GetConfigEntry's no-entry case.
  EXPECT_EQ(missing.err, "korvantis-ini: no entry for PASS in " + path + "\n");
}

// The built program, through the shell: four values set, each read back.
std::string Quoted(const std::string& s) { return "'" + s + "'"; }

TEST(IniCommandTest, BuiltProgramSetsAndGetsFourValues) {
  ScratchDir dir;
  const std::string ini = dir.Path("velastrom.ini");
  const std::string bin = Quoted(KV_INI_BIN);
  const struct {
    const char* key;
    const char* value;
  } kValues[] = {
      {"LOGIN", "kvuser"},
      {"PASS", "ge;heim 1"},
      {"NET8", "sqlite:/srv/velastrom/system.db"},
      {"SCHEMA", "KVDEMO1x"},
  };
  for (const auto& kv : kValues) {
    SCOPED_TRACE(kv.key);
    // Quoting keeps the space and ';' of "ge;heim 1" inside one shell argument.
    const std::string cmd = bin + " set " + Quoted(ini) + " " + kv.key + " " + Quoted(kv.value);
    EXPECT_EQ(std::system(cmd.c_str()), 0);
  }
  for (const auto& kv : kValues) {
    SCOPED_TRACE(kv.key);
    const std::string cmd =
        bin + " get " + Quoted(ini) + " " + kv.key + " > " + Quoted(dir.Path("out.txt"));
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_EQ(dir.Read("out.txt"), std::string(kv.value) + "\n");
  }
  const std::string check = bin + " check " + Quoted(ini) + " > " + Quoted(dir.Path("out.txt"));
  // All four keys have their own entries now, so check exits 0.
  EXPECT_EQ(std::system(check.c_str()), 0);

  dir.Write("shadowed.ini", "[X];DB;\n0;OTHER;\n" + dir.Read("velastrom.ini"));
  const std::string warned =
      bin + " check " + Quoted(dir.Path("shadowed.ini")) + " > " + Quoted(dir.Path("out.txt"));
  EXPECT_NE(std::system(warned.c_str()), 0);
  EXPECT_NE(dir.Read("out.txt").find("warning: line 1:"), std::string::npos);
}

// Like RunIni, but standard input is the given text.
Outcome RunIniWithInput(const std::vector<std::string>& args, const std::string& input) {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunIniCommand(args, in, out, err);
  return {status, out.str(), err.str()};
}

// "-" as the value reads it from standard input: one line, its line end
// dropped, nothing after it taken.
TEST(IniCommandTest, SetTakesTheValueFromStandardInput) {
  const struct {
    const char* name;
    std::string input;
    int status;
    std::string value;  // read back; unused when set fails
  } kCases[] = {
      {"line", "ge;heim 1\n", kIniExitOk, "ge;heim 1"},
      {"windows line end", "geheim\r\n", kIniExitOk, "geheim"},
      {"no line end", "geheim", kIniExitOk, "geheim"},
      {"only the first line", "first\nsecond\n", kIniExitOk, "first"},
      {"a literal dash", "-\n", kIniExitOk, "-"},
      {"empty line", "\n", kIniExitOk, ""},
      {"nothing at all", "", kIniExitWarned, ""},
      {"longer than the value field", std::string(97, 'x') + "\n", kIniExitWarned, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // A fresh folder per case, so the file is absent before each set and a failed set must leave
    // it absent.
    ScratchDir dir;
    const std::string path = dir.Path("velastrom.ini");
    const Outcome o = RunIniWithInput({"set", path, "PASS", "-"}, c.input);
    EXPECT_EQ(o.status, c.status) << o.err;
    if (c.status == kIniExitOk) {
      EXPECT_EQ(RunIni({"get", path, "PASS"}).out, c.value + "\n");
    } else {
      EXPECT_NE(o.err.find("korvantis-ini: "), std::string::npos);
      // A failed set creates nothing, not even an empty file.
      EXPECT_FALSE(std::filesystem::exists(path));
    }
  }
}

TEST(IniCommandTest, HelpTellsHowToKeepThePasswordOffTheCommandLine) {
  const Outcome o = RunIni({"--help"});
  EXPECT_NE(o.out.find("korvantis-ini set FILE PASS - < secret.txt"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("mode 0600"), std::string::npos);
  EXPECT_NE(o.out.find("usage: korvantis-ini set FILE KEY VALUE|-"), std::string::npos);
}

// The built program: the value through a pipe, and a new file for its
// owner only.
TEST(IniCommandTest, BuiltProgramReadsTheValueFromAPipe) {
  ScratchDir dir;
  const std::string ini = dir.Path("velastrom.ini");
  const std::string bin = Quoted(KV_INI_BIN);
  // printf sends two lines; only the first may become the value.
  const std::string set = "printf 'ge;heim 1\\nnot this\\n' | " + bin + " set " + Quoted(ini) + " PASS -";
  ASSERT_EQ(std::system(set.c_str()), 0);
  const std::string get = bin + " get " + Quoted(ini) + " PASS > " + Quoted(dir.Path("out.txt"));
  ASSERT_EQ(std::system(get.c_str()), 0);
  EXPECT_EQ(dir.Read("out.txt"), "ge;heim 1\n");
  // A file that set creates gets owner read and write and no other permission bits.
  EXPECT_EQ(std::filesystem::status(ini).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

}  // namespace
}  // namespace kv::tools
