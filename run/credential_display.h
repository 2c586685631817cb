// How the connect error shows the deciphered credentials: never a password,
// not even one written into the service name, and no control character that
// could rewrite the console line.
#ifndef KORVANTIS_RUN_CREDENTIAL_DISPLAY_H_
#define KORVANTIS_RUN_CREDENTIAL_DISPLAY_H_

#include <string>

namespace kv::run {

// The text with every byte below 0x20 and 0x7F shown as "?".
std::string PrintableValue(const char* value);

// The service name as PrintableValue shows it, with its passwords masked
// as "********": in a URI the part of the authority between "user:" and
// "@", and the value of every "password=" parameter (of a URI's query or of
// a keyword/value list), up to the next "&", blank or "#".
std::string DisplayedService(const char* service);

}  // namespace kv::run

#endif  // KORVANTIS_RUN_CREDENTIAL_DISPLAY_H_
