/*
 * Benchmarks the stressing pipeline on generated prose: 1 MB as CR LF lines, one space-joined
 * paragraph of 1 and 4 MB, dictionary-first order with and without heteronyms, and literal mode on
 * a prefix of about 20 KB. Texts are built on first use and cached in function statics keyed by
 * size. Every benchmark goes through RunPipeline, which sets a words-per-second and a
 * seconds-per-MB counter. TRatioReporter keeps each run's counters, so that main can print ratios
 * between runs once all of them have finished.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/BenchDictionary.h"
#include "bench/BenchText.h"
#include "pipeline/ParagraphPlan.h"
#include "pipeline/QuietHost.h"
#include "pipeline/StressHost.h"
#include "pipeline/StressSourceText.h"

namespace lexipulse {
namespace {

// Sizes count UTF-16 code units, not bytes: 1 MB here is 1,048,576 units.
constexpr std::size_t kMegabyte = 1 << 20;
constexpr std::size_t kLiteralPrefix = 20 * 1024;

const std::vector<std::u16string>& Lines(std::size_t megabytes) {
  static std::map<std::size_t, std::vector<std::u16string>> texts;
  auto found = texts.find(megabytes);
  if (found == texts.end()) {
    // Built once per size; for instance, 4 asks BenchLines for 4,194,304 units.
    found = texts.emplace(megabytes, BenchLines(megabytes * kMegabyte)).first;
  }
  return found->second;
}

const std::u16string& LinesText() {
  static const std::u16string kText = JoinLines(Lines(1), u"\r\n");
  return kText;
}

const std::u16string& ParagraphText(std::size_t megabytes) {
  static std::map<std::size_t, std::u16string> texts;
  auto found = texts.find(megabytes);
  if (found == texts.end()) {
    // Joining with spaces gives the whole text as a single line.
    found = texts.emplace(megabytes, JoinLines(Lines(megabytes), u" ")).first;
  }
  return found->second;
}

// LiteralPrefix is the first lines of the 1 MB text, about 20 KB of it.
const std::u16string& LiteralPrefix() {
  static const std::u16string kText = [] {
    const std::u16string& whole = LinesText();
    // This finds the last CR LF that starts at or before unit 20,480, so the prefix ends on a
    // whole line; if there is none, npos makes substr return the whole text.
    const std::size_t cut = whole.rfind(u"\r\n", kLiteralPrefix);
    return whole.substr(0, cut);
  }();
  return kText;
}

void RunPipeline(benchmark::State& state, const std::u16string& text, TStressOptions options = {}) {
  TQuietHost host;  // shows nothing and never pulls the result, so only the pipeline is timed
  std::int64_t words = 0;
  for (auto _ : state) {
    // A fresh planner each time: every run starts with nothing remembered.
    TParagraphPlanner planner(BenchDictionary(), options);
    // StressSourceText's return value is summed as the word count that the rate below divides by
    // time.
    words += StressSourceText(text, host, planner);
  }
  state.counters["words_per_second"] =
      benchmark::Counter(static_cast<double>(words), benchmark::Counter::kIsRate);
  // MB done over time, inverted: 3 iterations of a 1 MB text in 1.5 s give 2 MB/s, reported as 0.5
  // s/MB.
  state.counters["seconds_per_MB"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * static_cast<double>(text.size()) / kMegabyte,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Lines(benchmark::State& state) { RunPipeline(state, LinesText()); }

void BM_OneParagraph(benchmark::State& state) {
  RunPipeline(state, ParagraphText(static_cast<std::size_t>(state.range(0))));
}

// The dictionary-first order with its heteronym decisions, and without them as it was before.
void BM_DictionaryFirstLines(benchmark::State& state) {
  RunPipeline(state, LinesText(), {.Order = TStressingOrder::DictionaryFirst});
}

void BM_DictionaryFirstWithoutHeteronymsLines(benchmark::State& state) {
  RunPipeline(state, LinesText(), {.Order = TStressingOrder::DictionaryFirst, .Heteronyms = false});
}

void BM_LiteralLines(benchmark::State& state) {
  RunPipeline(state, LiteralPrefix(), {.Literal = true});
}

BENCHMARK(BM_Lines)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_OneParagraph)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DictionaryFirstLines)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DictionaryFirstWithoutHeteronymsLines)->Unit(benchmark::kMillisecond)->MinTime(2.0);
// Literal mode runs the short prefix once, not for a minimum time like the others.
BENCHMARK(BM_LiteralLines)->Unit(benchmark::kMillisecond)->Iterations(1);

// TRatioReporter prints the console report and keeps each run's counters for the ratios.
class TRatioReporter : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal, so a saved report stays plain text.
  TRatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

  // Counters are stored by full run name before the console prints them; a later run with the same
  // name overwrites the earlier one.
  void ReportRuns(const std::vector<Run>& reports) override {
    for (const auto& run : reports) {
      _Counters[run.benchmark_name()] = run.counters;
    }
    ConsoleReporter::ReportRuns(reports);
  }

  // Counter returns a counter of the first run whose name starts with prefix, or 0.
  double Counter(const std::string& prefix, const std::string& counter) const {
    // Run names carry suffixes after the benchmark name, so lookup is by prefix in the map's
    // sorted order; a trailing slash such as in "BM_OneParagraph/1/" keeps it from matching an
    // argument like 10.
    for (const auto& [name, counters] : _Counters) {
      if (name.starts_with(prefix)) {
        const auto value = counters.find(counter);
        return value == counters.end() ? 0 : value->second.value;
      }
    }
    return 0;
  }

 private:
  std::map<std::string, benchmark::UserCounters> _Counters;
};

void PrintRatio(const char* what, double numerator, double denominator) {
  // A filtered-out or missing run yields 0 from Counter, so its ratio is skipped rather than
  // printed as zero or infinity.
  if (numerator > 0 && denominator > 0) {
    std::printf("%s: %.2f\n", what, numerator / denominator);
  }
}

}  // namespace
}  // namespace lexipulse

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  // Calling it before any benchmark makes the dictionary's first-use cost fall outside the timed
  // loops.
  lexipulse::BenchDictionary();
  lexipulse::TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf(
      "\nDictionary of %zu lines; 1 MB text in %zu lines, %zu code units; literal prefix %zu "
      "code units\n",
      lexipulse::BenchDictionary().Lines().size(), lexipulse::Lines(1).size(),
      lexipulse::LinesText().size(), lexipulse::LiteralPrefix().size());
  // Both sides are words per second, so a value above 1 means the pipeline outruns literal mode.
  lexipulse::PrintRatio("Speed-up of the pipeline over literal mode (words per second)",
                        reporter.Counter("BM_Lines/", "words_per_second"),
                        reporter.Counter("BM_LiteralLines/", "words_per_second"));
  lexipulse::PrintRatio("One paragraph vs lines (words per second)",
                        reporter.Counter("BM_OneParagraph/1/", "words_per_second"),
                        reporter.Counter("BM_Lines/", "words_per_second"));
  // A value near 1 means time per MB stays flat as the paragraph grows fourfold.
  lexipulse::PrintRatio("Time per MB, 4 MB paragraph vs 1 MB paragraph",
                        reporter.Counter("BM_OneParagraph/4/", "seconds_per_MB"),
                        reporter.Counter("BM_OneParagraph/1/", "seconds_per_MB"));
  lexipulse::PrintRatio(
      "Dictionary first with heteronyms vs without them (time per MB; at most 1.10)",
      reporter.Counter("BM_DictionaryFirstLines/", "seconds_per_MB"),
      reporter.Counter("BM_DictionaryFirstWithoutHeteronymsLines/", "seconds_per_MB"));
  benchmark::Shutdown();
  return 0;
}
