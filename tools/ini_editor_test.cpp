/*
 * Checks SetConfigEntry and GetConfigEntry against the configuration reader itself. Each test
 * writes a file in a ScratchDir, calls set, and compares the exact bytes of the result with text
 * built from EncryptConfigValue, so no cipher output is spelled out. ReadAsTheToolDoes reads back
 * through config::ReadConfigValue, so a pass means the tool sees the value, not only the editor.
 * Further tests cover refused input, a missing folder, the temporary file, file modes, owner and
 * group, and symbolic links.
 */
#include "tools/ini_editor.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/config_reader.h"
#include "config/config_test_support.h"
#include "config/credential_cipher.h"

namespace kv::tools {
namespace {

using config::EncryptConfigValue;
using config::testing::ScratchDir;

// A key and its plain value; the key stays a C string because it is handed straight to the reader.
struct KeyValue {
  const char* key;
  std::string value;
};

// Four entries written in this order into a new file. The PASS value holds ';' and a space, which
// survive because only the enciphered hex reaches the line.
const KeyValue kCredentials[] = {
    {"LOGIN", "kvuser"},
    {"PASS", "ge;heim 1"},
    {"NET8", "sqlite:/srv/velastrom/system.db"},
    {"SCHEMA", "KVDEMO1x"},
};

// Reads with group "" and number 0, the lookup the tool makes, so an entry that a header or number
// would shadow fails here. The result's ConfigValue is returned without looking at any status.
std::string ReadAsTheToolDoes(const std::string& path, const char* key) {
  config::ConfigReadResult result;
  config::ReadConfigValue("", key, 0, path.c_str(), &result);
  return result.ConfigValue;
}

TEST(IniEditorTest, SetThenGetReturnsEachValue) {
  ScratchDir dir;
  const std::string path = dir.Path("velastrom.ini");
  for (const KeyValue& kv : kCredentials) {
    std::string error;
    // Each call appends to a new or growing file. The first number is 1 in the empty file and each
    // later one is one above the largest so far, giving 1 to 4 below.
    ASSERT_TRUE(SetConfigEntry(path, kv.key, kv.value, &error)) << error;
  }
  for (const KeyValue& kv : kCredentials) {
    SCOPED_TRACE(kv.key);
    std::string value;
    std::string error;
    ASSERT_TRUE(GetConfigEntry(path, kv.key, &value, &error)) << error;
    EXPECT_EQ(value, kv.value);
    // The editor's own read and the reader must agree on the plain value.
    EXPECT_EQ(ReadAsTheToolDoes(path, kv.key), kv.value);
  }
  // Every new entry is a header "[KEY];KORVANTIS;" and a value line "NUMBER;KEY;HEX". Each line
  // ends with LF because the file was created new.
  EXPECT_EQ(dir.Read("velastrom.ini"),
            "[LOGIN];KORVANTIS;\n1;LOGIN;" + EncryptConfigValue("kvuser") + "\n"
            "[PASS];KORVANTIS;\n2;PASS;" + EncryptConfigValue("ge;heim 1") + "\n"
            "[NET8];KORVANTIS;\n3;NET8;" + EncryptConfigValue("sqlite:/srv/velastrom/system.db") + "\n"
            "[SCHEMA];KORVANTIS;\n4;SCHEMA;" + EncryptConfigValue("KVDEMO1x") + "\n");
}

// Replacing rewrites the value line only and keeps every other byte.
TEST(IniEditorTest, ReplaceKeepsPositionAndOtherLines) {
  // before is the file's content; after is the exact bytes expected once PASS is set to "new".
  struct Case {
    const char* name;
    std::string before;
    std::string after;
  };
  const std::string old_hex = EncryptConfigValue("old");
  const std::string new_hex = EncryptConfigValue("new");
  // In "first of two replaced" the old values are not cipher text at all: the replacement never
  // reads the old value, it only finds the first line whose key is PASS. In the last case the file
  // has no final line end, and the LF is taken from its first line.
  const Case kCases[] = {
      {"foreign header and number stay",
       "[Datenbank];DB;x\n7;LOGIN;AA\n[P];DB;\n12;PASS;" + old_hex + "\n[N];DB;\n9;NET8;BB\n",
       "[Datenbank];DB;x\n7;LOGIN;AA\n[P];DB;\n12;PASS;" + new_hex + "\n[N];DB;\n9;NET8;BB\n"},
      {"line ends stay CRLF", "[P];DB;\r\n12;PASS;" + old_hex + "\r\n[N];DB;\r\n9;NET8;BB\r\n",
       "[P];DB;\r\n12;PASS;" + new_hex + "\r\n[N];DB;\r\n9;NET8;BB\r\n"},
      // Empty group and number 0 would shadow: both are replaced, the number
      // by one above the largest (9).
      {"shadowing entry repaired", "[P];;\n0;PASS;" + old_hex + "\n[N];DB;\n9;NET8;BB\n",
       "[PASS];KORVANTIS;\n10;PASS;" + new_hex + "\n[N];DB;\n9;NET8;BB\n"},
      {"first of two replaced", "[P];DB;\n1;PASS;AA\n[P];DB;\n2;PASS;BB\n",
       "[P];DB;\n1;PASS;" + new_hex + "\n[P];DB;\n2;PASS;BB\n"},
      {"last line gets its newline", "[P];DB;\n12;PASS;" + old_hex,
       "[P];DB;\n12;PASS;" + new_hex + "\n"},
  };
  // One folder serves all cases; Write replaces the file's content before each case, so no case
  // sees another's result.
  ScratchDir dir;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.Write("velastrom.ini", c.before);
    std::string error;
    // Key and value are the same in every case; only the surrounding file changes.
    ASSERT_TRUE(SetConfigEntry(path, "PASS", "new", &error)) << error;
    EXPECT_EQ(dir.Read("velastrom.ini"), c.after);
  }
}

TEST(IniEditorTest, NewEntryGoesAfterTheLastWholeEntry) {
  // PASS has no entry yet in any case, so set must add one after the last whole entry.
  struct Case {
    const char* name;
    std::string before;
    std::string after;
  };
  const std::string hex = EncryptConfigValue("v");
  // In the 32-bit maximum case, 2147483647 cannot grow, so the smallest positive number not in use
  // is taken: 1 is used by B, so PASS gets 2. In the empty file nothing is in use, so the number
  // is 1.
  const Case kCases[] = {
      {"appended", "[L];DB;\n5;LOGIN;AA\n",
       "[L];DB;\n5;LOGIN;AA\n[PASS];KORVANTIS;\n6;PASS;" + hex + "\n"},
      {"last line without newline", "[L];DB;\n5;LOGIN;AA",
       "[L];DB;\n5;LOGIN;AA\n[PASS];KORVANTIS;\n6;PASS;" + hex + "\n"},
      // A trailing empty line is a header without a value line: the entry
      // goes before it, or it would pair with the new header.
      {"before a trailing empty line", "[L];DB;\n5;LOGIN;AA\n\n",
       "[L];DB;\n5;LOGIN;AA\n[PASS];KORVANTIS;\n6;PASS;" + hex + "\n\n"},
      {"CRLF file", "[L];DB;\r\n5;LOGIN;AA\r\n",
       "[L];DB;\r\n5;LOGIN;AA\r\n[PASS];KORVANTIS;\r\n6;PASS;" + hex + "\r\n"},
      {"lower-case key is another key", "[L];DB;\n5;pass;AA\n",
       "[L];DB;\n5;pass;AA\n[PASS];KORVANTIS;\n6;PASS;" + hex + "\n"},
      {"number after the 32-bit maximum", "[L];DB;\n2147483647;A;AA\n[L];DB;\n1;B;AA\n",
       "[L];DB;\n2147483647;A;AA\n[L];DB;\n1;B;AA\n[PASS];KORVANTIS;\n2;PASS;" + hex + "\n"},
      {"empty file", "", "[PASS];KORVANTIS;\n1;PASS;" + hex + "\n"},
  };
  ScratchDir dir;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.Write("velastrom.ini", c.before);
    std::string error;
    ASSERT_TRUE(SetConfigEntry(path, "PASS", "v", &error)) << error;
    EXPECT_EQ(dir.Read("velastrom.ini"), c.after);
    // The reader must find the new entry even where it was placed before a trailing empty line.
    EXPECT_EQ(ReadAsTheToolDoes(path, "PASS"), "v");
  }
}

