#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "pattern/CaseMapping.h"
#include "pattern/Lines.h"
#include "pattern/Utf.h"
#include "pipeline/Delimited.h"
#include "pipeline/Explain.h"
#include "pipeline/QuietHost.h"
#include "pipeline/RunController.h"
#include "pipeline/SampleText.h"
#include "pipeline/StressSourceText.h"
#include "tests/support/BuiltInDictionary.h"

namespace lexipulse {
namespace {

using TLines = std::vector<std::u16string>;

constexpr char16_t kIdleCaption[] = u"Lexipulse";
const std::u16string kNoBreakSpace = u"\u00A0";

std::string Utf8(const std::u16string& text) { return Utf16ToUtf8(text); }

std::u16string Decimal(std::int64_t value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

// ResultLines are the lines the pipeline's run of source gives, the closing line included.
TLines ResultLines(const std::u16string& source, TStressOptions options = {}) {
  TFinalTextHost host;
  TParagraphPlanner planner(BuiltInDictionary(), options);
  StressSourceText(source, host, planner);
  TLines lines = SplitLines(host.Text());
  lines.insert(lines.end(), host.Appended().begin(), host.Appended().end());
  return lines;
}

// The lines of the first paragraphs of a result, as a box keeping only them shows them.
TLines FirstParagraphLines(const TResultText& result, std::size_t count) {
  std::u16string text;
  for (std::size_t p = 0; p < count; ++p) {
    text += (p > 0 ? u"\n" : u"") + result.Paragraph(p);
  }
  if (text.ends_with(u'\r')) {
    text.pop_back();
  }
  return SplitLines(text);
}

class TFakeWindow;

// TPieceReader reads a fake window's source as it is at each read, in pieces of the window's
// piece size, and notices when the source is set anew (SetSource).
class TPieceReader : public TSourceReader {
 public:
  explicit TPieceReader(const TFakeWindow& window);
  bool Read(std::u16string& text, std::size_t pieceUnits) override;
  bool Changed() const override;

 private:
  const TFakeWindow& _Window;
  int _Revision;
  std::size_t _At = 0;
};

// TFakeWindow is a window without a toolkit: it shows what the controller gives it in plain
// fields, holds its result box as lines, and writes down the calls that bracket a run. OnPump
// runs inside every event pump, where a user's commands would run. With a PieceSize it gives
// its source in pieces; with a Lag its box catches up with a result, or lets go of the
// paragraphs a stop leaves out, only after that many WriteResult calls that are not whole.
class TFakeWindow : public TRunWindow {
 public:
  std::u16string Source;
  int SourceRevision = 0;
  std::size_t PieceSize = 0;
  std::size_t PiecesAsked = 0;
  int Lag = 0;
  TStressOptions Options;
  std::u16string Title = kIdleCaption;
  std::u16string Status = u"Status";
  std::u16string Word;
  TProgress WordBar;
  TProgress ParagraphBar;
  TTotalProgress Total;
  TLines Box;
  bool Running = false;
  int Clears = 0;
  int Pumps = 0;
  int StatusShown = 0;
  int TotalShown = 0;
  int KeptDone = 0;
  int Starts = 0;
  int Ends = 0;
  int Deepest = 0;
  std::function<void(int pump)> OnPump;
  TRunController* Controller = nullptr;
  // The unknown words of each paragraph done of the latest result, as the window was told.
  std::vector<std::vector<TTextSpan>> UnknownWords;
  // The phase of the run at each pump.
  std::vector<TRunPhase> PumpPhases;

  void SetSource(std::u16string source) {
    Source = std::move(source);
    ++SourceRevision;
  }

  std::u16string SourceText() const override { return Source; }
  std::unique_ptr<TSourceReader> ReadSource() const override {
    if (PieceSize == 0) {
      return TRunWindow::ReadSource();
    }
    return std::make_unique<TPieceReader>(*this);
  }
  TStressOptions ChosenOptions() const override { return Options; }
  std::u16string Caption() const override { return Title; }
  void ShowCaption(const std::u16string& text) override { Title = text; }
  void ShowStatus(const std::u16string& text) override {
    Status = text;
    ++StatusShown;
  }
  void ShowWord(const std::u16string& text) override { Word = text; }
  void ShowProgress(TProgress word, TProgress paragraph) override {
    WordBar = word;
    ParagraphBar = paragraph;
  }
  void ShowTotalProgress(const TTotalProgress& progress) override {
    Total = progress;
    ++TotalShown;
  }
  void ClearResult() override {
    ++Clears;
    Box.clear();
    UnknownWords.clear();
    _Latest = nullptr;
    _Behind = 0;
  }
  void SetResult(const TResultText& text) override {
    _Latest = &text;
    _Behind = Lag;
    if (text.ParagraphsDone() > 0) {
      UnknownWords.resize(text.ParagraphsDone());
      UnknownWords.back() = text.UnknownWords(text.ParagraphsDone() - 1);
    }
  }
  void WriteResult(bool whole) override {
    _Behind = whole ? 0 : std::max(0, _Behind - 1);
    if (_Behind > 0) {
      return;
    }
    if (_Latest != nullptr) {
      Box = SplitLines(_Latest->Text());
    }
    if (!_Kept.empty()) {
      Box = _Kept;
      _Kept.clear();
    }
  }
  bool ResultPending() const override { return _Behind > 0; }
  void KeepResultDone() override {
    ++KeptDone;
    _Kept =
        _Latest == nullptr ? TLines{} : FirstParagraphLines(*_Latest, _Latest->ParagraphsDone());
    _Latest = nullptr;
    _Behind = Lag;
    WriteResult(false);
  }
  void ForgetResult() override {
    _Latest = nullptr;
    _Behind = 0;
    _Kept.clear();
  }
  void AppendResultLine(const std::u16string& text) override {
    WriteResult(true);
    _Latest = nullptr;
    Box.push_back(text);
  }
  void RunStarted(const TStressOptions&) override {
    Running = true;
    ++Starts;
    Deepest = std::max(Deepest, Controller->RunDepth());
  }
  void RunEnded() override {
    Running = false;
    ++Ends;
  }
  void PumpEvents() override {
    const int pump = Pumps++;
    Deepest = std::max(Deepest, Controller->RunDepth());
    PumpPhases.push_back(Controller->Phase());
    if (OnPump) {
      OnPump(pump);
    }
  }

 private:
  const TResultText* _Latest = nullptr;
  int _Behind = 0;
  // The lines a stop keeps, once the box has let go of the rest.
  TLines _Kept;
};

TPieceReader::TPieceReader(const TFakeWindow& window)
    : _Window(window), _Revision(window.SourceRevision) {}

bool TPieceReader::Read(std::u16string& text, std::size_t) {
  const std::size_t size = std::min(_Window.PieceSize, _Window.Source.size() - _At);
  text += _Window.Source.substr(_At, size);
  _At += size;
  return _At < _Window.Source.size();
}

bool TPieceReader::Changed() const { return _Window.SourceRevision != _Revision; }

// A fake window with its controller, on a clock that stands still unless a test moves it.
struct TRig {
  TFakeWindow Window;
  std::int64_t Now = 1000;
  TRunController Controller{Window, BuiltInDictionary(), [this] { return Now; }};

  explicit TRig(std::u16string source, TStressOptions options = {}) {
    Window.SetSource(std::move(source));
    Window.Options = options;
    Window.Controller = &Controller;
    Controller.SetRefreshInterval(0);
  }
};

std::u16string FinalStatus(std::int64_t words) {
  return u"Lexipulse processed a total of " + Decimal(words) + u" words.";
}

// The window after a completed run shows the pipeline's result and the final texts; the status
// names the choices by which the result differs from the designed one.
TEST(RunControllerTest, CompletedRunShowsTheFinalTexts) {
  const std::u16string text = u"The photographer developed\r\nthe blorfen of  Cameroon.";
  struct TCase {
    const char* name;
    std::u16string source;
    TStressOptions options;
    std::u16string statusEnd;
  };
  const std::vector<TCase> cases = {
      {"first start", text, {}, u" words."},
      {"empty source", u"", {}, u" words."},
      {"sample", SampleText(), {}, u" words."},
      {"dictionary first, highlight, British",
       text,
       {.Order = TStressingOrder::DictionaryFirst,
        .Style = TNotationStyle::Highlight,
        .Variant = TVariant::British},
       u" words, dictionary first, highlight, British."},
      {"accents and secondary stress",
       text,
       {.Style = TNotationStyle::Accents, .Secondary = TSecondaryStress::BeforePrimary},
       u" words, accents, secondary stress."},
      {"all secondary stress",
       text,
       {.Secondary = TSecondaryStress::All},
       u" words, all secondary stress."},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TRig rig(c.source, c.options);
    rig.Controller.StressText();
    const TFakeWindow& w = rig.Window;
    EXPECT_EQ(w.Box, ResultLines(c.source, c.options));
    const std::int64_t words = CountWordItems(std::u16string_view(c.source));
    std::u16string status = FinalStatus(words);
    status.replace(status.size() - 7, 7, c.statusEnd);
    EXPECT_EQ(Utf8(w.Status), Utf8(status));
    EXPECT_EQ(w.Title, kIdleCaption);
    EXPECT_TRUE(w.Word.empty());
    EXPECT_EQ(w.WordBar.Position, 0);
    EXPECT_EQ(w.ParagraphBar.Position, 0);
    EXPECT_EQ(w.Total.Done, words);
    EXPECT_EQ(w.Total.Total, words);
    EXPECT_FALSE(w.Running);
    EXPECT_EQ(w.Clears, 1);
    EXPECT_EQ(w.KeptDone, 0);
    EXPECT_EQ(rig.Controller.RunDepth(), 0);
    EXPECT_EQ(rig.Controller.ResultOptions(), c.options);

    // The lines of the run explain themselves as the pipeline cut them.
    const TLines lines = SplitLines(c.source);
    ASSERT_EQ(rig.Controller.ResultLineCount(), static_cast<int>(lines.size()));
    TParagraphPlanner planner(BuiltInDictionary(), c.options);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::vector<TExplanation> got = rig.Controller.ExplainResultLine(static_cast<int>(i));
      const std::vector<TExplanation> expected =
          ExplainLine(planner, lines[i], i + 1 < lines.size());
      ASSERT_EQ(got.size(), expected.size()) << "line " << i;
      for (std::size_t k = 0; k < got.size(); ++k) {
        EXPECT_EQ(got[k].Shown, expected[k].Shown);
        EXPECT_EQ(HowDecided(got[k]), HowDecided(expected[k]));
      }
    }
    EXPECT_TRUE(rig.Controller.ExplainResultLine(-1).empty());
    EXPECT_TRUE(rig.Controller.ExplainResultLine(static_cast<int>(lines.size())).empty());
  }
}

// Stress Text during a run ends it at that pump and stresses the source as it is then, never a
// run inside a run; the fresh run saves the idle caption, not the running one's.
TEST(RunControllerTest, StressTextDuringARunStartsAFreshRunOnTheCurrentSource) {
  const std::vector<std::u16string> sources = {u"Cameroon kangaroo,\r\nphotographer  ",
                                               u"senator senate"};
  struct TCase {
    const char* name;
    std::vector<int> pressAt;
    int runs;
  };
  const std::vector<TCase> cases = {
      {"at the first pump", {0}, 2},
      {"in the middle", {40}, 2},
      {"twice, the second time in the fresh run", {10, 12}, 3},
      {"twice at one pump", {30, 30}, 2},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TRig rig(SampleText());
    int presses = 0;
    rig.Window.OnPump = [&](int pump) {
      for (const int at : c.pressAt) {
        if (pump == at) {
          rig.Window.SetSource(sources[presses++]);
          rig.Controller.StressText();
        }
      }
    };
    rig.Controller.StressText();
    const std::u16string& expectedSource = sources[presses - 1];
    EXPECT_EQ(presses, static_cast<int>(c.pressAt.size()));
    EXPECT_EQ(rig.Window.Deepest, 1) << "never a run inside a run";
    EXPECT_EQ(rig.Window.Clears, c.runs) << "a fresh run after each pump with a press";
    EXPECT_EQ(rig.Window.Starts, rig.Window.Ends);
    EXPECT_EQ(rig.Window.Box, ResultLines(expectedSource));
    EXPECT_EQ(rig.Window.Status, FinalStatus(CountWordItems(std::u16string_view(expectedSource))));
    EXPECT_EQ(rig.Window.Title, kIdleCaption);
    EXPECT_TRUE(rig.Window.Word.empty());
    EXPECT_FALSE(rig.Window.Running);
    EXPECT_EQ(rig.Controller.ResultLineCount(),
              static_cast<int>(SplitLines(expectedSource).size()));
  }
}

// Stop ends the run at that pump: the result keeps the paragraphs done, without the closing
// line, and the status says where it stopped. Stop when idle does nothing.
TEST(RunControllerTest, StopKeepsTheParagraphsDoneAndSaysWhereItStopped) {
  const std::u16string source = SampleText();
  const TLines whole = ResultLines(source);
  const TLines paragraphs = SplitLines(source);
  for (const int stopParagraph : {0, 1, 7, 29}) {
    SCOPED_TRACE("stopped in paragraph " + std::to_string(stopParagraph));
    TRig rig(source);
    rig.Controller.Stop();
    const std::u16string running = u"Processing paragraph " + Decimal(stopParagraph) + u", word #0";
    rig.Window.OnPump = [&](int) {
      if (rig.Controller.Told().Caption == running) {
        rig.Controller.Stop();
      }
    };
    rig.Controller.StressText();
    const TFakeWindow& w = rig.Window;
    EXPECT_EQ(w.KeptDone, 1);
    const TLines kept(whole.begin(), whole.begin() + stopParagraph);
    EXPECT_EQ(w.Box, kept);
    std::int64_t done = 1;
    for (int p = 0; p < stopParagraph; ++p) {
      done += CountWordItems(std::u16string_view(paragraphs[p]));
    }
    EXPECT_EQ(Utf8(w.Status), Utf8(u"Stopped after " + Decimal(done) + u" of " +
                                   Decimal(CountWordItems(std::u16string_view(source))) +
                                   u" words; the result holds the lines done."));
    EXPECT_EQ(w.Title, kIdleCaption);
    EXPECT_TRUE(w.Word.empty());
    EXPECT_EQ(w.WordBar.Position, 0);
    EXPECT_EQ(w.ParagraphBar.Position, 0);
    EXPECT_FALSE(w.Running);
    EXPECT_EQ(rig.Controller.RunDepth(), 0);
    // The lines of a stopped run still explain themselves.
    EXPECT_EQ(rig.Controller.ResultLineCount(), static_cast<int>(paragraphs.size()));

    // The next run goes to its end.
    rig.Window.OnPump = nullptr;
    rig.Controller.StressText();
    EXPECT_EQ(rig.Window.Box, whole);
  }
}

// Quit ends the run at that pump without any of its closing steps, and no run starts after it.
TEST(RunControllerTest, QuitEndsTheRunAtOnceAndNoRunStartsAfterIt) {
  struct TCase {
    const char* name;
    bool restartToo;
    bool stopToo;
  };
  for (const TCase& c : {TCase{"quit", false, false}, TCase{"restart, then quit", true, false},
                         TCase{"quit, then stop", false, true}}) {
    SCOPED_TRACE(c.name);
    TRig rig(SampleText());
    std::u16string statusAtQuit;
    rig.Window.OnPump = [&](int pump) {
      if (pump == 25) {
        if (c.restartToo) {
          rig.Controller.StressText();
        }
        rig.Controller.Quit();
        if (c.stopToo) {
          rig.Controller.Stop();
        }
        statusAtQuit = rig.Controller.Told().Status;
      }
    };
    rig.Controller.StressText();
    const TFakeWindow& w = rig.Window;
    ASSERT_TRUE(statusAtQuit.starts_with(u"Processing paragraph "));
    EXPECT_EQ(w.Status, statusAtQuit) << "no word after the one at the quit";
    EXPECT_EQ(w.Pumps, 26);
    EXPECT_EQ(w.Clears, 1);
    EXPECT_EQ(w.KeptDone, 0);
    EXPECT_TRUE(std::find(w.Box.begin(), w.Box.end(), kNoBreakSpace) == w.Box.end());
    EXPECT_EQ(rig.Controller.RunDepth(), 0);
    EXPECT_EQ(w.Starts, 1);
    EXPECT_EQ(w.Ends, 1);
    EXPECT_EQ(rig.Controller.ResultLineCount(), 0);
    rig.Controller.StressText();
    EXPECT_EQ(w.Starts, 1) << "the program is ending";
  }
}

// The controls lag behind the host calls by at most the refresh interval, and events are pumped
// at most every kPumpIntervalMs; the clock is the test's, so nothing depends on timing.
TEST(RunControllerTest, RefreshAndPumpsFollowTheClock) {
  struct TStep {
    std::int64_t advanceMs;
    const char16_t* status;
    bool pumped;
    const char16_t* shown;
  };
  struct TCase {
    const char* name;
    int refreshMs;
    std::vector<TStep> steps;
  };
  const std::vector<TCase> cases = {
      {"every 50 ms",
       50,
       {{0, u"one", false, u"Processing paragraph 0, word #0"},
        {9, nullptr, false, u"Processing paragraph 0, word #0"},
        {1, nullptr, true, u"Processing paragraph 0, word #0"},
        {30, u"two", true, u"Processing paragraph 0, word #0"},
        {10, nullptr, true, u"two"},
        {50, u"three", true, u"three"}}},
      {"every 0 ms", 0, {{0, u"one", true, u"one"}, {0, u"two", true, u"two"}}},
      {"every hour",
       3600 * 1000,
       {{10, u"one", true, u"Processing paragraph 0, word #0"},
        {3599 * 1000, u"two", true, u"Processing paragraph 0, word #0"},
        {1000, nullptr, true, u"two"}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TRig rig(u"Cameroon kangaroo");
    rig.Controller.SetRefreshInterval(0);
    bool scripted = false;
    int step = 0;
    rig.Window.OnPump = [&](int) {
      if (scripted || rig.Controller.Told().Caption != u"Processing paragraph 0, word #0") {
        return;
      }
      // The second pump of the first word: everything told so far is shown at an interval of 0.
      scripted = true;
      ASSERT_EQ(rig.Window.Status, u"Processing paragraph 0, word #0");
      rig.Controller.SetRefreshInterval(c.refreshMs);
      for (const TStep& s : c.steps) {
        SCOPED_TRACE("step " + std::to_string(step++));
        rig.Now += s.advanceMs;
        if (s.status != nullptr) {
          rig.Controller.SetStatus(s.status);
        }
        const int pumps = rig.Window.Pumps;
        rig.Controller.PumpEvents();
        EXPECT_EQ(rig.Window.Pumps - pumps, s.pumped ? 1 : 0);
        EXPECT_EQ(Utf8(rig.Window.Status), Utf8(s.shown));
      }
    };
    rig.Controller.StressText();
    ASSERT_TRUE(scripted);
    EXPECT_EQ(step, static_cast<int>(c.steps.size()));
    EXPECT_EQ(rig.Window.Status, FinalStatus(2)) << "the end of a run shows all";
  }

  // A clock that stands still pumps once per run and shows the status once, at the end; when
  // no run is on, every call is shown at once.
  TRig rig(SampleText());
  rig.Controller.SetRefreshInterval(TRunController::kDefaultRefreshIntervalMs);
  rig.Controller.StressText();
  EXPECT_EQ(rig.Window.Pumps, 1);
  EXPECT_EQ(rig.Window.StatusShown, 1);
  EXPECT_EQ(rig.Window.Box, ResultLines(SampleText()));
  rig.Controller.SetStatus(u"idle");
  rig.Controller.ShowWord(u"word");
  rig.Controller.SetWordProgress(3, 4);
  EXPECT_EQ(rig.Window.Status, u"idle");
  EXPECT_EQ(rig.Window.Word, u"word");
  EXPECT_EQ(rig.Window.WordBar, (TProgress{3, 4}));
}

// The whole text's progress: words done of all, and the time left once a run has gone on for
// kTimeLeftAfterMs, in seconds or, from two minutes on, in whole minutes.
TEST(RunControllerTest, TotalProgressTellsTheTimeLeftOnLongRuns) {
  struct TCase {
    int words;
    std::int64_t elapsedMs;
    const char16_t* text;
  };
  for (const TCase& c :
       {TCase{4, 0, u"1 of 4 words"}, TCase{4, 1999, u"1 of 4 words"},
        TCase{4, 2000, u"1 of 4 words, 6 s left"}, TCase{4, 3000, u"1 of 4 words, 9 s left"},
        TCase{41, 3000, u"1 of 41 words, 2 min left"},
        TCase{200, 3000, u"1 of 200 words, 10 min left"}}) {
    SCOPED_TRACE(Utf8(c.text));
    std::u16string source = u"word";
    for (int i = 1; i < c.words; ++i) {
      source += u" word";
    }
    TRig rig(source);
    bool seen = false;
    rig.Window.OnPump = [&](int pump) {
      if (pump == 0) {
        rig.Now += c.elapsedMs;
        rig.Controller.PumpEvents();
        seen = true;
        EXPECT_EQ(rig.Window.Total.Done, 1);
        EXPECT_EQ(rig.Window.Total.Total, c.words);
        EXPECT_EQ(Utf8(rig.Window.Total.Text), Utf8(c.text));
      }
    };
    rig.Controller.StressText();
    EXPECT_TRUE(seen);
  }
}

// TInterruptingHost writes down the calls of a run, and tells the pipeline to end the run at
// the interruptAt-th question.
class TInterruptingHost : public TQuietHost {
 public:
  explicit TInterruptingHost(int interruptAt) : _InterruptAt(interruptAt) {}

  std::vector<std::string> Calls;

  void ClearResult() override { Calls.push_back("ClearResult"); }
  void PumpEvents() override { Calls.push_back("PumpEvents"); }
  void SetStatus(const std::u16string& text) override {
    Calls.push_back("SetStatus " + Utf8(text));
  }
  void AppendResultLine(const std::u16string&) override { Calls.push_back("AppendResultLine"); }
  void ResetProgress() override { Calls.push_back("ResetProgress"); }
  bool Interrupted() override { return ++_Asked == _InterruptAt; }

 private:
  int _InterruptAt;
  int _Asked = 0;
};

// A host that says the run is interrupted ends it right after that pump: the pipeline returns
// the items visited so far and makes none of its closing calls.
TEST(RunControllerTest, PipelineEndsAtOnceWhenTheHostSaysItIsInterrupted) {
  struct TCase {
    int interruptAt;
    int visited;
    const char* lastStatus;
  };
  for (const TCase& c : {TCase{1, 1, nullptr}, TCase{2, 1, "Processing paragraph 0, word #0"},
                         TCase{5, 3, "Processing paragraph 0, word #1"},
                         TCase{8, 4, "Processing paragraph 0, word #3"},
                         TCase{9, 5, "Processing paragraph 0, word #3"}}) {
    SCOPED_TRACE(c.interruptAt);
    TInterruptingHost host(c.interruptAt);
    TParagraphPlanner planner(BuiltInDictionary(), {});
    EXPECT_EQ(StressSourceText(u"Cameroon kangaroo  senate\r\nphotograph", host, planner),
              c.visited);
    ASSERT_FALSE(host.Calls.empty());
    EXPECT_EQ(host.Calls.back(), "PumpEvents");
    EXPECT_EQ(std::count(host.Calls.begin(), host.Calls.end(), "PumpEvents"), c.interruptAt);
    const auto status = std::find_if(host.Calls.rbegin(), host.Calls.rend(), [](const auto& call) {
      return call.starts_with("SetStatus ");
    });
    EXPECT_EQ(status == host.Calls.rend() ? std::string() : status->substr(10),
              c.lastStatus == nullptr ? std::string() : std::string(c.lastStatus));
  }
  // A host that never says so sees the whole run, closing calls and all.
  TInterruptingHost host(0);
  TParagraphPlanner planner(BuiltInDictionary(), {});
  EXPECT_EQ(StressSourceText(u"Cameroon kangaroo  senate\r\nphotograph", host, planner), 5);
  EXPECT_EQ(host.Calls.back(), "ResetProgress");
  EXPECT_EQ(std::count(host.Calls.begin(), host.Calls.end(), "PumpEvents"), 10);
}

// Where the words the explanations call unknown or guessed lie in each line as the result shows
// it: the explained word of each such item, found in the item as shown, positions counted in the
// line.
std::vector<std::vector<TTextSpan>> ExplainedUnknownWords(const std::u16string& source,
                                                          TStressOptions options) {
  TParagraphPlanner planner(BuiltInDictionary(), options);
  const TLines lines = SplitLines(source);
  std::vector<std::vector<TTextSpan>> words(lines.size());
  for (std::size_t l = 0; l < lines.size(); ++l) {
    std::size_t start = 0;
    for (const TExplanation& item : ExplainLine(planner, lines[l], l + 1 < lines.size())) {
      if (item.Unknown() || item.Guessed()) {
        // Compared without accents, which the classic style's capitals and a typed é both carry.
        std::u16string shown = item.Shown;
        std::u16string word = item.Word;
        for (char16_t& c : shown) c = UnmarkedLetter(c);
        for (char16_t& c : word) c = UnmarkedLetter(c);
        const std::size_t at = AsciiLowerCase(shown).find(word);
        EXPECT_NE(at, std::u16string::npos) << Utf8(item.Shown);
        if (at != std::u16string::npos) {
          words[l].push_back({start + at, start + at + item.Word.size(), item.Guessed()});
        }
      }
      start += item.Shown.size() + 1;
    }
  }
  return words;
}

// The run tells the window where the unknown words of each paragraph done lie, and they are
// exactly those the explanations of its lines give, in every style and order.
TEST(RunControllerTest, UnknownWordsOfTheRunAreThoseTheExplanationsGive) {
  const std::u16string source =
      u"Cameroon (Blorfen), the zorbling\r\n\r\n  qwertyx  developed PLINTHOX\r\n"
      u"we will record the record of a blorfen's ZORBLING-fest\r\n"
      u"fianc\u00E9e Blorfen\u00E9 \u201Cqwertyx\u201D \"plinthox\"\r\nend blorfen well-zorbled\r\n"
      u"O'Plinthox qwertyx-fest";
  std::size_t unknown = 0;
  std::size_t guessed = 0;
  for (const TStressingOrder order :
       {TStressingOrder::RulesFirst, TStressingOrder::DictionaryFirst}) {
    for (const TNotationStyle style :
         {TNotationStyle::Classic, TNotationStyle::Accents, TNotationStyle::Highlight}) {
      const TStressOptions options{.Order = order, .Style = style};
      std::u16string name = u"rules first, classic";
      for (const std::u16string& note : RunNotes(options)) {
        name += u", " + note;
      }
      SCOPED_TRACE(Utf8(name));
      TRig rig(source, options);
      rig.Controller.StressText();
      const std::vector<std::vector<TTextSpan>> expected = ExplainedUnknownWords(source, options);
      ASSERT_EQ(rig.Window.UnknownWords.size(), expected.size());
      for (std::size_t l = 0; l < expected.size(); ++l) {
        EXPECT_EQ(rig.Window.UnknownWords[l], expected[l]) << "line " << l;
        unknown += expected[l].size();
        guessed += static_cast<std::size_t>(
            std::count_if(expected[l].begin(), expected[l].end(),
                          [](const TTextSpan& span) { return span.Guessed; }));
      }
    }
  }
  EXPECT_GE(unknown, 6u * 8u) << "the text holds unknown words in every style and order";
  EXPECT_GE(guessed, 3u * 4u) << "the dictionary-first order guesses the made-up words";
}

// A reference count of word items: the text's lines, each with one item per space and one of
// its own, and none for an empty last line.
std::int64_t ItemsOfLines(const std::u16string& text) {
  std::int64_t items = 0;
  std::u16string line;
  std::vector<std::u16string> lines;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\n' || text[i] == u'\r') {
      lines.push_back(line);
      line.clear();
      if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
        ++i;
      }
    } else {
      line += text[i];
    }
  }
  if (!text.empty()) {
    lines.push_back(line);
  }
  for (std::size_t l = 0; l < lines.size(); ++l) {
    if (l + 1 < lines.size() || !lines[l].empty()) {
      items += 1 + std::count(lines[l].begin(), lines[l].end(), u' ');
    }
  }
  return items;
}

// The counter takes a text in pieces cut anywhere, a CR LF included, and counts what the whole
// text counts, which is what its lines give.
TEST(RunControllerTest, WordItemsCountedInPiecesAddUpToTheWhole) {
  std::mt19937 random(20240613);
  const std::u16string alphabet = u"a \r\n";
  std::vector<std::u16string> texts = {
      u"",      u" ",      u"\r",           u"\n",      u"\r\n",       u"a",
      u"a\r\n", u"\r\r\n", u"a b\r\n\r\nc", u"  \r\n ", u"a\rb\nc\r\n"};
  for (int k = 0; k < 300; ++k) {
    std::u16string text;
    const int length = static_cast<int>(random() % 12);
    for (int i = 0; i < length; ++i) {
      text += alphabet[random() % alphabet.size()];
    }
    texts.push_back(text);
  }
  for (const std::u16string& text : texts) {
    SCOPED_TRACE(Utf8(text));
    const std::int64_t expected = ItemsOfLines(text);
    ASSERT_EQ(CountWordItems(std::u16string_view(text)), expected);
    // Every way to cut the text in two and in three.
    for (std::size_t a = 0; a <= text.size(); ++a) {
      for (std::size_t b = a; b <= text.size(); ++b) {
        TWordItemCounter<char16_t> counter;
        const std::u16string_view view(text);
        counter.Add(view.substr(0, a));
        counter.Add(view.substr(a, b - a));
        counter.Add(view.substr(b));
        ASSERT_EQ(counter.Total(), expected) << "cut at " << a << " and " << b;
      }
    }
  }
}

// A source read in pieces, with events pumped between them, gives the run of the whole text:
// the same result, count, lines and explanations.
TEST(RunControllerTest, SourceReadInPiecesGivesTheRunOfTheWholeText) {
  const std::vector<std::u16string> sources = {
      u"", u"one", u"Cameroon kangaroo,\r\nphotographer  \r\n\r\nthe blorfen\r\n", u"\r\n\r\n",
      SampleText()};
  for (const std::u16string& source : sources) {
    TRig whole(source);
    whole.Controller.StressText();
    for (const std::size_t piece :
         {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{64}}) {
      SCOPED_TRACE(Utf8(source.substr(0, 20)) + ", pieces of " + std::to_string(piece));
      TRig rig(source);
      rig.Window.PieceSize = piece;
      rig.Controller.StressText();
      EXPECT_EQ(rig.Window.Box, whole.Window.Box);
      EXPECT_EQ(rig.Window.Status, whole.Window.Status);
      EXPECT_EQ(rig.Window.Total.Total, whole.Window.Total.Total);
      ASSERT_EQ(rig.Controller.ResultLineCount(), whole.Controller.ResultLineCount());
      for (int line = 0; line < rig.Controller.ResultLineCount(); ++line) {
        const std::vector<TExplanation> got = rig.Controller.ExplainResultLine(line);
        const std::vector<TExplanation> expected = whole.Controller.ExplainResultLine(line);
        ASSERT_EQ(got.size(), expected.size());
        for (std::size_t k = 0; k < got.size(); ++k) {
          EXPECT_EQ(got[k].Item, expected[k].Item);
          EXPECT_EQ(HowDecided(got[k]), HowDecided(expected[k]));
        }
      }
      const auto reading = std::count(rig.Window.PumpPhases.begin(), rig.Window.PumpPhases.end(),
                                      TRunPhase::Reading);
      EXPECT_EQ(reading, source.size() > piece ? static_cast<long>((source.size() - 1) / piece) : 0)
          << "one pump between two pieces";
    }
  }
}

// While the source is read, Stop, Stress Text and Quit take effect at the next pump, and a
// source that changes is read again from its start.
TEST(RunControllerTest, RequestsWhileTheSourceIsReadTakeEffectAtOnce) {
  const std::u16string source = SampleText();
  const std::u16string changed = u"Cameroon blorfen\r\nsenate";
  enum TAct { kStop, kRestart, kQuit, kChange };
  for (const TAct act : {kStop, kRestart, kQuit, kChange}) {
    SCOPED_TRACE(act);
    TRig rig(source);
    rig.Window.PieceSize = 100;
    rig.Window.OnPump = [&](int pump) {
      if (pump != 3) {
        return;
      }
      ASSERT_EQ(rig.Controller.Phase(), TRunPhase::Reading);
      EXPECT_EQ(rig.Window.Total.Text, u"reading the text");
      switch (act) {
        case kStop:
          rig.Controller.Stop();
          break;
        case kRestart:
          rig.Window.SetSource(changed);
          rig.Controller.StressText();
          break;
        case kQuit:
          rig.Controller.Quit();
          break;
        case kChange:
          rig.Window.SetSource(changed);
          break;
      }
    };
    rig.Controller.StressText();
    const TFakeWindow& w = rig.Window;
    EXPECT_EQ(rig.Controller.RunDepth(), 0);
    EXPECT_EQ(w.Title, kIdleCaption);
    EXPECT_EQ(w.Starts, w.Ends);
    switch (act) {
      case kStop:
        EXPECT_EQ(w.Pumps, 4);
        EXPECT_TRUE(w.Box.empty());
        EXPECT_EQ(Utf8(w.Status), "Stopped before the first word; the result holds no lines.");
        EXPECT_EQ(rig.Controller.ResultLineCount(), 0);
        break;
      case kQuit:
        EXPECT_EQ(w.Pumps, 4);
        EXPECT_EQ(w.Clears, 0) << "the result stays as it was";
        EXPECT_EQ(w.Status, u"Status");
        break;
      case kRestart:
      case kChange:
        EXPECT_EQ(w.Starts, act == kRestart ? 2 : 1);
        EXPECT_EQ(w.Box, ResultLines(changed));
        EXPECT_EQ(w.Status, FinalStatus(CountWordItems(std::u16string_view(changed))));
        EXPECT_EQ(rig.Controller.ResultLineCount(), 2);
        break;
    }
  }
}

// The last of the result goes into the box with events pumped in between. The run still owns
// the box then: Stress Text starts a fresh run and Quit ends the run without its closing line
// or its final status, while Stop finds every word done and lets the run complete.
TEST(RunControllerTest, LastWriteOfARunPumpsEventsAndTakesRequests) {
  const std::u16string source = u"Cameroon kangaroo,\r\nphotographer\r\nsenate";
  const std::u16string fresh = u"blorfen senator";
  enum TAct { kNothing, kStop, kRestart, kQuit };
  for (const TAct act : {kNothing, kStop, kRestart, kQuit}) {
    SCOPED_TRACE(act);
    TRig rig(source);
    rig.Window.Lag = 4;
    std::u16string statusAtAct;
    int finishingPumps = 0;
    rig.Window.OnPump = [&](int) {
      if (rig.Controller.Phase() != TRunPhase::Finishing || rig.Window.Starts > 1) {
        return;
      }
      EXPECT_TRUE(rig.Window.Box.empty() || rig.Window.Box.back() != kNoBreakSpace)
          << "no closing line before the last write";
      if (++finishingPumps == 2) {
        statusAtAct = rig.Window.Status;
        switch (act) {
          case kNothing:
            break;
          case kStop:
            rig.Controller.Stop();
            break;
          case kRestart:
            rig.Window.SetSource(fresh);
            rig.Controller.StressText();
            break;
          case kQuit:
            rig.Controller.Quit();
            break;
        }
      }
    };
    rig.Controller.StressText();
    const TFakeWindow& w = rig.Window;
    EXPECT_EQ(rig.Controller.RunDepth(), 0);
    EXPECT_EQ(w.KeptDone, 0);
    switch (act) {
      case kNothing:
      case kStop:
        EXPECT_EQ(finishingPumps, 3) << "three pumps while the box catches up in four writes";
        EXPECT_EQ(w.Box, ResultLines(source));
        EXPECT_EQ(w.Status, FinalStatus(4));
        EXPECT_EQ(rig.Controller.ResultLineCount(), 3);
        break;
      case kRestart:
        EXPECT_EQ(w.Starts, 2);
        EXPECT_EQ(w.Box, ResultLines(fresh));
        EXPECT_EQ(w.Status, FinalStatus(2));
        EXPECT_EQ(rig.Controller.ResultLineCount(), 1);
        break;
      case kQuit:
        EXPECT_EQ(finishingPumps, 2);
        EXPECT_TRUE(std::find(w.Box.begin(), w.Box.end(), kNoBreakSpace) == w.Box.end());
        EXPECT_EQ(w.Status, statusAtAct) << "nothing after the quit";
        EXPECT_TRUE(w.Status.starts_with(u"Processing paragraph 2, word #"));
        EXPECT_EQ(rig.Controller.ResultLineCount(), 0);
        break;
    }
  }
}

// Stop leaves in the box the paragraphs done, which lets go of the rest over several writes,
// with events pumped in between and the stop's status shown meanwhile.
TEST(RunControllerTest, StopLetsTheBoxLetGoOfTheRestWithEventsPumped) {
  const std::u16string source = SampleText();
  const TLines whole = ResultLines(source);
  TRig rig(source);
  rig.Window.Lag = 5;
  bool stopped = false;
  std::vector<std::u16string> statusWhileLettingGo;
  rig.Window.OnPump = [&](int) {
    if (stopped && rig.Controller.Phase() == TRunPhase::Finishing) {
      statusWhileLettingGo.push_back(rig.Window.Status);
    }
    if (!stopped && rig.Controller.Told().Caption == u"Processing paragraph 5, word #0") {
      stopped = true;
      rig.Controller.Stop();
    }
  };
  rig.Controller.StressText();
  EXPECT_EQ(rig.Window.KeptDone, 1);
  EXPECT_EQ(rig.Window.Box, TLines(whole.begin(), whole.begin() + 5));
  ASSERT_EQ(statusWhileLettingGo.size(), 2u);
  for (const std::u16string& status : statusWhileLettingGo) {
    EXPECT_TRUE(status.starts_with(u"Stopped after ")) << Utf8(status);
  }
}

// A run frees its text in pieces with events pumped in between; Stress Text meanwhile starts a
// fresh run once the text is freed, and Quit ends the freeing.
TEST(RunControllerTest, TextOfALongRunIsFreedWithEventsPumped) {
  constexpr std::size_t kPiece = 4;
  std::u16string source;
  for (std::size_t line = 0; line < kPiece + 2; ++line) {
    source += u"w\r\n";
  }
  const std::u16string fresh = u"Cameroon";
  for (const bool quit : {false, true}) {
    SCOPED_TRACE(quit ? "quit" : "stress text");
    TRig rig(source);
    rig.Controller.SetFreedPiece(kPiece);
    int freeingPumps = 0;
    rig.Window.OnPump = [&](int) {
      if (rig.Controller.Phase() != TRunPhase::Finishing || rig.Window.Starts > 1) {
        return;
      }
      ++freeingPumps;
      EXPECT_EQ(rig.Window.Box.back(), kNoBreakSpace) << "the run is complete";
      if (quit) {
        rig.Controller.Quit();
      } else {
        rig.Window.SetSource(fresh);
        rig.Controller.StressText();
      }
    };
    rig.Controller.StressText();
    EXPECT_EQ(freeingPumps, 1);
    EXPECT_EQ(rig.Controller.RunDepth(), 0);
    EXPECT_EQ(rig.Window.Starts, quit ? 1 : 2);
    EXPECT_EQ(rig.Window.Box, quit ? ResultLines(source) : ResultLines(fresh));
  }
}

}  // namespace
}  // namespace lexipulse
