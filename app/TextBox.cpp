#include "app/TextBox.h"

#include <QColor>
#include <QEvent>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QKeyEvent>
#include <QList>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPen>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFormat>
#include <QTextFragment>
#include <QTextLayout>
#include <QUrl>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <utility>

#include "app/Circles.h"
#include "app/LineBreaks.h"
#include "app/LineGapLayout.h"

namespace lexipulse {

namespace {

// Where a piece of a long line may end: at a space near the chunk size when there is one, so
// that the earlier wrap falls between words, and never inside a surrogate pair.
qsizetype PieceEnd(QStringView line, qsizetype from) {
  qsizetype end = std::min(line.size(), from + TTextBox::kChunk);
  if (end == line.size()) {
    return end;
  }
  const qsizetype spaceFrom = end - TTextBox::kChunk / 8;
  for (qsizetype at = end; at > spaceFrom; --at) {
    if (line[at - 1] == u' ') {
      return at;
    }
  }
  if (line[end - 1].isHighSurrogate()) {
    --end;
  }
  return end;
}

// The mark sits in the format of the break itself, the character that starts a block, so it
// goes wherever that character goes: deleting the break deletes the mark, and a break the user
// types has none.
QTextCharFormat BreakFormat(bool continued) {
  QTextCharFormat format;
  if (continued) {
    format.setProperty(TTextBox::kContinuedLine, true);
  }
  return format;
}

bool HasLongLine(QStringView text) {
  qsizetype from = 0;
  while (from < text.size()) {
    qsizetype lf = text.indexOf(u'\n', from);
    if (lf < 0) {
      lf = text.size();
    }
    if (lf - from > TTextBox::kChunk) {
      return true;
    }
    from = lf + 1;
  }
  return false;
}

void InsertText(QTextCursor& cursor, QStringView text) {
  cursor.insertText(text.toString(), QTextCharFormat());
}

void InsertLine(QTextCursor& cursor, QStringView line) {
  qsizetype from = 0;
  do {
    const qsizetype end = PieceEnd(line, from);
    if (from > 0) {
      cursor.insertBlock(QTextBlockFormat(), BreakFormat(true));
    }
    InsertText(cursor, line.sliced(from, end - from));
    from = end;
  } while (from < line.size());
}

// The colour of the wavy line under a word nothing decided, and of the dotted line under a word
// whose stress is a guess.
const QColor kWordMarkColor(0xd0, 0x10, 0x10);
const QColor kGuessMarkColor(0x20, 0x60, 0xc0);

// TWordMarks are the marks of one line, kept in the data of its first block (which goes wherever
// that block goes and is deleted with it), with a fingerprint of the text the line held when it
// was marked.
class TWordMarks : public QTextBlockUserData {
 public:
  TWordMarks(QStringView line, std::vector<TTextSpan> spans)
      : _Spans(std::move(spans)), _Length(line.size()), _Hash(qHash(line)) {}

  const std::vector<TTextSpan>& Spans() const { return _Spans; }
  // Holds tells whether line is the text that was marked.
  bool Holds(QStringView line) const { return line.size() == _Length && qHash(line) == _Hash; }

