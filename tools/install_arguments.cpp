/*
 * Turns the korvantis-install command line into an InstallCommand and supplies the help text and
 * the schema lookup. ParseInstallArguments walks the arguments once, filling InstallationOptions
 * and only noting where the password comes from. ReadInstallPassword must then be called to fetch
 * that password from standard input or a file before the options are used. InstallUsage returns
 * the help text, and FindSchemaDir searches upward from a folder for the schema files, for when
 * --schema-dir is absent.
 */
#include "tools/install_arguments.h"

#include <filesystem>
#include <system_error>

#include "tools/date_tokens.h"
#include "tools/secret_input.h"

namespace kv::tools {

// Fills command in place and returns at the first error, so *command may be partly filled on
// kBadArgument. Per argument, help is checked first, then root, option name and value; the source
// conflict and the required options come after the loop.
InstallStatus ParseInstallArguments(const std::vector<std::string>& args, InstallCommand* command,
                                    std::string* error) {
  InstallationOptions& o = command->options;
  bool have_root = false;
  bool have_password_option = false;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    // Help counts only if no earlier argument failed, and arguments after it are not looked at. So
    // "--help --colour" succeeds while "--colour --help" fails.
    if (arg == "--help" || arg == "-h") {
      command->help = true;
      return InstallStatus::kOk;
    }
    // Anything not starting with "--" counts as the root, including "-" alone or "-x"; only one is
    // allowed.
    if (arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
      if (have_root) {
        *error = "more than one installation root: " + o.root + " and " + arg;
        return InstallStatus::kBadArgument;
      }
      o.root = arg;
      have_root = true;
      continue;
    }
    std::string value;
    bool have_value = false;
    // "--name=value" splits at the first '=', so a value may itself hold '='. Without '=', the
    // next argument becomes the value.
    if (size_t eq = arg.find('='); eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg.resize(eq);
      have_value = true;
    } else if (i + 1 < args.size()) {
      value = args[++i];
      have_value = true;
    }
    // target stays null for --tenant, --data and --today, which are handled below because they
    // append or need converting.
    std::string* target = nullptr;
    if (arg == "--service") target = &o.service;
    else if (arg == "--login") target = &o.login;
    else if (arg == "--password") target = &o.password;
    else if (arg == "--password-file") target = &command->password_file;
    else if (arg == "--schema-dir") target = &o.schema_dir;
    else if (arg != "--tenant" && arg != "--data" && arg != "--today") {
      *error = "unknown option " + arg;
      return InstallStatus::kBadArgument;
    }
    // Checked after the name, so an unknown option at the end is reported as unknown rather than
    // as lacking a value.
    if (!have_value) {
      *error = "option " + arg + " needs a value";
      return InstallStatus::kBadArgument;
    }
    // Any --password, "-" included, counts for the conflict check with --password-file below.
    if (arg == "--password") have_password_option = true;
    // The later of several --password options wins. The standard-input marker (the tests pass "-")
    // clears an earlier plain password, and a plain one clears the standard-input flag.
    if (arg == "--password" && value == kFromStandardInput) {
      command->password_from_stdin = true;
      o.password.clear();
    } else if (target != nullptr) {
      if (arg == "--password") command->password_from_stdin = false;
      *target = value;
    } else if (arg == "--tenant") {
      o.tenants.push_back(value);
    } else if (arg == "--data") {
      o.data_files.push_back(value);
    } else {
      // Only --today reaches here. ParseIsoDate refuses impossible dates and trailing text, such
      // as 2023-02-29 or a time after the date.
      LocalDate today;
      if (!ParseIsoDate(value, &today)) {
        *error = "--today needs a date YYYY-MM-DD, not " + value;
        return InstallStatus::kBadArgument;
      }
      o.today = today;
    }
  }
  // Checked after the loop, so the order of the two options does not matter.
  if (have_password_option && !command->password_file.empty()) {
    *error = "give either --password or --password-file, not both";
    return InstallStatus::kBadArgument;
  }
  // Listed in the order they are reported, and only the first missing one is named. The password
  // counts as present when its source is only noted, since it is read later. An empty
  // "--password=" leaves it missing.
  const struct {
    bool present;
    const char* what;
  } kRequired[] = {
      {have_root, "the installation root ROOT"},
      {!o.service.empty(), "--service"},
      {!o.login.empty(), "--login"},
      {!o.password.empty() || command->password_from_stdin || !command->password_file.empty(),
       "--password"},
      {!o.tenants.empty(), "--tenant"},
  };
  for (const auto& r : kRequired) {
    if (!r.present) {
      *error = std::string("missing ") + r.what + " (see --help)";
      return InstallStatus::kBadArgument;
    }
  }
  return InstallStatus::kOk;
}

