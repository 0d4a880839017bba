#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSettings>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "WindowParts.h"
#include "app/FormattedResult.h"
#include "app/HighlightFormat.h"
#include "app/ResultWriter.h"
#include "app/TextBox.h"
#include "app/uLexipulse.h"
#include "pipeline/QuietHost.h"
#include "pipeline/StressHost.h"
#include "pipeline/StressSourceText.h"
#include "tests/support/BuiltInDictionary.h"

namespace lexipulse {
namespace {

using TLetters = std::vector<TStressedLetter>;

constexpr TStressLevel kP = TStressLevel::Primary;
constexpr TStressLevel kS = TStressLevel::Secondary;

// The pipeline's run of source under options: the text as the result box holds it (lines
// joined with LF, the final line included) and its stressed letters.
struct TStyledResult {
  QString Text;
  TLetters Letters;
};

// The letters are counted in the box's text: a paragraph's CR and the LF after it become one
// LF there.
TStyledResult PipelineRun(const std::u16string& source, TStressOptions options) {
  TParagraphPlanner planner(BuiltInDictionary(), options);
  TFinalTextHost textHost;
  StressSourceText(source, textHost, planner);
  QString text = QString::fromStdU16String(textHost.Text());
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar(u'\r'), QChar(u'\n'));
  for (const std::u16string& line : textHost.Appended()) {
    text += QChar(u'\n') + QString::fromStdU16String(line);
  }
  TFinalParagraphsHost host;
  StressSourceText(source, host, planner);
  TLetters letters;
  std::size_t start = 0;
  for (std::size_t p = 0; p < host.Paragraphs.size(); ++p) {
    for (const TStressedLetter& letter : host.Letters[p]) {
      letters.push_back({start + letter.Position, letter.Level});
    }
    const std::u16string& paragraph = host.Paragraphs[p];
    start += paragraph.size() + (paragraph.ends_with(u'\r') ? 0 : 1);
  }
  return {text, letters};
}

QString BoxForm(const std::u16string& source) {
  return QString::fromStdU16String(source).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The mark of a character as drawn: '.' plain, 'p' bold and underlined, 's' underlined only,
// '?' drawn any other way.
QChar DrawnMark(const QTextCharFormat& format) {
  const bool bold = format.fontWeight() >= QFont::Bold;
  const bool underlined = format.fontUnderline();
  const bool other = format.fontItalic() || format.hasProperty(QTextFormat::ForegroundBrush);
  if (other || (bold && !underlined)) {
    return QChar(u'?');
  }
  return bold ? QChar(u'p') : underlined ? QChar(u's') : QChar(u'.');
}

// How each character of a text box is drawn, one mark per character of TTextBox::Text with
// LF breaks, read from the formats the box draws with.
QString DrawnMarks(const QTextDocument& document) {
  QString marks;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    if (block != document.begin() && !TTextBox::Continues(block)) {
      marks += QChar(u'.');
    }
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      marks += QString(fragment.length(), DrawnMark(fragment.charFormat()));
    }
  }
  return marks;
}

// The marks the letters should draw over a text of size characters.
QString ExpectedMarks(qsizetype size, const TLetters& letters) {
  QString marks(size, QChar(u'.'));
  for (const TStressedLetter& letter : letters) {
    marks[static_cast<qsizetype>(letter.Position)] = letter.Level == kP ? u'p' : u's';
  }
  return marks;
}

// Same tells whether two long texts are equal, and where they first differ when not, without
// printing them whole.
::testing::AssertionResult Same(const QString& actual, const QString& expected) {
  if (actual == expected) {
    return ::testing::AssertionSuccess();
  }
  qsizetype at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) {
    ++at;
  }
  return ::testing::AssertionFailure()
         << "sizes " << actual.size() << " and " << expected.size() << ", first difference at "
         << at << ": \"" << actual.mid(std::max<qsizetype>(0, at - 20), 60).toStdString()
         << "\" instead of \"" << expected.mid(std::max<qsizetype>(0, at - 20), 60).toStdString()
         << "\"";
}

// A text with capitals, all-capital words, accented letters typed in, short words after the
// last long one, an empty line and a line long enough for the box to hold it in pieces.
std::u16string StyleSource() {
  std::u16string longLine;
  while (longLine.size() < 3 * TTextBox::kChunk) {
    longLine += u"Photographic examination of the ELEPHANT photographs ";
  }
  return u"The photographer developed the photographs of Cameroon.\r\n"
         u"Photographic examination, ELEPHANT and café naïve it is\r\n"
         u"\r\n" +
         longLine + u"\r\nunderstand the acceptable photograph";
}

