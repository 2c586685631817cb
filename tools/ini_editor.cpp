/*
 * Writes and reads single entries of the enciphered configuration file. SetConfigEntry checks key
 * and value, resolves a symbolic link to its final file, splits the bytes into physical lines that
 * keep their own line ends, and uses the config listing to find KEY's entry. It then replaces that
 * entry's value line (and a header with an empty group) or inserts a new two-line entry after the
 * last whole one, and writes a temporary file that is renamed over the target. GetConfigEntry goes
 * through config::ReadConfigValue, so keys resolve as the reader resolves them; buffers holding
 * file contents or values are wiped after use.
 */
#include "tools/ini_editor.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <set>
#include <system_error>
#include <vector>

#include "config/config_file.h"
#include "config/config_line.h"
#include "config/config_listing.h"
#include "config/config_reader.h"
#include "config/credential_cipher.h"
#include "config/credential_protection.h"

namespace kv::tools {

namespace {

namespace fs = std::filesystem;

// The file's physical lines, each with its own line end ("" for a last line
// without one).
struct FileLines {
  std::vector<std::string> text;
  std::vector<std::string> end;
};

// Splits at each '\n' and moves a '\r' just before it into the line end. Example: "a\r\nb" gives
// text {"a", "b"} and end {"\r\n", ""}; "a\n" gives one line, as the loop stops once start reaches
// the end, and "" gives none.
FileLines SplitLines(const std::string& bytes) {
  FileLines lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t nl = bytes.find('\n', start);
    std::string line = bytes.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    std::string end;
    if (nl != std::string::npos) {
      end = "\n";
      if (!line.empty() && line.back() == '\r') {
        line.pop_back();
        end = "\r\n";
      }
    }
    lines.text.push_back(std::move(line));
    lines.end.push_back(std::move(end));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return lines;
}

// Where set writes: the file itself, or the file a symbolic link names (the
// link stays). *exists is false for a name that is not there yet.
bool ResolveTarget(const std::string& path, std::string* target, bool* exists,
                   std::string* error) {
  struct stat st {};
  // lstat looks at the name itself, so a link counts as present even when it dangles; only ENOENT
  // makes the name a new file.
  if (::lstat(path.c_str(), &st) != 0) {
    if (errno != ENOENT) {
      *error = "cannot access " + path + ": " + std::strerror(errno);
      return false;
    }
    *target = path;
    *exists = false;
    return true;
  }
  *exists = true;
  if (!S_ISLNK(st.st_mode)) {
    *target = path;
    return true;
  }
  // realpath follows the whole chain of links, so the later rename replaces the final file and
  // every link keeps pointing at it; a dangling link fails here.
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (resolved == nullptr) {
    *error = path + " is a symbolic link to a file that does not exist";
    return false;
  }
  *target = resolved;
  std::free(resolved);
  return true;
}

bool ReadWholeFile(const std::string& path, bool exists, std::string* bytes, std::string* error) {
  if (!exists) return true;
  const config::ConfigFileStatus status = config::LoadConfigFile(path.c_str(), bytes);
  if (status != config::ConfigFileStatus::kOk) {
    *error = config::DescribeConfigFileStatus(status, path);
    return false;
  }
  return true;
}

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    // Loops over partial writes and retries on EINTR; a write of 0 bytes counts as failure, so the
    // loop cannot spin.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Writes bytes to a new file beside target, made as mkstemp makes it (a
// fresh name, O_EXCL, never through a link another user planted), gives it
// the old file's mode, owner and group (mode 0600 for a new file), and
// renames it over target.
bool WriteReplacing(const std::string& target, bool existed, const std::string& bytes,
                    std::string* error) {
  struct stat old {};
  if (existed && ::stat(target.c_str(), &old) != 0) {
    *error = "cannot access " + target + ": " + std::strerror(errno);
    return false;
  }
  // The temporary file sits beside target, so rename stays within one file system, where POSIX
  // makes it atomic: readers see the old file or the new one, never a partial one.
  std::string temp = target + ".korvantis-ini.XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    // errno is saved before the filesystem calls below can change it; a missing parent folder gets
    // its own message.
    const int cause = errno;
    std::error_code ec;
    const fs::path folder = fs::path(target).parent_path();
    *error = !folder.empty() && !fs::is_directory(folder, ec)
                 ? "folder " + folder.string() + " does not exist"
                 : "cannot create a file beside " + target + ": " + std::strerror(cause);
    return false;
  }
  const auto fail = [&](const std::string& why) {
    ::close(fd);
    ::unlink(temp.c_str());
    *error = why;
    return false;
  };
  // The file holds credentials that anyone who can read it can decipher:
  // its access rights are the protection, so a new file is for its owner
  // only and an existing one keeps whatever access it was given.
  const mode_t mode = existed ? (old.st_mode & 07777) : (S_IRUSR | S_IWUSR);
  // fchown runs only when the owner or group differs from the effective ids the new file already
  // has; a failure stops before any byte is written.
  if (existed && (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) &&
      ::fchown(fd, old.st_uid, old.st_gid) != 0) {
    return fail("cannot keep the owner and group of " + target + " (" +
                std::to_string(old.st_uid) + ":" + std::to_string(old.st_gid) +
                "): " + std::strerror(errno) + "; nothing written");
  }
  if (::fchmod(fd, mode) != 0) return fail("cannot set the mode of " + temp + ": " + std::strerror(errno));
  // fsync before rename, so the bytes are on disk before the name points at them.
  if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) return fail("cannot write " + temp + ": " + std::strerror(errno));
  if (::close(fd) != 0) {
    ::unlink(temp.c_str());
    *error = "cannot write " + temp + ": " + std::strerror(errno);
    return false;
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    *error = "cannot replace " + target + ": " + std::strerror(errno);
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

// Normally one above the largest number: {3, 7} gives 8 and no entries give 1. Only when the
// largest is the int32 maximum does it take the smallest unused number from 1 up; starting at 1
// means it is never 0, a number that would make the entry shadow later keys.
std::int32_t NewEntryNumber(const std::vector<config::ConfigFileEntry>& entries) {
  std::int32_t largest = 0;
  std::set<std::int32_t> used;
  for (const config::ConfigFileEntry& e : entries) {
    used.insert(e.number);
    if (e.number > largest) largest = e.number;
  }
  if (largest < std::numeric_limits<std::int32_t>::max()) return largest + 1;
  std::int32_t n = 1;
  while (used.count(n) != 0) ++n;
  return n;
}

bool ValidKey(const std::string& key, std::string* error) {
  if (key.empty()) {
    *error = "the key is empty";
    return false;
  }
  // The explicit length 4 puts the zero byte into the set; a string built from the literal alone
  // would end before it.
  if (key.find_first_of(std::string(";\r\n\0", 4)) != std::string::npos) {
    *error = "the key must not hold ';', a line end or a zero byte";
    return false;
  }
  return true;
}

// ';' and line ends may appear in the value, since only its enciphered hex is written.
bool ValidValue(const std::string& value, std::string* error) {
  if (value.find('\0') != std::string::npos) {
    *error = "the value must not hold a zero byte";
    return false;
  }
  if (value.size() > kMaxPlainValueLength) {
    *error = "the value is longer than " + std::to_string(kMaxPlainValueLength) + " bytes";
    return false;
  }
  return true;
}

// A line of n characters needs n + 1 within the limit; passing "" as header skips that check when
// the header is not rewritten.
bool FitsReader(const std::string& header, const std::string& value_line, std::string* error) {
  if (header.size() + 1 > config::kHeaderLineLimit ||
      value_line.size() + 1 > config::kValueLineLimit) {
    *error = "the key is too long for the reader's line limits";
    return false;
  }
  return true;
}

}  // namespace

bool SetConfigEntry(const std::string& path, const std::string& key, const std::string& value,
                    std::string* error) {
  std::string scratch;
  if (error == nullptr) error = &scratch;
  if (!ValidKey(key, error) || !ValidValue(value, error)) return false;

  bool existed = false;
  std::string target;
  std::string bytes;
  if (!ResolveTarget(path, &target, &existed, error)) return false;
  if (!ReadWholeFile(target, existed, &bytes, error)) return false;
  FileLines lines = SplitLines(bytes);
  const config::ConfigListing listing =
      existed ? config::ListConfigBytes(bytes) : config::ConfigListing{};
  config::WipeSecret(&bytes);
  // The listing's line count must equal the split's, so that header_line and value_line index
  // lines.text directly; any mismatch refuses the write.
  if (existed && (!listing.opened || listing.line_count != static_cast<int>(lines.text.size()))) {
    *error = "cannot read " + path;
    return false;
  }
  // New lines copy the first line's ending, e.g. "\r\n" for a Windows-style file, and "\n" for a
  // new file.
  const std::string eol = lines.end.empty() || lines.end[0].empty() ? "\n" : lines.end[0];

  const config::ConfigFileEntry* own = nullptr;
  // Matches the key exactly, not through the reader's resolution, so an earlier shadowing entry
  // stays as it is and RunSet's read-back reports it.
  for (const config::ConfigFileEntry& e : listing.entries) {
    if (e.key == key) {
      own = &e;
      break;
    }
  }

  const std::string hex = config::EncryptConfigValue(value);
  const std::string new_header = "[" + key + "];" + kWrittenGroup + ";";
  if (own != nullptr) {
    // A number of 0 is replaced with a new one so the rewritten entry stops shadowing later keys;
    // a non-zero number is kept.
    const std::int32_t number = own->number != 0 ? own->number : NewEntryNumber(listing.entries);
    const std::string value_line = std::to_string(number) + ";" + key + ";" + hex;
    const auto h = static_cast<std::size_t>(own->header_line - 1);
    const auto v = static_cast<std::size_t>(own->value_line - 1);
    if (!FitsReader(own->group.empty() ? new_header : "", value_line, error)) return false;
    // Only an empty group is replaced by kWrittenGroup; a header that has a group is kept byte for
    // byte.
    if (own->group.empty()) lines.text[h] = new_header;
    lines.text[v] = value_line;
    if (lines.end[v].empty()) lines.end[v] = eol;
  } else {
    const std::string value_line =
        std::to_string(NewEntryNumber(listing.entries)) + ";" + key + ";" + hex;
    if (!FitsReader(new_header, value_line, error)) return false;
    // After the last whole entry; a header line left alone at the end stays
    // after the new entry, still without a value line.
    const std::size_t at = listing.entries.size() * 2;
    // Each whole entry takes two lines, so with 3 entries the new one goes in at index 6; the line
    // before it gets a line end if it ended the file without one, so the new header starts on its
    // own line.
    if (at > 0 && lines.end[at - 1].empty()) lines.end[at - 1] = eol;
    lines.text.insert(lines.text.begin() + static_cast<std::ptrdiff_t>(at), {new_header, value_line});
    lines.end.insert(lines.end.begin() + static_cast<std::ptrdiff_t>(at), {eol, eol});
  }

  std::string out;
  for (std::size_t i = 0; i < lines.text.size(); ++i) out += lines.text[i] + lines.end[i];
  const bool written = WriteReplacing(target, existed, out, error);
  config::WipeSecret(&out);
  return written;
}

bool GetConfigEntry(const std::string& path, const std::string& key, std::string* value,
                    std::string* error) {
  std::string bytes;
  // The file is loaded only for its status, so a missing or refused file gets a clear message; the
  // bytes are wiped at once and the reader opens the file again itself.
  const config::ConfigFileStatus status = config::LoadConfigFile(path.c_str(), &bytes);
  config::WipeSecret(&bytes);
  if (status != config::ConfigFileStatus::kOk) {
    if (error != nullptr) *error = config::DescribeConfigFileStatus(status, path);
    return false;
  }
  config::ConfigReadResult result;
  config::ReadConfigValue("", key.c_str(), 0, path.c_str(), &result);
  // entry_line 0 means no entry resolved to key; otherwise the value is that of the entry the
  // reader resolved, which may be a shadowing one with another key.
  if (result.entry_line == 0) {
    if (error != nullptr) *error = "no entry for " + key + " in " + path;
    return false;
  }
  *value = result.ConfigValue;
  // Wipes the whole result, deciphered value included, once the value is copied out.
  config::WipeSecret(&result, sizeof result);
  return true;
}

}  // namespace kv::tools
