#include "app/ResultWriter.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStringView>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cstddef>
#include <span>
#include <string>

#include "app/HighlightFormat.h"
#include "app/LineBreaks.h"
#include "app/LineGapLayout.h"
#include "app/TextBox.h"

namespace lexipulse {

namespace {

// kTailPiece is how much text KeepDone, or a document Clear put aside, lets go of between two
// looks at the clock.
constexpr int kTailPiece = 64 * 1024;

// The lines one paragraph of a result makes in the box, separated by LF. The CR that ends
// every paragraph but the last joins the LF after it into one break; CR LF and a lone CR
// inside a paragraph are one break each.
QString ParagraphLines(const std::u16string& paragraph, bool last) {
  std::size_t size = paragraph.size();
  if (!last && size > 0 && paragraph[size - 1] == u'\r') {
    --size;
  }
  QString lines = QString::fromUtf16(paragraph.data(), static_cast<qsizetype>(size));
  MakeLfBreaks(lines);
  return lines;
}

// HoldsLines tells whether the blocks from first on hold lines (broken at LF) as the box
// writes them: a line in pieces in blocks that continue it.
bool HoldsLines(QTextBlock first, int blocks, QStringView lines) {
  qsizetype at = 0;
  QTextBlock block = first;
  for (int k = 0; k < blocks; ++k, block = block.next()) {
    if (!block.isValid()) {
      return false;
    }
    if (k > 0 && !TTextBox::Continues(block)) {
      if (at >= lines.size() || lines[at] != u'\n') {
        return false;
      }
      ++at;
    }
    const QString text = block.text();
    if (!lines.sliced(at).startsWith(text)) {
      return false;
    }
    at += text.size();
  }
  return at == lines.size();
}

}  // namespace

// TResultWrite brackets the writer's own writes to the box: no repaint until it closes, no
// undo history, and the writes are not taken for the user's edits.
class TResultWrite {
 public:
  explicit TResultWrite(TResultWriter& writer)
      : _Writer(writer), _Scroll(writer._Box.verticalScrollBar()->value()) {
    _Writer._Writing = true;
    _Writer._Box.setUpdatesEnabled(false);
    _Writer._Box.document()->setUndoRedoEnabled(false);
  }
  ~TResultWrite() {
    QPlainTextEdit& box = _Writer._Box;
    box.document()->setUndoRedoEnabled(true);
    // The box goes back to its first line, unless the user has scrolled it since the run began.
    if (_Writer._UserScrolled) {
      box.verticalScrollBar()->setValue(_Scroll);
    } else {
      box.verticalScrollBar()->setValue(0);
      box.horizontalScrollBar()->setValue(0);
    }
    box.setUpdatesEnabled(true);
    _Writer._Writing = false;
  }
  TResultWrite(const TResultWrite&) = delete;
  TResultWrite& operator=(const TResultWrite&) = delete;

 private:
  TResultWriter& _Writer;
  const int _Scroll;
};

// TBudget is how long one flush may write: all it has to, or about budgetMs, at least one step.
class TResultWriter::TBudget {
 public:
  TBudget(TFlush flush, int budgetMs) : _Whole(flush == TFlush::Whole), _BudgetMs(budgetMs) {
    _Clock.start();
  }
  bool Spent() const { return !_Whole && _Clock.elapsed() >= _BudgetMs; }