TEST(IniEditorTest, LongestValueFitsTheReader) {
  ScratchDir dir;
  const std::string path = dir.Path("velastrom.ini");
  // 96 bytes of plain text, the most allowed; enciphered, it fills 12 blocks and 192 hex digits,
  // just inside the reader's value field.
  const std::string value(kMaxPlainValueLength, 'z');
  std::string error;
  ASSERT_TRUE(SetConfigEntry(path, "PASS", value, &error)) << error;
  EXPECT_EQ(ReadAsTheToolDoes(path, "PASS"), value);
}

TEST(IniEditorTest, RefusesWhatTheReaderCannotTakeBack) {
  struct Case {
    const char* name;
    std::string key;
    std::string value;
  };
  // Each case fails one check. Most are a key or value the reader could not split back, and one is
  // a value a byte past the limit. The 190-character key passes every character check but makes
  // its header line longer than the reader takes.
  const Case kCases[] = {
      {"empty key", "", "v"},
      {"key with separator", "PA;SS", "v"},
      {"key with newline", "PA\nSS", "v"},
      {"key with carriage return", "PASS\r", "v"},
      {"key with zero byte", std::string("PA\0SS", 5), "v"},
      {"value with zero byte", "PASS", std::string("a\0b", 3)},
      {"value one byte too long", "PASS", std::string(kMaxPlainValueLength + 1, 'z')},
      {"key beyond the header line limit", std::string(190, 'K'), "v"},
  };
  ScratchDir dir;
  const std::string before = "[L];DB;\n5;LOGIN;AA\n";
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Rewritten per case, so a refused call that still touched the file would show in the
    // comparison below.
    const std::string path = dir.Write("velastrom.ini", before);
    std::string error;
    EXPECT_FALSE(SetConfigEntry(path, c.key, c.value, &error));
    EXPECT_FALSE(error.empty());
    // A refusal must leave every byte as it was.
    EXPECT_EQ(dir.Read("velastrom.ini"), before);
  }
}

