// Secrets given to the tools without putting them on a command line, where
// every user sees them (ps, /proc/PID/cmdline): one line from standard input
// or from a file.
#ifndef KORVANTIS_TOOLS_SECRET_INPUT_H_
#define KORVANTIS_TOOLS_SECRET_INPUT_H_

#include <cstddef>
#include <istream>
#include <string>

namespace kv::tools {

// The command-line word that stands for "read it from standard input".
inline constexpr char kFromStandardInput[] = "-";

// Longest line taken, line end not counted.
inline constexpr std::size_t kSecretLineLimit = 4096;

// The first line of in, without its line end ("\n", or "\r\n"); nothing
// after it is read. False, with *error set, when in holds nothing at all,
// cannot be read, or the line is longer than kSecretLineLimit.
bool ReadSecretLine(std::istream& in, std::string* line, std::string* error);

// The first line of the file at path, the same way. A FIFO is read too, so
// that a shell's process substitution serves: --password-file <(command).
bool ReadSecretFile(const std::string& path, std::string* line, std::string* error);

}  // namespace kv::tools

#endif  // KORVANTIS_TOOLS_SECRET_INPUT_H_
