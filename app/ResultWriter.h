#pragma once

#include <QMetaObject>
#include <QString>
#include <QStringView>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "app/HighlightFormat.h"
#include "pipeline/StressHost.h"

class QPlainTextEdit;

namespace lexipulse {

// TResultWriter puts the results of a run into the result box. The box always holds the first
// paragraphs of the latest result, each as it stands now: paragraphs that became final are
// exchanged in place, and the rest is added at the end in pieces, so that no single turn of the
// event loop writes a whole long text. A final paragraph gets the marks of its unknown words
// (TTextBox::MarkWords) and, in the styles that draw them, its letters drawn, a long one over
// several turns. Its own writes never count as the user's edits.
class TResultWriter {
 public:
  static constexpr std::size_t kDefaultPiece = 16 * 1024;
  static constexpr int kDefaultBudgetMs = 10;

  // How much of a pending result a flush writes: what fits in the budget, or all of it.
  enum class TFlush { Budgeted, Whole };

  explicit TResultWriter(QPlainTextEdit& box);
  ~TResultWriter();
  TResultWriter(const TResultWriter&) = delete;
  TResultWriter& operator=(const TResultWriter&) = delete;

  // SetPieces sets how a long result goes in: in pieces of about codeUnits, as many per flush
  // as fit in budgetMs, at least one. The stressed letters of a long paragraph are drawn in
  // steps of a quarter as many letters as a piece has code units, at least one.
  void SetPieces(std::size_t codeUnits, int budgetMs) {
    _Piece = codeUnits;
    _BudgetMs = budgetMs;
  }

  // SetLetterMarks tells how the paragraphs written final from now on draw their letters: not
  // at all, as formats (the highlight style's stressed letters, the capitals style's secondary
  // syllables) or as circles (the pattern style); the text is the same either way.
  void SetLetterMarks(TLetterMarks marks) { _Marks = marks; }

  // Clear empties the box (no lines) and forgets any result. From then on, until the next
  // Clear, each write scrolls the box back to its first line unless the user has scrolled it.
  // The box takes a new, empty document, which costs less than emptying a long one; the old one
  // is let go of in pieces at the budgeted flushes that follow.
  void Clear();
  // SetLatest records the latest result of the running pipeline; text must stay valid until
  // Forget, Clear or AppendLine.
  void SetLatest(const TResultText& text);
  // Pending tells whether the box lags behind: behind the latest result, or holding text that
  // KeepDone lets go of, or with documents that Clear put aside still to let go of.
  bool Pending() const {
    return (_LatestResult != nullptr && _Pending) || _TailStart.has_value() || !_Discarded.empty();
  }
  // Flush writes what the box lags behind the latest result.
  void Flush(TFlush flush);
  // Forget drops every pointer into the run's result; the box keeps what it shows.
  void Forget();
  // KeepDone writes the paragraphs done of the latest result and forgets it; what the box holds
  // after them goes at the following flushes, a long text in pieces.
  void KeepDone();
  // AppendLine writes the latest result whole, then adds one line after its last line: the
  // run's closing line, whose break carries TTextBox::kClosingLine, so that it can be told
  // from a line of the result or one the user typed.
  void AppendLine(const QString& text);

 private:
  friend class TResultWrite;
  class TBudget;

  // TDrawing is a paragraph whose letters are being drawn: held in blocks from FirstBlock on,
  // its letters from Next on still to draw.
  struct TDrawing {
    std::size_t Index = 0;
    int FirstBlock = 0;
    int Blocks = 0;
    std::size_t Next = 0;
  };

  // Write brings the box closer to the latest result, or lets go of what KeepDone left out.
  void Write(const TBudget& budget);
  // ClearBox gives the box a new, empty document like its own.
  void ClearBox();
  // Each of these returns false when the budget ran out with letters still to draw.
  bool ReplaceDoneParagraphs(const TResultText& result, const TBudget& budget);
  bool AppendPiece(const TResultText& result, const TBudget& budget);
  // Finish marks the unknown words of paragraph index, held as lines in blocks from firstBlock
  // on, and draws its letters.
  bool Finish(const TResultText& result, std::size_t index, int firstBlock, int blocks,
              QStringView lines, const TBudget& budget);
  bool DrawLetters(const TResultText& result, const TBudget& budget);
  std::size_t LettersPerStep() const { return std::max<std::size_t>(1, _Piece / 4); }
  void MarkUnknownWords(const std::vector<TTextSpan>& words, int firstBlock, int blocks,
                        QStringView lines);
  // LetGoOfDiscarded removes the text of the documents Clear put aside, from the end, in pieces,
  // at least one, and deletes each once little is left.
  void LetGoOfDiscarded(const TBudget& budget);
  // LetGoOfTail removes what the box holds from _TailStart on, from the end, in pieces.
  void LetGoOfTail(const TBudget& budget);

  QPlainTextEdit& _Box;
  QMetaObject::Connection _EditWatch;
  QMetaObject::Connection _ScrollWatch;
  // The latest result handed over, and whether the box still lags behind it; valid only
  // while its run is on.
  const TResultText* _LatestResult = nullptr;
  bool _Pending = false;
  // The result the box holds the first paragraphs of, only compared, never read, since its
  // run may be over; how many lines each of those paragraphs takes in the box; and how many
  // of them were final when written.
  const TResultText* _ShownResult = nullptr;
  std::vector<int> _ShownLines;
  std::size_t _ShownDone = 0;
  // The blocks of the paragraphs shown, and of the first _ShownDone of them.
  int _ShownBlocks = 0;
  int _DoneBlocks = 0;
  // How many paragraphs of the latest result the box is to hold; KeepDone holds it to those done.
  std::optional<std::size_t> _Limit;
  std::optional<TDrawing> _Drawing;
  // Where the text KeepDone lets go of starts.
  std::optional<QTextCursor> _TailStart;
  // Documents the box held before Clear, still to let go of.
  std::vector<std::unique_ptr<QTextDocument>> _Discarded;
  std::size_t _Piece = kDefaultPiece;
  int _BudgetMs = kDefaultBudgetMs;
  TLetterMarks _Marks = TLetterMarks::None;
  bool _HasLines = false;
  bool _Edited = false;
  bool _Writing = false;
  bool _UserScrolled = false;
};

}  // namespace lexipulse