// Choosing a style, a secondary stress and a pronunciation makes them the options of the next
// run, whose result is the pipeline's under them; the status names what differs from the
// design and stays as it was without any.
TEST(TWindowStylesTest, ChoicesGoIntoTheNextRunAndTheStatusNamesThem) {
  const std::u16string source = StyleSource();
  struct TCase {
    const char* name;
    std::vector<QAction * TWindowParts::*> choices;
    TStressOptions options;
    const char* statusEnd;
  };
  const std::vector<TCase> cases = {
      {"first start", {}, {}, " words."},
      {"accents",
       {&TWindowParts::mnAccents},
       {.Style = TNotationStyle::Accents},
       " words, accents."},
      {"highlight, all secondary stress, British",
       {&TWindowParts::mnHighlight, &TWindowParts::mnSecondaryAll, &TWindowParts::mnBritish},
       {.Style = TNotationStyle::Highlight,
        .Secondary = TSecondaryStress::All,
        .Variant = TVariant::British},
       " words, highlight, all secondary stress, British."},
      {"classic with secondary stress, dictionary first",
       {&TWindowParts::mnSecondaryBefore, &TWindowParts::mnDictionaryFirst},
       {.Order = TStressingOrder::DictionaryFirst, .Secondary = TSecondaryStress::BeforePrimary},
       " words, dictionary first, secondary stress."},
      {"back to the design",
       {&TWindowParts::mnHighlight, &TWindowParts::mnBritish, &TWindowParts::mnSecondaryAll,
        &TWindowParts::mnClassic, &TWindowParts::mnAmerican, &TWindowParts::mnSecondaryOff},
       {},
       " words."},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the first start, not from the choices of the case before.
    QSettings().clear();
    TfLexipulse window;
    const TWindowParts p(window);
    for (QAction* TWindowParts::*choice : c.choices) {
      (p.*choice)->trigger();
    }
    EXPECT_EQ(window.ChosenOptions(), c.options);
    p.mSource->SetText(BoxForm(source));
    window.btnStressClick();
    EXPECT_TRUE(Same(p.mTarget->Text(QStringLiteral("\n")), PipelineRun(source, c.options).Text));
    const QString status = p.lbStatus->text();
    EXPECT_TRUE(status.startsWith(QStringLiteral("Lexipulse processed a total of ")));
    EXPECT_TRUE(status.endsWith(QLatin1String(c.statusEnd))) << status.toStdString();
  }
}

// The choices sit where they belong, each group exclusive, the design's choice checked at the
// first start: the styles above Mark Unknown Words, with the secondary stress beside them.
TEST(TWindowStylesTest, MenusOfferTheChoicesWithTheDesignChecked) {
  TfLexipulse window;
  const TWindowParts p(window);
  EXPECT_EQ(window.ChosenOptions(), TStressOptions{}) << "a first start stresses as designed";
  const QList<QAction*> view = p.mnView->actions();
  const auto at = [&view](QAction* item) { return view.indexOf(item); };
  EXPECT_EQ(at(p.mnClassic), 0);
  EXPECT_EQ(at(p.mnAccents), 1);
  EXPECT_EQ(at(p.mnHighlight), 2);
  EXPECT_EQ(at(p.mnCapitals), 3);
  EXPECT_EQ(at(p.mnMarks), 4);
  EXPECT_EQ(at(p.mnPattern), 5);
  EXPECT_EQ(at(p.mnSecondary->menuAction()), 6);
  EXPECT_LT(at(p.mnSecondary->menuAction()), at(p.mnMarkUnknown));
  EXPECT_EQ(p.mnSecondary->title(), QStringLiteral("&Secondary Stress"));
  EXPECT_EQ(p.mnSecondary->actions(),
            (QList<QAction*>{p.mnSecondaryOff, p.mnSecondaryBefore, p.mnSecondaryAll}));
  QMenu* stressingMenu = nullptr;
  for (QAction* menu : p.MainMenu1->actions()) {
    if (menu->text() == QStringLiteral("&Stressing")) {
      stressingMenu = menu->menu();
    }
  }
  ASSERT_NE(stressingMenu, nullptr);
  const QList<QAction*> stressing = stressingMenu->actions();
  EXPECT_GT(stressing.indexOf(p.mnAmerican), stressing.indexOf(p.mnDictionaryFirst));
  EXPECT_EQ(stressing.indexOf(p.mnBritish), stressing.indexOf(p.mnAmerican) + 1);
  struct TCase {
    QAction* item;
    const char* text;
    bool checked;
  };
  for (const TCase& c :
       {TCase{p.mnClassic, "&Classic", true}, TCase{p.mnAccents, "&Accents", false},
        TCase{p.mnHighlight, "&Highlight", false}, TCase{p.mnCapitals, "Ca&pitals", false},
        TCase{p.mnMarks, "&Marks", false}, TCase{p.mnPattern, "Pa&ttern", false},
        TCase{p.mnSecondaryOff, "&Off", true},
        TCase{p.mnSecondaryBefore, "&Before the Primary", false},
        TCase{p.mnSecondaryAll, "&All", false}, TCase{p.mnAmerican, "&American (CMU)", true},
        TCase{p.mnBritish, "&British", false}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.item->text(), QString::fromUtf8(c.text));
    EXPECT_TRUE(c.item->isCheckable());
    EXPECT_EQ(c.item->isChecked(), c.checked);
    ASSERT_NE(c.item->actionGroup(), nullptr);
    EXPECT_TRUE(c.item->actionGroup()->isExclusive());
  }
  p.mnHighlight->trigger();
  p.mnAccents->trigger();
  EXPECT_FALSE(p.mnHighlight->isChecked());
  EXPECT_FALSE(p.mnClassic->isChecked());
  EXPECT_TRUE(p.mnAccents->isChecked());
}

