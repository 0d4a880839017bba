#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <QToolTip>
#include <algorithm>
#include <string>
#include <vector>

#include "WindowParts.h"
#include "app/Expander.h"
#include "app/FormattedResult.h"
#include "app/WindowSettings.h"
#include "app/uLexipulse.h"
#include "cli/Explain.h"
#include "pattern/Lines.h"
#include "pipeline/Explain.h"
#include "pipeline/QuietHost.h"
#include "pipeline/SampleText.h"
#include "pipeline/StressSourceText.h"
#include "pipeline/Version.h"
#include "tests/support/BuiltInDictionary.h"

namespace lexipulse {
namespace {

// The pipeline's result for source (lines joined with CR LF) under options, with its final
// line, lines joined with LF as the box gives them.
QString PipelineResult(const std::u16string& source, TStressOptions options = {}) {
  TFinalTextHost host;
  TParagraphPlanner planner(BuiltInDictionary(), options);
  StressSourceText(source, host, planner);
  QString text = QString::fromStdU16String(host.Text());
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar(u'\r'), QChar(u'\n'));
  for (const std::u16string& line : host.Appended()) {
    text += QChar(u'\n') + QString::fromStdU16String(line);
  }
  return text;
}

QString BoxForm(const std::u16string& source) {
  return QString::fromStdU16String(source).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

TEST(TWindowChoicesTest, FormattedCopyGivesPlainTextAndMarkedHtml) {
  TfLexipulse window;
  const TWindowParts p(window);
  p.mSource->SetText(QStringLiteral("Cameroon and the photographer"));
  window.btnStressClick();
  p.mnCopyFormatted->trigger();
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  const QString plain = p.mTarget->Text(QStringLiteral("\n"));
  EXPECT_EQ(data->text(), plain) << "the plain text is what Copy Result gives";
  ASSERT_TRUE(data->hasHtml());
  EXPECT_EQ(data->html(), ResultHtml(plain));
  QTextDocument document;
  document.setHtml(data->html());
  QString marked;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
      if (fragment.fragment().charFormat().fontWeight() >= QFont::Bold) {
        marked += fragment.fragment().text();
      }
    }
  }
  QString stressed;
  for (const QChar c : plain) {
    if (IsStressedLetter(c)) {
      stressed += c;
    }
  }
  EXPECT_FALSE(stressed.isEmpty());
  EXPECT_EQ(marked, stressed);
}

// With nothing in the result, neither copy touches what the clipboard holds.
TEST(TWindowChoicesTest, CopiesOfAnEmptyResultLeaveTheClipboardAlone) {
  TfLexipulse window;
  const TWindowParts p(window);
  for (QAction* copy : {p.mnCopy, p.mnCopyFormatted}) {
    SCOPED_TRACE(copy->objectName().toStdString());
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    window.ClearResult();
    copy->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasHtml());
  }
}

// The formatted copy takes the whole result and leaves the result box's selection and cursor
// where the user put them: a selection within the text, one reaching back to the start, and
// none at all. (Copy Result selects the whole result, as it always has.)
TEST(TWindowChoicesTest, FormattedCopyLeavesTheResultSelectionAsItWas) {
  TfLexipulse window;
  const TWindowParts p(window);
  p.mSource->SetText(QStringLiteral("Cameroon and Senegalese\nthe photographer"));
  window.btnStressClick();
  const QString result = p.mTarget->Text(QStringLiteral("\n"));
  ASSERT_GT(result.size(), 20);
  const struct {
    const char* Name;
    int Anchor;
    int Position;
  } kCases[] = {
      {"a word selected forwards", 3, 11},
      {"a selection made backwards over a line break", 30, 5},
      {"only a cursor", 7, 7},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    QTextCursor cursor(p.mTarget->document());
    cursor.setPosition(c.Anchor);
    cursor.setPosition(c.Position, QTextCursor::KeepAnchor);
    p.mTarget->setTextCursor(cursor);
    QGuiApplication::clipboard()->clear();
    p.mnCopyFormatted->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), result);
    EXPECT_EQ(p.mTarget->textCursor().anchor(), c.Anchor);
    EXPECT_EQ(p.mTarget->textCursor().position(), c.Position);
  }
}

