/*
 * Turns InstallationOptions into a built installation. BuildInstallation checks the options and
 * reads every DDL and data script into an InstallPlan. It then creates the folders and a temporary
 * ini through an InstallScratch, hands the plan to the SQLite or PostgreSQL engine, and renames
 * the ini into place last. Every step returns an InstallStatus and writes its reason into *error;
 * the first failure returns at once, and the scratch's destructor takes back whatever was made.
 * Only after the rename does Keep() let the created folders stay.
 */
#include "tools/installation_builder.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "db/ascii.h"
#include "db/engine.h"
#include "db/identifier.h"
#include "db/text_codec.h"
#include "db/sqlhlp.h"
#include "tools/ini_editor.h"
#include "tools/install_plan.h"
#include "tools/install_scratch.h"
#include "tools/sql_script.h"

namespace kv::tools {
namespace {

namespace fs = std::filesystem;

// The tool's connect text login/password@service, without its terminator.
constexpr size_t kMaxConnectText = db::kConnectTextWidth - 1;
// A tenant's schema name is fetched into a field of 20 characters.
constexpr size_t kMaxTenantName = 20;

using db::IsPostgresService;
using db::IsSqliteService;

// A plain identifier without '$' and '#': a name that every engine takes
// unquoted and that folds the same way everywhere.
bool IsSchemaName(std::string_view name, size_t max_length) {
  if (name.size() > max_length || !db::IsPlainIdentifier(name)) return false;
  if (name.find_first_of("$#") != std::string_view::npos) return false;
  // SQLite reserves these two names for its own databases.
  const std::string upper = db::ToAsciiUpper(name);
  // Compared in upper case, so Main, main and MAIN are all refused.
  return upper != "MAIN" && upper != "TEMP";
}

// Checks in this order and returns at the first failure, so *error names only the first problem.
// service is already the effective service, while the message quotes the option as it was given.
InstallStatus CheckOptions(const InstallationOptions& o, const std::string& service, std::string* error) {
  if (o.root.empty()) {
    *error = "no installation root given";
    return InstallStatus::kBadArgument;
  }
  // The length check demands at least one character after the seven of sqlite:, so a bare sqlite:
  // is refused. The plain sqlite option has already become sqlite:../../db at this point.
  if (!(IsSqliteService(service) && service.size() > 7) && !IsPostgresService(service)) {
    *error = "unknown service \"" + o.service + "\": use sqlite, sqlite:FOLDER or a postgresql:// URI";
    return InstallStatus::kBadArgument;
  }
  if (o.login.empty() || o.password.empty()) {
    *error = "login and password must not be empty";
    return InstallStatus::kBadArgument;
  }
  // The two 1s are the / and @ of login/password@service. Example: login demo, 90 characters of
  // password and sqlite:../../db give 4 + 1 + 90 + 1 + 15 = 111.
  const size_t connect_length = o.login.size() + 1 + o.password.size() + 1 + service.size();
  if (connect_length > kMaxConnectText) {
    *error = "the connect text login/password@service has " + std::to_string(connect_length) +
             " characters; the tool takes at most " + std::to_string(kMaxConnectText);
    return InstallStatus::kBadArgument;
  }
  if (o.tenants.empty()) {
    *error = "no tenant given";
    return InstallStatus::kBadArgument;
  }
  // Seeding the list with the system schema makes a tenant named KvSystem count as a duplicate.
  // Names compare in upper case, as the plan names its schemas, so MND01 and mnd01 collide.
  std::vector<std::string> seen = {kSystemSchema};
  for (const std::string& tenant : o.tenants) {
    if (!IsSchemaName(tenant, kMaxTenantName)) {
      *error = "bad tenant name \"" + tenant + "\": letters, digits and _, a letter first, at most 20 characters";
      return InstallStatus::kBadArgument;
    }
    for (const std::string& s : seen) {
      if (s == db::ToAsciiUpper(tenant)) {
        *error = "schema name \"" + tenant + "\" given twice";
        return InstallStatus::kBadArgument;
      }
    }
    seen.push_back(db::ToAsciiUpper(tenant));
  }
  if (o.schema_dir.empty()) {
    *error = "no schema folder given";
    return InstallStatus::kBadArgument;
  }
  return InstallStatus::kOk;
}

// False for a missing path, a folder or a stream that fails; the caller turns each of these into
// one cannot-read message with no further reason.
bool ReadWholeFile(const std::string& path, std::string* text) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  // bad() catches a read error during the copy; reaching the end of the file is normal.
  if (in.bad()) return false;
  *text = buffer.str();
  return true;
}

// Both engines must see the same characters: PostgreSQL refuses malformed
// UTF-8 (overlong forms and surrogates included), so it is refused here for
// every engine. Returns the line of the first malformed sequence, 0 when
// there is none.
int FirstBadUtf8Line(std::string_view text) {
  // FirstMalformedUtf8 gives the offset of the first bad byte, or the size of the text when all of
  // it is well formed.
  const size_t bad = db::FirstMalformedUtf8(text);
  if (bad == text.size()) return 0;
  // The line is one more than the newlines before the bad byte: a bad byte on the second line has
  // one newline before it and gives 2.
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(bad), '\n'));
}

