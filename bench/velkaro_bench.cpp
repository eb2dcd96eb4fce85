// Speed and memory of the core on the real tables, each beside the floor it
// cannot beat in the same run, and of the start-up beside a bare Qt program.
// Prints the table of docs/benchmarks.md after Google Benchmark's own output.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "CommaToDot.h"
#include "gwinty.h"
#include "inside.h"
#include "outside.h"

namespace {

using velkaro::VariantLength;

// The bare minimum of any scan: open the file, read its bytes, close it.
void BM_FileFloor(benchmark::State& state, const char* name) {
  std::array<char, 64 * 1024> buffer{};
  for (auto _ : state) {
    const int fd = ::open(name, O_RDONLY | O_CLOEXEC);
    benchmark::DoNotOptimize(::read(fd, buffer.data(), buffer.size()));
    ::close(fd);
  }
}
BENCHMARK_CAPTURE(BM_FileFloor, metryczne, "metryczne.dan");
BENCHMARK_CAPTURE(BM_FileFloor, gw_zewn, "gw_zewn.dan");
BENCHMARK_CAPTURE(BM_FileFloor, gw_wewn, "gw_wewn.dan");

void BM_FormatValue(benchmark::State& state) {
  const double values[] = {1.25, 12.125, 0.001234, 123456, 39.875644347017856, 300};
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(velkaro::FormatValue(values[i++ % 6], ","));
}
BENCHMARK(BM_FormatValue);

void BM_TextToReal(benchmark::State& state) {
  const char* texts[] = {"1,25", "12,13", "0,001234", "1,235E005", "39,88", "1.5"};
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(velkaro::TextToReal(texts[i++ % 6]));
}
BENCHMARK(BM_TextToReal);

void BM_LoadDiameters(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(velkaro::LoadDiameters());
}
BENCHMARK(BM_LoadDiameters);

// M300 is the last record: the whole file is scanned.
void BM_LoadPitches(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(velkaro::LoadPitches(300));
}
BENCHMARK(BM_LoadPitches);

// P 6 is the last row of both thread-ending tables.
void BM_OutsideDimensions(benchmark::State& state) {
  velkaro::ThreadResults results;
  for (auto _ : state) benchmark::DoNotOptimize(velkaro::OutsideDimensions(64, 6, {}, results));
}
BENCHMARK(BM_OutsideDimensions);

void BM_InsideDimensions(benchmark::State& state) {
  velkaro::ThreadResults results;
  for (auto _ : state) benchmark::DoNotOptimize(velkaro::InsideDimensions(64, 6, {}, results));
}
BENCHMARK(BM_InsideDimensions);

// One whole process, offscreen, timed from fork to exit; its peak memory is
// kept as the benchmark's counter.
void BM_Startup(benchmark::State& state, const char* probe, const char* argument) {
  const std::string path = std::string(VELKARO_BENCH_DIR) + "/" + probe;
  long peakKb = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
      ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 2);
      ::execl(path.c_str(), probe, argument, static_cast<char*>(nullptr));
      ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the probe failed");
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    peakKb = std::max(peakKb, usage.ru_maxrss);
  }
  state.counters["peak_kb"] = static_cast<double>(peakKb);
}
BENCHMARK_CAPTURE(BM_Startup, velkaro, "startup_probe", nullptr)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Startup, bare_qt, "bare_probe", nullptr)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Startup, bare_qt_text, "bare_probe", "text")
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

// Keeps the median of every benchmark, in nanoseconds, for the table.
class MedianReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs) {
      if (run.aggregate_name != "median") continue;
      const std::string name =
          run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
      m_ns[name] = run.GetAdjustedRealTime() * Scale(run.time_unit);
      if (auto it = run.counters.find("peak_kb"); it != run.counters.end())
        m_peakKb[name] = it->second;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> m_ns;
  std::map<std::string, double> m_peakKb;

