// Stress Text in the offscreen window against the pipeline behind a host that shows nothing, in
// one run, on texts of about a megabyte: prose in lines, the same prose as one line, and one
// unbroken word, the prose in the classic and in the highlight style. Prints the ratio and the
// longest pause of the event loop for each text, and fails when, on the 1 MB line in the classic
// style, the window takes more than three times as long or leaves input waiting longer than
// 100 ms.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QPlainTextEdit>
#include <QString>
#include <QTimer>
#include <QtGlobal>
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "app/TextBox.h"
#include "app/uLexipulse.h"
#include "bench/BenchText.h"
#include "engine/Dictionary.h"
#include "pipeline/QuietHost.h"
#include "pipeline/StressHost.h"
#include "pipeline/StressSourceText.h"

namespace lexipulse {
namespace {

constexpr std::size_t kTextSize = 1'000'000;
constexpr double kAllowedRatio = 3.0;
constexpr double kAllowedPauseMs = 100.0;
constexpr char kConsoleName[] = "BM_ConsolePipeline";
constexpr char kWindowName[] = "BM_WindowStressText";

enum TTextKind { kLines, kOneLine, kOneWord };
constexpr const char* kTextNames[] = {"lines", "one line", "one word"};

const std::u16string& Source(int kind) {
  static const std::vector<std::u16string> lines = BenchLines(kTextSize);
  static const std::u16string sources[] = {
      JoinLines(lines, u"\r\n"),
      JoinLines(lines, u" "),
      std::u16string(kTextSize, u'a'),
  };
  return sources[kind];
}

// The styles a text is stressed in: the design's, and the highlight style, which the window
// draws as formats over the stressed letters.
enum TStyleKind { kClassicStyle, kHighlightStyle };
constexpr const char* kStyleNames[] = {"classic", "highlight"};

TStressOptions OptionsOf(int style) {
  TStressOptions options;
  if (style == kHighlightStyle) {
    options.Style = TNotationStyle::Highlight;
  }
  return options;
}

std::string Label(const benchmark::State& state) {
  return std::string(kTextNames[state.range(0)]) + ", " + kStyleNames[state.range(1)];
}

void BM_ConsolePipeline(benchmark::State& state) {
  const std::u16string& source = Source(static_cast<int>(state.range(0)));
  const TStressOptions options = OptionsOf(static_cast<int>(state.range(1)));
  for (auto _ : state) {
    TQuietHost host;
    TParagraphPlanner planner(LoadedDictionary(), options);
    benchmark::DoNotOptimize(StressSourceText(source, host, planner));
  }
  state.SetLabel(Label(state));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(source.size() * 2));
}

// The window with a clock on the event loop: a zero timer fires at every turn of the loop,
// so the longest gap between two of its shots is the longest the window left input waiting.
// A run's first gap starts when the click starts it, after the source box has been read, and
// its last one ends when the run returns, so the work before the first and after the last
// turn counts as well.
class TTimedWindow : public TfLexipulse {
 public:
  qint64 longestPauseMs = 0;

  TTimedWindow() {
    QObject::connect(&_Turns, &QTimer::timeout, [this] { Turn(); });
    _Turns.start(0);
  }

  void ClearResult() override {
    if (Controller().RunDepth() == 1) {
      _SinceLastTurn.start();
    }
    TfLexipulse::ClearResult();
  }

  void Click() {
    btnStressClick();
    Turn();
    _SinceLastTurn.invalidate();
  }

 private:
  void Turn() {
    if (_SinceLastTurn.isValid()) {
      longestPauseMs = std::max(longestPauseMs, _SinceLastTurn.elapsed());
      _SinceLastTurn.start();
    }
  }

  QTimer _Turns;
  QElapsedTimer _SinceLastTurn;
};

std::map<std::string, double> gLongestPauses;

void BM_WindowStressText(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  TTimedWindow window;
  // The window is never closed, so the choice is kept in no settings.
  window
      .findChild<QAction*>(state.range(1) == kHighlightStyle ? QStringLiteral("mnHighlight")
                                                             : QStringLiteral("mnClassic"))
      ->setChecked(true);
  window.show();
  window.findChild<TTextBox*>(QStringLiteral("mSource"))
      ->SetText(QString::fromStdU16String(Source(kind))
                    .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  QApplication::processEvents();
  for (auto _ : state) {
    window.Click();
  }
  state.SetLabel(Label(state));
  state.counters["result_lines"] =
      window.findChild<QPlainTextEdit*>(QStringLiteral("mTarget"))->blockCount();
  state.counters["longest_pause_ms"] = static_cast<double>(window.longestPauseMs);
  gLongestPauses["/" + std::to_string(kind) + "/" + std::to_string(state.range(1))] =
      static_cast<double>(window.longestPauseMs);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Source(kind).size() * 2));
}

// The texts in each style; one unbroken word has no letters to draw, so it runs classic only.
void TextsAndStyles(benchmark::internal::Benchmark* benchmark) {
  for (const int kind : {kLines, kOneLine}) {
    for (const int style : {kClassicStyle, kHighlightStyle}) {
      benchmark->Args({kind, style});
    }
  }
  benchmark->Args({kOneWord, kClassicStyle});
}

BENCHMARK(BM_ConsolePipeline)->Unit(benchmark::kMillisecond)->Iterations(3)->Apply(TextsAndStyles);
BENCHMARK(BM_WindowStressText)->Unit(benchmark::kMillisecond)->Iterations(3)->Apply(TextsAndStyles);

// Keeps the console output and remembers the real time per iteration of each benchmark.
class TRatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> realTimes;

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      realTimes[run.run_name.function_name + "/" + run.run_name.args] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace
}  // namespace lexipulse

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  lexipulse::LoadDictionary();
  int result = 0;
  {
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::printf("Texts of %zu UTF-16 code units\n", lexipulse::kTextSize);
    lexipulse::TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const int kind : {lexipulse::kLines, lexipulse::kOneLine, lexipulse::kOneWord}) {
      for (const int style : {lexipulse::kClassicStyle, lexipulse::kHighlightStyle}) {
        const std::string arg = "/" + std::to_string(kind) + "/" + std::to_string(style);
        const auto console = reporter.realTimes.find(lexipulse::kConsoleName + arg);
        const auto window = reporter.realTimes.find(lexipulse::kWindowName + arg);
        if (console == reporter.realTimes.end() || window == reporter.realTimes.end()) {
          continue;
        }
        const double ratio = window->second / console->second;
        const double pause = lexipulse::gLongestPauses[arg];
        std::printf(
            "%s, %s: window / console time %.2f (allowed %.1f), longest pause %.0f ms (allowed "
            "%.0f)\n",
            lexipulse::kTextNames[kind], lexipulse::kStyleNames[style], ratio,
            lexipulse::kAllowedRatio, pause, lexipulse::kAllowedPauseMs);
        // The goal is set for one long line in the classic style; the other texts are shown
        // beside it.
        const bool goal = kind == lexipulse::kOneLine && style == lexipulse::kClassicStyle;
        if (goal && (ratio > lexipulse::kAllowedRatio || pause > lexipulse::kAllowedPauseMs)) {
          result = 1;
        }
      }
    }
    benchmark::Shutdown();
  }
  lexipulse::FreeDictionary();
  return result;
}
