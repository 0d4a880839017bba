// Stress Text in the offscreen window against the pipeline behind a host that shows nothing, in
// one run, on texts of about a megabyte: prose in lines, the same prose as one line, and one
// unbroken word, the prose in the classic and in the highlight style. Prints the ratio and the
// longest pause of the event loop for each text, and fails when, on the 1 MB line in the classic
// style, the window takes more than three times as long or leaves input waiting longer than
// 100 ms.
//
// Besides, reading the source box's text whole, on texts of 15, 30 and 60 MB, printed as time
// per MB, which stays flat while reading is linear in the text; and the pauses of the event loop
// during Stress Text on sources of 15, 30 and 60 MB, with Mark Unknown Words off and on: the
// longest one, and those at the start and at the end of the run, where the whole text is read,
// split and counted, the previous result emptied, the last of the result written and the run's
// text freed. The longest pause should not grow with the text.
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
// A run's first gap starts when the click starts it, before the source box is read, and its
// last one ends when the run returns, so the work before the first and after the last turn
// counts as well; those two gaps are kept apart too.
// Child is the control of window named name.
template <typename T>
T* Child(const QObject& window, const char* name) {
  return window.findChild<T*>(QLatin1String(name));
}

class TTimedWindow : public TfLexipulse {
 public:
  qint64 longestPauseMs = 0;
  qint64 startPauseMs = 0;
  qint64 endPauseMs = 0;

  TTimedWindow() {
    QObject::connect(&_Turns, &QTimer::timeout, [this] { Turn(); });
    _Turns.start(0);
  }

  void Click() {
    _SinceLastTurn.start();
    _Started = true;
    btnStressClick();
    endPauseMs = std::max(endPauseMs, _SinceLastTurn.elapsed());
    Turn();
    _SinceLastTurn.invalidate();
  }

 private:
  void Turn() {
    if (_SinceLastTurn.isValid()) {
      const qint64 pause = _SinceLastTurn.elapsed();
      longestPauseMs = std::max(longestPauseMs, pause);
      if (_Started) {
        startPauseMs = std::max(startPauseMs, pause);
        _Started = false;
      }
      _SinceLastTurn.start();
    }
  }

  QTimer _Turns;
  QElapsedTimer _SinceLastTurn;
  bool _Started = false;
};

std::map<std::string, double> gLongestPauses;

