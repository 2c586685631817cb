// Keeping deciphered credentials out of places where another user could
// find them: memory that is no longer needed, and core dumps.
#ifndef KORVANTIS_CONFIG_CREDENTIAL_PROTECTION_H_
#define KORVANTIS_CONFIG_CREDENTIAL_PROTECTION_H_

#include <cstddef>
#include <string>

namespace kv::config {

// Overwrites size bytes at data with zero bytes; the compiler cannot drop it
// as a dead store.
void WipeSecret(void* data, std::size_t size);

// The text's bytes (its whole capacity, the short-string buffer included)
// become zero bytes; the text is then empty.
void WipeSecret(std::string* text);

// A terminated text in a fixed field: the whole field becomes zero bytes.
template <std::size_t N>
void WipeSecret(char (&field)[N]) {
  WipeSecret(field, N);
}

// For the rest of the process: no core file (RLIMIT_CORE 0) and not
// dumpable (no core, no ptrace attach by other processes of the same user).
// Returns false when either could not be set.
bool DisableCoreDumps();

}  // namespace kv::config

#endif  // KORVANTIS_CONFIG_CREDENTIAL_PROTECTION_H_
