#include <csignal>
#include <cstdio>

#include "config/credential_protection.h"
#include "run/command_line.h"

int main(int argc, char** argv) {
  // The run deciphers the database password: no core file may keep it.
  (void)kv::config::DisableCoreDumps();
  // A closed standard output or a file size limit must not end a run half
  // way: the writes fail instead, and the run reports and undoes them.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  return kv::run::RunCommandLine(argc, argv, stdout);
}
