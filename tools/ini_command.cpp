/*
 * Implements the korvantis-ini command line over the editor and checker: RunIniCommand picks set,
 * get, check or help from the first word and the argument count and returns exit status 0, 1 or 2.
 * set writes through SetConfigEntry, taking its value either from the arguments or from the first
 * line of a stream, and then reads it back to warn when another entry would be used instead. get
 * prints the resolved value; check prints each credential key's resolution followed by the
 * warnings.
 */
#include "tools/ini_command.h"

#include <iostream>

#include "config/credential_protection.h"
#include "tools/ini_check.h"
#include "tools/ini_editor.h"
#include "tools/secret_input.h"

namespace kv::tools {

namespace {

constexpr char kUsage[] =
    "usage: korvantis-ini set FILE KEY VALUE|-\n"
    "       korvantis-ini get FILE KEY\n"
    "       korvantis-ini check FILE\n"
    "       korvantis-ini --help\n";

constexpr char kHelp[] =
    "\n"
    "Writes and reads the enciphered entries of the configuration file\n"
    "(files/velastrom.ini). An entry is two lines:\n"
    "  [KEY];GROUP;           header line; the group is the text between the first two ';'\n"
    "  NUMBER;KEY;HEXVALUE    value line; the value Blowfish-enciphered, upper-case hex\n"
    "korvantis reads LOGIN, PASS, NET8 and SCHEMA and takes, for each, the first entry\n"
    "whose key matches OR whose group is empty OR whose number is 0; so every entry\n"
    "above those keys needs a group and a non-zero number. It uses the SCHEMA value\n"
    "without its last character.\n"
    "\n"
    "  set    write or replace KEY's entry, enciphered (creates FILE, not its folders)\n"
    "         VALUE \"-\" reads the value from the first line of standard input\n"
    "         (line end dropped), so that no password shows in the process list:\n"
    "           korvantis-ini set FILE PASS - < secret.txt\n"
    "         A new FILE gets mode 0600; an existing one keeps its mode, owner and\n"
    "         group. Anyone who can read FILE can decipher it (the key is fixed):\n"
    "         its permissions are its only protection.\n"
    "  get    print KEY's value as korvantis reads it; exit status 1 when no entry\n"
    "         resolves to KEY (korvantis would use an empty value)\n"
    "  check  show the entry each of the four keys resolves to; warn about entries\n"
    "         that shadow later keys, values that are not whole hex blocks and lines\n"
    "         beyond the reader's limits (header 198, value line 398 characters)\n"
    "\n"
    "FILE must be a regular file (or a symbolic link to one) of at most 1 MiB; a\n"
    "FIFO, a device or a folder is refused.\n"
    "\n"
    "Exit status: 0 done and clean, 1 failed or check warned, 2 usage error.\n";

int Usage(std::ostream& err) {
  err << kUsage;
  return kIniExitUsage;
}

int RunSet(const std::string& path, const std::string& key, const std::string& value,
           std::ostream& err) {
  std::string error;
  if (!SetConfigEntry(path, key, value, &error)) {
    err << "korvantis-ini: " << error << "\n";
    return kIniExitWarned;
  }
  // The entry is written; say so when an entry above it still wins.
  std::string read_back;
  // Reads back through the same resolution as get: a failed read or a different value means an
  // earlier entry wins, such as one with an empty group above KEY; the read error itself is not
  // printed.
  const bool read = GetConfigEntry(path, key, &read_back, &error);
  const bool same = read_back == value;
  // Wiped before the branch, so the plaintext copy is cleared on every path.
  config::WipeSecret(&read_back);
  if (!read || !same) {
    err << "korvantis-ini: warning: " << key
        << " was written, but an entry above it is read instead; run check\n";
    return kIniExitWarned;
  }
  return kIniExitOk;
}

int RunGet(const std::string& path, const std::string& key, std::ostream& out,
           std::ostream& err) {
  std::string value;
  std::string error;
  if (!GetConfigEntry(path, key, &value, &error)) {
    err << "korvantis-ini: " << error << "\n";
    return kIniExitWarned;
  }
  out << value << "\n";
  return kIniExitOk;
}

int RunCheck(const std::string& path, std::ostream& out) {
  const CheckReport report = CheckConfigFile(path);
  for (const KeyResolution& r : report.resolutions) {
    // Pads each key to eight columns, giving "LOGIN   -> "; each credential key must therefore be
    // at most eight characters long.
    out << r.key << std::string(8 - r.key.size(), ' ') << "-> ";
    // entry_line 0 means no entry resolved to the key, which is shown as an empty value.
    if (r.entry_line == 0) {
      out << "no entry (empty value)\n";
    } else {
      out << "line " << r.entry_line << ", key " << (r.entry_key.empty() ? "(empty)" : r.entry_key)
          << "\n";
    }
  }
  for (const CheckWarning& w : report.warnings) out << "warning: " << w.text << "\n";
  // Any warning, including a key without its own entry, gives exit status 1.
  return report.warnings.empty() ? kIniExitOk : kIniExitWarned;
}

}  // namespace

int RunIniCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  return RunIniCommand(args, std::cin, out, err);
}

int RunIniCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                  std::ostream& err) {
  if (args.empty()) return Usage(err);
  const std::string& command = args[0];
  if (command == "--help" || command == "-h") {
    // Help takes no further arguments; "--help set" is a usage error.
    if (args.size() != 1) return Usage(err);
    out << kUsage << kHelp;
    return kIniExitOk;
  }
  if (command == "set" && args.size() == 4) {
    // Only a value equal to kFromStandardInput reads the stream; any other value, even an empty
    // one, is written as given.
    if (args[3] != kFromStandardInput) return RunSet(args[1], args[2], args[3], err);
    std::string value;
    std::string error;
    // When no line can be read, e.g. on empty input, nothing is written and the status is 1.
    if (!ReadSecretLine(in, &value, &error)) {
      err << "korvantis-ini: no value for " << args[2] << " on standard input: " << error << "\n";
      return kIniExitWarned;
    }
    const int status = RunSet(args[1], args[2], value, err);
    // The value is wiped whatever RunSet returned.
    config::WipeSecret(&value);
    return status;
  }
  if (command == "get" && args.size() == 3) return RunGet(args[1], args[2], out, err);
  if (command == "check" && args.size() == 2) return RunCheck(args[1], out);
  // Unknown commands and wrong argument counts for any command end here with status 2.
  return Usage(err);
}

}  // namespace kv::tools
