// What a build of an installation creates before it is complete: folders it
// had to make and temporary files and folders beside their targets. A build
// that fails takes all of it back, so that it leaves nothing behind; one
// that succeeds keeps the folders and moves the temporaries into place.
#ifndef KORVANTIS_TOOLS_INSTALL_SCRATCH_H_
#define KORVANTIS_TOOLS_INSTALL_SCRATCH_H_

#include <filesystem>
#include <string>
#include <vector>

#include "tools/installation_builder.h"

namespace kv::tools {

class InstallScratch {
 public:
  InstallScratch() = default;
  InstallScratch(const InstallScratch&) = delete;
  InstallScratch& operator=(const InstallScratch&) = delete;
  // Removes the temporaries, and unless Keep() was called, the folders it
  // created.
  ~InstallScratch();

  // Creates folder and its missing parents, remembering the outermost one
  // it made.
  InstallStatus CreateFolders(const std::filesystem::path& folder, std::string* error);
  // A new empty folder inside parent, named after stem with a unique ending
  // (mkdtemp), readable by its owner alone.
  InstallStatus MakeTempFolder(const std::filesystem::path& parent, const std::string& stem,
                               std::filesystem::path* made, std::string* error);
  // A new empty file in folder, made as mkstemp makes it (mode 0600, never
  // through a link someone planted).
  InstallStatus MakeTempFile(const std::filesystem::path& folder, const std::string& stem,
                             std::filesystem::path* made, std::string* error);
  // The build is complete: the folders it created stay.
  void Keep() { keep_ = true; }

 private:
  std::vector<std::filesystem::path> created_;      // outermost folders made
  std::vector<std::filesystem::path> temporaries_;  // files and folders
  bool keep_ = false;
};

}  // namespace kv::tools

#endif  // KORVANTIS_TOOLS_INSTALL_SCRATCH_H_
