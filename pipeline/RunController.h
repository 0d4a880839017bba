#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Dictionary.h"
#include "engine/StressOptions.h"
#include "pipeline/Explain.h"
#include "pipeline/ParagraphPlan.h"
#include "pipeline/StressHost.h"
#include "pipeline/StressSourceText.h"

namespace lexipulse {

// TProgress is the position and the maximum of one progress bar.
struct TProgress {
  int Position = 0;
  int Maximum = 0;

  friend bool operator==(const TProgress&, const TProgress&) = default;
};

// TTotalProgress is the whole text's progress during a run: the word items done, all of them,
// and the same in words, with the time left on a long run ("120 of 900 words, 8 s left").
struct TTotalProgress {
  std::int64_t Done = 0;
  std::int64_t Total = 0;
  std::u16string Text;
};

// TSourceReader reads a window's source text (TRunWindow::SourceText) in pieces, so that a run
// lets the window handle its events while it reads a long text.
class TSourceReader {
 public:
  virtual ~TSourceReader() = default;

  // Read appends the next piece of the text to text, about pieceUnits code units of it, and
  // tells whether any of the text is left to read.
  virtual bool Read(std::u16string& text, std::size_t pieceUnits) = 0;
  // SizeHint is about how many code units the text has, so that room for it can be made at
  // once; 0 when the reader cannot tell.
  virtual std::size_t SizeHint() const { return 0; }
  // Changed tells whether the source changed since the reader was made: what it read is then
  // no longer the source's text.
  virtual bool Changed() const = 0;
};

// TRunWindow is what a window offers the run controller: the texts and choices a run reads,
// and the controls it shows. The controller calls it on the window's one thread.
class TRunWindow {
 public:
  virtual ~TRunWindow() = default;

  // SourceText is the source box's lines joined with CR LF, no break after the last line.
  virtual std::u16string SourceText() const = 0;
  // ReadSource gives a reader of the source text as it is now: by default one that reads all
  // of SourceText at once.
  virtual std::unique_ptr<TSourceReader> ReadSource() const;
  // ChosenOptions are the choices a run starting now is made with.
  virtual TStressOptions ChosenOptions() const = 0;
  virtual std::u16string Caption() const = 0;

  virtual void ShowCaption(const std::u16string& text) = 0;
  virtual void ShowStatus(const std::u16string& text) = 0;
  // ShowWord shows the word item being processed, or nothing for the empty text.
  virtual void ShowWord(const std::u16string& text) = 0;
  virtual void ShowProgress(TProgress word, TProgress paragraph) = 0;
  virtual void ShowTotalProgress(const TTotalProgress& progress) = 0;

  // The result box lags behind the latest result of a run and catches up when told to.
  // ClearResult empties it (no lines) and forgets any result.
  virtual void ClearResult() = 0;
  // SetResult notes the latest result, without showing it; text stays valid until
  // ForgetResult, KeepResultDone, AppendResultLine or ClearResult.
  virtual void SetResult(const TResultText& text) = 0;
  // WriteResult brings the box closer to the latest result: all of it when whole, else as much
  // as the window writes in one turn of its event loop.
  virtual void WriteResult(bool whole) = 0;
  // ResultPending tells whether the box still lags behind what it was told to show; a window
  // that writes all of it at every WriteResult never does.
  virtual bool ResultPending() const { return false; }
  // KeepResultDone writes the paragraphs done of the latest result, forgets it, and leaves in
  // the box only those paragraphs: at once, or, when the window lags behind (ResultPending),
  // at the next calls of WriteResult.
  virtual void KeepResultDone() = 0;
  // ForgetResult forgets the latest result; the box keeps what it shows.
  virtual void ForgetResult() = 0;
  // AppendResultLine writes the latest result whole and adds one line after its last line.
  virtual void AppendResultLine(const std::u16string& text) = 0;

  // RunStarted and RunEnded bracket every run: the window shows what it shows only during a
  // run (the whole text's progress, Stop) and prepares its result box for the run's options.
  virtual void RunStarted(const TStressOptions& options) = 0;
  virtual void RunEnded() = 0;
  // PumpEvents processes the window's pending events, then returns; any command may run inside.
  virtual void PumpEvents() = 0;
};

// TRunPhase is where a run is: reading and cutting the source text; stressing its words; or,
// every word done, finishing: writing the last of the result, adding its closing line and
// freeing the run's text.
enum class TRunPhase { Idle, Reading, Stressing, Finishing };

// TRunView is what the pipeline told the host last, for the controls to show at a refresh.
struct TRunView {
  std::u16string Caption;
  std::u16string Status;
  std::u16string Word;
  TProgress WordProgress;
  TProgress ParagraphProgress;
};

// TRunController is what a press of Stress Text starts, for any window: it runs the pipeline
// on the window's source text with the window's choices, as the pipeline's host, and shows the
// run on the window at a human rate. Stress Text during a run ends that run at its next event
// pump and starts a fresh one on the source as it is then; Stop ends it there with the result
// keeping the paragraphs done; Quit ends it there and starts no other.
//
// No step of a run keeps the window from its events for long: the source is read, cut into
// paragraphs and counted in pieces, the last of the result goes into the box in pieces, and
// the run's text is freed in pieces, each time with the window's events pumped in between. A
// source that changes while it is read is read again. While the last of the result goes in,
// the run still owns the box: an edit of the result then is written over, as anywhere in a run;
// Stress Text and Quit end the run there, as anywhere else; Stop has nothing left to stop, so
// the run completes.
class TRunController : public TStressHost {
 public:
  // TClock gives milliseconds since any fixed moment; tests give a clock of their own.
  using TClock = std::function<std::int64_t()>;

