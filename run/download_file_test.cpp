#include "run/download_file.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "db/sql_status.h"
#include "db/sqlhlp.h"
#include "db/staging_table.h"
#include "tests/console_capture.h"
#include "tests/test_installation.h"

namespace kv::run {
namespace {

using test::EngineKind;

TEST(FinalLineTest, FixedWidthLinesArePaddedAndIdMasterLinesEndInCrLf) {
  struct Case {
    const char* name;
    std::string line;
    int record_length;
    bool is_id_master;
    std::string want;
  };
  const Case cases[] = {
      {"80 of 85 gets 5 blanks", std::string(80, 'A'), 85, false, std::string(80, 'A') + "     "},
      {"exact length unchanged", std::string(85, 'A'), 85, false, std::string(85, 'A')},
      {"longer line unchanged", std::string(50, 'B'), 48, false, std::string(50, 'B')},
      {"empty line all blanks", "", 45, false, std::string(45, ' ')},
      {"no length no padding", "ABC", 0, false, "ABC"},
      {"id master line with newline", "\"1\",\"2\"\n", 0, true, "\"1\",\"2\"\r\n"},
      {"id master line without newline gets one", "\"1\"", 0, true, "\"1\"\r\n"},
      {"newline inside a line", "A\nB", 0, true, "A\r\nB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FinalLine(c.line.c_str(), c.record_length, c.is_id_master), c.want);
  }
}

constexpr char kTwoTenants[] = R"(
INSERT INTO KvSystem.Kvs112Mnd (MndNum, MndLiz, MndSch, MndKon, MndSta) VALUES (1, 100, 'MND01', 0, NULL);
INSERT INTO KvSystem.Kvs112Mnd (MndNum, MndLiz, MndSch, MndKon, MndSta) VALUES (2, 100, 'MND02', 0, NULL);
INSERT INTO KvSystem.Kvs999Tmp (TmpUsr, TmpStr) VALUES ('other.dnl', 'NOT MINE');
)";

class DownloadFileTest : public ::testing::TestWithParam<EngineKind> {
 protected:
  void SetUp() override {
    if (GetParam() == EngineKind::kPostgres) KV_SKIP_UNLESS_POSTGRES();
    std::string error;
    ASSERT_TRUE(inst_.Create(GetParam(), {"MND01", "MND02"}, kTwoTenants, &error)) << error;
    ASSERT_EQ(db::ConnectDatabase(inst_.login().c_str(), inst_.password().c_str(),
                                  inst_.absolute_service().c_str(), "KVSYSTEM"),
              db::kSqlOk);
    path_ = inst_.workdir() + "/out.dnl";
  }

  void Stage(const std::vector<std::string>& lines) { Stage(path_, lines); }
  void Stage(const std::string& key, const std::vector<std::string>& lines) {
    for (const std::string& l : lines) ASSERT_EQ(db::InsertStagedLine(key.c_str(), l.c_str()), db::kSqlOk) << l;
  }

  std::string Write(bool new_file, int record_length, bool is_id_master) {
    test::ConsoleCapture console;
    WriteDownloadFile(console.file(), path_.c_str(), new_file, record_length, is_id_master);
    return console.Text();
  }

  std::string FileText() { return inst_.ReadFile("out.dnl"); }