// Each order gives the pipeline's result for that order; the status names the order only
// when it is not the one designed, whose status stays as it always was.
TEST(TWindowChoicesTest, StressingOrderGivesItsResultAndTheStatusSaysSo) {
  const std::u16string source = SampleText();
  struct TCase {
    const char* name;
    bool dictionaryFirst;
    const char* statusEnd;
  };
  for (const TCase& c : {TCase{"rules first", false, " words."},
                         TCase{"dictionary first", true, " words, dictionary first."}}) {
    SCOPED_TRACE(c.name);
    TfLexipulse window;
    const TWindowParts p(window);
    (c.dictionaryFirst ? p.mnDictionaryFirst : p.mnRulesFirst)->trigger();
    TStressOptions options;
    options.Order =
        c.dictionaryFirst ? TStressingOrder::DictionaryFirst : TStressingOrder::RulesFirst;
    EXPECT_EQ(window.ChosenOptions(), options);
    window.btnStressClick();
    EXPECT_EQ(p.mTarget->Text(QStringLiteral("\n")).toStdString(),
              PipelineResult(source, options).toStdString());
    const QString status = p.lbStatus->text();
    EXPECT_TRUE(status.startsWith(QStringLiteral("Lexipulse processed a total of ")));
    EXPECT_TRUE(status.endsWith(QLatin1String(c.statusEnd))) << status.toStdString();
  }
  EXPECT_NE(PipelineResult(source), PipelineResult(source, {TStressingOrder::DictionaryFirst}))
      << "the sample tells the orders apart";
}

