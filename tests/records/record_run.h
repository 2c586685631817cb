// End-to-end runs of the download functions: an installation built from a
// test's own data on the engine under test, the real korvantis binary run in
// it, and the console output and download file of each run, for comparison
// with expectations written by hand from the record layouts.
//
// The data names dates relative to the day it is loaded ({{TODAY}},
// {{YESTERDAY}}, {{TOMORROW}}, {{YEAR}}). A build and run that spans
// midnight is done again, so that the data, the database clock and the
// date the expectations are built from are the same day.
#ifndef KORVANTIS_TESTS_RECORDS_RECORD_RUN_H_
#define KORVANTIS_TESTS_RECORDS_RECORD_RUN_H_

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/test_installation.h"
#include "tools/date_tokens.h"

namespace kv::test {

// What every run prints first, once connected.
inline constexpr char kConnectedLine[] = "Mit Datenbank verbunden! Schema: KVSYSTEM\n";

struct Invocation {
  std::string function_code;
  std::string terminal;
};

struct RecordRun {
  std::string console;
  std::string file;  // the download file, written in new-file mode
};

struct RecordRuns {
  tools::LocalDate today;       // the day the data was loaded and the runs ran
  std::vector<RecordRun> runs;  // one per invocation, in order
};

// 'yyyymmdd', as the fixed-width records and IDSTAMM write dates.
std::string Yyyymmdd(const tools::LocalDate& date);
// 'dd.mm.yy', the date text of the balance download.
std::string DdMmYy(const tools::LocalDate& date);

class RecordRunTest : public ::testing::TestWithParam<EngineKind> {
 protected:
  void SetUp() override;

  // Builds the installation (tenants, data) and runs each invocation as
  // `korvantis CODE TERMINAL out_N.dnl 1`. A failed build fails the test.
  RecordRuns RunAll(const std::vector<std::string>& tenants, const std::string& data,
                    const std::vector<Invocation>& invocations);
  // One invocation.
  RecordRun RunOne(const std::vector<std::string>& tenants, const std::string& data,
                   const std::string& function_code, const std::string& terminal,
                   tools::LocalDate* today = nullptr);
};

inline auto RecordEngines() { return ::testing::Values(EngineKind::kSqlite, EngineKind::kPostgres); }
inline std::string RecordEngineName(const ::testing::TestParamInfo<EngineKind>& info) {
  return EngineName(info.param);
}

}  // namespace kv::test

#endif  // KORVANTIS_TESTS_RECORDS_RECORD_RUN_H_
