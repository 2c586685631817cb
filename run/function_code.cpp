/*
 * Maps each download function code to its record generator and record length: DispatchFunction
 * finds the first row whose code matches exactly, runs that generator for the current schema, then
 * records the row's settings in the run context.
 */
#include "run/function_code.h"

#include <cstring>

#include "lookup/statement_lookups.h"

namespace kv::run {
namespace {

constexpr FunctionCodeRow kFunctionCodes[] = {
    {"QVDNL17P", records::BuildDnl17Records, 85, false},
    {"QVDNL18P", records::BuildDnl18Records, 173, false},
    {"QVDNL31P", records::BuildDnl31Records, 48, false},
    {"QVDNL60P", records::BuildDnl60Records, 45, false},
    {"IDSTAMM", records::BuildIdMasterRecords, 0, true},
};

}  // namespace

std::span<const FunctionCodeRow> FunctionCodeTable() { return kFunctionCodes; }

void DispatchFunction(RunContext* ctx, const char* schema_name) {
  for (const FunctionCodeRow& row : kFunctionCodes) {
    // The comparison is case-sensitive, so the code must already be upper-case.
    if (std::strcmp(ctx->FunctionCode, row.code) != 0) continue;
    if (row.is_id_master) ctx->IsIdMaster = true;
    // A fresh lookup set for each call, so no state carries over between schemas.
    lookup::StatementLookups lookups;
    records::GeneratorEnv env{ctx->Console, &lookups};
    row.generator(env, ctx->DownloadFilePath, ctx->TerminalName, schema_name);
    // The ID master row keeps whatever record length the context already holds.
    if (!row.is_id_master) ctx->RecordLength = row.record_length;
    return;
  }
}

}  // namespace kv::run