// The highlight style draws exactly the stressed letters, primary bold and underlined,
// secondary underlined, on the text as typed, which the box and Copy Result give unchanged;
// the other styles draw nothing, and a later run of another style leaves nothing drawn.
TEST(TWindowStylesTest, HighlightDrawsTheStressedLettersOverTheTextAsTyped) {
  const std::u16string source = StyleSource();
  TfLexipulse window;
  const TWindowParts p(window);
  p.mSource->SetText(BoxForm(source));
  p.mnSecondaryAll->trigger();
  p.mnHighlight->trigger();
  window.btnStressClick();
  const TStyledResult expected = PipelineRun(source, window.ChosenOptions());
  const QString text = p.mTarget->Text(QStringLiteral("\n"));
  EXPECT_TRUE(Same(text, BoxForm(source) + QStringLiteral("\n\u00A0"))) << "the text as typed";
  ASSERT_TRUE(Same(text, expected.Text));
  EXPECT_TRUE(p.mTarget->HasPieces()) << "the long line is held in pieces";
  // Primary and secondary stress, in the first line, in capitals and in every piece.
  bool secondary = false;
  std::size_t last = 0;
  for (const TStressedLetter& letter : expected.Letters) {
    secondary = secondary || letter.Level == kS;
    last = std::max(last, letter.Position);
  }
  EXPECT_TRUE(secondary);
  EXPECT_GT(last, static_cast<std::size_t>(3 * TTextBox::kChunk));
  EXPECT_TRUE(
      Same(DrawnMarks(*p.mTarget->document()), ExpectedMarks(text.size(), expected.Letters)));
  EXPECT_EQ(HighlightedLetters(*p.mTarget->document()), expected.Letters);
  window.btnCopyClick();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
  EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasHtml());

  for (QAction* style : {p.mnAccents, p.mnClassic}) {
    SCOPED_TRACE(style->objectName().toStdString());
    style->trigger();
    window.btnStressClick();
    const QString plain = p.mTarget->Text(QStringLiteral("\n"));
    EXPECT_TRUE(Same(plain, PipelineRun(source, window.ChosenOptions()).Text));
    EXPECT_TRUE(Same(DrawnMarks(*p.mTarget->document()), QString(plain.size(), QChar(u'.'))));
    EXPECT_TRUE(HighlightedLetters(*p.mTarget->document()).empty());
  }
}