  test::TestInstallation inst_;
  std::string path_;
};

TEST_P(DownloadFileTest, FixedWidthRecordsFollowEachOtherWithoutLineEnds) {
  std::string a(48, 'A'), b(48, 'B'), c(48, 'C');
  Stage({c, a, b});
  EXPECT_EQ(Write(true, 48, false), "");
  EXPECT_EQ(FileText(), a + b + c);
  EXPECT_EQ(FileText().size(), 144u);
}

TEST_P(DownloadFileTest, ShortLineIsPaddedToTheRecordLength) {
  Stage({std::string(80, '1')});
  Write(true, 85, false);
  EXPECT_EQ(FileText(), std::string(80, '1') + "     ");
}

TEST_P(DownloadFileTest, IdMasterLinesEndInOneCarriageReturnAndLineFeedEach) {
  Stage({"\"B\",\"1\"\n", "\"A\",\"2\"\n"});
  Write(true, 0, true);
  EXPECT_EQ(FileText(), "\"A\",\"2\"\r\n\"B\",\"1\"\r\n");
}

TEST_P(DownloadFileTest, LinesFromTwoTenantsComeBackInOneSortedSequence) {
  ASSERT_EQ(db::SetCurrentSchema("MND01"), db::kSqlOk);
  Stage({"M-TENANT1", "Z-TENANT1"});
  ASSERT_EQ(db::SetCurrentSchema("MND02"), db::kSqlOk);
  Stage({"A-TENANT2", "N-TENANT2", "a-lower"});
  Write(true, 9, false);
  // Binary order: upper case before lower case.
  EXPECT_EQ(FileText(), "A-TENANT2M-TENANT1N-TENANT2Z-TENANT1a-lower  ");
}

TEST_P(DownloadFileTest, NewFileWithNothingStagedIsEmptyAndAppendLeavesTheFileAsItWas) {
  inst_.WriteFile("out.dnl", "PREVIOUS");
  EXPECT_EQ(Write(false, 48, false), "");
  EXPECT_EQ(FileText(), "PREVIOUS");
  EXPECT_EQ(Write(true, 48, false), "");
  EXPECT_EQ(FileText(), "");
  std::filesystem::remove(path_);
  Write(false, 48, false);
  EXPECT_TRUE(inst_.FileExists("out.dnl"));
  EXPECT_EQ(FileText(), "");
}

TEST_P(DownloadFileTest, AppendModeWritesAfterTheExistingRecords) {
  inst_.WriteFile("out.dnl", "OLD");
  Stage({"NEW2", "NEW1"});
  Write(false, 4, false);
  EXPECT_EQ(FileText(), "OLDNEW1NEW2");
  // Other files' rows are never read back.
  EXPECT_EQ(FileText().find("NOT MINE"), std::string::npos);
}

TEST_P(DownloadFileTest, NewFileKeepsTheOldPermissionsAndWritesThroughALink) {
  namespace fs = std::filesystem;
  inst_.WriteFile("real.dnl", "PREVIOUS");
  fs::permissions(inst_.workdir() + "/real.dnl", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink("real.dnl", path_);
  Stage({"ABCD"});
  EXPECT_EQ(Write(true, 4, false), "");
  EXPECT_TRUE(fs::is_symlink(path_));
  EXPECT_EQ(inst_.ReadFile("real.dnl"), "ABCD");
  EXPECT_EQ(fs::status(inst_.workdir() + "/real.dnl").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// Writes in a child process whose file size limit is below what the file
// needs, as a full disk would stop it. The child has a session of its own;
// ours is ended before the fork and opened again after. Returns the child's
// console output.
std::string WriteWithFileSizeLimit(const test::TestInstallation& inst, const std::string& path,
                                   bool new_file, rlim_t limit) {
  test::ConsoleCapture console;
  db::DisconnectDatabase();
  std::fflush(nullptr);
  pid_t pid = ::fork();
  if (pid == 0) {
    if (db::ConnectDatabase(inst.login().c_str(), inst.password().c_str(),
                            inst.absolute_service().c_str(), "KVSYSTEM") != db::kSqlOk)
      ::_exit(2);
    ::signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead
    struct rlimit rl = {limit, limit};
    ::setrlimit(RLIMIT_FSIZE, &rl);
    WriteDownloadFile(console.file(), path.c_str(), new_file, 48, false);
    std::fflush(console.file());
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  return console.Text();
}

TEST_P(DownloadFileTest, FileThatCannotBeWrittenWhollyIsReportedAndTheOldFileStays) {
  for (int i = 0; i < 40; ++i) Stage({std::string(48, static_cast<char>('0' + i % 10)) + std::to_string(i)});
  const std::string message =
      "Downloadfile " + path_ + " konnte nicht vollstaendig geschrieben werden! "
      "(maximale Dateigroesse ueberschritten)\n";
  struct Case {
    const char* name;
    bool new_file;
  };
  for (const Case& c : {Case{"new file", true}, Case{"append", false}}) {
    SCOPED_TRACE(c.name);
    inst_.WriteFile("out.dnl", "THE PREVIOUS DOWNLOAD");
    EXPECT_EQ(WriteWithFileSizeLimit(inst_, path_, c.new_file, 1000), message);
    EXPECT_EQ(FileText(), "THE PREVIOUS DOWNLOAD");
    // No file is left beside it.
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(inst_.workdir())) files += e.is_regular_file();
    EXPECT_EQ(files, 1);
  }
  std::filesystem::remove(path_);
  EXPECT_EQ(WriteWithFileSizeLimit(inst_, path_, false, 1000), message);
  EXPECT_FALSE(inst_.FileExists("out.dnl"));  // an appended file the run created goes again
}

// The user whose permissions the target table is checked with: when the
// tests run as root, nobody (65534), as whom permission bits apply; else
// the test's own user.
bool IsRoot() { return ::geteuid() == 0; }
uid_t CheckedUid() { return IsRoot() ? 65534 : ::geteuid(); }
gid_t CheckedGid() { return IsRoot() ? 65534 : ::getegid(); }

// While it lives, file permissions are checked for CheckedUid() (the
// database session, open already, is not affected).
class CheckedIdentity {
 public:
  explicit CheckedIdentity(bool active) : active_(active && IsRoot()) {
    if (active_) {
      (void)::setfsgid(CheckedGid());
      (void)::setfsuid(CheckedUid());
    }
  }
  ~CheckedIdentity() {
    if (active_) {
      (void)::setfsuid(0);
      (void)::setfsgid(0);
    }
  }
  CheckedIdentity(const CheckedIdentity&) = delete;
  CheckedIdentity& operator=(const CheckedIdentity&) = delete;

 private:
  bool active_;
};

std::string ReadAll(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return "<missing>";
  std::string text;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  std::fclose(f);
  return text;
}

void WriteAll(const std::string& path, const std::string& text) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
}

std::set<std::string> Entries(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.insert(e.path().filename());
  return names;
}

// New-file mode opens what fopen(path, "w") could open, and writes it the
// way that keeps what the path names: devices and FIFOs are written into,
// links are followed, owner, mode and hard links stay. Each case gets a
// folder of its own, writable for the checked user unless the case says
// otherwise.
TEST_P(DownloadFileTest, NewFileModeWritesWhereTheOpenOfTheFileCould) {
  const std::string kLines = "LINE-ALINE-B";
  struct Case {
    const char* name;
    bool as_checked_user;
    // Builds the case in folder; returns the path given to the writer.
    std::function<std::string(const std::string& folder)> setup;
    bool refused;  // the open message, and nothing changed
    // Checks the outcome; the FIFO case reads what was written to it.
    std::function<void(const std::string& folder, const std::string& path)> check;
  };
  std::string fifo_received;
  int fifo_fd = -1;
  // A folder or a path that names nothing is refused by the open even for
  // a user who may write everywhere.
  const Case cases[] = {
      {"read-only file", true,
       [](const std::string& f) {
         WriteAll(f + "/ro.dnl", "OLD");
         EXPECT_EQ(::chown((f + "/ro.dnl").c_str(), CheckedUid(), CheckedGid()), 0);
         EXPECT_EQ(::chmod((f + "/ro.dnl").c_str(), 0444), 0);
         return f + "/ro.dnl";
       },
       true, [](const std::string&, const std::string& p) { EXPECT_EQ(ReadAll(p), "OLD"); }},
      {"folder", false, [](const std::string& f) { return f; }, true,
       [](const std::string& f, const std::string&) { EXPECT_TRUE(std::filesystem::is_directory(f)); }},
      {"empty path", false, [](const std::string&) { return std::string(); }, true,
       [](const std::string&, const std::string&) {}},
      {"missing folder", false, [](const std::string& f) { return f + "/none/x.dnl"; }, true,
       [](const std::string& f, const std::string&) { EXPECT_FALSE(std::filesystem::exists(f + "/none")); }},
      {"character device", false,
       [](const std::string& f) {
         if (!IsRoot()) return std::string("/dev/null");
         EXPECT_EQ(::mknod((f + "/null").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
         return f + "/null";
       },
       false,
       [](const std::string& f, const std::string& p) {
         struct stat st;
         ASSERT_EQ(::stat(p.c_str(), &st), 0);
         EXPECT_TRUE(S_ISCHR(st.st_mode));
         EXPECT_EQ(st.st_rdev, makedev(1, 3));
         if (IsRoot()) {
           EXPECT_EQ(Entries(f), std::set<std::string>{"null"});
         }
       }},
      {"FIFO", true,
       [&fifo_fd](const std::string& f) {
         EXPECT_EQ(::mkfifo((f + "/pipe").c_str(), 0666), 0);
         EXPECT_EQ(::chown((f + "/pipe").c_str(), CheckedUid(), CheckedGid()), 0);
         // A reader that is there before the writer opens, and never blocks.
         fifo_fd = ::open((f + "/pipe").c_str(), O_RDONLY | O_NONBLOCK);
         EXPECT_GE(fifo_fd, 0);
         return f + "/pipe";
       },
       false,
       [&](const std::string& f, const std::string& p) {
         char buf[4096];
         ssize_t n;
         while ((n = ::read(fifo_fd, buf, sizeof buf)) > 0) fifo_received.append(buf, static_cast<std::size_t>(n));
         ::close(fifo_fd);
         EXPECT_EQ(fifo_received, kLines);
         struct stat st;
         ASSERT_EQ(::lstat(p.c_str(), &st), 0);
         EXPECT_TRUE(S_ISFIFO(st.st_mode));
         EXPECT_EQ(Entries(f), std::set<std::string>{"pipe"});
       }},
      {"dangling symlink", true,
       [](const std::string& f) {
         std::filesystem::create_symlink("made.dnl", f + "/link.dnl");
         return f + "/link.dnl";
       },
       false,
       [&](const std::string& f, const std::string& p) {
         EXPECT_TRUE(std::filesystem::is_symlink(p));
         EXPECT_EQ(ReadAll(f + "/made.dnl"), kLines);
         EXPECT_EQ(Entries(f), (std::set<std::string>{"link.dnl", "made.dnl"}));
       }},
      {"writable file in a folder that takes no new file", true,
       [](const std::string& f) {
         WriteAll(f + "/in.dnl", "OLD CONTENT LONGER THAN THE NEW");
         EXPECT_EQ(::chown((f + "/in.dnl").c_str(), CheckedUid(), CheckedGid()), 0);
         // As root the folder goes to root, so that the checked user may not
         // write it; an ordinary user's own folder is closed by its mode.
         if (IsRoot()) {
           EXPECT_EQ(::chown(f.c_str(), 0, 0), 0);
         }
         EXPECT_EQ(::chmod(f.c_str(), 0555), 0);
         return f + "/in.dnl";
       },
       false,
       [&](const std::string& f, const std::string& p) {
         EXPECT_EQ(ReadAll(p), kLines);
         EXPECT_EQ(Entries(f), std::set<std::string>{"in.dnl"});
       }},
      {"hard links", true,
       [](const std::string& f) {
         WriteAll(f + "/a.dnl", "OLD");
         EXPECT_EQ(::chown((f + "/a.dnl").c_str(), CheckedUid(), CheckedGid()), 0);
         EXPECT_EQ(::link((f + "/a.dnl").c_str(), (f + "/b.dnl").c_str()), 0);
         return f + "/a.dnl";
       },
       false,
       [&](const std::string& f, const std::string& p) {
         EXPECT_EQ(ReadAll(p), kLines);
         EXPECT_EQ(ReadAll(f + "/b.dnl"), kLines);
         struct stat st;
         ASSERT_EQ(::stat(p.c_str(), &st), 0);
         EXPECT_EQ(st.st_nlink, 2u);
       }},
      // Only root can make a file of another owner: as root, the old file
      // belongs to nobody, and keeps that owner, its group and its mode.
      {"owner, group and mode", false,
       [](const std::string& f) {
         WriteAll(f + "/own.dnl", "OLD");
         EXPECT_EQ(::chown((f + "/own.dnl").c_str(), CheckedUid(), CheckedGid()), 0);
         EXPECT_EQ(::chmod((f + "/own.dnl").c_str(), 0640), 0);
         return f + "/own.dnl";
       },
       false,
       [&](const std::string& f, const std::string& p) {
         EXPECT_EQ(ReadAll(p), kLines);
         struct stat st;
         ASSERT_EQ(::stat(p.c_str(), &st), 0);
         EXPECT_EQ(st.st_uid, CheckedUid());
         EXPECT_EQ(st.st_gid, CheckedGid());
         EXPECT_EQ(st.st_mode & 07777, 0640u);
         EXPECT_EQ(Entries(f), std::set<std::string>{"own.dnl"});
       }},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string folder = inst_.root() + "/case" + std::to_string(++n);
    std::filesystem::create_directories(folder);
    ASSERT_EQ(::chmod(inst_.root().c_str(), 0755), 0);
    ASSERT_EQ(::chown(folder.c_str(), CheckedUid(), CheckedGid()), 0);
    std::string path = c.setup(folder);
    if (!path.empty()) Stage(path, {"LINE-B", "LINE-A"});
    test::ConsoleCapture console;
    {
      CheckedIdentity identity(c.as_checked_user);
      WriteDownloadFile(console.file(), path.c_str(), true, 6, false);
    }
    EXPECT_EQ(console.Text(), c.refused ? "Downloadfile " + path + " konnte nicht geoeffnet werden!\n" : "");
    c.check(folder, path);
    (void)::chmod(folder.c_str(), 0755);
  }
}

// Names that an earlier writer would have used for its new file, planted
// beside the download file, are neither followed nor removed: the new file
// gets a name no one can know beforehand.
TEST_P(DownloadFileTest, NewFileIsWrittenUnderANameOfItsOwn) {
  namespace fs = std::filesystem;
  const std::string dir = inst_.workdir();
  inst_.WriteFile("out.dnl", "OLD");
  inst_.WriteFile("victim", "VICTIM");
  inst_.WriteFile("out.dnl.kvtmpXXXXXX", "PLANTED");
  for (const std::string& name : {"out.dnl.kvtmp" + std::to_string(::getpid()), std::string("out.dnl.kvtmp")})
    fs::create_symlink(dir + "/victim", dir + "/" + name);
  std::set<std::string> before = Entries(dir);
  Stage({"NEW1"});
  EXPECT_EQ(Write(true, 4, false), "");
  EXPECT_EQ(FileText(), "NEW1");
  EXPECT_FALSE(fs::is_symlink(path_));
  EXPECT_EQ(inst_.ReadFile("victim"), "VICTIM");
  EXPECT_EQ(inst_.ReadFile("out.dnl.kvtmpXXXXXX"), "PLANTED");
  EXPECT_EQ(Entries(dir), before);
}

// A read-back that ends with an error instead of "no further row" leaves
// the file as it was, in both modes; a file the run would have created is
// not made.
TEST_P(DownloadFileTest, IncompleteReadBackLeavesTheFileAsItWas) {
  Stage({"NEW1", "NEW2"});
  db::DisconnectDatabase();  // every fetch now fails with -3114
  const std::string message = "Downloadfile " + path_ + " bleibt unveraendert: Zeilen unvollstaendig!\n";
  for (bool new_file : {true, false}) {
    SCOPED_TRACE(new_file);
    inst_.WriteFile("out.dnl", "THE PREVIOUS DOWNLOAD");
    EXPECT_EQ(Write(new_file, 4, false), message);
    EXPECT_EQ(FileText(), "THE PREVIOUS DOWNLOAD");
    std::filesystem::remove(path_);
    EXPECT_EQ(Write(new_file, 4, false), message);
    EXPECT_FALSE(inst_.FileExists("out.dnl"));
  }
  EXPECT_EQ(Entries(inst_.workdir()), std::set<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Engines, DownloadFileTest,
                         ::testing::Values(EngineKind::kSqlite, EngineKind::kPostgres),
                         [](const auto& p) { return std::string(test::EngineName(p.param)); });

}  // namespace
}  // namespace kv::run