InstallStatus ReadScript(const std::string& what, const std::string& path, const LocalDate* today,
                         std::vector<ScriptStatement>* statements, std::string* error) {
  std::string text;
  if (!ReadWholeFile(path, &text)) {
    *error = "cannot read " + what + " " + path;
    return InstallStatus::kFileError;
  }
  // A leading UTF-8 byte-order mark is dropped before the check, so it reaches neither the
  // splitter nor the engine.
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  if (int line = FirstBadUtf8Line(text); line != 0) {
    *error = path + ":" + std::to_string(line) + ": not UTF-8";
    return InstallStatus::kFileError;
  }
  *statements = SplitSqlScript(today ? ExpandDateTokens(text, *today) : text);
  return InstallStatus::kOk;
}

InstallStatus MakePlan(const InstallationOptions& o, const std::string& engine_dir, InstallPlan* plan,
                       std::string* error) {
  // engine_dir picks schema_dir/sqlite or schema_dir/postgres.
  const std::string system_ddl = (fs::path(o.schema_dir) / engine_dir / "system.sql").string();
  const std::string tenant_ddl = (fs::path(o.schema_dir) / engine_dir / "tenant.sql").string();
  std::vector<ScriptStatement> system_statements;
  std::vector<ScriptStatement> tenant_statements;
  // Both DDL files are read before the plan changes, so a missing tenant.sql fails without leaving
  // half a plan.
  InstallStatus status = ReadScript("schema file", system_ddl, nullptr, &system_statements, error);
  if (status == InstallStatus::kOk)
    status = ReadScript("schema file", tenant_ddl, nullptr, &tenant_statements, error);
  if (status != InstallStatus::kOk) return status;
  plan->schemas.push_back({kSystemSchema, system_ddl, system_statements});
  // Every tenant gets its own copy of the same tenant statements under its upper-case name, behind
  // the system schema.
  for (const std::string& tenant : o.tenants) plan->schemas.push_back({db::ToAsciiUpper(tenant), tenant_ddl, tenant_statements});
  // One date for all data files, so two files read around midnight still agree.
  const LocalDate today = o.today ? *o.today : TodayLocal();
  // Data files are read in the order given; the first unreadable one ends the plan before any
  // database is touched.
  for (const std::string& path : o.data_files) {
    DataScript script{path, {}};
    status = ReadScript("data file", path, &today, &script.statements, error);
    if (status != InstallStatus::kOk) return status;
    plan->data.push_back(std::move(script));
  }
  return InstallStatus::kOk;
}

// Writes the four entries into ini, a copy of the installation's file
// (or an empty file for a new installation).
InstallStatus WriteIni(const fs::path& ini, const InstallationOptions& o, const std::string& service,
                       std::string* error) {
  // The tool drops the last character of the SCHEMA value when it reads it.
  const struct {
    const char* key;
    std::string value;
  } kEntries[] = {
      {"LOGIN", o.login},
      {"PASS", o.password},
      {"NET8", service},
      {"SCHEMA", std::string(kSystemSchema) + "."},
  };
  // Entries are written one at a time into the temporary copy. A failure partway leaves only that
  // copy changed, and the scratch removes it.
  for (const auto& entry : kEntries) {
    std::string why;
    if (!SetConfigEntry(ini.string(), entry.key, entry.value, &why)) {
      *error = "cannot write " + std::string(entry.key) + " into " + ini.string() + ": " + why;
      return InstallStatus::kFileError;
    }
  }
  return InstallStatus::kOk;
}

}  // namespace

std::string StatementPlace(const std::string& path, const ScriptStatement& statement) {
  return path + ":" + std::to_string(statement.line) + ": ";
}