// The writer draws a paragraph once it is final, however it reaches the box: written final
// at once, or first as read and exchanged later; a paragraph of several lines, or of several
// pieces, takes its letters where they are. Letters on a break or beyond the paragraph draw
// nothing, and without the highlight the same letters draw nothing at all; circled, they read
// back the same without any formatting that shows.
TEST(TWindowStylesTest, WriterDrawsEachFinalParagraphWhereverItsLettersAre) {
  std::u16string longParagraph;
  while (longParagraph.size() < TTextBox::kChunk + 100) {
    longParagraph += u"abcde ";
  }
  const std::size_t inSecondPiece = longParagraph.size() - 4;
  longParagraph += u"\r";
  const std::vector<std::u16string> paragraphs = {u"ab\rcd\r", longParagraph, u"efgh"};
  // Positions in the paragraphs: 'a', 'b', the CR inside, 'd', the CR at the end, beyond it.
  const std::vector<TLetters> letters = {
      {{0, kP}, {1, kS}, {2, kP}, {4, kP}, {5, kS}, {40, kP}},
      {{1, kP}, {2, kP}, {inSecondPiece, kS}, {inSecondPiece + 1, kS}},
      {{3, kP}}};
  const QString text =
      QString::fromStdU16String(paragraphs[0].substr(0, 5)).replace(u'\r', u'\n') + QChar(u'\n') +
      QString::fromStdU16String(longParagraph.substr(0, longParagraph.size() - 1)) +
      QStringLiteral("\nefgh");
  const std::size_t second = 6;
  const std::size_t third = second + longParagraph.size();
  const TLetters drawn = {{0, kP},
                          {1, kS},
                          {4, kP},
                          {second + 1, kP},
                          {second + 2, kP},
                          {second + inSecondPiece, kS},
                          {second + inSecondPiece + 1, kS},
                          {third + 3, kP}};
  struct TCase {
    const char* name;
    bool writtenFirstAsRead;
    TLetterMarks marks;
  };
  for (const TCase& c : {TCase{"written final at once", false, TLetterMarks::Formats},
                         TCase{"exchanged once final", true, TLetterMarks::Formats},
                         TCase{"circled, exchanged once final", true, TLetterMarks::Circles},
                         TCase{"no highlight", true, TLetterMarks::None}}) {
    SCOPED_TRACE(c.name);
    TTextBox box;
    TResultWriter writer(box);
    writer.SetLetterMarks(c.marks);
    std::vector<std::u16string> shown = paragraphs;
    TResultText result(shown);
    result.SetLetters(&letters);
    if (c.writtenFirstAsRead) {
      writer.SetPieces(1, 0);
      writer.SetLatest(result);
      writer.Flush(TResultWriter::TFlush::Budgeted);
      ASSERT_TRUE(writer.Pending()) << "the first paragraph only, as read";
      writer.Flush(TResultWriter::TFlush::Whole);
      EXPECT_TRUE(Same(DrawnMarks(*box.document()), QString(text.size(), QChar(u'.'))));
    }
    result.SetParagraphsDone(paragraphs.size());
    writer.SetLatest(result);
    writer.Flush(TResultWriter::TFlush::Whole);
    ASSERT_TRUE(Same(box.Text(QStringLiteral("\n")), text));
    EXPECT_TRUE(box.HasPieces());
    const TLetters expected = c.marks != TLetterMarks::None ? drawn : TLetters{};
    // Circled letters carry no formatting that shows.
    EXPECT_TRUE(
        Same(DrawnMarks(*box.document()),
             ExpectedMarks(text.size(), c.marks == TLetterMarks::Formats ? expected : TLetters{})));
    EXPECT_EQ(HighlightedLetters(*box.document()), expected);
  }
}

// The letters of a formatted document: the text Qt's HTML reader makes of it, one mark per
// character as in DrawnMarks.
struct TReadBack {
  QString Text;
  QString Marks;
};

TReadBack ReadBack(const QString& html) {
  QTextDocument document;
  document.setHtml(html);
  TReadBack read;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    if (block != document.begin()) {
      read.Text += QChar(u'\n');
      read.Marks += QChar(u'.');
    }
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      read.Text += fragment.text();
      const QTextCharFormat format = fragment.charFormat();
      const bool bold = format.fontWeight() >= QFont::Bold;
      read.Marks += QString(fragment.length(), bold && format.fontUnderline() ? QChar(u'p')
                                               : format.fontUnderline()       ? QChar(u's')
                                               : bold                         ? QChar(u'?')
                                                                              : QChar(u'.'));
    }
  }
  read.Text.replace(QChar::LineSeparator, QChar(u'\n'));
  return read;
}