// What the user chose comes back in the next window; Reset Settings brings the first start
// back, at once and in the next window.
TEST(TWindowChoicesTest, ChoicesAreRememberedAndResetBringsBackTheFirstStart) {
  const QSize firstSize = TfLexipulse().size();
  {
    TfLexipulse window;
    const TWindowParts p(window);
    window.show();
    p.spb->setValue(18);
    p.mnDictionaryFirst->trigger();
    p.mnMarkUnknown->trigger();
    // The margin below the source box is a handle: dragged down by 40, the box grows by 40.
    Expander& source = *p.xSource;
    const QPoint handle(source.width() / 2, source.height() - 2);
    const auto mouse = [&source](QEvent::Type type, QPoint at, Qt::MouseButton button,
                                 Qt::MouseButtons buttons) {
      QMouseEvent event(type, QPointF(at), QPointF(source.mapToGlobal(at)), button, buttons,
                        Qt::NoModifier);
      QApplication::sendEvent(&source, &event);
    };
    mouse(QEvent::MouseButtonPress, handle, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, handle + QPoint(0, 40), Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, handle + QPoint(0, 40), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(source.height(), 196);
    QTest::mouseClick(p.xSource->Header(), Qt::LeftButton);
    window.resize(900, 650);
    window.close();
  }
  {
    TfLexipulse window;
    const TWindowParts p(window);
    EXPECT_EQ(p.spb->value(), 18);
    EXPECT_EQ(p.mSource->font().pointSize(), 18);
    EXPECT_TRUE(p.mnDictionaryFirst->isChecked());
    EXPECT_TRUE(p.mnMarkUnknown->isChecked());
    EXPECT_FALSE(p.xSource->Expanded());
    EXPECT_EQ(window.size(), QSize(900, 650));
    window.show();
    QTest::mouseClick(p.xSource->Header(), Qt::LeftButton);
    EXPECT_EQ(p.xSource->height(), 196) << "the height dragged to";
    p.mnResetSettings->trigger();
    EXPECT_EQ(p.xSource->height(), 156);
    EXPECT_EQ(p.spb->value(), 12);
    EXPECT_EQ(p.mTarget->font().pointSize(), 12);
    EXPECT_TRUE(p.mnRulesFirst->isChecked());
    EXPECT_FALSE(p.mnMarkUnknown->isChecked());
    EXPECT_TRUE(p.xSource->Expanded());
    EXPECT_EQ(window.size(), firstSize);
    EXPECT_TRUE(QSettings().allKeys().isEmpty());
  }
  TfLexipulse window;
  const TWindowParts p(window);
  EXPECT_EQ(p.spb->value(), 12);
  EXPECT_TRUE(p.mnRulesFirst->isChecked());
  EXPECT_TRUE(p.xSource->Expanded());
  EXPECT_EQ(window.size(), firstSize);
}

// What the window remembers goes under the keys every version has used, the choices by the
// names of the shared table; it reads back as written, and the first start's settings read back
// as the first start.
TEST(TWindowChoicesTest, SettingsKeepTheirKeysAndReadBackAsWritten) {
  TWindowSettings chosen;
  chosen.Options = {.Order = TStressingOrder::DictionaryFirst,
                    .Style = TNotationStyle::Highlight,
                    .Secondary = TSecondaryStress::All,
                    .Variant = TVariant::British};
  chosen.FontSize = 20;
  chosen.Geometry = QByteArray("geometry bytes");
  chosen.SourceExpanded = false;
  chosen.ResultExpanded = false;
  chosen.SourceHeight = 200;
  chosen.MarkUnknown = true;
  chosen.RecentFiles = {QStringLiteral("/texts/a.txt"), QStringLiteral("/texts/b.txt")};
  chosen.LastFolder = QStringLiteral("/texts");
  chosen.Page = {.FontFamily = QStringLiteral("DejaVu Serif"), .FontSize = 18, .LineSpacing = 1.5};
  chosen.Write();
  const QSettings settings;
  struct TKey {
    const char* key;
    const char* value;
  };
  for (const TKey& k :
       {TKey{"stressing/order", "dictionary-first"}, TKey{"stressing/variant", "british"},
        TKey{"view/style", "highlight"}, TKey{"view/secondaryStress", "all"},
        TKey{"view/fontSize", "20"}, TKey{"view/markUnknownWords", "true"},
        TKey{"window/sourceExpanded", "false"}, TKey{"window/resultExpanded", "false"},
        TKey{"window/sourceHeight", "200"}, TKey{"files/lastFolder", "/texts"},
        TKey{"page/fontFamily", "DejaVu Serif"}, TKey{"page/fontSize", "18"},
        TKey{"page/lineSpacing", "1.5"}}) {
    EXPECT_EQ(settings.value(QLatin1String(k.key)).toString(), QLatin1String(k.value)) << k.key;
  }
  EXPECT_EQ(settings.value(QStringLiteral("window/geometry")).toByteArray(), chosen.Geometry);
  EXPECT_EQ(settings.value(QStringLiteral("recentFiles")).toStringList(), chosen.RecentFiles);
  EXPECT_EQ(settings.allKeys().size(), 15);
  EXPECT_TRUE(TWindowSettings::Read() == chosen);

  TWindowSettings::Forget();
  EXPECT_TRUE(QSettings().allKeys().isEmpty());
  EXPECT_TRUE(TWindowSettings::Read() == TWindowSettings{});
  TWindowSettings{}.Write();
  EXPECT_TRUE(TWindowSettings::Read() == TWindowSettings{});
}

// The position of the first character of text in the result box.
int PositionOf(const TWindowParts& p, const QString& text) {
  return static_cast<int>(p.mTarget->Text(QStringLiteral("\n")).indexOf(text));
}

// TConsoleItem is one line of the console's explanation of a text: the item, its form and how
// it was decided, and where the form stands in the window's result.
struct TConsoleItem {
  QStringList Fields;
  int At = -1;
};

std::vector<TConsoleItem> ConsoleItems(const std::u16string& source, TStressOptions options,
                                       const QString& result) {
  TParagraphPlanner planner(BuiltInDictionary(), options);
  std::vector<TConsoleItem> items;
  int from = 0;
  for (const QString& line :
       QString::fromStdString(ExplainText(QString::fromStdU16String(source).toStdString(), planner))
           .split(QChar(u'\n'), Qt::SkipEmptyParts)) {
    TConsoleItem item{line.split(QChar(u'\t')), -1};
    if (item.Fields.size() == 3) {
      item.At = static_cast<int>(result.indexOf(item.Fields[1], from));
      from = item.At + static_cast<int>(item.Fields[1].size());
    }
    items.push_back(item);
  }
  return items;
}

// A hovered word tells what the console's explanation tells of it under the same choices: the
// item, its form and how it was decided, and for a word nothing decided, that it was left
// unmarked, for a guessed one, that its stress is a guess.
TEST(TWindowChoicesTest, TooltipTellsHowAWordWasDecided) {
  constexpr const char* kUnknown = "not found: left unmarked";
  constexpr const char* kGuessed = "guessed from the letters: the dictionary lacks this word";
  struct TWord {
    const char* item;
    int occurrence;
    const char* kind;
    const char* how;
    // The line the tip adds after the decision, if any.
    const char* note;
  };
  struct TCase {
    const char* name;
    std::u16string source;
    TStressOptions options;
    std::vector<TWord> words;
  };
  const std::vector<TCase> cases = {
      {"rules first",
       u"The Cameroon team developed\r\na blorfen, zorbling  photographers",
       {},
       {{"Cameroon", 0, "rule", "Cameroon Rule", nullptr},
        {"developed", 0, "dictionary", "dictionary develop+ed found", nullptr},
        {"blorfen,", 0, "unknown", "dictionary blorfen not found", kUnknown},
        {"zorbling", 0, "unknown with an ending", "dictionary zorbl+ing not found", kUnknown}}},
      {"dictionary first",
       u"we will record the record\r\nthe Cameroon team developed a blorfen unfollowed",
       {.Order = TStressingOrder::DictionaryFirst},
       {{"record", 0, "heteronym as a verb", "heteronym record: verb", nullptr},
        {"record", 1, "heteronym as a noun", "heteronym record: noun", nullptr},
        {"Cameroon", 0, "dictionary", "dictionary cameroon found", nullptr},
        {"blorfen", 0, "guessed", "guessed: stress model, ", kGuessed},
        {"unfollowed", 0, "formed", "prefix un + followed", nullptr}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TfLexipulse window;
    const TWindowParts p(window);
    if (c.options.Order == TStressingOrder::DictionaryFirst) {
      p.mnDictionaryFirst->trigger();
    }
    ASSERT_EQ(window.ChosenOptions(), c.options);
    p.mSource->SetText(BoxForm(c.source));
    window.btnStressClick();
    const std::vector<TConsoleItem> console =
        ConsoleItems(c.source, c.options, p.mTarget->Text(QStringLiteral("\n")));
    for (const TWord& word : c.words) {
      SCOPED_TRACE(word.kind);
      int seen = 0;
      const auto item = std::find_if(console.begin(), console.end(), [&](const TConsoleItem& i) {
        return i.Fields.value(0) == QLatin1String(word.item) && seen++ == word.occurrence;
      });
      ASSERT_NE(item, console.end());
      ASSERT_EQ(item->Fields.size(), 3);
      EXPECT_TRUE(item->Fields[2].startsWith(QLatin1String(word.how)))
          << item->Fields[2].toStdString();
      ASSERT_GE(item->At, 0);
      QString expected = item->Fields[0] + QStringLiteral(" \u2192 ") + item->Fields[1] +
                         QChar(u'\n') + item->Fields[2];
      if (word.note != nullptr) {
        expected += QChar(u'\n') + QLatin1String(word.note);
      }
      for (const int offset : {0, static_cast<int>(item->Fields[1].size()) - 1}) {
        EXPECT_EQ(window.WordTip(item->At + offset).toStdString(), expected.toStdString());
      }
    }
  }

  TfLexipulse window;
  const TWindowParts p(window);
  p.mSource->SetText(BoxForm(cases[0].source));
  window.btnStressClick();
  // Hovering shows the tip of the word under the pointer.
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QTextCursor hovered(p.mTarget->document());
  hovered.setPosition(PositionOf(p, QStringLiteral("camer")) + 2);
  const QPoint at = p.mTarget->cursorRect(hovered).center();
  QHelpEvent help(QEvent::ToolTip, at, p.mTarget->viewport()->mapToGlobal(at));
  QApplication::sendEvent(p.mTarget->viewport(), &help);
  EXPECT_EQ(QToolTip::text().toStdString(), window.WordTip(hovered.position()).toStdString());
  EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("Cameroon Rule")));
  QToolTip::hideText();

  // Spaces between words, the final line and an edited line have no tip.
  EXPECT_TRUE(window.WordTip(PositionOf(p, QStringLiteral(" camer"))).isEmpty());
  EXPECT_TRUE(window.WordTip(p.mTarget->document()->characterCount() - 2).isEmpty());
  QTextCursor cursor(p.mTarget->document());
  cursor.insertText(QStringLiteral("typed "));
  EXPECT_TRUE(window.WordTip(PositionOf(p, QStringLiteral("camer")) + 1).isEmpty());
}

// TMark is where a mark lies in the result box's text (lines joined with LF).
struct TMark {
  int Start;
  int End;
  friend bool operator==(const TMark&, const TMark&) = default;
};

std::vector<TMark> Marks(const TWindowParts& p) {
  std::vector<TMark> marks;
  for (const TTextSpan& mark : p.mTarget->WordMarks()) {
    marks.push_back({static_cast<int>(mark.Start), static_cast<int>(mark.End)});
  }
  return marks;
}

// UnknownRuns are where the words of the pipeline's Unknown items lie in the result of source,
// skipping the lines in skipped: each item's word found in the item as the result shows it.
std::vector<TMark> UnknownRuns(const std::u16string& source, TStressOptions options,
                               const std::vector<int>& skipped = {}) {
  TParagraphPlanner planner(BuiltInDictionary(), options);
  const std::vector<std::u16string> lines = SplitLines(source);
  std::vector<TMark> runs;
  int lineStart = 0;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    const bool skip =
        std::find(skipped.begin(), skipped.end(), static_cast<int>(l)) != skipped.end();
    const std::vector<TExplanation> items = ExplainLine(planner, lines[l], l + 1 < lines.size());
    int itemStart = lineStart;
    for (const TExplanation& item : items) {
      const QString shown = QString::fromStdU16String(item.Shown);
      if (item.Unknown() && !skip) {
        const int at = static_cast<int>(
            shown.indexOf(QString::fromStdU16String(item.Word), 0, Qt::CaseInsensitive));
        EXPECT_GE(at, 0) << item.Shown.size();
        runs.push_back({itemStart + at, itemStart + at + static_cast<int>(item.Word.size())});
      }
      itemStart += static_cast<int>(shown.size()) + 1;
    }
    // The line as the result shows it: its items and a space between each two, then a break.
    lineStart = (items.empty() ? lineStart : itemStart - 1) + 1;
  }
  return runs;
}

