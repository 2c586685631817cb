// The README's example of building an installation runs as written: its
// commands are taken from the README itself, with only the installation
// folder and the build folder put where this test run has them.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace kv::test {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as bytes; a file that cannot be opened gives an empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The first code block after the heading.
std::string CodeBlockAfter(const std::string& text, const std::string& heading) {
  // The heading must stand on a line of its own, with a newline before and after it.
  const size_t at = text.find("\n" + heading + "\n");
  if (at == std::string::npos) return "";
  const size_t open = text.find("\n```\n", at);
  if (open == std::string::npos) return "";
  const size_t close = text.find("\n```\n", open + 5);
  if (close == std::string::npos) return "";
  // The length runs from after the opening fence through the newline at close, so the block keeps
  // the newline that ends its last line.
  return text.substr(open + 5, close - open - 4);
}

void ReplaceAll(std::string* text, const std::string& from, const std::string& to) {
  // The search resumes after the inserted text, so a replacement that contains from is not
  // replaced again.
  for (size_t at = text->find(from); at != std::string::npos; at = text->find(from, at + to.size()))
    text->replace(at, from.size(), to);
}

TEST(ReadmeExampleTest, BuildingAnInstallationRunsAsWritten) {
  std::string script = CodeBlockAfter(ReadAll(std::string(KV_SOURCE_DIR) + "/README.md"),
                                      "## Building an installation");
  // Both texts must be present, or the replacements below would change nothing and the script
  // would run against /tmp/kvdemo itself.
  ASSERT_NE(script.find("korvantis-install /tmp/kvdemo"), std::string::npos) << script;
  ASSERT_NE(script.find("kv=$PWD/build\n"), std::string::npos) << script;

  char scratch[] = "/tmp/kvreadme.XXXXXX";
  // mkdtemp overwrites the XXXXXX in scratch, so scratch then holds the created folder's path.
  ASSERT_NE(::mkdtemp(scratch), nullptr);
  const std::string root = std::string(scratch) + "/kvdemo";
  ReplaceAll(&script, "/tmp/kvdemo", root);
  ReplaceAll(&script, "kv=$PWD/build\n",
             "kv='" + fs::path(KV_KORVANTIS_BIN).parent_path().string() + "'\n");
  const std::string script_path = std::string(scratch) + "/example.sh";
  const std::string out_path = std::string(scratch) + "/out.txt";
  // With set -e, bash stops at the first failing command and returns its status.
  std::ofstream(script_path) << "set -e\n" << script;

  // Standard input comes from /dev/null so that no command can wait for input, and stderr goes
  // into the same file as stdout.
  const std::string cmd = "cd '" + std::string(KV_SOURCE_DIR) + "' && bash '" + script_path + "' > '" +
                          out_path + "' 2>&1 < /dev/null";
  const int rc = std::system(cmd.c_str());
  const std::string output = ReadAll(out_path);
  ASSERT_TRUE(WIFEXITED(rc));
  EXPECT_EQ(WEXITSTATUS(rc), 0) << output;
  // rfind at position 0 only matches at the start, so this is a prefix check.
  EXPECT_EQ(output.rfind("Mit Datenbank verbunden! Schema: KVSYSTEM\nSchema: MND01\n", 0), 0u) << output;
  const std::string file = ReadAll(root + "/work/run/out.dnl");
  EXPECT_FALSE(file.empty());
  EXPECT_EQ(file.size() % 48, 0u);
  struct stat st {};
  ASSERT_EQ(::stat((root + "/files/velastrom.ini").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  fs::remove_all(scratch);
}

}  // namespace
}  // namespace kv::test