// Copy as Formatted Text follows the style the result was made in, whatever is chosen since:
// the plain text is Copy Result's, the HTML the classic one as before, the accented text, or
// the highlight style's letters wrapped as the console's HTML wraps them, which Qt reads back
// as the letters the box draws.
TEST(TWindowStylesTest, FormattedCopyFollowsTheStyleOfTheResult) {
  const std::u16string source =
      u"The photographer developed the photographs of Cameroon.\r\n"
      u"Photographic <examination> & ELEPHANT \"café\"\r\nunderstand it";
  struct TCase {
    const char* name;
    QAction* TWindowParts::*style;
  };
  for (const TCase& c :
       {TCase{"classic", &TWindowParts::mnClassic}, TCase{"accents", &TWindowParts::mnAccents},
        TCase{"highlight", &TWindowParts::mnHighlight},
        TCase{"capitals", &TWindowParts::mnCapitals}, TCase{"marks", &TWindowParts::mnMarks},
        TCase{"pattern", &TWindowParts::mnPattern}}) {
    SCOPED_TRACE(c.name);
    TfLexipulse window;
    const TWindowParts p(window);
    p.mnSecondaryBefore->trigger();
    (p.*c.style)->trigger();
    const TStressOptions options = window.ChosenOptions();
    p.mSource->SetText(BoxForm(source));
    window.btnStressClick();
    // Choices made after the run are for the next one.
    (c.style == &TWindowParts::mnHighlight ? p.mnClassic : p.mnHighlight)->trigger();
    p.mnCopyFormatted->trigger();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    const TStyledResult expected = PipelineRun(source, options);
    EXPECT_EQ(data->text(), expected.Text);
    ASSERT_TRUE(data->hasHtml());
    const QString html = data->html();
    EXPECT_EQ(html, window.ResultDocument());
    if (options.Style == TNotationStyle::Classic) {
      EXPECT_EQ(html, ResultHtml(expected.Text));
      continue;
    }
    if (options.Style == TNotationStyle::Accents) {
      EXPECT_EQ(html, AccentsHtml(expected.Text));
      EXPECT_TRUE(expected.Text.contains(QStringLiteral("photógrapher")));
      EXPECT_TRUE(
          html.contains(QStringLiteral("Phòtográphic &lt;exàminátion&gt; &amp; "
                                       "ÉLEPHANT &quot;café&quot;")));
      EXPECT_FALSE(html.contains(QStringLiteral("<span")));
      continue;
    }
    if (options.Style == TNotationStyle::Marks) {
      EXPECT_EQ(html, AccentsHtml(expected.Text));
      EXPECT_TRUE(html.contains(QStringLiteral("\u02CCPhoto\u02C8graphic")));
      EXPECT_FALSE(html.contains(QStringLiteral("<span")));
      continue;
    }
    if (options.Style == TNotationStyle::Pattern) {
      EXPECT_EQ(html, CirclesHtml(expected.Text, expected.Letters));
      EXPECT_TRUE(html.contains(
          QStringLiteral("Ph<i>o</i>t<span>o</span>gr<b>a</b>ph<span>i</span>c &lt;")));
      EXPECT_TRUE(ReadBack(html).Text.startsWith(expected.Text.left(20)));
      continue;
    }
    EXPECT_EQ(html, HighlightHtml(expected.Text, expected.Letters));
    EXPECT_TRUE(html.contains(
        options.Style == TNotationStyle::Capitals
            ? QStringLiteral("<span class=\"s\">Pho</span>toGRAPHic")
            : QStringLiteral("<span class=\"s\">o</span>togr<span class=\"p\">a</span>phic")));
    const TReadBack read = ReadBack(html);
    QString readText = read.Text;
    QString readMarks = read.Marks;
    // Qt's HTML reader ends a pre-wrap block with one space of its own.
    if (readText.endsWith(QChar(u' ')) && !expected.Text.endsWith(QChar(u' '))) {
      readText.chop(1);
      readMarks.chop(1);
    }
    EXPECT_EQ(readText.toStdString(), expected.Text.toStdString());
    EXPECT_EQ(readMarks.toStdString(),
              ExpectedMarks(expected.Text.size(), expected.Letters).toStdString());
  }
}

