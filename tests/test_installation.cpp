/*
 * Sets up a throwaway installation for tests: a folder from mkdtemp under /tmp and either an
 * SQLite service inside it or a fresh PostgreSQL database, then builds it with
 * tools::BuildInstallation from one SQL data file. Create fills root_, workdir_, the service and
 * the credentials that Build, RunShell and the file helpers use, so it must run first. Programs
 * run through the shell in workdir_, and their combined output is captured. The destructor removes
 * the folder and drops any database Create made.
 */
#include "tests/test_installation.h"

#include <libpq-fe.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/installation_builder.h"

namespace kv::test {
namespace {

// An unset variable and one set to the empty string both give "".
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr ? v : "";
}

// Runs one statement on the test server's maintenance database.
bool PgAdmin(const std::string& sql, std::string* error) {
  std::string login = Env("KORVANTIS_TEST_PG_USER"), password = Env("KORVANTIS_TEST_PG_PASSWORD");
  std::string uri = Env("KORVANTIS_TEST_PG");
  const char* keys[] = {"dbname", "user", "password", nullptr};
  const char* values[] = {uri.c_str(), login.c_str(), password.c_str(), nullptr};
  // With expand_dbname set to 1, libpq treats the KORVANTIS_TEST_PG value passed as dbname as a
  // full connection string or URI, so that value names the server and maintenance database while
  // user and password come from their own variables.
  PGconn* conn = PQconnectdbParams(keys, values, 1);
  bool ok = PQstatus(conn) == CONNECTION_OK;
  if (ok) {
    PGresult* r = PQexec(conn, sql.c_str());
    ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    if (!ok) *error = PQresultErrorMessage(r);
    PQclear(r);
  } else {
    *error = PQerrorMessage(conn);
  }
  PQfinish(conn);
  return ok;
}

}  // namespace

std::string WithDatabase(const std::string& uri, const std::string& database) {
  std::size_t authority = uri.find("://");
  authority = authority == std::string::npos ? 0 : authority + 3;
  std::size_t query = uri.find('?', authority);
  if (query == std::string::npos) query = uri.size();
  std::size_t path = uri.find('/', authority);
  // A '/' that appears only after the '?' belongs to the query, so the path is taken as empty.
  if (path == std::string::npos || path > query) path = query;
  return uri.substr(0, path) + "/" + database + uri.substr(query);
}

