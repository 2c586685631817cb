/*
 * Records what a build creates so that the destructor can undo it. CreateFolders notes the
 * outermost folder it had to make, and the two Make calls note each temporary they make. Keep,
 * called only after the last step, spares the folders. Temporaries are always removed; a file
 * already renamed into place is simply no longer found under its old name.
 */
#include "tools/install_scratch.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace kv::tools {

namespace fs = std::filesystem;

InstallScratch::~InstallScratch() {
  std::error_code ec;
  // Errors are ignored, so an entry that was already moved away, or went with its folder, is no
  // failure.
  for (const fs::path& p : temporaries_) fs::remove_all(p, ec);
  if (keep_) return;
  for (auto it = created_.rbegin(); it != created_.rend(); ++it) fs::remove_all(*it, ec);
}

InstallStatus InstallScratch::CreateFolders(const fs::path& folder, std::string* error) {
  // The outermost missing level is what the build made; everything below it
  // goes with it.
  fs::path outermost;
  std::error_code ec;
  // Example: with /t existing, /t/dbs/inst gives outermost /t/dbs. A folder that already exists
  // leaves outermost empty, is never recorded and so is never removed.
  for (fs::path p = folder.lexically_normal(); !p.empty() && !fs::exists(p, ec); p = p.parent_path()) {
    outermost = p;
    // At a filesystem root the parent is the path itself; this stops the walk.
    if (p == p.parent_path()) break;
  }
  fs::create_directories(folder, ec);
  if (ec) {
    *error = "cannot create " + folder.string() + ": " + ec.message();
    return InstallStatus::kFileError;
  }
  if (!outermost.empty()) created_.push_back(outermost);
  return InstallStatus::kOk;
}

InstallStatus InstallScratch::MakeTempFolder(const fs::path& parent, const std::string& stem, fs::path* made,
                                             std::string* error) {
  std::string name = (parent / (stem + ".XXXXXX")).string();
  // mkdtemp replaces the six X in place, so name then holds the real path of the folder.
  if (::mkdtemp(name.data()) == nullptr) {
    *error = "cannot create a temporary folder in " + parent.string() + ": " + std::strerror(errno);
    return InstallStatus::kFileError;
  }
  temporaries_.push_back(name);
  *made = name;
  return InstallStatus::kOk;
}

InstallStatus InstallScratch::MakeTempFile(const fs::path& folder, const std::string& stem, fs::path* made,
                                           std::string* error) {
  std::string name = (folder / (stem + ".XXXXXX")).string();
  const int fd = ::mkstemp(name.data());
  if (fd < 0) {
    *error = "cannot create a temporary file in " + folder.string() + ": " + std::strerror(errno);
    return InstallStatus::kFileError;
  }
  ::close(fd);
  temporaries_.push_back(name);
  *made = name;
  return InstallStatus::kOk;
}

}  // namespace kv::tools
