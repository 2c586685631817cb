// The five record generators. Each is called once per tenant schema, just
// after the session was switched to it: it walks the schema's badges, stages
// one line per record under the download file's path, prints its messages
// on the console and ends with its two counters.
#ifndef KORVANTIS_RECORDS_GENERATORS_H_
#define KORVANTIS_RECORDS_GENERATORS_H_

#include <cstdio>

#include "lookup/badge_lookups.h"

namespace kv::records {

// What a generator works with besides its three texts.
struct GeneratorEnv {
  std::FILE* console;
  lookup::BadgeLookups* lookups;
};

void BuildDnl17Records(const GeneratorEnv& env, const char* download_file_path,
                       const char* terminal_name, const char* schema_name);
void BuildDnl18Records(const GeneratorEnv& env, const char* download_file_path,
                       const char* terminal_name, const char* schema_name);
void BuildDnl31Records(const GeneratorEnv& env, const char* download_file_path,
                       const char* terminal_name, const char* schema_name);
void BuildDnl60Records(const GeneratorEnv& env, const char* download_file_path,
                       const char* terminal_name, const char* schema_name);
void BuildIdMasterRecords(const GeneratorEnv& env, const char* download_file_path,
                          const char* terminal_name, const char* schema_name);

}  // namespace kv::records

#endif  // KORVANTIS_RECORDS_GENERATORS_H_