// The marks lie under exactly the words of the items that the pipeline's explanation calls
// unknown, in every style; a line the user changed has none, the other lines keep theirs.
TEST(TWindowChoicesTest, UnknownWordMarksAreTheUnknownItemsWords) {
  const std::u16string source =
      u"Cameroon (Blorfen), the zorbling\r\n\r\n  qwertyx  developed PLINTHOX\r\nend blorfen";
  for (QAction* TWindowParts::*style :
       {&TWindowParts::mnClassic, &TWindowParts::mnAccents, &TWindowParts::mnHighlight}) {
    TfLexipulse window;
    const TWindowParts p(window);
    SCOPED_TRACE((p.*style)->objectName().toStdString());
    (p.*style)->trigger();
    p.mnMarkUnknown->trigger();
    p.mSource->SetText(BoxForm(source));
    window.btnStressClick();
    const std::vector<TMark> expected = UnknownRuns(source, window.ChosenOptions());
    ASSERT_EQ(expected.size(), 5u);
    EXPECT_EQ(Marks(p), expected);

    // Typing over a space of the third line takes its marks away at the next update of the
    // marks; the other lines keep theirs where they were.
    QTextCursor cursor(p.mTarget->document()->findBlockByNumber(2));
    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    ASSERT_EQ(cursor.selectedText(), QStringLiteral(" "));
    cursor.insertText(QStringLiteral("x"));
    p.mnMarkUnknown->trigger();
    p.mnMarkUnknown->trigger();
    EXPECT_EQ(Marks(p), UnknownRuns(source, window.ChosenOptions(), {2}));
  }
}