// An edit of a highlighted result keeps each letter's highlight on the letter, so the copy
// wraps the letters where they are now, and what is typed beside one is plain; a run afresh
// draws its own letters only.
TEST(TWindowStylesTest, EditedHighlightKeepsTheLettersItMarks) {
  const std::u16string source = u"The photographer developed it";
  TfLexipulse window;
  const TWindowParts p(window);
  p.mnHighlight->trigger();
  p.mSource->SetText(BoxForm(source));
  window.btnStressClick();
  const TStyledResult expected = PipelineRun(source, window.ChosenOptions());
  ASSERT_FALSE(expected.Letters.empty());
  QTextCursor cursor(p.mTarget->document());
  cursor.insertText(QStringLiteral("Typed "), QTextCharFormat());
  TLetters moved = expected.Letters;
  for (TStressedLetter& letter : moved) {
    letter.Position += 6;
  }
  EXPECT_EQ(HighlightedLetters(*p.mTarget->document()), moved);
  p.mnCopyFormatted->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->html(),
            HighlightHtml(QStringLiteral("Typed ") + expected.Text, moved));
  // Keys typed right after a highlighted letter, over a selection or not, go in plain.
  const qsizetype after = static_cast<qsizetype>(moved.front().Position) + 1;
  for (const bool selected : {false, true}) {
    SCOPED_TRACE(selected ? "over a selection" : "at the cursor");
    QTextCursor typing(p.mTarget->document());
    typing.setPosition(static_cast<int>(after));
    if (selected) {
      typing.setPosition(static_cast<int>(after) + 1, QTextCursor::KeepAnchor);
    }
    p.mTarget->setTextCursor(typing);
    const QString before = p.mTarget->Text(QStringLiteral("\n"));
    QTest::keyClicks(p.mTarget, QStringLiteral("Xy"));
    QString typed = before;
    typed.replace(after, selected ? 1 : 0, QStringLiteral("Xy"));
    EXPECT_EQ(p.mTarget->Text(QStringLiteral("\n")), typed);
    EXPECT_EQ(HighlightedLetters(*p.mTarget->document()).size(), moved.size());
    EXPECT_EQ(DrawnMarks(*p.mTarget->document()).mid(after, 2), QStringLiteral(".."));
  }
  window.btnStressClick();
  EXPECT_EQ(HighlightedLetters(*p.mTarget->document()), expected.Letters);
}

// In the highlight style the box shows each word as typed; hovering it still tells how it was
// decided, and the words nothing decided are still marked.
TEST(TWindowStylesTest, TipsAndUnknownMarksFollowTheHighlightStyle) {
  TfLexipulse window;
  const TWindowParts p(window);
  p.mnHighlight->trigger();
  p.mSource->SetText(QStringLiteral("The Photographer saw a blorfen"));
  window.btnStressClick();
  const QString text = p.mTarget->Text(QStringLiteral("\n"));
  const int at = static_cast<int>(text.indexOf(QStringLiteral("Photographer")));
  ASSERT_GE(at, 0);
  const QString tip = window.WordTip(at + 3);
  EXPECT_TRUE(tip.startsWith(QStringLiteral("Photographer \u2192 Photógrapher\n")))
      << tip.toStdString();
  p.mnMarkUnknown->trigger();
  EXPECT_EQ(MarkedWords(*p.mTarget), QStringList{QStringLiteral("blorfen")});
}

// The choices come back in the next window once the window closes; Reset Settings brings back
// the design's, at once and in the next window, and leaves no setting behind.
TEST(TWindowStylesTest, ChoicesAreRememberedAndReset) {
  {
    TfLexipulse window;
    const TWindowParts p(window);
    p.mnHighlight->trigger();
    p.mnSecondaryBefore->trigger();
    p.mnBritish->trigger();
    window.close();
  }
  {
    TfLexipulse window;
    const TWindowParts p(window);
    EXPECT_TRUE(p.mnHighlight->isChecked());
    EXPECT_TRUE(p.mnSecondaryBefore->isChecked());
    EXPECT_TRUE(p.mnBritish->isChecked());
    EXPECT_EQ(window.ChosenOptions(), (TStressOptions{.Style = TNotationStyle::Highlight,
                                                      .Secondary = TSecondaryStress::BeforePrimary,
                                                      .Variant = TVariant::British}));
    p.mnResetSettings->trigger();
    EXPECT_TRUE(p.mnClassic->isChecked());
    EXPECT_TRUE(p.mnSecondaryOff->isChecked());
    EXPECT_TRUE(p.mnAmerican->isChecked());
    EXPECT_EQ(window.ChosenOptions(), TStressOptions{});
    EXPECT_TRUE(QSettings().allKeys().isEmpty());
  }
  // Each classroom notation comes back in the next window, and Reset Settings returns to the
  // classic style.
  for (QAction* TWindowParts::*style :
       {&TWindowParts::mnCapitals, &TWindowParts::mnMarks, &TWindowParts::mnPattern}) {
    {
      TfLexipulse window;
      (TWindowParts(window).*style)->trigger();
      window.close();
    }
    TfLexipulse window;
    const TWindowParts p(window);
    EXPECT_TRUE((p.*style)->isChecked()) << (p.*style)->objectName().toStdString();
    p.mnResetSettings->trigger();
    EXPECT_TRUE(p.mnClassic->isChecked());
    EXPECT_EQ(window.ChosenOptions(), TStressOptions{});
  }
  // A value no version wrote takes the design's choice.
  QSettings().setValue(QStringLiteral("view/style"), QStringLiteral("gothic"));
  TfLexipulse window;
  const TWindowParts p(window);
  EXPECT_TRUE(p.mnClassic->isChecked());
  EXPECT_EQ(window.ChosenOptions(), TStressOptions{});
}

