// Loading the configuration file into memory. Only a regular file (or a
// symbolic link to one) of at most kConfigFileSizeLimit bytes is read: a
// FIFO, a device or a folder given as the file is refused without being
// opened, so that nothing blocks on a FIFO without writer or reads /dev/zero
// without end.
#ifndef KORVANTIS_CONFIG_CONFIG_FILE_H_
#define KORVANTIS_CONFIG_CONFIG_FILE_H_

#include <cstddef>
#include <string>

namespace kv::config {

inline constexpr std::size_t kConfigFileSizeLimit = 1024 * 1024;

enum class ConfigFileStatus {
  kOk,
  kMissing,     // no such file (a dangling symbolic link included)
  kNotRegular,  // a folder, FIFO, socket or device
  kTooLarge,    // more than kConfigFileSizeLimit bytes
  kUnreadable,  // any other failure to open or read it
};

// Reads the whole file into *bytes (emptied first; left empty unless kOk).
// Prints nothing.
ConfigFileStatus LoadConfigFile(const char* path, std::string* bytes);

// "PATH is not a regular file" and the like, for the tools' messages.
std::string DescribeConfigFileStatus(ConfigFileStatus status, const std::string& path);

}  // namespace kv::config

#endif  // KORVANTIS_CONFIG_CONFIG_FILE_H_
