#include "pipeline/RunController.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>

#include "pipeline/Delimited.h"

namespace lexipulse {

namespace {

constexpr char16_t kParagraphDelimiter = u'\n';

std::u16string Decimal(std::int64_t value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

std::int64_t SteadyMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// TWholeSourceReader reads a text in one piece.
class TWholeSourceReader : public TSourceReader {
 public:
  explicit TWholeSourceReader(std::u16string text) : _Text(std::move(text)) {}

  bool Read(std::u16string& text, std::size_t) override {
    text += _Text;
    _Text.clear();
    return false;
  }
  bool Changed() const override { return false; }

 private:
  std::u16string _Text;
};

}  // namespace

std::unique_ptr<TSourceReader> TRunWindow::ReadSource() const {
  return std::make_unique<TWholeSourceReader>(SourceText());
}

std::vector<std::u16string> RunNotes(const TStressOptions& options) {
  std::vector<std::u16string> notes;
  if (options.Order == TStressingOrder::DictionaryFirst) {
    notes.emplace_back(u"dictionary first");
  }
  switch (options.Style) {
    case TNotationStyle::Classic:
      break;
    case TNotationStyle::Accents:
      notes.emplace_back(u"accents");
      break;
    case TNotationStyle::Highlight:
      notes.emplace_back(u"highlight");
      break;
    case TNotationStyle::Capitals:
      notes.emplace_back(u"capitals");
      break;
    case TNotationStyle::Marks:
      notes.emplace_back(u"stress marks");
      break;
    case TNotationStyle::Pattern:
      notes.emplace_back(u"pattern");
      break;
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
  const TStressOptions options = _Window.ChosenOptions();
  _ResultOptions = options;
  _ResultLines = 0;
  _Explainer.reset();
  _Cache.clear();
  _WordsTotal = 0;
  _WordsDone = 0;
  _RunStart = _Clock();
  _LastPump.reset();
  ++_Depth;
  _Phase = TRunPhase::Reading;
  _Window.RunStarted(options);

  TRunText run;
  const bool read = ReadSource(run.Paragraphs);
  if (read) {
    _Phase = TRunPhase::Stressing;
    TParagraphPlanner planner(_Dictionary, options, &_Cache);
    StressParagraphs(run, *this, planner);
  } else {
    _Ending = _Request;
  }
  _Phase = TRunPhase::Finishing;

  switch (_Ending) {
    case TRequest::None:
      _ResultLines = static_cast<int>(run.Paragraphs.size());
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
      // What the end of a run would have done, with a status that tells where it stopped.
      SetCaption(idleCaption);
      ShowWord(u"");
      ResetProgress();
      if (read) {
        _ResultLines = static_cast<int>(run.Paragraphs.size());
        SetStatus(u"Stopped after " + Decimal(_WordsDone) + u" of " + Decimal(_WordsTotal) +
                  u" words; the result holds the lines done.");
        // The status shows while the box lets go of the paragraphs still to come, in pieces.
        Refresh(false);
        FinishWriting();
      } else {
        ClearResult();
        SetStatus(u"Stopped before the first word; the result holds no lines.");
      }
      break;
    case TRequest::Restart:
      // The pipeline saves the caption it finds, so the fresh run must find the idle one.
      SetCaption(idleCaption);
      break;
    case TRequest::Quit:
      // The program is ending; the run stops where it was.
      break;
  }
  _Window.ForgetResult();
  if (_Request != TRequest::Quit) {
    Free(run);
  }
  // No pointer into the run's result survives it, and what was told last reaches the window.
  --_Depth;
  _Phase = TRunPhase::Idle;
  Refresh(true);
  _Window.RunEnded();
  // Stress Text while the run's text was freed starts a fresh run.
  return _Ending != TRequest::Quit && _Request == TRequest::Restart ? TRequest::Restart : _Ending;
}

// The text read is cut into paragraphs and counted as it comes, up to its last line feed.
bool TRunController::ReadSource(std::vector<std::u16string>& paragraphs) {
  for (;;) {
    std::unique_ptr<TSourceReader> reader = _Window.ReadSource();
    _Source.clear();
    // Room for the whole text at once, so that a long one is not copied as it grows.
    _Source.reserve(reader->SizeHint());
    _LineStarts.clear();
    paragraphs.clear();
    TWordItemCounter<char16_t> counter;
    std::size_t lineStart = 0;
    bool more = true;
    while (more) {
      // Only the piece just read is searched, so that a long line is not searched again.
      std::size_t searchFrom = _Source.size();
      more = reader->Read(_Source, kSourcePiece);
      const std::size_t cutFrom = lineStart;
      for (std::size_t lf = _Source.find(kParagraphDelimiter, searchFrom);
           lf != std::u16string::npos; lf = _Source.find(kParagraphDelimiter, searchFrom)) {
        _LineStarts.push_back(lineStart);
        paragraphs.emplace_back(_Source, lineStart, lf - lineStart);
        lineStart = lf + 1;
        searchFrom = lineStart;
      }
      counter.Add(std::u16string_view(_Source).substr(cutFrom, lineStart - cutFrom));
      if (!more) {
        break;
      }
      PumpEvents();
      if (_Request != TRequest::None) {
        return false;
      }
      if (reader->Changed()) {
        break;
      }
    }
    if (more) {
      continue;
    }
    if (!_Source.empty()) {
      _LineStarts.push_back(lineStart);
      paragraphs.emplace_back(_Source, lineStart);
      counter.Add(std::u16string_view(_Source).substr(lineStart));
    }
    _WordsTotal = counter.Total();
    return true;
  }
}

// Each turn writes a piece and shows what the controls lag behind, as a pump in a run does.
bool TRunController::FinishWriting() {
  for (;;) {
    WriteAndRefresh();
    if (!_Window.ResultPending()) {
      return true;
    }
    _Window.PumpEvents();
    _LastPump = _Clock();
    if (_Request == TRequest::Quit || _Request == TRequest::Restart) {
      return false;
    }
  }
}

void TRunController::Free(TRunText& run) {
  for (;;) {
    const std::size_t keep =
        run.Paragraphs.size() > _FreedPiece ? run.Paragraphs.size() - _FreedPiece : 0;
    run.Paragraphs.resize(keep);
    run.Letters.resize(std::min(run.Letters.size(), keep));
    run.UnknownWords.resize(std::min(run.UnknownWords.size(), keep));
    if (keep == 0) {
      return;
    }
    PumpEvents();
    if (_Request == TRequest::Quit) {
      return;
    }
  }
}

// Every line but the last ended with the CR of its break when the pipeline cut it.
std::vector<TExplanation> TRunController::ExplainResultLine(int line) const {
  if (line < 0 || line >= ResultLineCount()) {
    return {};
  }
  const auto index = static_cast<std::size_t>(line);
  const std::size_t start = _LineStarts[index];
  const std::size_t end =
      index + 1 < _LineStarts.size() ? _LineStarts[index + 1] - 1 : _Source.size();
  std::u16string_view text = std::u16string_view(_Source).substr(start, end - start);
  const bool broken = text.ends_with(u'\r');
  if (broken) {
    text.remove_suffix(1);
  }
  if (!_Explainer) {
    _Explainer = std::make_unique<TParagraphPlanner>(_Dictionary, _ResultOptions, &_Cache);
  }
  return lexipulse::ExplainLine(*_Explainer, text, broken);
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
  WriteAndRefresh();
  _Window.PumpEvents();
  _LastPump = _Clock();
}

void TRunController::WriteAndRefresh() {
  if (!_LastRefresh || _Clock() - *_LastRefresh >= _RefreshIntervalMs) {
    Refresh(false);
  } else {
    _Window.WriteResult(false);
  }
}

bool TRunController::Interrupted() {
  if (_Depth == 0) {
    return false;
  }
  if (_Ending != TRequest::None) {
    return true;
  }
  // Once every word is done, Stop has nothing left to stop.
  if (_Request == TRequest::None ||
      (_Request == TRequest::Stop && _Phase == TRunPhase::Finishing)) {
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

// The run's last write: what the box still lags behind goes in with events pumped in between,
// and the closing line follows it, unless Stress Text or Quit ended the run meanwhile.
void TRunController::AppendResultLine(const std::u16string& text) {
  if (_Depth > 0) {
    _Phase = TRunPhase::Finishing;
    if (!FinishWriting()) {
      return;
    }
  }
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
  if (_Phase == TRunPhase::Reading) {
    return {0, 0, u"reading the text"};
  }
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