  static constexpr int kDefaultRefreshIntervalMs = 50;
  // kPumpIntervalMs is how often a run lets the window process its events, at most.
  static constexpr int kPumpIntervalMs = 10;
  // kTimeLeftAfterMs is how long a run goes before its progress tells the time left.
  static constexpr std::int64_t kTimeLeftAfterMs = 2000;
  // kSourcePiece is how much of the source a run reads between two event pumps, at most.
  static constexpr std::size_t kSourcePiece = 64 * 1024;
  // kFreedParagraphs is how many of its paragraphs a run frees between two event pumps, at most.
  static constexpr std::size_t kFreedParagraphs = 64 * 1024;

  // window and dictionary must outlive the controller; clock defaults to a steady clock.
  TRunController(TRunWindow& window, const TDictionary& dictionary, TClock clock = {});

  // StressText is the Stress Text command.
  void StressText();
  // Stop ends the run going on at its next event pump; nothing when idle.
  void Stop();
  // Quit ends the run going on at its next event pump, without its closing steps, and keeps
  // any other from starting: the program is ending.
  void Quit();

  // RunDepth is 1 during a run and 0 when idle.
  int RunDepth() const { return _Depth; }
  TRunPhase Phase() const { return _Phase; }
  // SetRefreshInterval sets how long the controls may lag behind the host calls in a run.
  void SetRefreshInterval(int milliseconds) { _RefreshIntervalMs = milliseconds; }
  // SetFreedPiece sets how many of its paragraphs a run frees between two event pumps.
  void SetFreedPiece(std::size_t paragraphs) { _FreedPiece = std::max<std::size_t>(1, paragraphs); }
  // Told is what the pipeline told the host last, shown or not.
  const TRunView& Told() const { return _Told; }

  // ResultOptions are the choices of the run whose result the window holds (the latest one to
  // start).
  const TStressOptions& ResultOptions() const { return _ResultOptions; }
  // ResultLineCount is the number of source lines of the latest run that completed or was
  // stopped while it stressed; none while a run is on or after one that ended otherwise.
  int ResultLineCount() const { return _ResultLines; }
  // ExplainResultLine explains the items of that run's source line as the run cut them, or
  // gives nothing for a line it did not have. The explanations of one run share one planner
  // and its cache with the run, so that a word the run met costs no second stressing.
  std::vector<TExplanation> ExplainResultLine(int line) const;

  void ClearResult() override;
  std::u16string GetCaption() override;
  void SetCaption(const std::u16string& text) override;
  void SetParagraphProgress(int position, int maximum) override;
  void SetWordProgress(int position, int maximum) override;
  void PumpEvents() override;
  bool Interrupted() override;
  void SetStatus(const std::u16string& text) override;
  void ShowWord(const std::u16string& text) override;
  void SetResultText(const TResultText& text) override;
  void AppendResultLine(const std::u16string& text) override;
  void ResetProgress() override;
  // The controller notes the unknown words of every paragraph for the window's marks.
  bool NotesUnknownWords() const override { return true; }

 private:
  // What the window asked of the run going on, the stronger request winning.
  enum class TRequest { None, Stop, Restart, Quit };

  // Run makes one run and returns how it ended.
  TRequest Run(const std::u16string& idleCaption);
  // ReadSource reads the source into _Source and paragraphs, its lines' starts into _LineStarts
  // and its word items into _WordsTotal; false when a request ended the run while it read.
  bool ReadSource(std::vector<std::u16string>& paragraphs);
  // FinishWriting lets the window write what it lags behind, in pieces with its events pumped in
  // between; false when Stress Text or Quit ended the run there.
  bool FinishWriting();
  // Free frees what the run leaves, in pieces with the window's events pumped in between.
  void Free(TRunText& run);
  void Request(TRequest request);
  // Refresh shows what the controls lag behind, the result as much as whole says.
  void Refresh(bool whole);
  void RefreshWhenIdle();
  // WriteAndRefresh writes a piece of the result, and shows what the controls lag behind once
  // the refresh interval has passed.
  void WriteAndRefresh();
  TTotalProgress TotalProgress() const;

  TRunWindow& _Window;
  const TDictionary& _Dictionary;
  TClock _Clock;
  int _RefreshIntervalMs = kDefaultRefreshIntervalMs;
  std::size_t _FreedPiece = kFreedParagraphs;
  int _Depth = 0;
  TRunPhase _Phase = TRunPhase::Idle;
  TRequest _Request = TRequest::None;
  // The request the run going on ended at, once the pipeline was told.
  TRequest _Ending = TRequest::None;

  TRunView _Told;
  // Which parts of _Told the window does not show yet.
  bool _CaptionPending = false;
  bool _StatusPending = false;
  bool _WordPending = false;
  bool _ProgressPending = false;
  std::optional<std::int64_t> _LastPump;
  std::optional<std::int64_t> _LastRefresh;

  std::int64_t _WordsTotal = 0;
  std::int64_t _WordsDone = 0;
  std::int64_t _RunStart = 0;

  TStressOptions _ResultOptions;
  // The source of the latest run and where its lines start; the result holds _ResultLines of
  // them.
  std::u16string _Source;
  std::vector<std::size_t> _LineStarts;
  int _ResultLines = 0;
  // The forms of the latest run's words, shared by its planner and the explanations' one.
  mutable TStressCache _Cache;
  mutable std::unique_ptr<TParagraphPlanner> _Explainer;
};

// RunNotes are the words the status of a completed run adds for its choices that differ from
// the design, in order ("dictionary first", "highlight", "British"); none for the design's.
std::vector<std::u16string> RunNotes(const TStressOptions& options);

}  // namespace lexipulse
