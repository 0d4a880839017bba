#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Dictionary.h"
#include "engine/StressOptions.h"
#include "pipeline/Explain.h"
#include "pipeline/StressHost.h"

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

// TRunWindow is what a window offers the run controller: the texts and choices a run reads,
// and the controls it shows. The controller calls it on the window's one thread.
class TRunWindow {
 public:
  virtual ~TRunWindow() = default;

  // SourceText is the source box's lines joined with CR LF, no break after the last line.
  virtual std::u16string SourceText() const = 0;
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
  // KeepResultDone writes the latest result, leaves in the box only its paragraphs done and
  // forgets it.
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
class TRunController : public TStressHost {
 public:
  // TClock gives milliseconds since any fixed moment; tests give a clock of their own.
  using TClock = std::function<std::int64_t()>;

  static constexpr int kDefaultRefreshIntervalMs = 50;
  // kPumpIntervalMs is how often a run lets the window process its events, at most.
  static constexpr int kPumpIntervalMs = 10;
  // kTimeLeftAfterMs is how long a run goes before its progress tells the time left.
  static constexpr std::int64_t kTimeLeftAfterMs = 2000;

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
  // SetRefreshInterval sets how long the controls may lag behind the host calls in a run.
  void SetRefreshInterval(int milliseconds) { _RefreshIntervalMs = milliseconds; }
  // Told is what the pipeline told the host last, shown or not.
  const TRunView& Told() const { return _Told; }

  // ResultOptions are the choices of the run whose result the window holds (the latest one to
  // start).
  const TStressOptions& ResultOptions() const { return _ResultOptions; }
  // ResultLineCount is the number of source lines of the latest run that completed or was
  // stopped; none while a run is on or after one that ended otherwise.
  int ResultLineCount() const { return static_cast<int>(_LineStarts.size()); }
  // ExplainResultLine explains the items of that run's source line as the run cut them, or
  // gives nothing for a line it did not have.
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

 private:
  // What the window asked of the run going on, the stronger request winning.
  enum class TRequest { None, Stop, Restart, Quit };

  // Run makes one run and returns how it ended.
  TRequest Run(const std::u16string& idleCaption);
  void RememberLines(std::u16string source);
  void Request(TRequest request);
  // Refresh shows what the controls lag behind, the result as much as whole says.
  void Refresh(bool whole);
  void RefreshWhenIdle();
  TTotalProgress TotalProgress() const;

  TRunWindow& _Window;
  const TDictionary& _Dictionary;
  TClock _Clock;
  int _RefreshIntervalMs = kDefaultRefreshIntervalMs;
  int _Depth = 0;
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
  // The source of the latest run that completed or was stopped, and where its lines start.
  std::u16string _Source;
  std::vector<std::size_t> _LineStarts;
};

// RunNotes are the words the status of a completed run adds for its choices that differ from
// the design, in order ("dictionary first", "highlight", "British"); none for the design's.
std::vector<std::u16string> RunNotes(const TStressOptions& options);

}  // namespace lexipulse
