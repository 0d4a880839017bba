#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

class QPaintDevice;

namespace lexipulse {

// TCircles are the circles of the pattern style, drawn over the letter of each syllable and sized
// to the font of its text: a large filled circle for primary stress (level 1), a ring for
// secondary stress (2) and a small filled circle for an unstressed syllable (3). Each stands
// above the capitals of its line, clear of them and of the dot of an i; Room is how much space it
// needs above the line's own ascent so that it covers nothing of the line above.
class TCircles {
 public:
  explicit TCircles(const QFont& font, const QPaintDevice* device = nullptr) {
    const QFontMetricsF metrics(font, device);
    const qreal height = metrics.height();
    _Large = 0.17 * height;
    _Ring = 0.15 * height;
    _Pen = std::max<qreal>(1.0, 0.06 * height);
    _Small = 0.09 * height;
    // Clear of the capitals and of the dot of an i.
    _Above = metrics.capHeight() + 0.2 * height + _Large;
    _Room = std::max(std::ceil(_Above + _Large + 0.08 * height - metrics.ascent()),
                     std::ceil(2 * _Large));
  }

  qreal Room() const { return _Room; }

  // Draw draws the circle of level over the letter whose centre stands at baseline.x() on a
  // line whose baseline is at baseline.y().
  void Draw(QPainter& painter, QPointF baseline, int level, const QColor& color) const {
    const QPointF centre(baseline.x(), baseline.y() - _Above);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (level == 2) {
      painter.setPen(QPen(color, _Pen));
      painter.setBrush(Qt::NoBrush);
      painter.drawEllipse(centre, _Ring, _Ring);
    } else {
      painter.setPen(Qt::NoPen);
      painter.setBrush(color);
      const qreal radius = level == 1 ? _Large : _Small;
      painter.drawEllipse(centre, radius, radius);
    }
    painter.restore();
  }

 private:
  qreal _Large = 0;
  qreal _Ring = 0;
  qreal _Pen = 1;
  qreal _Small = 0;
  qreal _Above = 0;
  qreal _Room = 0;
};

// ForEachCircledLetter calls visit(baseline, level, format) for each character of block whose
// format gives property a circle level (1 to 3): baseline is where the middle of the letter meets
// its line's baseline, relative to the block layout's own position.
template <typename TVisit>
void ForEachCircledLetter(const QTextBlock& block, int property, TVisit&& visit) {
  const QTextLayout* layout = block.layout();
  for (auto it = block.begin(); !it.atEnd(); ++it) {
    const QTextFragment fragment = it.fragment();
    const QTextCharFormat format = fragment.charFormat();
    const int level = format.intProperty(property);
    if (level < 1 || level > 3) {
      continue;
    }
    for (int k = 0; k < fragment.length(); ++k) {
      const int at = fragment.position() - block.position() + k;
      const QTextLine line = layout->lineForTextPosition(at);
      if (!line.isValid()) {
        continue;
      }
      visit(QPointF((line.cursorToX(at) + line.cursorToX(at + 1)) / 2, line.y() + line.ascent()),
            level, format);
    }
  }
}

}  // namespace lexipulse
