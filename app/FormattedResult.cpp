#include "app/FormattedResult.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QStringView>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <cstddef>
#include <string>
#include <string_view>

#include "pipeline/HtmlText.h"

namespace lexipulse {

namespace {

constexpr char16_t kStressedLetters[] = u"\u00C1\u00C9\u00CD\u00D3\u00DA\u00DD";
// A dark red that reads on paper and on screen, and still differs from black when printed grey.
constexpr char kMarkStyle[] = "font-weight:bold;color:#b0182a";
constexpr int kPdfResolution = 300;
// A title longer than this is cut at a word, so that it fits on one line of the page.
constexpr qsizetype kLongestTitle = 60;

// WithoutLigatures sets every character of document, and the page numbers print draws, with a
// letter spacing of its own. Qt's shaper joins no letters (ff, fi, ffi) in text that has one, and
// a ligature would reach a PDF as one character (U+FB03) that no longer reads as "ffi" when
// copied. The spacing is a hundredth of a per cent of each letter's width, too little to see.
void WithoutLigatures(QTextDocument& document) {
  constexpr qreal kSpacing = 100.01;
  QFont font = document.defaultFont();
  font.setLetterSpacing(QFont::PercentageSpacing, kSpacing);
  document.setDefaultFont(font);
  QTextCharFormat spaced;
  spaced.setFontLetterSpacingType(QFont::PercentageSpacing);
  spaced.setFontLetterSpacing(kSpacing);
  QTextCursor cursor(&document);
  cursor.select(QTextCursor::Document);
  cursor.mergeCharFormat(spaced);
}

// MarkedHtml is text as a document whose letters for which marked holds are bold and coloured.
template <typename TMarked>
QString MarkedHtml(const QString& text, TMarked marked) {
  QString body;
  body.reserve(text.size() * 2);
  qsizetype from = 0;
  const auto flush = [&](qsizetype to) {
    body += text.mid(from, to - from).toHtmlEscaped();
    from = to;
  };
  for (qsizetype at = 0; at < text.size(); ++at) {
    const QChar c = text[at];
    if (marked(c)) {
      flush(at);
      body += QStringLiteral("<span style=\"") + QLatin1String(kMarkStyle) + QStringLiteral("\">") +
              c + QStringLiteral("</span>");
      from = at + 1;
    } else if (c == u'\n') {
      flush(at);
      // Inside pre-wrap a line break of the source would count twice.
      body += QStringLiteral("<br>");
      from = at + 1;
    }
  }
  flush(text.size());
  return QStringLiteral(
             "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
             "<title>Lexipulse result</title>\n</head>\n<body>\n"
             "<div style=\"white-space:pre-wrap\">") +
         body + QStringLiteral("</div></body></html>\n");
}

}  // namespace

bool IsStressedLetter(QChar c) { return QStringView(kStressedLetters).contains(c); }

QString ResultHtml(const QString& text) { return MarkedHtml(text, IsStressedLetter); }

QString AccentsHtml(const QString& text) {
  return MarkedHtml(text, [](QChar) { return false; });
}

QString HighlightHtml(const QString& text, const std::vector<TStressedLetter>& letters) {
  std::string html(HtmlHead());
  AppendHtml(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                 static_cast<std::size_t>(text.size())),
             letters, html);
  html += HtmlTail();
  return QString::fromStdString(html);
}

void PrintDocument(const QString& html, QPagedPaintDevice& device, double lineSpacing) {
  QTextDocument document;
  document.setHtml(html);
  WithoutLigatures(document);
  if (lineSpacing != 1.0) {
    QTextBlockFormat spaced;
    spaced.setLineHeight(lineSpacing * 100, QTextBlockFormat::ProportionalHeight);
    QTextCursor cursor(&document);
    cursor.select(QTextCursor::Document);
    cursor.mergeBlockFormat(spaced);
  }
  document.print(&device);
}

QByteArray DocumentPdf(const QString& html, const QString& title, double lineSpacing) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(kPdfResolution);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Lexipulse"));
    PrintDocument(html, writer, lineSpacing);
  }
  return bytes;
}

