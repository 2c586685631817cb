/*
 * Builds an installation from a test's data, runs the korvantis binary once per invocation and
 * collects each run's console output and download file, along with date texts used in
 * expectations. RunAll takes the day before building and compares it after the last run, retrying
 * the whole build and runs once when they differ. RunOne wraps RunAll for a single invocation and
 * can hand back that day.
 */
#include "tests/records/record_run.h"

#include <cstdio>

namespace kv::test {
namespace {

bool SameDay(const tools::LocalDate& a, const tools::LocalDate& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day;
}

}  // namespace

std::string Yyyymmdd(const tools::LocalDate& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02d%02d", date.year, date.month, date.day);
  return text;
}

std::string DdMmYy(const tools::LocalDate& date) {
  char text[16];
  // Only the last two digits of the year are kept, via year % 100.
  std::snprintf(text, sizeof text, "%02d.%02d.%02d", date.day, date.month, date.year % 100);
  return text;
}

void RecordRunTest::SetUp() {
  if (GetParam() == EngineKind::kPostgres) KV_SKIP_UNLESS_POSTGRES();
}

RecordRuns RecordRunTest::RunAll(const std::vector<std::string>& tenants, const std::string& data,
                                 const std::vector<Invocation>& invocations) {
  RecordRuns result;
  for (int attempt = 0; attempt < 2; ++attempt) {
    result = RecordRuns{};
    // Taken before the build so that it is the day that {{TODAY}} in the data resolves to.
    result.today = tools::TodayLocal();
    TestInstallation inst;
    std::string error;
    if (!inst.Create(GetParam(), tenants, data, &error)) {
      ADD_FAILURE() << "installation not built: " << error;
      return result;
    }
    for (std::size_t i = 0; i < invocations.size(); ++i) {
      // Named by index, so the first invocation writes out_0.dnl.
      std::string file = "out_" + std::to_string(i) + ".dnl";
      ProgramResult r =
          inst.RunKorvantis({invocations[i].function_code, invocations[i].terminal, file, "1"});
      EXPECT_EQ(r.exit_status, 0);
      result.runs.push_back({r.output, inst.ReadFile(file)});
    }
    if (SameDay(result.today, tools::TodayLocal())) return result;
  }
  ADD_FAILURE() << "the date changed twice while the runs ran";
  return result;
}

RecordRun RecordRunTest::RunOne(const std::vector<std::string>& tenants, const std::string& data,
                                const std::string& function_code, const std::string& terminal,
                                tools::LocalDate* today) {
  RecordRuns runs = RunAll(tenants, data, {{function_code, terminal}});
  if (today != nullptr) *today = runs.today;
  // A failed build leaves runs empty, so an empty RecordRun is returned.
  return runs.runs.empty() ? RecordRun{} : runs.runs.front();
}

}  // namespace kv::test
