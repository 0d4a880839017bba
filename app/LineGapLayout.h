#pragma once

#include <QPlainTextDocumentLayout>
#include <QRectF>

class QTextBlock;
class QTextDocument;

namespace lexipulse {

// TLineGapLayout lays out a plain text box's document as QPlainTextDocumentLayout does, with a
// gap of its own above every line, so that a box can draw marks over its lines without covering
// the line above. Qt's plain text layout takes no line height from the block formats, so the
// lines it lays out are moved down, each block as it is first asked for its place, which every
// painting and every cursor of the box does before it reads the lines. With no gap it is the
// plain layout.
class TLineGapLayout : public QPlainTextDocumentLayout {
 public:
  explicit TLineGapLayout(QTextDocument* document, qreal gap = 0);

  qreal Gap() const { return _Gap; }
  // SetGap changes the gap; the blocks take it as they are next asked for their place.
  void SetGap(qreal gap);

  QRectF blockBoundingRect(const QTextBlock& block) const override;

 private:
  qreal _Gap;
};

// LineGapOf is the gap of document's layout, 0 when it is not a TLineGapLayout.
qreal LineGapOf(const QTextDocument& document);

}  // namespace lexipulse
