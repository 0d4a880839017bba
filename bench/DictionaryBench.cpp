#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Dictionary.h"
#include "engine/uStressRules.h"

extern char** environ;

namespace lexipulse {
namespace {

// The start-up cost of the dictionary: the embedded data and its table are read in place.
void BM_LoadDictionary(benchmark::State& state) {
  for (auto _ : state) {
    LoadDictionary();
    benchmark::DoNotOptimize(&LoadedDictionary());
    state.PauseTiming();
    FreeDictionary();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadDictionary)->Unit(benchmark::kMicrosecond);

// What a start cost before the table was laid out at build time, and what the first read of
// the list still costs: decode, split and index the embedded data.
void BM_DecodeAndIndexDictionary(benchmark::State& state) {
  for (auto _ : state) {
    const TDictionary decoded(BuiltInDictionaryLines());
    benchmark::DoNotOptimize(decoded.Lines().data());
  }
  state.counters["lines"] = static_cast<double>(TDictionary::BuiltIn()->Lines().size());
}
BENCHMARK(BM_DecodeAndIndexDictionary)->Unit(benchmark::kMillisecond);

// RunCli starts the console front end with stdin from that file and waits for it; false when
// it did not run cleanly.
bool RunCli(const char* input) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input, O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  std::string path = LEXIPULSE_CLI_PATH;
  char* argv[] = {path.data(), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  return spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

// The console front end on empty input, started as a process. It builds the dictionary before
// it reads the first block, whether or not a word follows, so this is the start-up with the
// build and no word.
void BM_CliStartOnEmptyInput(benchmark::State& state) {
  for (auto _ : state) {
    if (!RunCli("/dev/null")) {
      state.SkipWithError("the console front end did not run cleanly");
      break;
    }
  }
}
BENCHMARK(BM_CliStartOnEmptyInput)->Unit(benchmark::kMillisecond);

// The console front end on one word: start-up with the load and one lookup.
void BM_CliStartOnOneWord(benchmark::State& state) {
  char input[] = "/tmp/lexipulse-bench-XXXXXX";
  const int fd = mkstemp(input);
  if (fd < 0 || write(fd, "developed\n", 10) != 10) {
    state.SkipWithError("cannot write the input file");
    return;
  }
  close(fd);
  for (auto _ : state) {
    if (!RunCli(input)) {
      state.SkipWithError("the console front end did not run cleanly");
      break;
    }
  }
  unlink(input);
}
BENCHMARK(BM_CliStartOnOneWord)->Unit(benchmark::kMillisecond);

// One lookup through the table read in place (0) and through an index built at run time (1),
// for scale: a found word and an absent one.
void BM_IndexedLookup(benchmark::State& state) {
  const std::unique_ptr<TDictionary> laidOut = TDictionary::BuiltIn();
  const std::unique_ptr<TDictionary> decoded =
      state.range(0) == 1 ? std::make_unique<TDictionary>(BuiltInDictionaryLines()) : nullptr;
  const TDictionary& dictionary = decoded ? *decoded : *laidOut;
  const std::u16string found = u"develop";
  const std::u16string absent = u"developx";
  for (auto _ : state) {
    benchmark::DoNotOptimize(dictionary.LookUp(found));
    benchmark::DoNotOptimize(dictionary.LookUp(absent));
  }
}
BENCHMARK(BM_IndexedLookup)->Arg(0)->Arg(1);

// TChildCost is what a finished child process cost: CPU time (user and system, as perf's
// task-clock counts it) and its peak resident memory.
struct TChildCost {
  double CpuMilliseconds = 0;
  double PeakKilobytes = 0;
  bool Clean = false;
};

TChildCost RunForCost(std::vector<std::string> args) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  TChildCost cost;
  if (spawned != 0) return cost;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return cost;
  const auto milliseconds = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  cost.CpuMilliseconds = milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
  cost.PeakKilobytes = static_cast<double>(usage.ru_maxrss);
  cost.Clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return cost;
}

// One word explained by the console, started as a process, against espeak-ng speaking the same
// word into a pipe, alternately in the same run: CPU time per run of each and their ratio, and
// the console's peak memory and binary size. Without espeak-ng only the console is measured.
void BM_CliExplainOneWord(benchmark::State& state) {
  const std::vector<std::string> cli = {LEXIPULSE_CLI_PATH, "--explain", "camera"};
  const std::vector<std::string> espeak = {"espeak-ng", "--stdout", "camera"};
  const bool withEspeak = RunForCost(espeak).Clean;
  double cliCpu = 0;
  double espeakCpu = 0;
  double peak = 0;
  int runs = 0;
  for (auto _ : state) {
    const TChildCost cost = RunForCost(cli);
    if (!cost.Clean) {
      state.SkipWithError("the console front end did not run cleanly");
      return;
    }
    cliCpu += cost.CpuMilliseconds;
    peak = std::max(peak, cost.PeakKilobytes);
    if (withEspeak) espeakCpu += RunForCost(espeak).CpuMilliseconds;
    ++runs;
  }
  state.counters["cli_cpu_ms"] = cliCpu / runs;
  state.counters["cli_peak_MB"] = peak / 1024;
  state.counters["cli_binary_MB"] =
      static_cast<double>(std::filesystem::file_size(LEXIPULSE_CLI_PATH)) / (1 << 20);
  if (withEspeak) {
    state.counters["espeak_cpu_ms"] = espeakCpu / runs;
    state.counters["cli_to_espeak"] = cliCpu / espeakCpu;
  }
}
BENCHMARK(BM_CliExplainOneWord)->Iterations(40)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lexipulse

BENCHMARK_MAIN();