 private:
  std::vector<TTextSpan> _Spans;
  qsizetype _Length;
  std::size_t _Hash;
};

// LineText is the text of the line whose first block is first, its pieces joined.
QString LineText(const QTextBlock& first) {
  QString text = first.text();
  for (QTextBlock block = first.next(); block.isValid() && TTextBox::Continues(block);
       block = block.next()) {
    text += block.text();
  }
  return text;
}

// MarksOf are the marks of the line whose first block is first, or null when it has none or has
// changed since it was marked.
const TWordMarks* MarksOf(const QTextBlock& first) {
  const auto* marks = dynamic_cast<const TWordMarks*>(first.userData());
  return marks != nullptr && marks->Holds(LineText(first)) ? marks : nullptr;
}

// DrawDots draws a dotted line from left to right at y.
void DrawDots(QPainter& painter, qreal left, qreal right, qreal y) {
  QPen pen(kGuessMarkColor, 1.0, Qt::DotLine);
  painter.save();
  painter.setPen(pen);
  painter.drawLine(QPointF(left, y), QPointF(right, y));
  painter.restore();
}

// DrawWave draws a wavy line from left to right about y, as Qt draws a wave underline.
void DrawWave(QPainter& painter, qreal left, qreal right, qreal y, qreal radius) {
  const qreal halfPeriod = std::max<qreal>(2, radius * 1.61803399);
  QPainterPath path(QPointF(left, y));
  qreal swing = radius;
  for (qreal x = left; x < right; x += halfPeriod) {
    const qreal next = std::min(right, x + halfPeriod);
    swing = -swing;
    path.quadTo((x + next) / 2, y + swing, next, y);
  }
  painter.drawPath(path);
}

}  // namespace

// The box's document is laid out with room above its lines when it is to draw circles.
TTextBox::TTextBox(QWidget* parent) : QPlainTextEdit(parent) {
  auto* spaced = new QTextDocument(this);
  spaced->setDocumentLayout(new TLineGapLayout(spaced));
  spaced->setDefaultFont(document()->defaultFont());
  setDocument(spaced);
}

void TTextBox::SetRoomForCircles(bool room) {
  _RoomForCircles = room;
  auto* layout = dynamic_cast<TLineGapLayout*>(document()->documentLayout());
  if (layout != nullptr) {
    layout->SetGap(room ? TCircles(document()->defaultFont()).Room() : 0);
  }
  viewport()->update();
}

qreal TTextBox::LineGap() const { return LineGapOf(*document()); }

void TTextBox::changeEvent(QEvent* event) {
  QPlainTextEdit::changeEvent(event);
  if (event->type() == QEvent::FontChange && _RoomForCircles) {
    SetRoomForCircles(true);
  }
}

void TTextBox::MarkWords(QTextBlock first, QStringView line, std::vector<TTextSpan> spans) {
  first.setUserData(spans.empty() ? nullptr : new TWordMarks(line, std::move(spans)));
}

void TTextBox::SetWordMarksShown(bool shown) {
  if (shown != _WordMarksShown) {
    _WordMarksShown = shown;
    viewport()->update();
  }
}

std::vector<TTextSpan> TTextBox::WordMarks() const {
  std::vector<TTextSpan> marks;
  if (!_WordMarksShown) {
    return marks;
  }
  for (QTextBlock first = document()->begin(); first.isValid(); first = first.next()) {
    const TWordMarks* lineMarks = Continues(first) ? nullptr : MarksOf(first);
    if (lineMarks == nullptr) {
      continue;
    }
    // Where each piece of the line starts, in the line and in the document.
    std::vector<std::pair<std::size_t, int>> pieces;
    std::size_t column = 0;
    for (QTextBlock block = first; block.isValid() && (block == first || Continues(block));
         block = block.next()) {
      pieces.emplace_back(column, block.position());
      column += static_cast<std::size_t>(block.length() - 1);
    }
    const auto position = [&pieces](std::size_t at) {
      auto piece = pieces.begin();
      for (auto next = pieces.begin(); next != pieces.end() && next->first <= at; ++next) {
        piece = next;
      }
      return static_cast<std::size_t>(piece->second) + at - piece->first;
    };
    for (const TTextSpan& span : lineMarks->Spans()) {
      marks.push_back({position(span.Start), position(span.End)});
    }
  }
  return marks;
}

void TTextBox::paintEvent(QPaintEvent* event) {
  QPlainTextEdit::paintEvent(event);
  QPainter painter(viewport());
  painter.setRenderHint(QPainter::Antialiasing);
  PaintCircles(painter, event->rect());
  if (_WordMarksShown) {
    PaintWordMarks(painter, event->rect());
  }
}

void TTextBox::PaintCircles(QPainter& painter, const QRect& area) {
  const TCircles circles(document()->defaultFont());
  const QPointF offset = contentOffset();
  for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
    const QRectF rect = blockBoundingGeometry(block).translated(offset);
    // The room above a line is its block's, so a block out of sight has no circle in sight.
    if (rect.top() > area.bottom()) {
      break;
    }
    if (!block.isVisible() || rect.bottom() < area.top()) {
      continue;
    }
    ForEachCircledLetter(
        block, kCircledLetter, [&](QPointF baseline, int level, const QTextCharFormat&) {
          circles.Draw(painter, baseline + rect.topLeft(), level, palette().color(QPalette::Text));
        });
  }
}