InstallStatus ReadInstallPassword(InstallCommand* command, std::istream& in, std::string* error) {
  // After a successful parse, at most one source is set, because --password and --password-file
  // together are refused.
  const bool from_file = !command->password_file.empty();
  if (!command->password_from_stdin && !from_file) return InstallStatus::kOk;
  std::string why;
  std::string& password = command->options.password;
  // Reads straight into options.password, so on failure it may hold whatever the reader left
  // there.
  const bool read = command->password_from_stdin ? ReadSecretLine(in, &password, &why)
                                                 : ReadSecretFile(command->password_file, &password, &why);
  if (!read) {
    *error = command->password_from_stdin ? "no password on standard input: " + why
                                          : "no password from --password-file: " + why;
    return InstallStatus::kBadArgument;
  }
  // A line that was read but is empty is refused separately, so the message tells no line from an
  // empty line.
  if (password.empty()) {
    *error = command->password_from_stdin ? "the password on standard input is empty"
                                          : "the password in " + command->password_file + " is empty";
    return InstallStatus::kBadArgument;
  }
  return InstallStatus::kOk;
}

std::string InstallUsage() {
  return "Usage: korvantis-install ROOT --service SERVICE --login LOGIN\n"
         "         --password PASS|- | --password-file FILE\n"
         "         --tenant NAME [--tenant NAME ...]\n"
         "         [--data FILE ...] [--schema-dir DIR] [--today YYYY-MM-DD]\n"
         "\n"
         "Creates an installation of korvantis under ROOT:\n"
         "  ROOT/files/velastrom.ini  the enciphered entries LOGIN, PASS, NET8 (= SERVICE)\n"
         "                            and SCHEMA; SCHEMA holds the system schema name\n"
         "                            followed by one \".\", because the tool drops the\n"
         "                            last character of that value\n"
         "  ROOT/work/run             the working directory to start korvantis in\n"
         "and the databases: the system schema KVSYSTEM and one schema per\n"
         "--tenant, created from DIR/<engine>/system.sql and tenant.sql and then filled\n"
         "with the data files in the order given, each in one transaction. An existing\n"
         "installation is rebuilt: its schemas are dropped and created anew.\n"
         "\n"
         "SERVICE:\n"
         "  sqlite           the same as sqlite:../../db, the folder ROOT/db\n"
         "  sqlite:FOLDER    one database file per schema, FOLDER/<NAME>.sqlite with NAME in\n"
         "                   upper case; FOLDER relative to ROOT/work/run or absolute\n"
         "  postgresql://... a PostgreSQL database (libpq URI; postgres:// too); LOGIN and\n"
         "                   PASS are the user and password; one schema per name, in lower\n"
         "                   case\n"
         "\n"
         "Data files hold plain INSERT statements, separated by \";\", naming system tables\n"
         "KvSystem.TABLE and tenant tables TENANT.TABLE, dates written as\n"
         "'YYYY-MM-DD HH:MM:SS'. Before loading, {{TODAY}}, {{YESTERDAY}} and {{TOMORROW}}\n"
         "become dates YYYY-MM-DD and {{YEAR}} the year, counted from --today or else\n"
         "from the local date. On SQLite one data file may name at most 10 schemas.\n"
         "\n"
         "--password -          read the password from the first line of standard input\n"
         "--password-file FILE  read it from the first line of FILE (a FIFO too, e.g.\n"
         "                      <(command)); either keeps it out of the process list,\n"
         "                      where a password given as PASS is visible to every user\n"
         "--schema-dir DIR   the folder with sqlite/ and postgres/ (default: the folder\n"
         "                   \"schema\" or \"share/korvantis/schema\" next to the program\n"
         "                   or above it, as in a source tree or an installed PREFIX)\n"
         "\n"
         "Exit status 0 on success, 1 with a message on standard error otherwise.\n";
}

// fs::absolute makes start absolute against the working folder without resolving links or "..",
// and candidates are built from it the same way, so /src/tools gives /src/schema. From /opt/kv/bin
// the search tries /opt/kv/bin/schema and /opt/kv/bin/share/korvantis/schema, then /opt/kv/schema
// and /opt/kv/share/korvantis/schema.
std::string FindSchemaDir(const std::string& start) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path dir = fs::absolute(start, ec);
  if (ec) return "";
  // Only sqlite/system.sql is tested, not postgres/. An error from is_regular_file just counts as
  // not found. The loop ends at the root, where parent_path returns the path itself.
  while (true) {
    // A source tree has schema/ at its top; an installed program in
    // PREFIX/bin has it in PREFIX/share/korvantis.
    for (const fs::path& candidate : {dir / "schema", dir / "share" / "korvantis" / "schema"})
      if (fs::is_regular_file(candidate / "sqlite" / "system.sql", ec)) return candidate.string();
    if (!dir.has_parent_path() || dir.parent_path() == dir) return "";
    dir = dir.parent_path();
  }
}

}  // namespace kv::tools
