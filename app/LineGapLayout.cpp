#include "app/LineGapLayout.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextLine>
#include <cmath>

namespace lexipulse {

TLineGapLayout::TLineGapLayout(QTextDocument* document, qreal gap)
    : QPlainTextDocumentLayout(document), _Gap(gap) {}

void TLineGapLayout::SetGap(qreal gap) {
  if (gap != _Gap) {
    _Gap = gap;
    emit update();
  }
}

// The plain layout puts the first line of a block at 0 and each line right under the one before;
// a block whose first line is not at the gap is laid out anew here, the gap above each line.
QRectF TLineGapLayout::blockBoundingRect(const QTextBlock& block) const {
  if (block.isValid()) {
    ensureBlockLayout(block);
    QTextLayout* layout = block.layout();
    if (layout->lineCount() > 0 && layout->lineAt(0).y() != _Gap) {
      qreal y = 0;
      for (int i = 0; i < layout->lineCount(); ++i) {
        QTextLine line = layout->lineAt(i);
        y += _Gap;
        line.setPosition(QPointF(line.x(), y));
        y += line.height();
        if (line.leading() < 0) {
          y += std::ceil(line.leading());
        }
      }
    }
  }
  return QPlainTextDocumentLayout::blockBoundingRect(block);
}

qreal LineGapOf(const QTextDocument& document) {
  const auto* layout = dynamic_cast<const TLineGapLayout*>(document.documentLayout());
  return layout != nullptr ? layout->Gap() : 0;
}

}  // namespace lexipulse
