/*
 * Tests that the loader and the reader accept only regular files up to the size limit, and that
 * the built programs refuse or skip a FIFO, a device or an oversized file instead of blocking.
 * Make builds each kind of path in a fresh ScratchDir, and kCases ties each kind to the loader's
 * status and to the value the reader returns. Calls that could block run in a child process
 * through ExitStatusWithin, and the programs run under timeout. A hang therefore shows as -1 or as
 * a failed exit check rather than a stuck test.
 */
#include "config/config_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "config/config_reader.h"
#include "config/config_test_support.h"
#include "config/credential_cipher.h"

namespace kv::config {
namespace {

using testing::ExitStatusWithin;
using testing::ScratchDir;
namespace fs = std::filesystem;

// The header gives group "DB", the value line gives number 1 and key "PASS", and the value is
// enciphered so that the reader's deciphering yields plain.
std::string PassEntry(const std::string& plain) {
  return "[PASS];DB;\n1;PASS;" + EncryptConfigValue(plain) + "\n";
}

// One entry at the top, blank lines after it up to size bytes.
std::string EntryPaddedTo(std::size_t size) {
  std::string bytes = PassEntry("geheim");
  // The entry must stay first, because a pair of blank lines has an empty group and number 0, so
  // it would also match the tests' request, and the reader takes the first match. size must be at
  // least the entry's length, or resize cuts the entry.
  bytes.resize(size, '\n');
  return bytes;
}

// The kinds of file a configuration path can name, each made in dir.
enum class Kind { kRegular, kLinkToRegular, kAtLimit, kOverLimit, kMissing, kDanglingLink,
                  kFolder, kFifo, kLinkToDevZero, kDevNull };

// Every kind uses the name velastrom.ini in dir except kDevNull, which returns the device's own
// path; kMissing creates nothing.
std::string Make(const ScratchDir& dir, Kind kind) {
  const std::string path = dir.Path("velastrom.ini");
  switch (kind) {
    case Kind::kRegular:
      dir.Write("velastrom.ini", PassEntry("geheim"));
      break;
    case Kind::kLinkToRegular:
      dir.Write("real.ini", PassEntry("geheim"));
      fs::create_symlink(dir.Path("real.ini"), path);
      break;
    case Kind::kAtLimit:
      dir.Write("velastrom.ini", EntryPaddedTo(kConfigFileSizeLimit));
      break;
    case Kind::kOverLimit:
      dir.Write("velastrom.ini", EntryPaddedTo(kConfigFileSizeLimit + 1));
      break;
    case Kind::kMissing:
      break;
    case Kind::kDanglingLink:
      fs::create_symlink(dir.Path("absent.ini"), path);
      break;
    case Kind::kFolder:
      fs::create_directory(path);
      break;
    case Kind::kFifo:
      // EXPECT rather than ASSERT, since gtest's ASSERT macros only work in functions returning
      // void.
      EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
      break;
    case Kind::kLinkToDevZero:
      fs::create_symlink("/dev/zero", path);
      break;
    case Kind::kDevNull:
      return "/dev/null";
  }
  return path;
}

struct Case {
  const char* name;
  Kind kind;
  ConfigFileStatus status;
  const char* value;  // what the reader gives for PASS
};

// Every refused kind expects an empty value, because ReadConfigValue treats whatever the loader
// refuses as unreadable.
const Case kCases[] = {
    {"regular file", Kind::kRegular, ConfigFileStatus::kOk, "geheim"},
    {"symlink to a regular file", Kind::kLinkToRegular, ConfigFileStatus::kOk, "geheim"},
    {"exactly 1 MiB", Kind::kAtLimit, ConfigFileStatus::kOk, "geheim"},
    {"one byte over 1 MiB", Kind::kOverLimit, ConfigFileStatus::kTooLarge, ""},
    {"missing", Kind::kMissing, ConfigFileStatus::kMissing, ""},
    {"dangling symlink", Kind::kDanglingLink, ConfigFileStatus::kMissing, ""},
    {"folder", Kind::kFolder, ConfigFileStatus::kNotRegular, ""},
    {"FIFO without writer", Kind::kFifo, ConfigFileStatus::kNotRegular, ""},
    {"symlink to /dev/zero", Kind::kLinkToDevZero, ConfigFileStatus::kNotRegular, ""},
    {"/dev/null", Kind::kDevNull, ConfigFileStatus::kNotRegular, ""},
};

// Each check runs in a child process: a reader that opened a FIFO or read
// /dev/zero would never come back.
TEST(ConfigFileTest, ReadsOnlyRegularFilesUpToTheLimit) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const std::string path = Make(dir, c.kind);
    const int status = ExitStatusWithin(20, [&] {
      // Starting from "stale" shows that the loader empties the string even when it refuses the
      // file.
      std::string bytes = "stale";
      const ConfigFileStatus got = LoadConfigFile(path.c_str(), &bytes);
      // The status is encoded in the exit code: kTooLarge, the fourth enumerator, returns 13.
      if (got != c.status) return 10 + static_cast<int>(got);
      // The bytes must be non-empty exactly when the status is kOk; each accepted kind has an
      // entry in it.
      if ((got == ConfigFileStatus::kOk) == bytes.empty()) return 2;
      return 0;
    });
    EXPECT_EQ(status, 0) << "10 + status the loader gave, 2 for wrong bytes, -1 hung";
  }
}

