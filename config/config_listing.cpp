/*
 * Lists every entry of a configuration file, pairing and splitting lines the way ReadConfigValue
 * does but keeping all entries rather than only the first match. ListConfigEntries loads the file
 * through LoadConfigFile and hands the bytes to ListConfigBytes. That function reads header and
 * value lines alternately and records, for each pair, its line numbers, its fields and the flags
 * that mark where it leaves the format.
 */
#include "config/config_listing.h"

#include <cstdio>
#include <utility>

#include "config/config_fields.h"
#include "config/config_line.h"
#include "config/credential_protection.h"

namespace kv::config {

ConfigListing ListConfigEntries(const std::string& path) {
  std::string bytes;
  const ConfigFileStatus status = LoadConfigFile(path.c_str(), &bytes);
  // A refused file gives a listing with opened false, the loader's status and no entries.
  if (status != ConfigFileStatus::kOk) {
    ConfigListing listing;
    listing.status = status;
    return listing;
  }
  ConfigListing listing = ListConfigBytes(bytes);
  WipeSecret(&bytes);
  return listing;
}

ConfigListing ListConfigBytes(const std::string& bytes) {
  ConfigListing listing;
  listing.opened = true;
  listing.status = ConfigFileStatus::kOk;
  // An empty file counts as opened, with zero entries and line_count 0.
  if (bytes.empty()) return listing;
  // fmemopen only reads through the pointer in mode "rb".
  std::FILE* file = fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
  if (file == nullptr) {
    listing.opened = false;
    listing.status = ConfigFileStatus::kUnreadable;
    return listing;
  }

  ConfigLine header;
  ConfigLine value_line;
  ConfigEntryFields fields;
  for (;;) {
    if (!ReadConfigLine(file, kHeaderLineLimit, &header)) break;
    ++listing.line_count;
    if (!ReadConfigLine(file, kValueLineLimit, &value_line)) {
      // line_count already counts the header, so this is its line number; for example, a fifth
      // line left alone gives 5.
      listing.dangling_header_line = listing.line_count;
      break;
    }
    ++listing.line_count;

    ClearConfigEntryFields(&fields);
    SplitHeaderLine(header.text, &fields);
    SplitValueLine(value_line.text, &fields);

    ConfigFileEntry entry;
    entry.header_line = listing.line_count - 1;
    entry.value_line = listing.line_count;
    entry.group = fields.group;
    entry.key = fields.key;
    entry.value = fields.value;
    entry.number = fields.number;
    entry.header_over_long = IsOverLong(header, kHeaderLineLimit);
    entry.value_over_long = IsOverLong(value_line, kValueLineLimit);
    entry.header_has_nul = header.has_nul;
    entry.value_has_nul = value_line.has_nul;
    entry.value_line_short = fields.value_line_short;
    entry.group_cut = fields.group_cut;
    entry.number_cut = fields.number_cut;
    entry.key_cut = fields.key_cut;
    entry.value_cut = fields.value_cut;
    listing.entries.push_back(std::move(entry));
  }
  std::fclose(file);
  return listing;
}

}  // namespace kv::config