void TTextBox::PaintWordMarks(QPainter& painter, const QRect& area) {
  painter.setPen(QPen(kWordMarkColor, 1.0));
  painter.setBrush(Qt::NoBrush);
  const QFontMetricsF metrics(document()->defaultFont());
  const qreal radius =
      std::clamp(metrics.underlinePos(), 1.0, std::max(1.0, (metrics.descent() - 1) / 2));
  const QPointF offset = contentOffset();
  // The marks of the line of the block at hand, and where that block starts in the line.
  const TWordMarks* marks = nullptr;
  std::size_t column = 0;
  bool lineKnown = false;
  for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
    const QRectF rect = blockBoundingGeometry(block).translated(offset);
    if (rect.top() > area.bottom()) {
      break;
    }
    if (lineKnown && Continues(block)) {
      column += static_cast<std::size_t>(block.previous().length() - 1);
    } else {
      QTextBlock first = block;
      column = 0;
      while (Continues(first) && first.previous().isValid()) {
        first = first.previous();
        column += static_cast<std::size_t>(first.length() - 1);
      }
      marks = MarksOf(first);
      lineKnown = true;
    }
    if (marks == nullptr || !block.isVisible() || rect.bottom() < area.top()) {
      continue;
    }
    const QTextLayout* layout = block.layout();
    const auto length = static_cast<std::size_t>(block.length() - 1);
    for (const TTextSpan& span : marks->Spans()) {
      if (span.End <= column || span.Start >= column + length) {
        continue;
      }
      const int from = static_cast<int>(std::max(span.Start, column) - column);
      const int to = static_cast<int>(std::min(span.End, column + length) - column);
      for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        const int start = std::max(from, line.textStart());
        const int end = std::min(to, line.textStart() + line.textLength());
        if (start >= end) {
          continue;
        }
        const qreal x1 = line.cursorToX(start);
        const qreal x2 = line.cursorToX(end);
        const qreal left = rect.left() + std::min(x1, x2);
        const qreal right = rect.left() + std::max(x1, x2);
        const qreal y = rect.top() + line.y() + line.ascent() + 1 + radius;
        if (span.Guessed) {
          DrawDots(painter, left, right, y);
        } else {
          DrawWave(painter, left, right, y, radius);
        }
      }
    }
  }
}

bool TTextBox::Continues(const QTextBlock& block) {
  return block.charFormat().boolProperty(kContinuedLine);
}

void TTextBox::InsertLines(QTextCursor& cursor, QStringView text) {
  cursor.removeSelectedText();
  // Text of short lines goes in at once, its breaks made with a plain format.
  if (!HasLongLine(text)) {
    InsertText(cursor, text);
    return;
  }
  qsizetype from = 0;
  while (true) {
    const qsizetype lf = text.indexOf(u'\n', from);
    const qsizetype end = lf < 0 ? text.size() : lf;
    const QStringView line = text.sliced(from, end - from);
    if (line.size() <= kChunk) {
      if (!line.isEmpty()) {
        InsertText(cursor, line);
      }
    } else {
      InsertLine(cursor, line);
    }
    if (lf < 0) {
      break;
    }
    cursor.insertBlock(QTextBlockFormat(), BreakFormat(false));
    from = lf + 1;
  }
}

// The text is built in one pass with the breaks in place, so that reading a box of many lines
// takes time linear in its size.
QString TTextBox::Text(const QString& lineBreak) const {
  // Without pieces the raw text is the lines between paragraph separators; it is read raw,
  // because the document's plain-text export turns no-break spaces into spaces.
  if (!HasPieces()) {
    const QString raw = document()->toRawText();
    QString text;
    text.reserve(raw.size() + (lineBreak.size() - 1) * (document()->blockCount() - 1));
    AppendWithBreaks(text, raw, lineBreak);
    return text;
  }
  return TextBetween(0, document()->characterCount() - 1, lineBreak);
}

bool TTextBox::HasPieces() const {
  // Only a document whose few formats include the mark can hold pieces; a box that has held no
  // long line since its text was last set is told so without a look at each of its blocks.
  const QList<QTextFormat> formats = document()->allFormats();
  if (std::none_of(formats.begin(), formats.end(),
                   [](const QTextFormat& format) { return format.boolProperty(kContinuedLine); })) {
    return false;
  }
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
    if (Continues(block)) {
      return true;
    }
  }
  return false;
}

