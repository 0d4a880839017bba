#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QTextBlock>
#include <QTextFormat>
#include <vector>

#include "pipeline/StressHost.h"

class QKeyEvent;
class QMimeData;
class QEvent;
class QPainter;
class QPaintEvent;
class QRect;
class QTextCursor;

namespace lexipulse {

// TTextBox is a multi-line text box that stays quick with very long lines. Qt lays out a line
// as one block, and wrapping one unbroken word takes time that grows with the square of its
// length; so a line longer than kChunk code units is held as several blocks, each after the
// first marked as continuing the line before. The marks are invisible: Text, copying and
// dragging join the pieces again, and the box shows the line wrapped as any other, with at
// most an earlier wrap where one piece ends.
//
// The box may also mark words with a wavy line, as a spelling checker does. The marks are kept
// with the lines they belong to and drawn only where the box is seen, so that marking a long
// text costs no more than writing it; they change how the box draws, never its text.
class TTextBox : public QPlainTextEdit {
  Q_OBJECT

 public:
  static constexpr qsizetype kChunk = 4096;
  // kContinuedLine is the format property that marks the start of a block continuing the line
  // before it.
  static constexpr int kContinuedLine = QTextFormat::UserProperty + 1;
  // kHighlightedLetter is the format property of a character drawn as a marked letter; what is
  // typed next to one does not take its format.
  static constexpr int kHighlightedLetter = QTextFormat::UserProperty + 2;
  // kClosingLine is the format property of the break before the line that a run adds after its
  // result (of the box's start when that is the only line); its value is that line's text.
  static constexpr int kClosingLine = QTextFormat::UserProperty + 3;
  // kCircledLetter is the format property of a character the box draws a circle over, in the
  // space above its line: 1 a large filled circle, 2 a ring, 3 a small filled circle. What is
  // typed next to one does not take its format.
  static constexpr int kCircledLetter = QTextFormat::UserProperty + 4;

  explicit TTextBox(QWidget* parent = nullptr);

  // Text is the box's lines joined with lineBreak; a line separator typed inside a line
  // (Shift+Return) counts as a line break, as the box shows it.
  QString Text(const QString& lineBreak) const;
  // SetText replaces the whole text; lines break at LF.
  void SetText(const QString& text);
  // HasPieces tells whether some line of the box is held in pieces.
  bool HasPieces() const;
  // EndsWithClosingLine tells whether the last line of the box is the line a run added after
  // its result, as the run wrote it: a line of one block, marked, with its text unchanged.
  bool EndsWithClosingLine() const;
  // TextBetween is the text from position start to end, lines joined with lineBreak.
  QString TextBetween(int start, int end, QStringView lineBreak = u"\n") const;

  // Continues tells whether block continues the line of the block before it.
  static bool Continues(const QTextBlock& block);
  // InsertLines puts text in place of the cursor's selection, lines breaking at LF, each long
  // line in pieces.
  static void InsertLines(QTextCursor& cursor, QStringView text);

  // MarkWords marks words of the line whose first block is first: the spans, columns of the
  // line with its pieces joined, for as long as the line holds line, the text it holds now; a
  // line changed since has no marks. The marks replace those the line had; none removes them.
  static void MarkWords(QTextBlock first, QStringView line, std::vector<TTextSpan> spans);
  // SetWordMarksShown tells whether the box draws its marks.
  void SetWordMarksShown(bool shown);
  bool WordMarksShown() const { return _WordMarksShown; }
  // WordMarks are the stretches of the document the box draws a mark under, in order, from a
  // word's first position up to the position after it; none when the marks are not shown.
  std::vector<TTextSpan> WordMarks() const;

  // SetRoomForCircles tells whether the box leaves room above each line for the circles it
  // draws over letters (kCircledLetter), so that they cover no letter of the line above.
  void SetRoomForCircles(bool room);
  bool RoomForCircles() const { return _RoomForCircles; }
  // LineGap is the room the box leaves above each line now, in pixels.
  qreal LineGap() const;

 signals:
  // FilesDropped tells that local files were dropped or pasted on the box.
  void FilesDropped(const QStringList& paths);

 protected:
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;
  QMimeData* createMimeDataFromSelection() const override;
  // Backspace, Delete and the arrow keys step over the invisible break between two pieces,
  // so that each key does at a piece's edge what it does anywhere else in the line; text typed
  // beside a highlighted letter goes in plain.
  void keyPressEvent(QKeyEvent* event) override;
  // paintEvent draws the circles and the marks of the lines in sight over the text.
  void paintEvent(QPaintEvent* event) override;
  // changeEvent sizes the room for circles to a new font.
  void changeEvent(QEvent* event) override;

 private:
  void PaintCircles(QPainter& painter, const QRect& area);
  void PaintWordMarks(QPainter& painter, const QRect& area);

  bool _WordMarksShown = false;
  bool _RoomForCircles = false;
};

// LocalFiles are the local files a drop or a paste names, or none when it names anything else.
QStringList LocalFiles(const QMimeData& data);

}  // namespace lexipulse
