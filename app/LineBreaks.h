#pragma once

#include <QString>
#include <QStringView>

namespace lexipulse {

// MakeLfBreaks turns every CR LF and every lone CR of text into one LF, in place and in one
// pass. QString::replace moves the rest of the text once per batch of matches, which makes a
// text of many lines cost time that grows with the square of its size.
void MakeLfBreaks(QString& text);

// AppendWithBreaks appends text to out with each paragraph or line separator written as
// lineBreak, in one pass.
void AppendWithBreaks(QString& out, QStringView text, QStringView lineBreak);

}  // namespace lexipulse