bool TTextBox::EndsWithClosingLine() const {
  const QTextBlock last = document()->lastBlock();
  const QVariant closing = last.charFormat().property(kClosingLine);
  return closing.isValid() && last.text() == closing.toString();
}

void TTextBox::SetText(const QString& text) {
  clear();
  QTextCursor cursor(document());
  cursor.beginEditBlock();
  InsertLines(cursor, text);
  cursor.endEditBlock();
  cursor.movePosition(QTextCursor::Start);
  setTextCursor(cursor);
}

QString TTextBox::TextBetween(int start, int end, QStringView lineBreak) const {
  QString text;
  text.reserve(end - start);
  for (QTextBlock block = document()->findBlock(start); block.isValid() && block.position() <= end;
       block = block.next()) {
    const int blockStart = block.position();
    if (blockStart > start && !Continues(block)) {
      text += lineBreak;
    }
    const int from = std::max(start, blockStart);
    const int to = std::min(end, blockStart + block.length() - 1);
    if (to > from) {
      const QString line = block.text();
      AppendWithBreaks(text, QStringView(line).sliced(from - blockStart, to - from), lineBreak);
    }
  }
  return text;
}

bool TTextBox::canInsertFromMimeData(const QMimeData* source) const {
  return !LocalFiles(*source).isEmpty() || QPlainTextEdit::canInsertFromMimeData(source);
}

void TTextBox::insertFromMimeData(const QMimeData* source) {
  const QStringList files = LocalFiles(*source);
  if (!files.isEmpty()) {
    emit FilesDropped(files);
    return;
  }
  if (!source->hasText()) {
    return;
  }
  QString text = source->text();
  MakeLfBreaks(text);
  QTextCursor cursor = textCursor();
  cursor.beginEditBlock();
  InsertLines(cursor, text);
  cursor.endEditBlock();
  setTextCursor(cursor);
  ensureCursorVisible();
}

QMimeData* TTextBox::createMimeDataFromSelection() const {
  const QTextCursor cursor = textCursor();
  auto* data = new QMimeData;
  data->setText(TextBetween(cursor.selectionStart(), cursor.selectionEnd()));
  return data;
}

void TTextBox::keyPressEvent(QKeyEvent* event) {
  QTextCursor cursor = textCursor();
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  const bool shift = modifiers == Qt::ShiftModifier;
  const bool plain = modifiers == Qt::NoModifier;
  const bool atPieceStart = cursor.atBlockStart() && Continues(cursor.block());
  const bool atPieceEnd =
      cursor.atBlockEnd() && cursor.block().next().isValid() && Continues(cursor.block().next());
  const QTextCursor::MoveMode mode = shift ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
  bool handled = true;
  if (event->key() == Qt::Key_Backspace && plain && !cursor.hasSelection() && atPieceStart) {
    cursor.movePosition(QTextCursor::PreviousCharacter);
    cursor.deletePreviousChar();
  } else if (event->key() == Qt::Key_Delete && plain && !cursor.hasSelection() && atPieceEnd) {
    cursor.movePosition(QTextCursor::NextCharacter);
    cursor.deleteChar();
  } else if (event->key() == Qt::Key_Left && (plain || shift) && atPieceStart) {
    cursor.movePosition(QTextCursor::PreviousCharacter, mode, 2);
  } else if (event->key() == Qt::Key_Right && (plain || shift) && atPieceEnd) {
    cursor.movePosition(QTextCursor::NextCharacter, mode, 2);
  } else if ((plain || shift) && !event->text().isEmpty() && event->text().front().isPrint() &&
             (cursor.charFormat().hasProperty(kHighlightedLetter) ||
              cursor.charFormat().hasProperty(kCircledLetter))) {
    // What is typed beside a marked letter is plain text, not one more marked letter.
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    cursor.insertText(event->text(), QTextCharFormat());
    cursor.endEditBlock();
  } else {
    handled = false;
  }
  if (!handled) {
    QPlainTextEdit::keyPressEvent(event);
    return;
  }
  setTextCursor(cursor);
  ensureCursorVisible();
  event->accept();
}

QStringList LocalFiles(const QMimeData& data) {
  QStringList paths;
  if (!data.hasUrls()) {
    return paths;
  }
  for (const QUrl& url : data.urls()) {
    if (!url.isLocalFile()) {
      return {};
    }
    paths.append(url.toLocalFile());
  }
  return paths;
}

}  // namespace lexipulse
