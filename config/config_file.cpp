/*
 * Reads a configuration file into a string, but only when it is a regular file no larger than
 * kConfigFileSizeLimit, and turns each outcome into a message. The path is checked with stat
 * before it is opened and again with fstat on the open descriptor. That way, a name swapped for a
 * FIFO or device in between is still refused. On any refusal or read failure the buffer is zeroed
 * and left empty.
 */
#include "config/config_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "config/credential_protection.h"

namespace kv::config {

namespace {

ConfigFileStatus StatusOfStat(const struct stat& st) {
  if (!S_ISREG(st.st_mode)) return ConfigFileStatus::kNotRegular;
  // A file of exactly kConfigFileSizeLimit bytes passes; one byte more is kTooLarge.
  if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > kConfigFileSizeLimit)
    return ConfigFileStatus::kTooLarge;
  return ConfigFileStatus::kOk;
}

}  // namespace

ConfigFileStatus LoadConfigFile(const char* path, std::string* bytes) {
  // Whatever the string held before is zeroed, not only dropped.
  WipeSecret(bytes);
  bytes->clear();
  if (path == nullptr || path[0] == '\0') return ConfigFileStatus::kMissing;

  // Look before opening: opening a device can have effects of its own.
  struct stat st {};
  if (::stat(path, &st) != 0)
    return errno == ENOENT || errno == ENOTDIR ? ConfigFileStatus::kMissing
                                               : ConfigFileStatus::kUnreadable;
  ConfigFileStatus status = StatusOfStat(st);
  if (status != ConfigFileStatus::kOk) return status;

  // O_NONBLOCK: should the name have become a FIFO since, the open returns
  // at once and the check below refuses it.
  const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return errno == ENOENT ? ConfigFileStatus::kMissing : ConfigFileStatus::kUnreadable;
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    return ConfigFileStatus::kUnreadable;
  }
  status = StatusOfStat(st);
  if (status != ConfigFileStatus::kOk) {
    ::close(fd);
    return status;
  }

  // The file may grow while it is read: one byte beyond the limit tells.
  bytes->resize(kConfigFileSizeLimit + 1);
  std::size_t got = 0;
  while (got < bytes->size()) {
    const ssize_t n = ::read(fd, bytes->data() + got, bytes->size() - got);
    // A read cut short by a signal is retried rather than taken as a failure.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      status = ConfigFileStatus::kUnreadable;
      break;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (status == ConfigFileStatus::kOk && got > kConfigFileSizeLimit)
    status = ConfigFileStatus::kTooLarge;
  // Example: a file that grew to 1048577 bytes fills the whole buffer and becomes kTooLarge; with
  // got 0 the entire buffer is zeroed before it shrinks to empty.
  if (status != ConfigFileStatus::kOk) got = 0;
  WipeSecret(bytes->data() + got, bytes->size() - got);
  bytes->resize(got);
  return status;
}

std::string DescribeConfigFileStatus(ConfigFileStatus status, const std::string& path) {
  switch (status) {
    case ConfigFileStatus::kOk:
      return path + " is readable";
    case ConfigFileStatus::kMissing:
      return "cannot open " + path + ": no such file";
    case ConfigFileStatus::kNotRegular:
      return path + " is not a regular file";
    case ConfigFileStatus::kTooLarge:
      return path + " is larger than 1 MiB";
    case ConfigFileStatus::kUnreadable:
      // kUnreadable, and any value outside the listed enumerators, falls through to the shared
      // message below.
      break;
  }
  return "cannot read " + path;
}

}  // namespace kv::config