void BM_WindowStressText(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  TTimedWindow window;
  // The window is never closed, so the choice is kept in no settings.
  Child<QAction>(window, state.range(1) == kHighlightStyle ? "mnHighlight" : "mnClassic")
      ->setChecked(true);
  window.show();
  Child<TTextBox>(window, "mSource")
      ->SetText(QString::fromStdU16String(Source(kind))
                    .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  QApplication::processEvents();
  for (auto _ : state) {
    window.Click();
  }
  state.SetLabel(Label(state));
  state.counters["result_lines"] = Child<TTextBox>(window, "mTarget")->blockCount();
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

constexpr std::size_t kMegabyte = 1'000'000;
constexpr char kReadName[] = "BM_ReadSourceText";
constexpr int kReadSizes[] = {15, 30, 60};
constexpr const char* kReadKinds[] = {"lines", "lines and one long line"};

// LargeSource is prose of about megabytes MB in lines broken at LF, as a file opened in the
// window gives it; with a long line first, which the box holds in pieces.
QString LargeSource(std::size_t megabytes, bool longLine) {
  std::u16string text;
  if (longLine) {
    text = JoinLines(BenchLines(4 * TTextBox::kChunk), u" ") + u"\n";
  }
  text += JoinLines(BenchLines(megabytes * kMegabyte), u"\n");
  return QString::fromStdU16String(text);
}

// Reading the source box's text, as every run begins: the lines joined with CR LF.
void BM_ReadSourceText(benchmark::State& state) {
  const auto megabytes = static_cast<std::size_t>(state.range(0));
  TfLexipulse window;
  Child<TTextBox>(window, "mSource")->SetText(LargeSource(megabytes, state.range(1) == 1));
  std::size_t size = 0;
  for (auto _ : state) {
    size = window.SourceText().size();
    benchmark::DoNotOptimize(size);
  }
  state.SetLabel(std::to_string(megabytes) + " MB, " + kReadKinds[state.range(1)]);
  state.counters["pieces"] = Child<TTextBox>(window, "mSource")->HasPieces() ? 1 : 0;
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(size * 2));
}

void ReadSizes(benchmark::internal::Benchmark* benchmark) {
  for (const int longLine : {0, 1}) {
    for (const int megabytes : kReadSizes) {
      benchmark->Args({megabytes, longLine});
    }
  }
}

BENCHMARK(BM_ReadSourceText)->Unit(benchmark::kMillisecond)->Iterations(2)->Apply(ReadSizes);

// Stress Text on large sources of prose in lines, in the classic style, with Mark Unknown Words
// off and on: the longest pause of the event loop during the run, and the pauses at its start
// and at its end. The result box holds as much text as the run will give before the run begins,
// as after an earlier run, so that the start also empties it.
constexpr int kLargeSizes[] = {15, 30, 60};
struct TLargeRunPauses {
  double Longest = -1;
  double Start = 0;
  double End = 0;
};
std::map<std::pair<int, int>, TLargeRunPauses> gLargeRuns;

void BM_WindowStressLargeText(benchmark::State& state) {
  const auto megabytes = static_cast<std::size_t>(state.range(0));
  const bool marks = state.range(1) == 1;
  TTimedWindow window;
  Child<QAction>(window, "mnClassic")->setChecked(true);
  // Triggered as a user chooses it, so that the window takes the choice.
  auto* markUnknown = Child<QAction>(window, "mnMarkUnknown");
  if (markUnknown->isChecked() != marks) {
    markUnknown->trigger();
  }
  window.show();
  const QString source = LargeSource(megabytes, false);
  Child<TTextBox>(window, "mSource")->SetText(source);
  for (auto _ : state) {
    state.PauseTiming();
    Child<TTextBox>(window, "mTarget")->SetText(source);
    QApplication::processEvents();
    window.longestPauseMs = window.startPauseMs = window.endPauseMs = 0;
    state.ResumeTiming();
    window.Click();
  }
  state.SetLabel(std::to_string(megabytes) + " MB in lines, classic, marks " +
                 (marks ? "on" : "off"));
  state.counters["longest_pause_ms"] = static_cast<double>(window.longestPauseMs);
  state.counters["start_pause_ms"] = static_cast<double>(window.startPauseMs);
  state.counters["end_pause_ms"] = static_cast<double>(window.endPauseMs);
  gLargeRuns[{static_cast<int>(megabytes), marks ? 1 : 0}] = {
      static_cast<double>(window.longestPauseMs), static_cast<double>(window.startPauseMs),
      static_cast<double>(window.endPauseMs)};
}

void LargeSizesAndMarks(benchmark::internal::Benchmark* benchmark) {
  for (const int megabytes : kLargeSizes) {
    for (const int marks : {0, 1}) {
      benchmark->Args({megabytes, marks});
    }
  }
}

BENCHMARK(BM_WindowStressLargeText)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Apply(LargeSizesAndMarks);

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
    for (const int longLine : {0, 1}) {
      std::printf("reading the source text, %s:", lexipulse::kReadKinds[longLine]);
      for (const int megabytes : lexipulse::kReadSizes) {
        const auto read =
            reporter.realTimes.find(std::string(lexipulse::kReadName) + "/" +
                                    std::to_string(megabytes) + "/" + std::to_string(longLine));
        if (read != reporter.realTimes.end()) {
          std::printf(" %d MB %.1f ms/MB", megabytes, read->second / megabytes);
        }
      }
      std::printf("\n");
    }
    for (const auto& [run, pauses] : lexipulse::gLargeRuns) {
      std::printf(
          "Stress Text on %d MB in lines, classic, marks %s: longest pause %.0f ms, at the start "
          "%.0f ms, at the end %.0f ms\n",
          run.first, run.second == 1 ? "on" : "off", pauses.Longest, pauses.Start, pauses.End);
    }
    benchmark::Shutdown();
  }
  lexipulse::FreeDictionary();
  return result;
}