// The marks sit under exactly the words no rule and no lookup decided, and change nothing of
// the text or of what Copy Result gives.
TEST(TWindowChoicesTest, UnknownWordMarksAreFormattingOnly) {
  const std::u16string source = u"Cameroon blorfen\r\nthe zorbling developed  qwertyx";
  TfLexipulse window;
  const TWindowParts p(window);
  p.mSource->SetText(BoxForm(source));
  window.btnStressClick();
  const QString unmarked = p.mTarget->Text(QStringLiteral("\n"));
  window.btnCopyClick();
  const QString copied = QGuiApplication::clipboard()->text();
  EXPECT_TRUE(p.mTarget->WordMarks().empty());

  // Switched on after the run, the marks are those the run kept.
  p.mnMarkUnknown->trigger();
  EXPECT_EQ(MarkedWords(*p.mTarget),
            (QStringList{QStringLiteral("blorfen"), QStringLiteral("zorbling"),
                         QStringLiteral("qwertyx")}));
  EXPECT_EQ(p.mTarget->Text(QStringLiteral("\n")), unmarked);
  window.btnCopyClick();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), copied);

  // A new run marks its own words; switching the marks off removes them.
  p.mSource->SetText(QStringLiteral("blorfen"));
  window.btnStressClick();
  EXPECT_EQ(MarkedWords(*p.mTarget), QStringList{QStringLiteral("blorfen")});
  p.mnMarkUnknown->trigger();
  EXPECT_TRUE(p.mTarget->WordMarks().empty());
}

