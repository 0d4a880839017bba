#include "pipeline/RunController.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>

#include "pipeline/Delimited.h"
#include "pipeline/StressSourceText.h"

namespace lexipulse {

namespace {

constexpr std::u16string_view kLineBreak = u"\r\n";

std::u16string Decimal(std::int64_t value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

std::int64_t SteadyMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

std::vector<std::u16string> RunNotes(const TStressOptions& options) {
  std::vector<std::u16string> notes;
  if (options.Order == TStressingOrder::DictionaryFirst) {
    notes.emplace_back(u"dictionary first");
  }
  if (options.Style == TNotationStyle::Accents) {
    notes.emplace_back(u"accents");
  } else if (options.Style == TNotationStyle::Highlight) {
    notes.emplace_back(u"highlight");
  }
  if (options.Secondary == TSecondaryStress::BeforePrimary) {
    notes.emplace_back(u"secondary stress");
  } else if (options.Secondary == TSecondaryStress::All) {
    notes.emplace_back(u"all secondary stress");
  }
  if (options.Variant == TVariant::British) {
    notes.emplace_back(u"British");
  }
  return notes;
}

TRunController::TRunController(TRunWindow& window, const TDictionary& dictionary, TClock clock)
    : _Window(window),
      _Dictionary(dictionary),
      _Clock(clock ? std::move(clock) : TClock(SteadyMilliseconds)) {}

// A press during a run does not start a second run inside the first: the running one ends at
// its next event pump, and a fresh run starts here on the source as it is then.
void TRunController::StressText() {
  if (_Request == TRequest::Quit) {
    return;
  }
  if (_Depth > 0) {
    Request(TRequest::Restart);
    return;
  }
  const std::u16string idleCaption = GetCaption();
  while (Run(idleCaption) == TRequest::Restart) {
  }
}

void TRunController::Stop() {
  if (_Depth > 0) {
    Request(TRequest::Stop);
  }
}

void TRunController::Quit() { Request(TRequest::Quit); }

void TRunController::Request(TRequest request) { _Request = std::max(_Request, request); }

TRunController::TRequest TRunController::Run(const std::u16string& idleCaption) {
  _Request = TRequest::None;
  _Ending = TRequest::None;
  std::u16string source = _Window.SourceText();
  const TStressOptions options = _Window.ChosenOptions();
  _ResultOptions = options;
  _Source.clear();
  _LineStarts.clear();
  _WordsTotal = CountWordItems(std::u16string_view(source));
  _WordsDone = 0;
  _RunStart = _Clock();
  _LastPump.reset();
  ++_Depth;
  _Window.RunStarted(options);

  TParagraphPlanner planner(_Dictionary, options);
  StressSourceText(source, *this, planner);

  switch (_Ending) {
    case TRequest::None:
      RememberLines(std::move(source));
      // The status names the choices by which the result differs from the designed one.
      if (const std::vector<std::u16string> notes = RunNotes(options);
          !notes.empty() && _Told.Status.ends_with(u'.')) {
        _Told.Status.pop_back();
        for (const std::u16string& note : notes) {
          _Told.Status += u", " + note;
        }
        _Told.Status += u'.';
        _StatusPending = true;
      }
      break;
    case TRequest::Stop:
      RememberLines(std::move(source));
      // What the end of a run would have done, with a status that tells where it stopped.
      SetCaption(idleCaption);
      ShowWord(u"");
      ResetProgress();
      SetStatus(u"Stopped after " + Decimal(_WordsDone) + u" of " + Decimal(_WordsTotal) +
                u" words; the result holds the lines done.");
      break;
    case TRequest::Restart:
      // The pipeline saves the caption it finds, so the fresh run must find the idle one.
      SetCaption(idleCaption);
      break;
    case TRequest::Quit:
      // The program is ending; the run stops where it was.
      break;
  }
  // No pointer into the run's result survives it, and what was told last reaches the window.
  --_Depth;
  _Window.ForgetResult();
  Refresh(true);
  _Window.RunEnded();
  return _Ending;
}

void TRunController::RememberLines(std::u16string source) {
  _Source = std::move(source);
  if (_Source.empty()) {
    return;
  }
  _LineStarts.push_back(0);
  for (std::size_t at = _Source.find(kLineBreak); at != std::u16string::npos;
       at = _Source.find(kLineBreak, at + kLineBreak.size())) {
    _LineStarts.push_back(at + kLineBreak.size());
  }
}

// Every line but the last ended with the CR of its break when the pipeline cut it.
std::vector<TExplanation> TRunController::ExplainResultLine(int line) const {
  if (line < 0 || line >= ResultLineCount()) {
    return {};
  }
  const auto index = static_cast<std::size_t>(line);
  const bool broken = index + 1 < _LineStarts.size();
  const std::size_t start = _LineStarts[index];
  const std::size_t end = broken ? _LineStarts[index + 1] - kLineBreak.size() : _Source.size();
  TParagraphPlanner planner(_Dictionary, _ResultOptions);
  return lexipulse::ExplainLine(planner, std::u16string_view(_Source).substr(start, end - start),
                                broken);
}

void TRunController::ClearResult() { _Window.ClearResult(); }

std::u16string TRunController::GetCaption() {
  return _CaptionPending ? _Told.Caption : _Window.Caption();
}

void TRunController::SetCaption(const std::u16string& text) {
  _Told.Caption = text;
  _CaptionPending = true;
  RefreshWhenIdle();
}

void TRunController::SetParagraphProgress(int position, int maximum) {
  _Told.ParagraphProgress = {position, maximum};
  _ProgressPending = true;
  RefreshWhenIdle();
}

void TRunController::SetWordProgress(int position, int maximum) {
  // The pipeline tells the word progress once for every word item it visits.
  ++_WordsDone;
  _Told.WordProgress = {position, maximum};
  _ProgressPending = true;
  RefreshWhenIdle();
}

// The window processes its events at most every kPumpIntervalMs and shows what it lags behind
// at most every refresh interval; in between, a long result keeps going into the box, so that
// it is complete soon.
void TRunController::PumpEvents() {
  const std::int64_t pumpInterval = std::min(kPumpIntervalMs, _RefreshIntervalMs);
  if (_LastPump && _Clock() - *_LastPump < pumpInterval) {
    return;
  }
  if (!_LastRefresh || _Clock() - *_LastRefresh >= _RefreshIntervalMs) {
    Refresh(false);
  } else {
    _Window.WriteResult(false);
  }
  _Window.PumpEvents();
  _LastPump = _Clock();
}

bool TRunController::Interrupted() {
  if (_Depth == 0 || _Request == TRequest::None) {
    return false;
  }
  _Ending = _Request;
  // The result is still valid here, so the paragraphs done are kept now.
  if (_Ending == TRequest::Stop) {
    _Window.KeepResultDone();
  }
  return true;
}

void TRunController::SetStatus(const std::u16string& text) {
  _Told.Status = text;
  _StatusPending = true;
  RefreshWhenIdle();
}

void TRunController::ShowWord(const std::u16string& text) {
  _Told.Word = text;
  _WordPending = true;
  RefreshWhenIdle();
}

void TRunController::SetResultText(const TResultText& text) {
  _Window.SetResult(text);
  RefreshWhenIdle();
}

void TRunController::AppendResultLine(const std::u16string& text) {
  _Window.AppendResultLine(text);
}

void TRunController::ResetProgress() {
  _Told.WordProgress.Position = 0;
  _Told.ParagraphProgress.Position = 0;
  _ProgressPending = true;
  RefreshWhenIdle();
}

void TRunController::RefreshWhenIdle() {
  if (_Depth == 0) {
    Refresh(true);
  }
}

void TRunController::Refresh(bool whole) {
  _Window.WriteResult(whole);
  if (_Depth > 0) {
    _Window.ShowTotalProgress(TotalProgress());
  }
  if (_ProgressPending) {
    _Window.ShowProgress(_Told.WordProgress, _Told.ParagraphProgress);
    _ProgressPending = false;
  }
  if (_StatusPending) {
    _Window.ShowStatus(_Told.Status);
    _StatusPending = false;
  }
  if (_CaptionPending) {
    _Window.ShowCaption(_Told.Caption);
    _CaptionPending = false;
  }
  if (_WordPending) {
    _Window.ShowWord(_Told.Word);
    _WordPending = false;
  }
  _LastRefresh = _Clock();
}

// Words done of all, and on a long run the time left at the pace so far.
TTotalProgress TRunController::TotalProgress() const {
  TTotalProgress progress{_WordsDone, _WordsTotal,
                          Decimal(_WordsDone) + u" of " + Decimal(_WordsTotal) + u" words"};
  const std::int64_t elapsed = _Clock() - _RunStart;
  if (elapsed >= kTimeLeftAfterMs && _WordsDone > 0 && _WordsDone < _WordsTotal) {
    const std::int64_t leftSeconds =
        (elapsed * (_WordsTotal - _WordsDone) / _WordsDone + 999) / 1000;
    progress.Text += leftSeconds >= 120 ? u", " + Decimal((leftSeconds + 59) / 60) + u" min left"
                                        : u", " + Decimal(leftSeconds) + u" s left";
  }
  return progress;
}

}  // namespace lexipulse