TEST(IniEditorTest, CreatesTheFileButNotItsFolder) {
  ScratchDir dir;
  std::string error;
  // The folder "files" does not exist. Set creates only the file, never a folder on its path, and
  // its error says so.
  EXPECT_FALSE(SetConfigEntry(dir.Path("files/velastrom.ini"), "PASS", "v", &error));
  EXPECT_NE(error.find("does not exist"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(dir.Path("files")));
}

TEST(IniEditorTest, GetFailsWhenTheFileCannotBeOpenedOrHasNoEntryForTheKey) {
  ScratchDir dir;
  std::string value = "unchanged";
  std::string error;
  // A missing file fails with some error; its exact text is not fixed here.
  EXPECT_FALSE(GetConfigEntry(dir.Path("absent.ini"), "PASS", &value, &error));
  EXPECT_FALSE(error.empty());
  const std::string path = dir.Write("velastrom.ini", "[L];DB;\n5;LOGIN;" + EncryptConfigValue("u") + "\n");
  error.clear();
  EXPECT_FALSE(GetConfigEntry(path, "PASS", &value, &error));
  // An existing file without the key gives exactly this message, and value keeps what it held.
  EXPECT_EQ(error, "no entry for PASS in " + path);
  EXPECT_EQ(value, "unchanged");
  // error is not cleared first; success only has to fill value.
  EXPECT_TRUE(GetConfigEntry(path, "LOGIN", &value, &error));
  EXPECT_EQ(value, "u");
}

// Another local user plants a link at the name the temporary file once
// had; set must neither write through it nor remove what it names.
TEST(IniEditorTest, TemporaryFileIsNeverALinkSomeonePlanted) {
  // Runs once creating the file and once rewriting an existing one, since both write through a
  // temporary file beside it.
  for (bool existing : {false, true}) {
    SCOPED_TRACE(existing ? "existing file" : "new file");
    ScratchDir dir;
    const std::string path = dir.Path("velastrom.ini");
    if (existing) dir.Write("velastrom.ini", "[L];DB;\n5;LOGIN;" + EncryptConfigValue("u") + "\n");
    const std::string victim = dir.Write("victim", "not yours\n");
    // A name beside the file that a temporary file could take. The link placed there points at a
    // file that must stay untouched.
    const std::string planted = path + ".korvantis-ini.tmp";
    std::filesystem::create_symlink(victim, planted);

    std::string error;
    ASSERT_TRUE(SetConfigEntry(path, "PASS", "geheim", &error)) << error;
    EXPECT_EQ(ReadAsTheToolDoes(path, "PASS"), "geheim");
    // Set neither wrote through the link, nor removed it, nor left path itself as a link.
    EXPECT_EQ(dir.Read("victim"), "not yours\n");
    EXPECT_TRUE(std::filesystem::is_symlink(planted));
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path)));
    // Nothing else is left beside the file.
    std::vector<std::string> names;
    // Exactly three names must remain. This shows the fresh temporary file that set made has been
    // renamed away and nothing else was created.
    for (const auto& e : std::filesystem::directory_iterator(dir.Path("")))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"velastrom.ini", "velastrom.ini.korvantis-ini.tmp",
                                               "victim"}));
  }
}