std::u16string LongSource() {
  std::u16string source = SampleText();
  for (int copy = 0; copy < 4; ++copy) {
    source += u"\r\n" + source;
  }
  return source;
}

// A window that presses Stop (with the button or Esc) once the run has done some lines, and
// records the whole text's progress it shows on the way.
class TStoppingWindow : public TfLexipulse {
 public:
  bool useEscape = false;
  bool stopped = false;
  int totalShown = 0;
  QString totalText;

  void PumpEvents() override {
    TfLexipulse::PumpEvents();
    if (_Parts.pbTotal->isVisible()) {
      ++totalShown;
      totalText = _Parts.lbTotal->text();
    }
    if (!stopped && Controller().GetCaption().starts_with(u"Processing paragraph 40,")) {
      stopped = true;
      if (useEscape) {
        QTest::keyClick(_Parts.mSource, Qt::Key_Escape);
      } else {
        _Parts.btnStop->click();
      }
    }
  }

 private:
  const TWindowParts _Parts{*this};
};

TEST(TWindowChoicesTest, StopKeepsTheLinesDoneAndSaysTheRunWasStopped) {
  const std::u16string source = LongSource();
  const QStringList whole = PipelineResult(source).split(QChar(u'\n'));
  for (const bool escape : {false, true}) {
    SCOPED_TRACE(escape ? "Esc" : "Stop button");
    TStoppingWindow window;
    const TWindowParts p(window);
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.useEscape = escape;
    window.Controller().SetRefreshInterval(0);
    p.mSource->SetText(BoxForm(source));
    window.btnStressClick();
    ASSERT_TRUE(window.stopped);
    const QStringList lines = p.mTarget->Text(QStringLiteral("\n")).split(QChar(u'\n'));
    ASSERT_GE(lines.size(), 40);
    ASSERT_LT(lines.size(), whole.size() - 1);
    EXPECT_EQ(lines, whole.mid(0, lines.size())) << "the lines done, no more, no final line";
    EXPECT_EQ(lines.size(), 40) << "lines 0 to 39 were done when line 40 began";
    const QString status = p.lbStatus->text();
    EXPECT_TRUE(status.startsWith(QStringLiteral("Stopped after "))) << status.toStdString();
    EXPECT_EQ(window.windowTitle(), QString::fromUtf16(kProgramCaption));
    EXPECT_TRUE(p.lbWord->text().isEmpty());
    EXPECT_EQ(p.pbProcess->value(), 0);
    EXPECT_EQ(window.Controller().RunDepth(), 0);
    EXPECT_FALSE(p.mnStop->isEnabled());
    EXPECT_FALSE(p.pbTotal->isVisible()) << "the whole-text progress is for runs only";
    EXPECT_GT(window.totalShown, 0);
    const qint64 items = [&] {
      qint64 count = 0;
      for (const QString& line : BoxForm(source).split(QChar(u'\n'))) {
        count += line.count(QChar(u' ')) + 1;
      }
      return count;
    }();
    EXPECT_TRUE(window.totalText.endsWith(QStringLiteral(" of %1 words").arg(items)) ||
                window.totalText.contains(QStringLiteral(" of %1 words, ").arg(items)))
        << window.totalText.toStdString();
  }
}

TEST(TWindowChoicesTest, FirstStartShowsNoneOfTheAdditions) {
  TfLexipulse window;
  const TWindowParts p(window);
  window.show();
  for (QWidget* widget : {static_cast<QWidget*>(p.pbTotal), static_cast<QWidget*>(p.lbTotal),
                          static_cast<QWidget*>(p.btnStop)}) {
    EXPECT_FALSE(widget->isVisible()) << widget->objectName().toStdString();
  }
  EXPECT_FALSE(p.mTarget->WordMarksShown());
  EXPECT_TRUE(p.mnRulesFirst->isChecked());
}

}  // namespace
}  // namespace lexipulse