 private:
  static double Scale(benchmark::TimeUnit unit) {
    switch (unit) {
      case benchmark::kNanosecond: return 1;
      case benchmark::kMicrosecond: return 1e3;
      case benchmark::kMillisecond: return 1e6;
      case benchmark::kSecond: return 1e9;
    }
    return 1;
  }
};

std::string Fixed(double v, int decimals) {
  std::array<char, 32> buf{};
  return {buf.data(),
          std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed, decimals)
              .ptr};
}

void PrintTable(const MedianReporter& r) {
  for (const char* needed : {"BM_FormatValue", "BM_FileFloor/metryczne", "BM_Startup/velkaro"})
    if (!r.m_ns.count(needed)) return;  // a filtered run: no table
  const auto ns = [&](const char* name) { return r.m_ns.at(name); };
  const double perFormat = ns("BM_FormatValue");
  const double sizeFloor = ns("BM_FileFloor/metryczne");
  const auto records = static_cast<double>(velkaro::LoadDiameters().size());
  std::puts("\n| measure | median | floor | ratio | target |\n|---|---|---|---|---|");
  const auto row = [](const std::string& what, double v, const std::string& floorWhat, double floor,
                      const char* target, double scale, const char* unit) {
    std::printf("| %s | %s %s | %s: %s %s | %s | %s |\n", what.c_str(), Fixed(v / scale, 2).c_str(),
                unit, floorWhat.c_str(), Fixed(floor / scale, 2).c_str(), unit,
                Fixed(v / floor, 2).c_str(), target);
  };
  row("`LoadPitches(300)`, whole file", ns("BM_LoadPitches"), "open, read, close", sizeFloor,
      "<= 1.5", 1e3, "µs");
  row("`OutsideDimensions`, P 6 (last row)", ns("BM_OutsideDimensions"), "open, read, close",
      ns("BM_FileFloor/gw_zewn"), "<= 1.5", 1e3, "µs");
  row("`InsideDimensions`, P 6 (last row)", ns("BM_InsideDimensions"), "open, read, close",
      ns("BM_FileFloor/gw_wewn"), "<= 1.5", 1e3, "µs");
  row("`LoadDiameters`, " + Fixed(records, 0) + " sizes", ns("BM_LoadDiameters"),
      "file floor + one `FormatValue` a size", sizeFloor + records * perFormat, "<= 1.5", 1e3,
      "µs");
  std::printf("| `FormatValue` | %s ns | | | |\n", Fixed(perFormat, 0).c_str());
  std::printf("| `TextToReal` | %s ns | | | |\n", Fixed(ns("BM_TextToReal"), 0).c_str());
  row("start-up to the first event-loop turn", ns("BM_Startup/velkaro"), "bare Qt widget",
      ns("BM_Startup/bare_qt"), "<= 1.2", 1e6, "ms");
  row("start-up, beside a bare widget with one label", ns("BM_Startup/velkaro"),
      "bare Qt widget and its font database", ns("BM_Startup/bare_qt_text"), "(for reference)", 1e6,
      "ms");
  const double ours = r.m_peakKb.at("BM_Startup/velkaro") / 1024;
  const double bare = r.m_peakKb.at("BM_Startup/bare_qt") / 1024;
  std::printf("| peak memory (max RSS) | %s MB | bare Qt widget: %s MB | +%s MB | <= +5 MB |\n",
              Fixed(ours, 1).c_str(), Fixed(bare, 1).c_str(), Fixed(ours - bare, 1).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::current_path(VELKARO_RUNTIME_DIR);
  std::vector<char*> args(argv, argv + argc);
  std::string repetitions = "--benchmark_repetitions=9";
  std::string aggregates = "--benchmark_report_aggregates_only=true";
  args.push_back(repetitions.data());
  args.push_back(aggregates.data());
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintTable(reporter);
  benchmark::Shutdown();
  return 0;
}