TEST(ConfigFileTest, ReaderTakesWhatTheLoaderRefusesAsUnreadable) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const std::string path = Make(dir, c.kind);
    const int status = ExitStatusWithin(20, [&] {
      ConfigReadResult result;
      // Group "" and number 0 match the run's own requests; the entry is found by its key.
      ReadConfigValue("", "PASS", 0, path.c_str(), &result);
      return std::strcmp(result.ConfigValue, c.value) == 0 ? 0 : 1;
    });
    EXPECT_EQ(status, 0) << "1 wrong value, -1 hung";
  }
}

TEST(ConfigFileTest, DescribesEachRefusal) {
  EXPECT_EQ(DescribeConfigFileStatus(ConfigFileStatus::kNotRegular, "f.ini"),
            "f.ini is not a regular file");
  EXPECT_EQ(DescribeConfigFileStatus(ConfigFileStatus::kTooLarge, "f.ini"),
            "f.ini is larger than 1 MiB");
  EXPECT_EQ(DescribeConfigFileStatus(ConfigFileStatus::kMissing, "f.ini"),
            "cannot open f.ini: no such file");
  EXPECT_EQ(DescribeConfigFileStatus(ConfigFileStatus::kUnreadable, "f.ini"), "cannot read f.ini");
}

// Single quotes keep a path with spaces as one shell word.
std::string Quoted(const std::string& s) { return "'" + s + "'"; }

// The built programs with a configuration file that would block or never
// end: each finishes (timeout's 124 would tell otherwise). korvantis-ini
// says why and fails; korvantis runs as with a missing file.
TEST(ConfigFileTest, ProgramsDoNotHangOnAFifoOrDevice) {
  for (Kind kind : {Kind::kFifo, Kind::kLinkToDevZero, Kind::kOverLimit}) {
    SCOPED_TRACE(static_cast<int>(kind));
    ScratchDir dir;
    const std::string path = Make(dir, kind);
    const std::string expected =
        kind == Kind::kOverLimit ? "is larger than 1 MiB" : "is not a regular file";
    const std::string ini = Quoted(KV_INI_BIN);
    const std::string out = Quoted(dir.Path("out.txt"));
    // Each subcommand, whether it reads or rewrites the file, must exit 1 and print the reason.
    for (const std::string& args : {std::string("get ") + Quoted(path) + " PASS",
                                    std::string("check ") + Quoted(path),
                                    std::string("set ") + Quoted(path) + " PASS v"}) {
      SCOPED_TRACE(args);
      // Both output streams go to out.txt, so the reason is found whichever stream carries it.
      const std::string cmd = "timeout 20 " + ini + " " + args + " >" + out + " 2>&1";
      const int rc = std::system(cmd.c_str());
      ASSERT_TRUE(WIFEXITED(rc));
      EXPECT_EQ(WEXITSTATUS(rc), 1);
      EXPECT_NE(dir.Read("out.txt").find(expected), std::string::npos) << dir.Read("out.txt");
    }
    // Nothing was replaced or grown.
    if (kind == Kind::kFifo) {
      EXPECT_TRUE(fs::is_fifo(path));
    }
    if (kind == Kind::kLinkToDevZero) {
      EXPECT_TRUE(fs::is_symlink(path));
    }
    if (kind == Kind::kOverLimit) {
      EXPECT_EQ(fs::file_size(path), kConfigFileSizeLimit + 1);
    }
  }
}

// korvantis reads ../../files/velastrom.ini; such a file gives the values
// of a missing one: all empty, so the connect fails on the empty service,
// after a line that names the file and why it was not read.
TEST(ConfigFileTest, RunTreatsAFifoOrDeviceAsAMissingFile) {
  const struct {
    Kind kind;
    const char* reason;
  } kRefusals[] = {
      {Kind::kMissing, "nicht vorhanden"},
      {Kind::kFifo, "keine regulaere Datei"},
      {Kind::kLinkToDevZero, "keine regulaere Datei"},
  };
  // The missing file is the reference: a FIFO or a link to /dev/zero must give the same output
  // apart from the reason.
  for (const auto& [kind, reason] : kRefusals) {
    SCOPED_TRACE(reason);
    ScratchDir dir;
    fs::create_directories(dir.Path("files"));
    // The program starts in work/run so that its relative path ../../files/velastrom.ini resolves
    // to dir/files.
    fs::create_directories(dir.Path("work/run"));
    const std::string ini = dir.Path("files/velastrom.ini");
    if (kind == Kind::kFifo) {
      ASSERT_EQ(::mkfifo(ini.c_str(), 0600), 0);
    }
    if (kind == Kind::kLinkToDevZero) fs::create_symlink("/dev/zero", ini);
    const std::string cmd = "cd " + Quoted(dir.Path("work/run")) + " && timeout 20 " +
                            Quoted(KV_KORVANTIS_BIN) + " QVDNL17P TERM01 out.dnl 1 >" +
                            Quoted(dir.Path("out.txt")) + " 2>&1";
    const int rc = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc));
    // The run still exits 0; the failed connect shows only in the output.
    EXPECT_EQ(WEXITSTATUS(rc), 0);
    // One line names the unread file and the reason, then comes the connect error with every
    // credential field empty and the password masked.
    EXPECT_EQ(dir.Read("out.txt"), "Konfigurationsdatei ../../files/velastrom.ini kann nicht gelesen werden! (" +
                                       std::string(reason) + ")\nDB-Connect-Error: -12154!Name: Pwd:******** Net: Schema:\n");
  }
}

}  // namespace
}  // namespace kv::config