// A short text for the classroom notations: a word of four syllables, one typed in capitals, a
// hyphenated compound and a word typed with an accent.
const std::u16string kNotationSource =
    u"photographic, PHOTOGRAPH, well-known caf\u00E9\r\nunderstand it";

// The three classroom notations from the View menu: capitals and marks write their text, the
// pattern keeps it as typed. The box underlines the capitals style's secondary syllables (drawn
// only when secondary stress is asked for), circles the pattern's syllables at three levels,
// and draws nothing in the marks style; what it draws reads back as the run's letters, and
// only the pattern gets room above its lines.
TEST(TWindowStylesTest, ClassroomNotationsShowTheirTextAndDrawTheirLetters) {
  constexpr TStressLevel kU = TStressLevel::Unstressed;
  struct TCase {
    const char* name;
    QAction* TWindowParts::*style;
    QAction* TWindowParts::*secondary;
    // What the first line starts with, and the letters drawn in it (up to position 25).
    const char16_t* start;
    TLetters firstLetters;
  };
  const TCase cases[] = {
      {"capitals",
       &TWindowParts::mnCapitals,
       &TWindowParts::mnSecondaryOff,
       u"photoGRAPHic, PHOtograph, well-known caf\u00E9",
       {}},
      {"capitals, secondary stress",
       &TWindowParts::mnCapitals,
       &TWindowParts::mnSecondaryAll,
       u"photoGRAPHic, PHOtograph, well-known caf\u00E9",
       {{0, kS}, {1, kS}, {2, kS}, {19, kS}, {20, kS}, {21, kS}, {22, kS}, {23, kS}}},
      {"marks, secondary stress",
       &TWindowParts::mnMarks,
       &TWindowParts::mnSecondaryAll,
       u"\u02CCphoto\u02C8graphic, \u02C8PHOTO\u02CCGRAPH, well-known caf\u00E9",
       {}},
      {"pattern",
       &TWindowParts::mnPattern,
       &TWindowParts::mnSecondaryOff,
       u"photographic, PHOTOGRAPH, well-known caf\u00E9",
       {{2, kU}, {4, kU}, {7, kP}, {10, kU}, {16, kP}, {18, kU}, {21, kU}}},
      {"pattern, secondary stress",
       &TWindowParts::mnPattern,
       &TWindowParts::mnSecondaryAll,
       u"photographic, PHOTOGRAPH, well-known caf\u00E9",
       {{2, kS}, {4, kU}, {7, kP}, {10, kU}, {16, kP}, {18, kU}, {21, kS}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TfLexipulse window;
    const TWindowParts p(window);
    (p.*c.secondary)->trigger();
    (p.*c.style)->trigger();
    p.mSource->SetText(BoxForm(kNotationSource));
    window.btnStressClick();
    const TStyledResult expected = PipelineRun(kNotationSource, window.ChosenOptions());
    const QString text = p.mTarget->Text(QStringLiteral("\n"));
    EXPECT_TRUE(Same(text, expected.Text));
    EXPECT_TRUE(text.startsWith(QString::fromUtf16(c.start))) << text.toStdString();
    const TLetters drawn = HighlightedLetters(*p.mTarget->document());
    EXPECT_EQ(drawn, expected.Letters);
    TLetters first;
    std::copy_if(drawn.begin(), drawn.end(), std::back_inserter(first),
                 [](const TStressedLetter& letter) { return letter.Position < 25; });
    EXPECT_EQ(first, c.firstLetters);
    const bool pattern = c.style == &TWindowParts::mnPattern;
    // The capitals style draws its letters underlined; the circled letters look as typed.
    EXPECT_TRUE(Same(DrawnMarks(*p.mTarget->document()),
                     ExpectedMarks(text.size(), pattern ? TLetters{} : drawn)));
    EXPECT_EQ(p.mTarget->LineGap() > 0, pattern);
    if (pattern) {
      EXPECT_TRUE(Same(text, BoxForm(kNotationSource) + QStringLiteral("\n\u00A0")));
    }
  }
  // A run of another style takes the room away again.
  TfLexipulse window;
  const TWindowParts p(window);
  p.mnPattern->trigger();
  window.btnStressClick();
  EXPECT_GT(p.mTarget->LineGap(), 0);
  p.mnClassic->trigger();
  window.btnStressClick();
  EXPECT_EQ(p.mTarget->LineGap(), 0);
  EXPECT_TRUE(HighlightedLetters(*p.mTarget->document()).empty());
}

// The dark pixels of image within rect.
int DarkPixels(const QImage& image, const QRect& rect) {
  int dark = 0;
  for (int y = std::max(0, rect.top()); y <= std::min(image.height() - 1, rect.bottom()); ++y) {
    for (int x = std::max(0, rect.left()); x <= std::min(image.width() - 1, rect.right()); ++x) {
      dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    }
  }
  return dark;
}

// The pattern's circles are painted in the room above each line, each over the middle of its
// letter: something dark there above every circled letter and nothing above the letters
// between them, a primary circle larger than an unstressed one, in every line in sight.
TEST(TWindowStylesTest, PatternCirclesArePaintedOverTheirLetters) {
  TfLexipulse window;
  const TWindowParts p(window);
  p.mnSecondaryAll->trigger();
  p.mnPattern->trigger();
  p.mSource->SetText(QStringLiteral("photographic\nunderstand"));
  window.btnStressClick();
  const QImage image = p.mTarget->viewport()->grab().toImage();
  ASSERT_EQ(image.devicePixelRatio(), 1.0);
  const TLetters letters = HighlightedLetters(*p.mTarget->document());
  const QString text = p.mTarget->Text(QStringLiteral("\n"));
  const int gap = static_cast<int>(p.mTarget->LineGap());
  ASSERT_GT(gap, 2);
  int lines = 0;
  for (qsizetype at = 0; at < text.size(); ++at) {
    if (!text[at].isLetter()) {
      continue;
    }
    QTextCursor cursor(p.mTarget->document());
    cursor.setPosition(static_cast<int>(at));
    const QRect left = p.mTarget->cursorRect(cursor);
    cursor.setPosition(static_cast<int>(at) + 1);
    const int middle = (left.x() + p.mTarget->cursorRect(cursor).x()) / 2;
    // The room above the line, over the middle three columns of the letter.
    const QRect above(middle - 1, left.top() - gap, 3, gap);
    const auto letter = std::find_if(letters.begin(), letters.end(), [at](const auto& l) {
      return l.Position == static_cast<std::size_t>(at);
    });
    SCOPED_TRACE(text.mid(at, 1).toStdString() + " at " + std::to_string(at));
    if (letter == letters.end()) {
      EXPECT_EQ(DarkPixels(image, above), 0);
      continue;
    }
    lines += at == 0 || text[at - 1] == u'\n' ? 1 : 0;
    EXPECT_GT(DarkPixels(image, above), 0);
  }
  // Letters of the first word: o (secondary), o, a (primary), i.
  ASSERT_GE(letters.size(), 4u);
  ASSERT_EQ(letters[2].Position, 7u);
  ASSERT_EQ(letters[3].Position, 10u);
  const auto circle = [&](std::size_t position) {
    QTextCursor cursor(p.mTarget->document());
    cursor.setPosition(static_cast<int>(position));
    const QRect left = p.mTarget->cursorRect(cursor);
    cursor.setPosition(static_cast<int>(position) + 1);
    return DarkPixels(image, QRect(left.x(), left.top() - gap,
                                   p.mTarget->cursorRect(cursor).x() - left.x(), gap));
  };
  EXPECT_GT(circle(7), 2 * circle(10)) << "the primary circle is the larger";
  EXPECT_EQ(lines, 1) << "understand starts with a circled u";
}

}  // namespace
}  // namespace lexipulse