namespace {

std::string WriteTemp(const std::string& folder, const std::string& name, const std::string& text) {
  std::string path = folder + "/" + name;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

}  // namespace

const char* EngineName(EngineKind kind) { return kind == EngineKind::kSqlite ? "SQLite" : "PostgreSQL"; }

bool PostgresAvailable() {
  return !Env("KORVANTIS_TEST_PG").empty() && !Env("KORVANTIS_TEST_PG_USER").empty() &&
         !Env("KORVANTIS_TEST_PG_PASSWORD").empty();
}

bool PostgresRequired() { return !Env("KORVANTIS_REQUIRE_PG").empty(); }

// Each embedded quote closes the quoting, adds an escaped quote and reopens it, so it's becomes
// 'it'\''s' and the shell reads the word back unchanged.
std::string ShellQuote(const std::string& word) {
  std::string q = "'";
  for (char c : word) {
    if (c == '\'')
      q += "'\\''";
    else
      q += c;
  }
  return q + "'";
}

TestInstallation::~TestInstallation() {
  if (!root_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  // pg_database_ is non-empty only after Create made the database; WITH (FORCE) ends sessions
  // still connected so the drop can succeed, and its result is ignored.
  if (!pg_database_.empty()) {
    std::string error;
    (void)PgAdmin("DROP DATABASE IF EXISTS " + pg_database_ + " WITH (FORCE)", &error);
  }
}

bool TestInstallation::Create(EngineKind kind, const std::vector<std::string>& tenants,
                              const std::string& data, std::string* error) {
  kind_ = kind;
  tenants_ = tenants;
  char folder[] = "/tmp/kvt.XXXXXX";
  if (::mkdtemp(folder) == nullptr) {
    *error = "mkdtemp failed";
    return false;
  }
  root_ = folder;
  workdir_ = root_ + "/work/run";
  if (kind == EngineKind::kSqlite) {
    login_ = "kvuser";
    password_ = "kvpass";
    service_ = "sqlite:" + root_ + "/db";
    absolute_service_ = service_;
  } else {
    // The process id keeps concurrent test processes apart and the atomic counter keeps
    // installations in one process apart, e.g. kvt_4242_1 then kvt_4242_2; the name holds only
    // lower-case letters, digits and underscores, so it goes into SQL unquoted.
    static std::atomic<int> counter{0};
    pg_database_ = "kvt_" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
    // Copying template0 allows an encoding and C collation that may differ from the server's
    // default template.
    if (!PgAdmin("CREATE DATABASE " + pg_database_ +
                     " ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C' TEMPLATE template0",
                 error)) {
      // Cleared so the destructor never drops a database this call did not create; root_ is
      // already set and still gets removed.
      pg_database_.clear();
      return false;
    }
    login_ = Env("KORVANTIS_TEST_PG_USER");
    password_ = Env("KORVANTIS_TEST_PG_PASSWORD");
    service_ = WithDatabase(Env("KORVANTIS_TEST_PG"), pg_database_);
    absolute_service_ = service_;
  }
  std::filesystem::create_directories(root_ + "/data");
  return Build({WriteTemp(root_ + "/data", "data0.sql", data)}, error);
}

bool TestInstallation::Build(const std::vector<std::string>& data_files, std::string* error) {
  tools::InstallationOptions options;
  options.root = root_;
  options.service = service_;
  options.login = login_;
  options.password = password_;
  options.tenants = tenants_;
  options.data_files = data_files;
  options.schema_dir = std::string(KV_SOURCE_DIR) + "/schema";
  return tools::BuildInstallation(options, error) == tools::InstallStatus::kOk;
}

ProgramResult TestInstallation::RunShell(const std::string& command_line) const {
  std::string out_path = root_ + "/console" + std::to_string(::getpid()) + ".out";
  // The redirections apply only to command_line: a failing cd writes to the test's own stderr and,
  // through &&, skips the command. Input from /dev/null makes a program that reads standard input
  // see its end instead of waiting.
  std::string cmd = "cd " + ShellQuote(workdir_) + " && " + command_line + " >" + ShellQuote(out_path) +
                    " 2>&1 </dev/null";
  ProgramResult result;
  int status = std::system(cmd.c_str());
  // -1 when the shell did not exit normally, such as on a signal.
  result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(out_path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  result.output = ss.str();
  std::remove(out_path.c_str());
  return result;
}

ProgramResult TestInstallation::RunKorvantis(const std::vector<std::string>& args) const {
  // The binary path and every argument are quoted, so spaces or ';' in them reach the program as
  // they are.
  std::string cmd = ShellQuote(KV_KORVANTIS_BIN);
  for (const std::string& a : args) cmd.append(" ").append(ShellQuote(a));
  return RunShell(cmd);
}

// An absent file reads as "", the same as an empty one; FileExists tells them apart.
std::string TestInstallation::ReadFile(const std::string& relative_to_workdir) const {
  std::ifstream in(workdir_ + "/" + relative_to_workdir, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void TestInstallation::WriteFile(const std::string& relative_to_workdir, const std::string& bytes) const {
  std::ofstream(workdir_ + "/" + relative_to_workdir, std::ios::binary) << bytes;
}

bool TestInstallation::FileExists(const std::string& relative_to_workdir) const {
  return std::filesystem::exists(workdir_ + "/" + relative_to_workdir);
}

}  // namespace kv::test
