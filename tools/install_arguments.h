// The command line of korvantis-install.
#ifndef KORVANTIS_TOOLS_INSTALL_ARGUMENTS_H_
#define KORVANTIS_TOOLS_INSTALL_ARGUMENTS_H_

#include <istream>
#include <string>
#include <vector>

#include "tools/installation_builder.h"

namespace kv::tools {

struct InstallCommand {
  InstallationOptions options;
  bool help = false;  // --help or -h: print the usage text, build nothing
  // Where the password comes from when it is not on the command line:
  // "--password -" (standard input) or "--password-file FILE".
  bool password_from_stdin = false;
  std::string password_file;
};

// args without the program name. Options come in any order, as "--name
// value" or "--name=value"; --tenant and --data may repeat. Needs ROOT,
// --service, --login, one of --password and --password-file, and one
// --tenant at least (unless help is asked for). Leaves options.schema_dir
// empty unless --schema-dir is given. "--password -" and --password-file
// only note the source; ReadInstallPassword reads it.
InstallStatus ParseInstallArguments(const std::vector<std::string>& args, InstallCommand* command,
                                    std::string* error);

// Fills options.password from standard input (in) or the password file: the
// first line, its line end dropped. Nothing to do for a password given on
// the command line. kBadArgument, with *error set, for no line or an empty
// one.
InstallStatus ReadInstallPassword(InstallCommand* command, std::istream& in, std::string* error);

std::string InstallUsage();

// The first folder "schema" holding sqlite/system.sql, looking in start and
// then in each folder above it; empty when there is none. The program looks
// from its own folder, so that a build folder inside the source tree finds
// the tree's schema/.
std::string FindSchemaDir(const std::string& start);

}  // namespace kv::tools

#endif  // KORVANTIS_TOOLS_INSTALL_ARGUMENTS_H_
