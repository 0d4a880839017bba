/*
 * Normalises line breaks: MakeLfBreaks turns CR LF and lone CR into LF inside the string's own
 * buffer, and AppendWithBreaks copies text out with Unicode separators replaced by a given break.
 */
#include "app/LineBreaks.h"

#include <QChar>

namespace lexipulse {

void MakeLfBreaks(QString& text) {
  qsizetype from = text.indexOf(QChar(u'\r'));
  if (from < 0) {
    return;
  }
  QChar* const data = text.data();
  const qsizetype size = text.size();
  qsizetype to = from;
  for (; from < size; ++from) {
    if (data[from] == u'\r') {
      // Writes never overtake reads (to <= from), so compacting in place is sound: "a\r\nb"
      // becomes "a\nb", then truncates to 3.
      data[to++] = QChar(u'\n');
      if (from + 1 < size && data[from + 1] == u'\n') {
        ++from;
      }
    } else {
      data[to++] = data[from];
    }
  }
  text.truncate(to);
}

void AppendWithBreaks(QString& out, QStringView text, QStringView lineBreak) {
  qsizetype from = 0;
  for (qsizetype at = 0; at < text.size(); ++at) {
    if (text[at] == QChar::ParagraphSeparator || text[at] == QChar::LineSeparator) {
      out += text.sliced(from, at - from);
      out += lineBreak;
      from = at + 1;
    }
  }
  out += text.sliced(from);
}

}  // namespace lexipulse