QByteArray DocumentOdf(const QString& html) {
  QTextDocument document;
  document.setHtml(html);
  // Qt's ODF writer writes a line break inside a paragraph with a tab before it, so every line
  // becomes a paragraph of its own, in the format of the one it was part of.
  const QString lineSeparator(QChar::LineSeparator);
  for (QTextCursor cursor = document.find(lineSeparator); !cursor.isNull();
       cursor = document.find(lineSeparator, cursor)) {
    cursor.removeSelectedText();
    cursor.insertBlock();
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QTextDocumentWriter writer(&buffer, QByteArrayLiteral("odf"));
  return writer.write(&document) ? bytes : QByteArray();
}

QString HandoutHtml(const QString& html, const THandout& handout) {
  QString family = handout.Font.family();
  family.remove(QLatin1Char('\'')).remove(QLatin1Char('"'));
  const QString look = QStringLiteral("font-family:'%1';font-size:%2pt")
                           .arg(family.toHtmlEscaped())
                           .arg(handout.Font.pointSizeF());
  const QString body = QStringLiteral("<body>");
  const QString end = QStringLiteral("</body>");
  const qsizetype bodyAt = html.indexOf(body);
  const qsizetype endAt = html.lastIndexOf(end);
  if (bodyAt < 0 || endAt < bodyAt) {
    return html;
  }
  const qsizetype textFrom = bodyAt + body.size();
  // The head's title names the document in a browser's tab and title bar.
  QString head = html.left(bodyAt);
  static const QRegularExpression kHeadTitle(QStringLiteral("<title>[^<]*</title>"));
  head.replace(kHeadTitle, QStringLiteral("<title>") + handout.Title.toHtmlEscaped() +
                               QStringLiteral("</title>"));
  // The title is 1.4 times the size of the text, the key 0.8 times, set apart from the text.
  return head + QStringLiteral("<body style=\"") + look + QStringLiteral("\">\n") +
         QStringLiteral("<h1 style=\"font-size:%1pt\">").arg(handout.Font.pointSizeF() * 1.4) +
         handout.Title.toHtmlEscaped() + QStringLiteral("</h1>") +
         html.mid(textFrom, endAt - textFrom) +
         QStringLiteral("<p style=\"font-size:%1pt;margin-top:1.5em\">")
             .arg(handout.Font.pointSizeF() * 0.8) +
         handout.Key.toHtmlEscaped() + QStringLiteral("</p>") + html.mid(endAt);
}

QString HandoutTitle(const QString& fileName, const QString& source) {
  if (!fileName.isEmpty()) {
    return fileName;
  }
  QString line;
  for (const QString& candidate : source.split(QLatin1Char('\n'))) {
    line = candidate.simplified();
    if (!line.isEmpty()) {
      break;
    }
  }
  if (line.isEmpty()) {
    return QStringLiteral("Lexipulse result");
  }
  if (line.size() <= kLongestTitle) {
    return line;
  }
  qsizetype cut = line.lastIndexOf(QLatin1Char(' '), kLongestTitle);
  if (cut <= 0) {
    cut = kLongestTitle;
  }
  return line.left(cut) + QChar(0x2026);
}

QString KeyToMarks(TNotationStyle style, bool secondaryShown) {
  switch (style) {
    case TNotationStyle::Accents:
      return secondaryShown
                 ? QStringLiteral(
                       "The stressed vowel carries an acute accent (phot\u00F3graph); "
                       "a vowel with secondary stress carries a grave accent "
                       "(ph\u00F2togr\u00E1phic).")
                 : QStringLiteral("The stressed vowel carries an acute accent (phot\u00F3graph).");
    case TNotationStyle::Highlight:
      return secondaryShown ? QStringLiteral(
                                  "Stressed syllables are bold and underlined; syllables with "
                                  "secondary stress are underlined.")
                            : QStringLiteral("Stressed syllables are bold and underlined.");
    case TNotationStyle::Capitals:
      return secondaryShown
                 ? QStringLiteral(
                       "Stressed syllables are written in capitals (phoTOGraphy); "
                       "syllables with secondary stress are underlined.")
                 : QStringLiteral("Stressed syllables are written in capitals (phoTOGraphy).");
    case TNotationStyle::Marks:
      return secondaryShown
                 ? QStringLiteral(
                       "A stress mark \u02C8 stands before each stressed syllable "
                       "(pho\u02C8tography); a low mark \u02CC before a syllable with secondary "
                       "stress (\u02CCphoto\u02C8graphic).")
                 : QStringLiteral(
                       "A stress mark \u02C8 stands before each stressed syllable "
                       "(pho\u02C8tography).");
    case TNotationStyle::Pattern:
      return secondaryShown
                 ? QStringLiteral(
                       "A large dot stands over each stressed syllable, a ring over a syllable "
                       "with secondary stress, and a small dot over the others.")
                 : QStringLiteral(
                       "A large dot stands over each stressed syllable and a small dot over "
                       "the others.");
    case TNotationStyle::Classic:
      break;
  }
  return secondaryShown
             ? QStringLiteral(
                   "Stressed vowels are written as accented capitals (ph\u00D3tograph); "
                   "a vowel with secondary stress as a small letter with a grave "
                   "accent (ph\u00F2togr\u00C1phic).")
             : QStringLiteral(
                   "Stressed vowels are written as accented capitals (ph\u00D3tograph).");
}

const char kResultFilters[] =
    "Text files (*.txt);;HTML documents (*.html *.htm);;ODF text documents (*.odt);;"
    "All files (*)";

TResultFormat ResultFormatOf(const QString& path, const QString& filter) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1String("txt")) {
    return TResultFormat::PlainText;
  }
  if (suffix == QLatin1String("html") || suffix == QLatin1String("htm")) {
    return TResultFormat::Html;
  }
  if (suffix == QLatin1String("odt")) {
    return TResultFormat::OdfText;
  }
  if (filter.startsWith(QLatin1String("HTML"))) {
    return TResultFormat::Html;
  }
  if (filter.startsWith(QLatin1String("ODF"))) {
    return TResultFormat::OdfText;
  }
  return TResultFormat::PlainText;
}

void PrintResult(const QString& text, QPagedPaintDevice& device) {
  PrintDocument(ResultHtml(text), device);
}

QByteArray ResultPdf(const QString& text) { return DocumentPdf(ResultHtml(text)); }

}  // namespace lexipulse