// Permission bits of path, including setuid, setgid and sticky, with the file type masked off;
// stat follows a link.
mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0);
  return st.st_mode & 07777;
}

// Anyone who can read the file can decipher it: a new file is its owner's
// alone, whatever the umask; an existing one keeps the access it was given.
TEST(IniEditorTest, NewFileIsPrivateAndAnExistingOneKeepsItsMode) {
  // expected is 0600 for every new file, whatever the umask, and the chmod mode for an existing
  // one. The 0400 case shows that even a read-only mode is carried to the rewritten file.
  const struct {
    const char* name;
    bool existing;
    mode_t mode;  // of the existing file
    mode_t umask;
    mode_t expected;
  } kCases[] = {
      {"new, umask 022", false, 0, 022, 0600},
      {"new, umask 000", false, 0, 000, 0600},
      {"new, umask 077", false, 0, 077, 0600},
      {"existing 0640", true, 0640, 022, 0640},
      {"existing 0644", true, 0644, 077, 0644},
      {"existing 0400", true, 0400, 022, 0400},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const std::string path = dir.Path("velastrom.ini");
    if (c.existing) {
      dir.Write("velastrom.ini", "[L];DB;\n5;LOGIN;" + EncryptConfigValue("u") + "\n");
      ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
    }
    // The umask is changed only around the call and restored before any ASSERT can leave the test,
    // so later tests keep the old umask.
    const mode_t old_umask = ::umask(c.umask);
    std::string error;
    const bool written = SetConfigEntry(path, "PASS", "geheim", &error);
    ::umask(old_umask);
    ASSERT_TRUE(written) << error;
    EXPECT_EQ(ModeOf(path), c.expected);
    EXPECT_EQ(ReadAsTheToolDoes(path, "PASS"), "geheim");
  }
}

// Only root can give a file to another user, so only root can check that
// the owner and group survive the rewrite.
TEST(IniEditorTest, ExistingFileKeepsItsOwnerAndGroup) {
  // Giving a file another owner needs root; the numeric ids need no matching user or group.
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to own a file as another user";
  ScratchDir dir;
  const std::string path = dir.Write("velastrom.ini", "[L];DB;\n5;LOGIN;" + EncryptConfigValue("u") + "\n");
  ASSERT_EQ(::chown(path.c_str(), 4321, 8765), 0);
  std::string error;
  ASSERT_TRUE(SetConfigEntry(path, "PASS", "geheim", &error)) << error;
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 4321u);
  EXPECT_EQ(st.st_gid, 8765u);
}

// A link is followed: the file it names is rewritten and keeps its mode,
// the link stays a link. A link to nothing is refused.
TEST(IniEditorTest, FollowsASymbolicLinkToTheFile) {
  ScratchDir dir;
  const std::string real = dir.Write("real.ini", "[L];DB;\n5;LOGIN;" + EncryptConfigValue("u") + "\n");
  ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
  const std::string link = dir.Path("velastrom.ini");
  // The target "real.ini" is relative, so it resolves in the link's own folder.
  std::filesystem::create_symlink("real.ini", link);
  std::string error;
  ASSERT_TRUE(SetConfigEntry(link, "PASS", "geheim", &error)) << error;
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadAsTheToolDoes(real, "PASS"), "geheim");
  // LOGIN is checked too: the rewrite starts from the target's content, not from an empty file.
  EXPECT_EQ(ReadAsTheToolDoes(real, "LOGIN"), "u");
  EXPECT_EQ(ModeOf(real), 0640u);

  const std::string dangling = dir.Path("dangling.ini");
  std::filesystem::create_symlink("absent.ini", dangling);
  // The link names a file that does not exist. Set refuses rather than create absent.ini through
  // the link, and the link stays as it was.
  EXPECT_FALSE(SetConfigEntry(dangling, "PASS", "geheim", &error));
  EXPECT_NE(error.find("does not exist"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(dir.Path("absent.ini")));
  EXPECT_TRUE(std::filesystem::is_symlink(dangling));
}

}  // namespace
}  // namespace kv::tools
