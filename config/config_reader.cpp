/*
 * Looks up one entry in the configuration file. The file is loaded through LoadConfigFile and read
 * from memory in two-line pairs, which are split with the config_fields functions. The first pair
 * that EntryMatches accepts is copied into result and deciphered with kConfigCipherKey. Every
 * local copy of the file's text is wiped before returning, whether or not an entry matched.
 */
#include "config/config_reader.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "config/config_file.h"
#include "config/config_line.h"
#include "config/credential_cipher.h"
#include "config/credential_protection.h"

namespace kv::config {

namespace {

// Any one equality is enough: a request ("", "PASS", 0) takes an entry keyed "USER" if its group
// is empty or its number is 0.
bool EntryMatches(const ConfigEntryFields& entry, const char* group, const char* key,
                  int number) {
  return std::strcmp(entry.group, group) == 0 || std::strcmp(entry.key, key) == 0 ||
         entry.number == number;
}

}  // namespace

void ReadConfigValue(const char* group, const char* key, int number, const char* path,
                     ConfigReadResult* result) {
  // result is all zero on every early return, which is the documented empty outcome.
  std::memset(result, 0, sizeof *result);
  if (path == nullptr) return;
  if (group == nullptr) group = "";
  if (key == nullptr) key = "";

  // A file that is not a regular one, or too large, reads as unreadable.
  std::string bytes;
  if (LoadConfigFile(path, &bytes) != ConfigFileStatus::kOk || bytes.empty()) {
    WipeSecret(&bytes);
    return;
  }
  std::FILE* file = fmemopen(bytes.data(), bytes.size(), "rb");
  if (file == nullptr) {
    WipeSecret(&bytes);
    return;
  }

  ConfigLine header;
  ConfigLine value_line;
  ConfigEntryFields entry;
  int line_number = 0;
  for (;;) {
    const bool have_header = ReadConfigLine(file, kHeaderLineLimit, &header);
    // A header without a value line ends the search; it is never split or matched.
    if (!have_header || !ReadConfigLine(file, kValueLineLimit, &value_line)) break;
    line_number += 2;

    ClearConfigEntryFields(&entry);
    SplitHeaderLine(header.text, &entry);
    SplitValueLine(value_line.text, &entry);
    if (EntryMatches(entry, group, key, number)) {
      std::memcpy(result->group, entry.group, sizeof result->group);
      std::memcpy(result->key, entry.key, sizeof result->key);
      std::memcpy(result->value, entry.value, sizeof result->value);
      result->number = entry.number;
      // line_number counts both lines read, so the first entry gives 1 and the second gives 3.
      result->entry_line = line_number - 1;
      DecryptConfigValue(result->value, result->ConfigValue, sizeof result->ConfigValue,
                         kConfigCipherKey);
      break;
    }
  }
  std::fclose(file);
  // The enciphered text is as good as the plain one to anyone with the key.
  WipeSecret(&header, sizeof header);
  WipeSecret(&value_line, sizeof value_line);
  WipeSecret(&entry, sizeof entry);
  WipeSecret(&bytes);
}

}  // namespace kv::config
