#pragma once

#include <QByteArray>
#include <QFont>
#include <QString>
#include <vector>

#include "engine/Notation.h"

class QPagedPaintDevice;

namespace lexipulse {

// IsStressedLetter tells whether c marks a stressed vowel in a result of the classic style:
// one of the accented capitals the notation writes.
bool IsStressedLetter(QChar c);

// ResultHtml is a classic result text (lines broken at LF) as a UTF-8 HTML document in which
// every stressed vowel letter is bold and coloured; spaces and line breaks show as in the box.
QString ResultHtml(const QString& text);

// AccentsHtml is a result of the accents style, or of the marks style, as the same document,
// its text as it is: the accents, or the stress marks, are the marks.
QString AccentsHtml(const QString& text);

// HighlightHtml is a result of the highlight style, the text as typed with its stressed letters
// (positions in text), as the document AppendHtml writes: primary stress bold and underlined,
// secondary underlined.
QString HighlightHtml(const QString& text, const std::vector<TStressedLetter>& letters);

// CirclesHtml is a result of the pattern style, the text as typed with the letter of each
// syllable (positions in text), as the document AppendHtml writes with circles: a large circle
// over a primary letter, a ring over a secondary one, a small circle over an unstressed one.
QString CirclesHtml(const QString& text, const std::vector<TStressedLetter>& letters);

// PrintDocument lays out an HTML document (one of the above) on the pages of device, each page
// numbered at its foot. The text is shaped without ligatures, so that words copied out of a
// PDF are spelt with their letters (office, not o\uFB03ce). A line spacing other than 1 sets
// every line that many times as high as single spacing. The circles of a CirclesHtml document
// are drawn over their letters, the text beneath as it is.
void PrintDocument(const QString& html, QPagedPaintDevice& device, double lineSpacing = 1.0);

// DocumentPdf is an HTML document (one of the above) as a PDF document of A4 pages laid out
// as PrintDocument does, title the title its properties give.
QByteArray DocumentPdf(const QString& html,
                       const QString& title = QStringLiteral("Lexipulse result"),
                       double lineSpacing = 1.0);

// DocumentOdf is an HTML document (one of the above) as an ODF text document (.odt), its
// formatting kept, as Qt's QTextDocumentWriter writes it; empty when it cannot be made.
QByteArray DocumentOdf(const QString& html);

// THandout is what a page meant to be handed out adds to a result document: a title above the
// text, a key to the marks below it, and the font the whole page is set in.
struct THandout {
  QString Title;
  QString Key;
  QFont Font;
};

// HandoutHtml is html (one of the documents above) with the handout's title before its text
// and its key after it, all in the handout's font family and point size.
QString HandoutHtml(const QString& html, const THandout& handout);

// HandoutTitle is the title of a handout: the name of the file the source was opened from
// (without its folder), or else the first line of the source that holds more than white space,
// cut at a word to a sensible length; "Lexipulse result" for a source of white space only.
QString HandoutTitle(const QString& fileName, const QString& source);

// KeyToMarks says in words how a result of the style marks stress; it names the secondary
// stress only when the result shows it.
QString KeyToMarks(TNotationStyle style, bool secondaryShown);

// TResultFormat is a format Save Result As writes the result in.
enum class TResultFormat { PlainText, Html, OdfText };

// kResultFilters are the file type filters Save Result As offers, plain text first.
extern const char kResultFilters[];

// ResultFormatOf is the format a file is saved in: that of its extension (.txt, .html or .htm,
// .odt, in any case), else that of the chosen filter (one of kResultFilters), else plain text.
TResultFormat ResultFormatOf(const QString& path, const QString& filter = QString());

// PrintResult and ResultPdf are PrintDocument and DocumentPdf of ResultHtml(text).
void PrintResult(const QString& text, QPagedPaintDevice& device);
QByteArray ResultPdf(const QString& text);

}  // namespace lexipulse