 private:
  bool _Whole;
  int _BudgetMs;
  QElapsedTimer _Clock;
};

TResultWriter::TResultWriter(QPlainTextEdit& box) : _Box(box) {
  _EditWatch = QObject::connect(&box, &QPlainTextEdit::textChanged, [this] {
    if (!_Writing) {
      _Edited = true;
      _HasLines = true;
    }
  });

  _ScrollWatch = QObject::connect(box.verticalScrollBar(), &QScrollBar::valueChanged, [this](int) {
    if (!_Writing) {
      _UserScrolled = true;
    }
  });
}

TResultWriter::~TResultWriter() {
  QObject::disconnect(_EditWatch);
  QObject::disconnect(_ScrollWatch);
}

void TResultWriter::Clear() {
  Forget();
  _UserScrolled = false;
  {
    TResultWrite write(*this);
    ClearBox();
  }
  _HasLines = false;
  _Edited = false;
}

// Emptying or deleting a document takes time that grows with its text, so the box takes a new
// one and the old one is let go of in pieces at the flushes that follow (LetGoOfDiscarded). The
// old one is taken from whoever owns it, so that the box does not delete it when it takes the
// new one.
void TResultWriter::ClearBox() {
  QTextDocument* old = _Box.document();
  old->setParent(nullptr);
  // Removing its text must not fill an undo stack.
  old->setUndoRedoEnabled(false);
  _Discarded.emplace_back(old);
  auto* fresh = new QTextDocument(&_Box);
  fresh->setDocumentLayout(new TLineGapLayout(fresh, LineGapOf(*old)));
  fresh->setDefaultFont(old->defaultFont());
  fresh->setDocumentMargin(old->documentMargin());
  fresh->setDefaultTextOption(old->defaultTextOption());
  fresh->setUseDesignMetrics(old->useDesignMetrics());
  fresh->setUndoRedoEnabled(old->isUndoRedoEnabled());
  _Box.setDocument(fresh);
}

void TResultWriter::LetGoOfDiscarded(const TBudget& budget) {
  while (!_Discarded.empty()) {
    QTextDocument& document = *_Discarded.back();
    const int end = document.characterCount() - 1;
    if (end <= kTailPiece) {
      _Discarded.pop_back();
    } else {
      QTextCursor cursor(&document);
      cursor.setPosition(end - kTailPiece);
      cursor.setPosition(end, QTextCursor::KeepAnchor);
      cursor.removeSelectedText();
    }
    if (budget.Spent()) {
      return;
    }
  }
}

void TResultWriter::SetLatest(const TResultText& text) {
  _LatestResult = &text;
  _Pending = true;
}

// The box comes first; what the budget leaves goes to the documents Clear put aside, at least
// one piece of them when the box had nothing to write. A whole flush leaves them to the
// budgeted ones.
void TResultWriter::Flush(TFlush flush) {
  if (!Pending()) {
    return;
  }
  const TBudget budget(flush, _BudgetMs);
  const bool writes = _TailStart.has_value() || (_LatestResult != nullptr && _Pending);
  if (writes) {
    Write(budget);
  }
  if (flush == TFlush::Budgeted && (!writes || !budget.Spent())) {
    LetGoOfDiscarded(budget);
  }
}

void TResultWriter::Write(const TBudget& budget) {
  TResultWrite write(*this);
  if (_TailStart) {
    LetGoOfTail(budget);
    return;
  }
  const TResultText& result = *_LatestResult;
  const bool sameResult = &result == _ShownResult && !_Edited &&
                          result.ParagraphsDone() >= _ShownDone &&
                          _Box.document()->blockCount() == _ShownBlocks;
  if (!sameResult) {
    ClearBox();
    _ShownLines.clear();
    _ShownDone = 0;
    _ShownBlocks = 0;
    _DoneBlocks = 0;
    _Drawing.reset();
    _ShownResult = &result;
    _Edited = false;
  }
  const std::size_t count =
      std::min(result.ParagraphCount(), _Limit.value_or(result.ParagraphCount()));
  bool finished =
      (!_Drawing || DrawLetters(result, budget)) && ReplaceDoneParagraphs(result, budget);
  while (finished && _ShownLines.size() < count) {
    finished = AppendPiece(result, budget);
    if (budget.Spent()) {
      break;
    }
  }
  _Pending = _Drawing.has_value() || _ShownLines.size() < count;
  _HasLines = true;
}

void TResultWriter::Forget() {
  _LatestResult = nullptr;
  _Pending = false;
  _ShownResult = nullptr;
  _ShownLines.clear();
  _ShownDone = 0;
  _ShownBlocks = 0;
  _DoneBlocks = 0;
  _Limit.reset();
  _Drawing.reset();
  _TailStart.reset();
}

void TResultWriter::KeepDone() {
  if (_LatestResult == nullptr) {
    Clear();
    return;
  }
  _Limit = _LatestResult->ParagraphsDone();
  Flush(TFlush::Whole);
  const int blocks = _DoneBlocks;
  Forget();
  if (blocks == 0) {
    Clear();
    return;
  }
  QTextDocument& document = *_Box.document();
  const QTextBlock last = document.findBlockByNumber(blocks - 1);
  if (last.next().isValid()) {
    _TailStart = QTextCursor(&document);
    _TailStart->setPosition(last.position() + last.length() - 1);
  }
}

void TResultWriter::LetGoOfTail(const TBudget& budget) {
  QTextDocument& document = *_Box.document();
  int end = document.characterCount() - 1;
  do {
    const int from = std::max(_TailStart->position(), end - kTailPiece);
    QTextCursor cursor(&document);
    cursor.setPosition(from);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    end = from;
  } while (end > _TailStart->position() && !budget.Spent());
  if (end <= _TailStart->position()) {
    _TailStart.reset();
  }
}

void TResultWriter::AppendLine(const QString& text) {
  Flush(TFlush::Whole);
  Forget();
  TResultWrite write(*this);
  QTextCursor cursor(_Box.document());
  cursor.movePosition(QTextCursor::End);
  TTextBox::InsertLines(cursor,
                        _HasLines || !_Box.document()->isEmpty() ? QChar(u'\n') + text : text);
  // The mark goes into the format of the break before the line, or of the box's start when the
  // result has no lines, so it goes wherever that break goes.
  QTextCharFormat closing;
  closing.setProperty(TTextBox::kClosingLine, text);
  cursor.setBlockCharFormat(closing);
  _HasLines = true;
}

// Paragraphs that became final since they were written are exchanged line by line; the rest
// of the box already shows what they are, so a long text costs only what changed.
bool TResultWriter::ReplaceDoneParagraphs(const TResultText& result, const TBudget& budget) {
  const std::size_t done = std::min(result.ParagraphsDone(), _ShownLines.size());
  if (_ShownDone >= done) {
    return true;
  }
  QTextDocument& document = *_Box.document();
  int block = _DoneBlocks;
  QTextCursor cursor(&document);
  cursor.beginEditBlock();
  bool finished = true;
  for (std::size_t index = _ShownDone; index < done && finished; ++index) {
    const QString lines =
        ParagraphLines(result.Paragraph(index), index + 1 == result.ParagraphCount());
    const int oldLines = _ShownLines[index];
    const QTextBlock first = document.findBlockByNumber(block);
    // A paragraph whose text stays (always so in the highlight style) keeps its blocks.
    if (oldLines == 1 ? first.text() != lines : !HoldsLines(first, oldLines, lines)) {
      const QTextBlock last = document.findBlockByNumber(block + oldLines - 1);
      const int blocksBefore = document.blockCount();
      cursor.setPosition(first.position());
      cursor.setPosition(last.position() + last.length() - 1, QTextCursor::KeepAnchor);
      TTextBox::InsertLines(cursor, lines);
      _ShownLines[index] = oldLines + document.blockCount() - blocksBefore;
      _ShownBlocks += _ShownLines[index] - oldLines;
    }
    _ShownDone = index + 1;
    _DoneBlocks = block + _ShownLines[index];
    finished = Finish(result, index, block, _ShownLines[index], lines, budget);
    block = _DoneBlocks;
  }
  cursor.endEditBlock();
  return finished;
}

// Adds the next paragraphs of the result after those in the box, about one piece of them.
bool TResultWriter::AppendPiece(const TResultText& result, const TBudget& budget) {
  QTextDocument& document = *_Box.document();
  QTextCursor cursor(&document);
  cursor.movePosition(QTextCursor::End);
  cursor.beginEditBlock();
  const std::size_t count = result.ParagraphCount();
  const std::size_t limit = std::min(count, _Limit.value_or(count));
  std::size_t written = 0;
  bool finished = true;
  for (std::size_t index = _ShownLines.size(); index < limit && written < _Piece && finished;
       ++index) {
    const std::u16string& paragraph = result.Paragraph(index);
    const int blocksBefore = document.blockCount();
    // The empty box has one empty line, which the first paragraph fills.
    const QString lines = ParagraphLines(paragraph, index + 1 == count);
    TTextBox::InsertLines(cursor, index > 0 ? QChar(u'\n') + lines : lines);
    const int firstBlock = index == 0 ? 0 : blocksBefore;
    _ShownLines.push_back(document.blockCount() - blocksBefore + (index == 0 ? 1 : 0));
    _ShownBlocks += _ShownLines.back();
    // Every paragraph before this one is final, so one written final extends the final ones.
    if (index < result.ParagraphsDone()) {
      _ShownDone = index + 1;
      _DoneBlocks = _ShownBlocks;
      finished = Finish(result, index, firstBlock, _ShownLines.back(), lines, budget);
    }
    written += paragraph.size() + 1;
  }
  cursor.endEditBlock();
  return finished;
}

bool TResultWriter::Finish(const TResultText& result, std::size_t index, int firstBlock, int blocks,
                           QStringView lines, const TBudget& budget) {
  MarkUnknownWords(result.UnknownWords(index), firstBlock, blocks, lines);
  if (_Marks == TLetterMarks::None || result.Letters(index).empty()) {
    return true;
  }
  _Drawing = TDrawing{index, firstBlock, blocks, 0};
  return DrawLetters(result, budget);
}

// A paragraph's letters go in steps, as many as the budget allows, at least one.
bool TResultWriter::DrawLetters(const TResultText& result, const TBudget& budget) {
  const std::vector<TStressedLetter>& letters = result.Letters(_Drawing->Index);
  do {
    const std::size_t count = std::min(LettersPerStep(), letters.size() - _Drawing->Next);
    HighlightParagraph(*_Box.document(), _Drawing->FirstBlock, _Drawing->Blocks,
                       std::span<const TStressedLetter>(letters).subspan(_Drawing->Next, count),
                       _Marks);
    _Drawing->Next += count;
  } while (_Drawing->Next < letters.size() && !budget.Spent());
  if (_Drawing->Next < letters.size()) {
    return false;
  }
  _Drawing.reset();
  return true;
}

// Each line of the paragraph gets the marks that lie in it, kept with its first block.
void TResultWriter::MarkUnknownWords(const std::vector<TTextSpan>& words, int firstBlock,
                                     int blocks, QStringView lines) {
  if (words.empty()) {
    return;
  }
  QTextBlock block = _Box.document()->findBlockByNumber(firstBlock);
  auto word = words.begin();
  std::size_t lineStart = 0;
  for (int k = 0; k < blocks && block.isValid();) {
    const qsizetype lf = lines.indexOf(u'\n', static_cast<qsizetype>(lineStart));
    const std::size_t lineEnd =
        lf < 0 ? static_cast<std::size_t>(lines.size()) : static_cast<std::size_t>(lf);
    std::vector<TTextSpan> marks;
    for (; word != words.end() && word->Start < lineEnd; ++word) {
      if (word->Start >= lineStart) {
        marks.push_back({word->Start - lineStart, std::min(word->End, lineEnd) - lineStart});
      }
    }
    if (!marks.empty()) {
      TTextBox::MarkWords(block,
                          lines.sliced(static_cast<qsizetype>(lineStart),
                                       static_cast<qsizetype>(lineEnd - lineStart)),
                          std::move(marks));
    }
    do {
      block = block.next();
      ++k;
    } while (k < blocks && block.isValid() && TTextBox::Continues(block));
    if (lf < 0 || word == words.end()) {
      break;
    }
    lineStart = lineEnd + 1;
  }
  _Box.viewport()->update();
}

}  // namespace lexipulse
