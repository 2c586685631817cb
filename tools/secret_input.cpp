/*
 * Reads one length-bounded secret line from a stream or a file. ReadSecretFile refuses folders and
 * opens the path in binary mode. It hands the stream to ReadSecretLine and puts the path before
 * any error that comes back. ReadSecretLine passes its output to config::WipeSecret before reading
 * and again on overflow.
 */
#include "tools/secret_input.h"

#include <fstream>
#include <system_error>
#include <filesystem>

#include "config/credential_protection.h"

namespace kv::tools {

bool ReadSecretLine(std::istream& in, std::string* line, std::string* error) {
  config::WipeSecret(line);
  line->reserve(kSecretLineLimit);
  bool took_any = false;
  for (;;) {
    const int c = in.get();
    if (c == std::char_traits<char>::eof()) break;
    took_any = true;
    if (c == '\n') break;
    // Checked before appending, so exactly kSecretLineLimit bytes pass and the next byte that is
    // not a newline fails.
    if (line->size() == kSecretLineLimit) {
      config::WipeSecret(line);
      *error = "the line is longer than " + std::to_string(kSecretLineLimit) + " bytes";
      return false;
    }
    line->push_back(static_cast<char>(c));
  }
  // took_any lets a lone "\n" give an empty line, while an empty stream fails.
  if (in.bad() || !took_any) {
    *error = "nothing to read";
    return false;
  }
  if (!line->empty() && line->back() == '\r') line->pop_back();
  return true;
}

bool ReadSecretFile(const std::string& path, std::string* line, std::string* error) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    *error = path + " is a folder";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "cannot open " + path;
    return false;
  }
  if (!ReadSecretLine(in, line, error)) {
    *error = path + ": " + *error;
    return false;
  }
  return true;
}

}  // namespace kv::tools
