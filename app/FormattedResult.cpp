#include "app/FormattedResult.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPalette>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <QStringView>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextFrameFormat>
#include <QTextLayout>
#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/Circles.h"
#include "app/HighlightFormat.h"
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

// kCircleMarks tells the circled letters of a CirclesHtml document apart once Qt has read it:
// Qt draws no generated content, but it keeps a word spacing, which on a letter changes nothing
// (it widens spaces only); MarkCircledLetters turns it into kCircleLevelProperty.
constexpr char kCircleMarks[] =
    ".circles b { word-spacing: 1px; font-weight: normal }"
    ".circles i { word-spacing: 2px; font-style: normal }"
    ".circles span { word-spacing: 3px }";

// MarkCircledLetters gives each letter of document that kCircleMarks marked its circle's level
// (kCircleLevelProperty: 1 large, 2 ring, 3 small) in place of the mark; false when there is
// none.
bool MarkCircledLetters(QTextDocument& document) {
  bool any = false;
  QTextCursor cursor(&document);
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      QTextCharFormat format = fragment.charFormat();
      if (!format.hasProperty(QTextFormat::FontWordSpacing)) {
        continue;
      }
      const int level = qRound(format.fontWordSpacing());
      format.clearProperty(QTextFormat::FontWordSpacing);
      if (level >= 1 && level <= 3) {
        format.setProperty(kCircleLevelProperty, level);
        any = true;
      }
      cursor.setPosition(fragment.position());
      cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
      cursor.setCharFormat(format);
    }
  }
  return any;
}

// DefaultDpi is the resolution QTextDocument lays out for when it has no paint device: the
// primary screen's, or 96 where the application asks for it, or 100 without a screen.
qreal DefaultDpi(Qt::Orientation orientation) {
  if (QCoreApplication::testAttribute(Qt::AA_Use96Dpi)) {
    return 96;
  }
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    return qRound(orientation == Qt::Horizontal ? screen->logicalDotsPerInchX()
                                                : screen->logicalDotsPerInchY());
  }
  return 100;
}

// PrintWithCircles prints source as QTextDocument::print prints a document without a page size
// of its own (2 cm margins, each page numbered at its foot, the pages the printer asks for),
// and draws a circle over each letter that carries kCircleLevelProperty, which print cannot.
void PrintWithCircles(const QTextDocument& source, QPagedPaintDevice& device) {
  if (device.pageLayout().margins(QPageLayout::Millimeter).isNull()) {
    device.setPageMargins(QMarginsF(2, 2, 2, 2), QPageLayout::Millimeter);
  }
  QPainter painter(&device);
  if (!painter.isActive()) {
    return;
  }
  const std::unique_ptr<QTextDocument> document(source.clone());
  QAbstractTextDocumentLayout* layout = document->documentLayout();
  layout->setPaintDevice(painter.device());
  const qreal sourceDpiX = DefaultDpi(Qt::Horizontal);
  const qreal sourceDpiY = DefaultDpi(Qt::Vertical);
  const int horizontalMargin = static_cast<int>((2 / 2.54) * sourceDpiX);
  const int verticalMargin = static_cast<int>((2 / 2.54) * sourceDpiY);
  QTextFrameFormat frame = document->rootFrame()->frameFormat();
  frame.setLeftMargin(horizontalMargin);
  frame.setRightMargin(horizontalMargin);
  frame.setTopMargin(verticalMargin);
  frame.setBottomMargin(verticalMargin);
  document->rootFrame()->setFrameFormat(frame);
  const QRectF body(0, 0, device.width(), device.height());
  const QPointF pageNumberAt(body.width() - horizontalMargin * device.logicalDpiX() / sourceDpiX,
                             body.height() - verticalMargin * device.logicalDpiY() / sourceDpiY +
                                 QFontMetrics(document->defaultFont(), painter.device()).ascent() +
                                 5 * device.logicalDpiY() / 72.0);
  document->setPageSize(body.size());

  // The circles of each page, where the baseline of their letter falls.
  struct TCircle {
    QPointF Baseline;
    int Level;
    QFont Font;
  };
  const int pages = document->pageCount();
  std::vector<std::vector<TCircle>> circles(static_cast<std::size_t>(std::max(pages, 1)));
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    const QPointF origin = block.layout()->position();
    ForEachCircledLetter(
        block, kCircleLevelProperty,
        [&](QPointF baseline, int level, const QTextCharFormat& format) {
          baseline += origin;
          const auto page = static_cast<std::size_t>(std::clamp(
              static_cast<int>(baseline.y() / body.height()), 0, std::max(pages, 1) - 1));
          circles[page].push_back({baseline, level, format.font()});
        });
  }

  int from = 1;
  int to = pages;
  if (const auto* printer = dynamic_cast<const QPrinter*>(&device);
      printer != nullptr && printer->fromPage() > 0) {
    from = std::max(from, printer->fromPage());
    to = std::min(to, printer->toPage());
  }
  for (int page = from; page <= to; ++page) {
    painter.save();
    painter.translate(body.left(), body.top() - (page - 1) * body.height());
    const QRectF view(0, (page - 1) * body.height(), body.width(), body.height());
    painter.setClipRect(view);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = view;
    context.palette.setColor(QPalette::Text, Qt::black);
    layout->draw(&painter, context);
    painter.setClipping(false);
    for (const TCircle& circle : circles[static_cast<std::size_t>(page - 1)]) {
      TCircles(circle.Font, painter.device())
          .Draw(painter, circle.Baseline, circle.Level, Qt::black);
    }
    painter.setFont(document->defaultFont());
    const QString number = QString::number(page);
    painter.drawText(qRound(pageNumberAt.x() - painter.fontMetrics().horizontalAdvance(number)),
                     qRound(pageNumberAt.y() + view.top()), number);
    painter.restore();
    if (page < to) {
      device.newPage();
    }
  }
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

QString CirclesHtml(const QString& text, const std::vector<TStressedLetter>& letters) {
  std::string html(HtmlHead(THtmlMarks::Circles));
  AppendHtml(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                 static_cast<std::size_t>(text.size())),
             letters, html, false, THtmlMarks::Circles);
  html += HtmlTail();
  return QString::fromStdString(html);
}

void PrintDocument(const QString& html, QPagedPaintDevice& device, double lineSpacing) {
  QTextDocument document;
  document.setDefaultStyleSheet(QLatin1String(kCircleMarks));
  document.setHtml(html);
  const bool circles = MarkCircledLetters(document);
  WithoutLigatures(document);
  if (lineSpacing != 1.0) {
    QTextBlockFormat spaced;
    spaced.setLineHeight(lineSpacing * 100, QTextBlockFormat::ProportionalHeight);
    QTextCursor cursor(&document);
    cursor.select(QTextCursor::Document);
    cursor.mergeBlockFormat(spaced);
  }
  if (circles) {
    PrintWithCircles(document, device);
  } else {
    document.print(&device);
  }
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