std::string StatementExcerpt(const ScriptStatement& statement) {
  constexpr size_t kMax = 400;
  // Longer statements are cut at 400 characters and end in ..., so a long INSERT does not flood
  // the message.
  if (statement.text.size() <= kMax) return statement.text;
  return statement.text.substr(0, kMax) + " ...";
}

std::string EffectiveService(const std::string& service) {
  // Only the exact value sqlite is replaced; sqlite:FOLDER and URIs pass through, so NET8 holds
  // sqlite:../../db for the default.
  return service == "sqlite" ? std::string(kDefaultSqliteService) : service;
}

InstallStatus BuildInstallation(const InstallationOptions& options, std::string* error) {
  const std::string service = EffectiveService(options.service);
  InstallStatus status = CheckOptions(options, service, error);
  if (status != InstallStatus::kOk) return status;

  const bool sqlite = IsSqliteService(service);
  InstallPlan plan;
  // The plan is read before anything is created on disk, so a bad script leaves no folder behind.
  status = MakePlan(options, sqlite ? "sqlite" : "postgres", &plan, error);
  if (status != InstallStatus::kOk) return status;

  std::error_code ec;
  // absolute only prefixes the working directory; it neither resolves links nor checks that the
  // path exists.
  const fs::path root = fs::absolute(options.root, ec);
  if (ec) {
    *error = "bad installation root " + options.root + ": " + ec.message();
    return InstallStatus::kFileError;
  }
  // Everything is built beside its place and moved there at the end; until
  // then a failure takes back what the build made.
  InstallScratch scratch;
  // files_dir is created first because the temporary ini is made inside it.
  const fs::path files_dir = root / "files";
  const fs::path run_dir = root / "work" / "run";
  const fs::path ini = files_dir / "velastrom.ini";
  fs::path new_ini;
  status = scratch.CreateFolders(files_dir, error);
  if (status == InstallStatus::kOk) status = scratch.CreateFolders(run_dir, error);
  // The temporary ini sits in the same folder as the final one, so the closing rename stays within
  // one folder and replaces the old file in one step.
  if (status == InstallStatus::kOk) status = scratch.MakeTempFile(files_dir, "velastrom.ini", &new_ini, error);
  if (status != InstallStatus::kOk) return status;
  // A rebuild keeps the file's other entries.
  if (fs::exists(ini, ec)) {
    // overwrite_existing is needed because MakeTempFile has already created the empty temporary
    // file.
    fs::copy_file(ini, new_ini, fs::copy_options::overwrite_existing, ec);
    if (ec) {
      *error = "cannot copy " + ini.string() + ": " + ec.message();
      return InstallStatus::kFileError;
    }
  }
  status = WriteIni(new_ini, options, service, error);
  if (status != InstallStatus::kOk) return status;

  if (sqlite) {
    // The engine resolves a relative folder from the working directory.
    const fs::path folder(service.substr(7));
    // Examples: sqlite:../../db resolves to ROOT/db and sqlite:data to ROOT/work/run/data.
    // lexically_normal removes the .. parts without touching the disk, so CreateFolders records
    // the right outermost folder.
    const fs::path resolved = (folder.is_absolute() ? folder : run_dir / folder).lexically_normal();
    fs::path building;
    status = scratch.CreateFolders(resolved, error);
    // The databases are built in a fresh folder inside their target folder and moved over the old
    // files only after every script has run.
    if (status == InstallStatus::kOk) status = scratch.MakeTempFolder(resolved, ".korvantis-install", &building, error);
    if (status == InstallStatus::kOk) status = InstallOnSqlite(building.string(), plan, error);
    if (status == InstallStatus::kOk)
      status = MoveSqliteDatabases(building.string(), resolved.string(), plan, error);
  } else {
    // PostgreSQL needs no scratch folder: its transaction takes back a failed build.
    status = InstallOnPostgres(service, options.login, options.password, plan, error);
  }
  if (status != InstallStatus::kOk) return status;
  // Last, so that an installation with an ini has its databases.
  fs::rename(new_ini, ini, ec);
  // The temporary ini is still registered, so on this failure the scratch removes it.
  if (ec) {
    *error = "cannot move " + new_ini.string() + " to " + ini.string() + ": " + ec.message();
    return InstallStatus::kFileError;
  }
  // Reached only when every step succeeded; any earlier return lets the scratch remove the created
  // folders as well.
  scratch.Keep();
  return InstallStatus::kOk;
}

}  // namespace kv::tools
