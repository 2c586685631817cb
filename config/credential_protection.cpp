/*
 * Zeroes secret memory with explicit_bzero and switches off core dumps for the process.
 */
#include "config/credential_protection.h"

#include <string.h>
#include <sys/prctl.h>
#include <sys/resource.h>

namespace kv::config {

void WipeSecret(void* data, std::size_t size) {
  if (data != nullptr && size > 0) ::explicit_bzero(data, size);
}

void WipeSecret(std::string* text) {
  if (text == nullptr) return;
  // capacity() does not count the terminator's byte.
  WipeSecret(text->data(), text->capacity() + 1);
  text->clear();
}

bool DisableCoreDumps() {
  struct rlimit none {};
  none.rlim_cur = 0;
  none.rlim_max = 0;
  // Both calls run before their results are combined, so a failed setrlimit still leaves the
  // process undumpable.
  const bool limit_set = ::setrlimit(RLIMIT_CORE, &none) == 0;
  const bool undumpable = ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0;
  return limit_set && undumpable;
}

}  // namespace kv::config
