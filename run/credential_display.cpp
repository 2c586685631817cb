#include "run/credential_display.h"

#include <cstddef>
#include <string_view>

#include "db/ascii.h"
#include "run/messages.h"

namespace kv::run {
namespace {

using db::StartsWithNoCase;

bool IsControl(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return u < 0x20 || u == 0x7F;
}

// Marks [begin, end) of the text as secret.
void Mark(std::string* secret, std::size_t begin, std::size_t end) {
  for (std::size_t i = begin; i < end; ++i) (*secret)[i] = 1;
}

}  // namespace

std::string PrintableValue(const char* value) {
  std::string out(value);
  for (char& c : out)
    if (IsControl(c)) c = '?';
  return out;
}

std::string DisplayedService(const char* service) {
  std::string_view text(service);
  std::string secret(text.size(), 0);

  // The password of a URI's user information: "scheme://user:PASSWORD@host".
  std::size_t scheme_end = text.find("://");
  if (scheme_end != std::string_view::npos) {
    std::size_t authority = scheme_end + 3;
    std::size_t authority_end = text.find_first_of("/?#", authority);
    if (authority_end == std::string_view::npos) authority_end = text.size();
    std::size_t at = text.rfind('@', authority_end == 0 ? 0 : authority_end - 1);
    if (at != std::string_view::npos && at >= authority) {
      std::size_t colon = text.find(':', authority);
      if (colon < at) Mark(&secret, colon + 1, at);
    }
  }

  // "password=VALUE" at the start, in a query or after a blank.
  constexpr std::string_view kKey = "password=";
  for (std::size_t i = 0; i < text.size(); ++i) {
    bool starts_parameter = i == 0 || text[i - 1] == '?' || text[i - 1] == '&' || text[i - 1] == ' ';
    if (!starts_parameter || !StartsWithNoCase(text, i, kKey)) continue;
    std::size_t begin = i + kKey.size();
    std::size_t end = text.find_first_of("& #", begin);
    if (end == std::string_view::npos) end = text.size();
    Mark(&secret, begin, end);
  }

  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (secret[i] != 0) {
      // One mask for each run of secret bytes.
      if (i == 0 || secret[i - 1] == 0) out += kMaskedPassword;
      continue;
    }
    out += IsControl(text[i]) ? '?' : text[i];
  }
  return out;
}

}  // namespace kv::run
