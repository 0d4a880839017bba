#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QString>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "WindowParts.h"
#include "app/CalloutPanel.h"
#include "app/Expander.h"
#include "app/HighlightFormat.h"
#include "app/ResultWriter.h"
#include "app/TextBox.h"
#include "app/uLexipulse.h"
#include "pipeline/Delimited.h"
#include "pipeline/QuietHost.h"
#include "pipeline/SampleText.h"
#include "pipeline/StressHost.h"
#include "pipeline/StressSourceText.h"
#include "pipeline/Version.h"
#include "tests/support/BuiltInDictionary.h"

namespace lexipulse {
namespace {

using TLines = std::vector<std::u16string>;

const std::u16string kNoBreakSpace = u"\u00A0";

std::string Utf8(const std::u16string& text) {
  return QString::fromStdU16String(text).toStdString();
}

// The lines of a box as its document holds them, no-break spaces and all.
TLines BoxLines(const QPlainTextEdit& box) {
  TLines lines;
  for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next()) {
    lines.push_back(block.text().toStdU16String());
  }
  if (lines.size() == 1 && lines[0].empty() && box.document()->isEmpty()) {
    return {};
  }
  return lines;
}

// A long result goes into the box in pieces, so between two pumps the box may hold only its
// first lines; they are never empty and never differ from the latest text.
bool IsFirstLinesOf(const TLines& box, const TLines& latest) {
  return !box.empty() && box.size() < latest.size() &&
         std::equal(box.begin(), box.end(), latest.begin());
}

// What the pipeline delivers as the last result of a run of source, told by a host that only
// keeps it: the lines of the final text, then the appended line.
TLines ExpectedResult(const std::u16string& source) {
  TFinalTextHost host;
  TParagraphPlanner planner(BuiltInDictionary(), {});
  StressSourceText(source, host, planner);
  TLines lines = SplitLines(host.Text());
  lines.insert(lines.end(), host.Appended().begin(), host.Appended().end());
  return lines;
}

// The callout shows an item without the CR that ends the last item of a line.
std::u16string Shown(std::u16string item) {
  std::erase(item, u'\r');
  return item;
}

int WordItems(const std::u16string& source) {
  int count = 0;
  for (const std::u16string& paragraph : SplitDelimited(source, u'\n')) {
    count += static_cast<int>(SplitDelimited(paragraph, u' ').size());
  }
  return count;
}

std::u16string FinalStatus(int words) {
  return u"Lexipulse processed a total of " + QString::number(words).toStdU16String() + u" words.";
}

class TWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _Window = std::make_unique<TfLexipulse>();
    _Parts = std::make_unique<TWindowParts>(*_Window);
    _Window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(_Window.get()));
  }

  void Activate() {
    _Window->activateWindow();
    QApplication::setActiveWindow(_Window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(_Window.get()));
  }

  void ExpectIdleAfterRun(const std::u16string& source) {
    TfLexipulse& w = *_Window;
    const TWindowParts& p = *_Parts;
    EXPECT_EQ(p.lbStatus->text().toStdU16String(), FinalStatus(WordItems(source)));
    EXPECT_EQ(w.windowTitle(), QString::fromUtf16(kProgramCaption));
    EXPECT_TRUE(p.lbWord->text().isEmpty());
    EXPECT_EQ(p.pbProcess->value(), 0);
    EXPECT_EQ(p.pbParagraphs->value(), 0);
    EXPECT_EQ(w.Controller().RunDepth(), 0);
  }

  std::unique_ptr<TfLexipulse> _Window;
  std::unique_ptr<TWindowParts> _Parts;
};

TEST_F(TWindowTest, StartsIdleWithTheSample) {
  TfLexipulse& w = *_Window;
  const TWindowParts& p = *_Parts;
  EXPECT_EQ(w.windowTitle(), QString::fromUtf16(u"Lexipulse 0.99k [07SEP2014]"));
  EXPECT_EQ(p.lbStatus->text(), QStringLiteral("Status"));
  EXPECT_EQ(w.SourceText(), SampleText());
  EXPECT_TRUE(BoxLines(*p.mTarget).empty());
  EXPECT_TRUE(p.lbWord->text().isEmpty());
  EXPECT_EQ(p.spb->value(), 12);
  EXPECT_EQ(p.mSource->font().pointSize(), 12);
  EXPECT_EQ(p.mTarget->font().pointSize(), 12);
  EXPECT_EQ(p.pbProcess->value(), 0);
  EXPECT_EQ(p.pbParagraphs->value(), 0);
  EXPECT_EQ(p.mSource->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  EXPECT_EQ(p.mTarget->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  EXPECT_TRUE(p.xSource->Expanded());
  EXPECT_TRUE(p.xTarget->Expanded());
  EXPECT_EQ(p.xSource->Title(), QStringLiteral("Source Text"));
  EXPECT_EQ(p.xTarget->Title(), QStringLiteral("Stressed Result"));
  EXPECT_EQ(p.btnStress->text(), QStringLiteral("Stress Text"));
  EXPECT_EQ(p.btnCopy->text(), QStringLiteral("Copy Result"));
}

TEST_F(TWindowTest, ControlsCarryTheirNames) {
  EXPECT_EQ(_Window->objectName(), QStringLiteral("fLexipulse"));
  for (const char* name : {"sb", "lbStatus", "spb", "pnlRight", "pbProcess", "cpnlWord", "lbWord",
                           "btnStress", "btnCopy", "pbParagraphs", "xSource", "mSource", "xTarget",
                           "mTarget", "MainMenu1", "mnQuit", "mnCopy", "mnCopyright"}) {
    EXPECT_NE(_Window->findChild<QObject*>(QString::fromLatin1(name)), nullptr) << name;
  }
}

// The menus as designed, each with a mnemonic, and the added ones after them; the menu items
// show their shortcuts.
TEST_F(TWindowTest, MenusHoldTheirItems) {
  const TWindowParts& p = *_Parts;
  struct TCase {
    const char* menu;
    QAction* item;
    const char* text;
    QKeySequence keys;
  };
  const QList<QAction*> menus = p.MainMenu1->actions();
  QStringList titles;
  for (QAction* menu : menus) {
    titles.append(menu->text());
  }
  EXPECT_EQ(titles, (QStringList{QStringLiteral("&File"), QStringLiteral("&Edit"),
                                 QStringLiteral("&Stressing"), QStringLiteral("&View"),
                                 QStringLiteral("&Help")}));
  const QKeySequence none;
  for (const TCase& c : {
           TCase{"&File", p.mnQuit, "Quit", QKeySequence(Qt::CTRL | Qt::Key_Q)},
           TCase{"&File", p.mnOpen, "Open...", QKeySequence(Qt::CTRL | Qt::Key_O)},
           TCase{"&File", p.mnSaveAs, "Save Result As...", QKeySequence(Qt::CTRL | Qt::Key_S)},
           TCase{"&File", p.mnExportHtml, "Export as HTML...", none},
           TCase{"&File", p.mnExportPdf, "Export as PDF...", none},
           TCase{"&File", p.mnExportWordList, "Export Word List...", none},
           TCase{"&File", p.mnPrint, "Print...", QKeySequence(Qt::CTRL | Qt::Key_P)},
           TCase{"&Edit", p.mnCopy, "Copy Result", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)},
           TCase{"&Edit", p.mnCopyFormatted, "Copy as Formatted Text",
                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F)},
           TCase{"&Stressing", p.mnStressText, "Stress Text",
                 QKeySequence(Qt::CTRL | Qt::Key_Return)},
           TCase{"&Stressing", p.mnStop, "Stop", QKeySequence(Qt::Key_Escape)},
           TCase{"&Stressing", p.mnRulesFirst, "Rules first (as designed)", none},
           TCase{"&Stressing", p.mnDictionaryFirst, "Dictionary first (most accurate)", none},
           TCase{"&Stressing", p.mnAmerican, "American (CMU)", none},
           TCase{"&Stressing", p.mnBritish, "British", none},
           TCase{"&View", p.mnClassic, "Classic", none},
           TCase{"&View", p.mnAccents, "Accents", none},
           TCase{"&View", p.mnHighlight, "Highlight", none},
           TCase{"&View", p.mnMarkUnknown, "Mark Unknown Words", none},
           TCase{"&View", p.mnResetSettings, "Reset Settings", none},
           TCase{"&Help", p.mnCopyright, "About this software...", none},
       }) {
    SCOPED_TRACE(c.text);
    const auto menu = std::find_if(menus.begin(), menus.end(), [&](QAction* a) {
      return a->text() == QString::fromLatin1(c.menu);
    });
    ASSERT_NE(menu, menus.end()) << c.menu;
    EXPECT_TRUE((*menu)->menu()->actions().contains(c.item)) << c.menu;
    EXPECT_EQ(QString(c.item->text()).remove(QLatin1Char('&')), QString::fromLatin1(c.text));
    EXPECT_TRUE(c.item->text().contains(QLatin1Char('&'))) << "a mnemonic";
    EXPECT_EQ(c.item->shortcut(), c.keys);
  }
  EXPECT_TRUE(p.mnRulesFirst->isChecked()) << "the order as designed at first start";
  EXPECT_FALSE(p.mnMarkUnknown->isChecked());
  EXPECT_FALSE(p.mnStop->isEnabled()) << "nothing to stop";
}

// Alt+F opens the File menu.
TEST_F(TWindowTest, AltFOpensTheFileMenu) {
  Activate();
  QMenu* file = _Parts->MainMenu1->actions().front()->menu();
  bool shown = false;
  QObject::connect(file, &QMenu::aboutToShow, [&shown, file] {
    shown = true;
    QTimer::singleShot(0, file, &QMenu::close);
  });
  QTest::keyClick(_Window.get(), Qt::Key_F, Qt::AltModifier);
  QTRY_VERIFY_WITH_TIMEOUT(shown, 2000);
  EXPECT_TRUE(shown);
}

TEST_F(TWindowTest, DockingGivesTheStartingSizes) {
  TfLexipulse& w = *_Window;
  const TWindowParts& p = *_Parts;
  EXPECT_EQ(w.centralWidget()->width(), 700);
  EXPECT_EQ(w.centralWidget()->height() + p.sb->height(), 500);
  EXPECT_EQ(p.sb->height(), 28);
  EXPECT_EQ(p.pnlRight->width(), 120);
  EXPECT_EQ(p.pnlRight->height(), w.centralWidget()->height());
  EXPECT_EQ(p.xSource->height(), 156);
  EXPECT_EQ(p.xTarget->size(), QSize(580, 316));
  EXPECT_EQ(p.spb->width(), 120);
  EXPECT_EQ(p.cpnlWord->size(), QSize(100, 73));
}

TEST_F(TWindowTest, FocusMovesFromStressTextToTheBoxes) {
  Activate();
  _Parts->btnStress->setFocus();
  const std::vector<QWidget*> order = {_Parts->btnStress, _Parts->btnCopy, _Parts->mTarget,
                                       _Parts->mSource};
  for (std::size_t i = 0; i + 1 < order.size(); ++i) {
    ASSERT_EQ(QApplication::focusWidget(), order[i]) << "step " << i;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  EXPECT_EQ(QApplication::focusWidget(), order.back());
}

// Runs the window on a source under three refresh rates: every host call shown at once,
// the rate a person sees, and one so slow that only the end of the run reaches the box.
TEST_F(TWindowTest, StressTextShowsThePipelineResult) {
  struct TCase {
    const char* name;
    QString boxText;
    std::u16string source;
  };
  const std::vector<TCase> cases = {
      {"sample", QString::fromStdU16String(SampleText()), SampleText()},
      {"empty box", QString(), u""},
      {"one empty line", QStringLiteral(""), u""},
      {"quotes, dagger and no-break space",
       QString::fromUtf16(u"He said \"Hello\" to \u2021Senegalese\u2021\n\u00A0photograph  x"),
       u"He said \"Hello\" to \u2021Senegalese\u2021\r\n\u00A0photograph  x"},
      {"empty lines and a trailing empty line",
       QString::fromUtf16(u"  Big  ELEPHANT, \n\nI am OK\n"),
       u"  Big  ELEPHANT, \r\n\r\nI am OK\r\n"},
      {"line separator typed inside a line", QString::fromUtf16(u"Cameroon\u2028kangaroo"),
       u"Cameroon\r\nkangaroo"},
  };
  for (const int refreshMs : {0, TRunController::kDefaultRefreshIntervalMs, 3600 * 1000}) {
    for (const TCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " refreshing every " + std::to_string(refreshMs) + " ms");
      _Window->Controller().SetRefreshInterval(refreshMs);
      _Parts->mSource->setPlainText(c.boxText);
      ASSERT_EQ(_Window->SourceText(), c.source);
      _Window->btnStressClick();
      const TLines lines = BoxLines(*_Parts->mTarget);
      EXPECT_EQ(lines, ExpectedResult(c.source));
      ASSERT_FALSE(lines.empty());
      EXPECT_EQ(lines.back(), kNoBreakSpace);
      ExpectIdleAfterRun(c.source);
      EXPECT_EQ(_Window->SourceText(), c.source) << "the source box is never changed";
    }
  }
}

TEST_F(TWindowTest, SampleGivesOneLineMoreAndCountsEveryItem) {
  _Window->btnStressClick();
  const std::size_t sampleLines = SplitDelimited(SampleText(), u'\n').size();
  EXPECT_EQ(BoxLines(*_Parts->mTarget).size(), sampleLines + 1);
  ExpectIdleAfterRun(SampleText());
  _Window->btnStressClick();
  EXPECT_EQ(BoxLines(*_Parts->mTarget).size(), sampleLines + 1) << "second run";
}

// A window that checks at every pump of a run that the controls show what the run's host was
// told last, and that may play a user who edits the result box or starts Stress Text again in the
// middle of the run, at a given pump or while a result is still going into the box.
class TCheckingWindow : public TfLexipulse {
 public:
  int pumps = 0;
  int mismatches = 0;
  int partialPumps = 0;
  int deepest = 0;
  int clears = 0;
  int editAtPump = -1;
  int nestAtPump = -1;
  bool editWhilePartial = false;
  bool nestWhilePartial = false;
  bool edited = false;
  bool nested = false;
  // Called at the first pump of the run's last write, while the box still lags behind.
  std::function<void(TCheckingWindow&)> whileFinishing;
  // The pumps while the run writes the last of its result.
  int finishingPumps = 0;

  // EditResult types into the first line of the result box, as a user does.
  void EditResult() {
    QTextCursor cursor(_Parts.mTarget->document());
    cursor.insertText(QStringLiteral("typed by the user "));
    _EditPending = true;
    edited = true;
  }

  void SetResult(const TResultText& text) override {
    _LastResult = SplitLines(text.Text());
    _EditPending = false;
    _PiecesAllowed = true;
    TfLexipulse::SetResult(text);
  }
  void ClearResult() override {
    ++clears;
    _LastResult.clear();
    _PiecesAllowed = false;
    _Partial = false;
    TfLexipulse::ClearResult();
  }
  void AppendResultLine(const std::u16string& text) override {
    _LastResult.push_back(text);
    _PiecesAllowed = false;
    TfLexipulse::AppendResultLine(text);
    // The whole result is in the box before the line that closes it.
    mismatches += BoxLines(*_Parts.mTarget) == _LastResult ? 0 : 1;
    _Partial = false;
  }
  void PumpEvents() override {
    const int pump = pumps++;
    if (pump == editAtPump || (editWhilePartial && _Partial && !edited)) {
      // Typed into the first line, so the box keeps its number of lines.
      EditResult();
    }
    if (Controller().Phase() == TRunPhase::Finishing && ResultPending()) {
      if (finishingPumps++ == 0 && whileFinishing) {
        whileFinishing(*this);
      }
    }
    if (pump == nestAtPump || (nestWhilePartial && _Partial && !nested)) {
      nested = true;
      _Parts.btnStress->click();
    }
    deepest = std::max(deepest, Controller().RunDepth());
    TfLexipulse::PumpEvents();
    const TLines box = BoxLines(*_Parts.mTarget);
    _Partial = _PiecesAllowed && IsFirstLinesOf(box, _LastResult);
    partialPumps += _Partial ? 1 : 0;
    // The status line shows its first text until the first status is told.
    const TRunView& told = Controller().Told();
    const bool same =
        (box == _LastResult || _Partial) &&
        (told.Status.empty() || _Parts.lbStatus->text().toStdU16String() == told.Status) &&
        _Parts.lbWord->text().toStdU16String() == Shown(told.Word) &&
        _Parts.pbProcess->value() == told.WordProgress.Position;
    // A user's edit stays in the box until the next result text replaces it.
    mismatches += same || _EditPending ? 0 : 1;
  }

 private:
  const TWindowParts _Parts{*this};
  TLines _LastResult;
  bool _EditPending = false;
  // A result text may still be going into the box; after the appended line it may not.
  bool _PiecesAllowed = false;
  bool _Partial = false;
};

// The sample in its usual pieces, which it fits in at once, and one paragraph per pump.
struct TPieces {
  const char* name;
  std::size_t codeUnits;
  int budgetMs;
};
const TPieces kPieceSizes[] = {
    {"usual pieces", TfLexipulse::kDefaultResultPiece, TfLexipulse::kDefaultResultBudgetMs},
    {"one paragraph per pump", 1, 0},
};

TEST(TWindowRunTest, ControlsShowTheLatestHostCallsWhenEventsArePumped) {
  for (const TPieces& pieces : kPieceSizes) {
    for (const int editAtPump : {-1, 0, 25, 200}) {
      SCOPED_TRACE(std::string(pieces.name) + ", user edit at pump " + std::to_string(editAtPump));
      TCheckingWindow window;
      const TWindowParts p(window);
      window.show();
      window.Controller().SetRefreshInterval(0);
      window.SetResultPieces(pieces.codeUnits, pieces.budgetMs);
      window.editAtPump = editAtPump;
      window.btnStressClick();
      EXPECT_GT(window.pumps, 0);
      EXPECT_GT(window.pumps, editAtPump);
      EXPECT_EQ(window.mismatches, 0);
      EXPECT_EQ(BoxLines(*p.mTarget), ExpectedResult(SampleText()));
      if (pieces.codeUnits == 1) {
        EXPECT_GT(window.partialPumps, 0) << "the result went into the box in pieces";
      } else {
        EXPECT_EQ(window.partialPumps, 0) << "the sample fits in one piece";
      }
    }
  }
}

// The user edits the result box, or presses Stress Text again, while the result is still
// going into the box, or at the last pump, after which the whole result must go in at once;
// Stress Text ends the run and starts a fresh one, and the window ends with the pipeline's
// result all the same.
TEST(TWindowRunTest, EditOrNestedRunWhileTheResultGoesInStillEndsRight) {
  int pumpsOfARun = 0;
  {
    TCheckingWindow window;
    window.btnStressClick();
    pumpsOfARun = window.pumps;
  }
  ASSERT_GT(pumpsOfARun, 0);
  struct TCase {
    const char* name;
    bool nest;
    bool whilePartial;
    int atPump;
  };
  for (const TCase& c : {TCase{"edit while half written", false, true, -1},
                         TCase{"nested run while half written", true, true, -1},
                         TCase{"edit at the last pump", false, false, pumpsOfARun - 1},
                         TCase{"nested run at the last pump", true, false, pumpsOfARun - 1}}) {
    SCOPED_TRACE(c.name);
    TCheckingWindow window;
    const TWindowParts p(window);
    window.show();
    window.Controller().SetRefreshInterval(0);
    window.SetResultPieces(1, 0);
    (c.nest ? window.nestWhilePartial : window.editWhilePartial) = c.whilePartial;
    (c.nest ? window.nestAtPump : window.editAtPump) = c.atPump;
    window.btnStressClick();
    EXPECT_TRUE(c.nest ? window.nested : window.edited);
    EXPECT_EQ(window.deepest, 1) << "never a run inside a run";
    EXPECT_EQ(window.clears, c.nest ? 2 : 1) << "a fresh run after Stress Text";
    EXPECT_EQ(window.mismatches, 0);
    const TLines lines = BoxLines(*p.mTarget);
    EXPECT_EQ(lines, ExpectedResult(SampleText()));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), kNoBreakSpace), 1);
    EXPECT_EQ(window.Controller().RunDepth(), 0);
  }
}

// Clear gives the box an empty document like its own at once; the long text the box held goes
// over the budgeted flushes that follow, a piece each, and its document is deleted at the end.
// A whole flush leaves it to them, and the writer goes on writing results meanwhile.
TEST(TResultWriterTest, ClearLetsGoOfTheOldTextInPieces) {
  TTextBox box;
  QFont font = box.document()->defaultFont();
  font.setPointSize(font.pointSize() + 7);
  box.document()->setDefaultFont(font);
  TResultWriter writer(box);
  writer.SetPieces(1, 0);
  QString text;
  for (int line = 0; line < 20000; ++line) {
    text += QStringLiteral("a line of the earlier result\n");
  }
  box.SetText(text);
  const QPointer<QTextDocument> old = box.document();
  writer.Clear();
  EXPECT_NE(box.document(), old.data());
  EXPECT_TRUE(box.document()->isEmpty());
  EXPECT_EQ(box.document()->defaultFont(), font);
  ASSERT_FALSE(old.isNull());
  EXPECT_TRUE(writer.Pending());

  std::vector<std::u16string> paragraphs = {u"one", u"two"};
  TResultText result(paragraphs);
  result.SetParagraphsDone(paragraphs.size());
  writer.SetLatest(result);
  writer.Flush(TResultWriter::TFlush::Whole);
  EXPECT_EQ(box.Text(QStringLiteral("\n")), QStringLiteral("one\ntwo"));
  EXPECT_FALSE(old.isNull()) << "a whole flush leaves the old text";
  int flushes = 0;
  while (writer.Pending() && flushes < 1000) {
    writer.Flush(TResultWriter::TFlush::Budgeted);
    ++flushes;
  }
  EXPECT_TRUE(old.isNull());
  EXPECT_GE(flushes, 7) << "about 600,000 characters, 65,536 per flush";
  EXPECT_EQ(box.Text(QStringLiteral("\n")), QStringLiteral("one\ntwo"));
  writer.Forget();
}

// BoxText is text as a box holds it, lines joined with LF.
QString BoxText(const std::u16string& text) {
  return QString::fromStdU16String(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The last of a result goes into the box with events handled in between, here the stressed
// letters of the highlight style, one per turn. The run owns the box until its closing line: an
// edit of the result then is written over, as anywhere in a run, and the box ends as a run
// left alone ends it; Stop finds every word done and lets the run complete; Stress Text ends
// the run there and starts a fresh one on the source as it is then.
TEST(TWindowRunTest, RequestsDuringTheLastWriteOfARun) {
  const std::u16string source = SampleText();
  TfLexipulse reference;
  {
    const TWindowParts p(reference);
    p.mnHighlight->trigger();
    p.mSource->SetText(BoxText(source));
    reference.btnStressClick();
  }
  const TWindowParts r(reference);
  const TLines referenceLines = BoxLines(*r.mTarget);
  const std::vector<TStressedLetter> referenceLetters = HighlightedLetters(*r.mTarget->document());
  ASSERT_GT(referenceLetters.size(), 10u);
  const std::u16string fresh = u"Cameroon senator";

  enum TAct { kNothing, kEdit, kStop, kStressText };
  for (const TAct act : {kNothing, kEdit, kStop, kStressText}) {
    SCOPED_TRACE(act);
    TCheckingWindow window;
    const TWindowParts p(window);
    window.show();
    p.mnHighlight->trigger();
    window.Controller().SetRefreshInterval(0);
    window.SetResultPieces(1, 0);
    p.mSource->SetText(BoxText(source));
    window.whileFinishing = [&](TCheckingWindow& w) {
      switch (act) {
        case kNothing:
          break;
        case kEdit:
          w.EditResult();
          break;
        case kStop:
          p.btnStop->click();
          break;
        case kStressText:
          p.mSource->SetText(BoxText(fresh));
          p.btnStress->click();
          break;
      }
    };
    window.btnStressClick();
    EXPECT_GT(window.finishingPumps, 1) << "the last write went in over several turns";
    EXPECT_EQ(window.deepest, 1);
    EXPECT_EQ(window.Controller().RunDepth(), 0);
    EXPECT_EQ(window.mismatches, 0);
    const TLines lines = BoxLines(*p.mTarget);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), kNoBreakSpace), 1);
    if (act == kStressText) {
      EXPECT_EQ(window.clears, 2);
      TLines expected = SplitLines(fresh);
      expected.push_back(kNoBreakSpace);
      EXPECT_EQ(lines, expected);
      EXPECT_EQ(p.lbStatus->text().toStdU16String(),
                u"Lexipulse processed a total of 2 words, highlight.");
    } else {
      EXPECT_EQ(window.clears, 1);
      EXPECT_EQ(lines, referenceLines);
      EXPECT_EQ(HighlightedLetters(*p.mTarget->document()), referenceLetters);
      EXPECT_EQ(p.lbStatus->text(), r.lbStatus->text());
    }
  }
}

// Inside a run, paragraphs of several lines become final while the result is still going
// into the box one paragraph per pump, and take more, fewer or as many lines as before; the
// box holds the first lines of the latest text after every pump, and all of it at the end.
TEST(TWindowRunTest, ParagraphsOfSeveralLinesChangeInPlaceWhileTheResultGoesIn) {
  struct TCase {
    const char* name;
    std::vector<std::u16string> read;
    std::vector<std::u16string> stressed;
  };
  const std::vector<TCase> cases = {
      {"paragraphs grow a line",
       {u"a\r", u"b\r", u"c\r", u"d\r", u"e"},
       {u"a\rA\r", u"b\r", u"c\rC\rCC\r", u"d\r", u"e\rE"}},
      {"paragraphs lose lines",
       {u"one\rtwo\r", u"x\ry\rz\r", u"three\r", u"four\rfive"},
       {u"onetwo\r", u"xyz\r", u"three\r", u"four five"}},
      {"CR LF and empty lines inside",
       {u"a\r\nb\r", u"\r", u"\r\r", u"c\r\nd"},
       {u"ab\r", u"x\ry\r", u"\r", u"\r\n"}},
  };
  TfLexipulse window;
  const TWindowParts p(window);
  TRunController& host = window.Controller();
  window.show();
  host.SetRefreshInterval(0);
  window.SetResultPieces(1, 0);
  p.mSource->setPlainText(QStringLiteral("word"));
  bool ran = false;
  QTimer::singleShot(0, [&] {
    ran = true;
    ASSERT_EQ(window.Controller().RunDepth(), 1);
    for (const TCase& c : cases) {
      SCOPED_TRACE(c.name);
      host.ClearResult();
      std::vector<std::u16string> paragraphs = c.read;
      TResultText result(paragraphs);
      int partial = 0;
      for (std::size_t done = 0; done <= paragraphs.size(); ++done) {
        for (std::size_t i = 0; i < done; ++i) {
          paragraphs[i] = c.stressed[i];
        }
        result.SetParagraphsDone(done);
        host.SetResultText(result);
        const TLines latest = SplitLines(result.Text());
        for (int pump = 0; pump < 2; ++pump) {
          host.PumpEvents();
          const TLines box = BoxLines(*p.mTarget);
          const bool firstLines = IsFirstLinesOf(box, latest);
          partial += firstLines ? 1 : 0;
          EXPECT_TRUE(box == latest || firstLines) << done << " done, pump " << pump;
        }
      }
      EXPECT_GT(partial, 0) << "the result went into the box in pieces";
      host.AppendResultLine(kNoBreakSpace);
      TLines whole = SplitLines(result.Text());
      whole.push_back(kNoBreakSpace);
      EXPECT_EQ(BoxLines(*p.mTarget), whole);
    }
  });
  window.btnStressClick();
  EXPECT_TRUE(ran);
  EXPECT_EQ(BoxLines(*p.mTarget), ExpectedResult(u"word"));
}

// Stress Text during a run, pressed on the button or with Ctrl+Return after the source was
// changed, ends the running pass and stresses the source box as it is then.
TEST(TWindowRunTest, StressTextDuringARunStartsAFreshRunOnTheCurrentSource) {
  const std::u16string changed = u"Cameroon kangaroo,\r\nphotographer  ";
  struct TCase {
    const char* name;
    std::function<void(const TWindowParts&)> press;
  };
  const std::vector<TCase> cases = {{"button", [](const TWindowParts& p) { p.btnStress->click(); }},
                                    {"Ctrl+Return", [](const TWindowParts& p) {
                                       QTest::keyClick(p.mSource, Qt::Key_Return,
                                                       Qt::ControlModifier);
                                     }}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TCheckingWindow window;
    const TWindowParts p(window);
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    p.mSource->setFocus();
    window.Controller().SetRefreshInterval(0);
    bool pressed = false;
    QTimer::singleShot(0, [&] {
      ASSERT_EQ(window.Controller().RunDepth(), 1);
      p.mSource->SetText(
          QString::fromStdU16String(changed).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
      c.press(p);
      pressed = true;
    });
    window.btnStressClick();
    ASSERT_TRUE(pressed);
    EXPECT_EQ(window.deepest, 1);
    EXPECT_EQ(window.clears, 2);
    EXPECT_EQ(window.mismatches, 0);
    EXPECT_EQ(window.SourceText(), changed);
    EXPECT_EQ(BoxLines(*p.mTarget), ExpectedResult(changed));
    EXPECT_EQ(p.lbStatus->text().toStdU16String(), FinalStatus(WordItems(changed)));
    EXPECT_EQ(window.windowTitle(), QString::fromUtf16(kProgramCaption));
    EXPECT_TRUE(p.lbWord->text().isEmpty());
    EXPECT_EQ(p.pbProcess->value(), 0);
  }
}

TEST_F(TWindowTest, CopyResultPutsTheWholeResultOnTheClipboard) {
  Activate();
  _Window->btnStressClick();
  QString expected;
  for (const std::u16string& line : BoxLines(*_Parts->mTarget)) {
    expected +=
        (expected.isEmpty() ? QString() : QStringLiteral("\n")) + QString::fromStdU16String(line);
  }
  ASSERT_TRUE(expected.endsWith(QChar(0x00A0)));
  struct TCase {
    const char* name;
    std::function<void()> copy;
  };
  const std::vector<TCase> cases = {
      {"button", [&] { QTest::mouseClick(_Parts->btnCopy, Qt::LeftButton); }},
      {"Edit menu", [&] { _Parts->mnCopy->trigger(); }},
      {"Ctrl+Shift+C in the source box",
       [&] {
         _Parts->mSource->setFocus();
         QTest::keyClick(_Parts->mSource, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    QGuiApplication::clipboard()->setText(QStringLiteral("stale"));
    _Parts->mTarget->setTextCursor(QTextCursor(_Parts->mTarget->document()));
    c.copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
    const QTextCursor cursor = _Parts->mTarget->textCursor();
    EXPECT_EQ(cursor.selectionStart(), 0);
    EXPECT_EQ(cursor.selectionEnd(), _Parts->mTarget->document()->characterCount() - 1);
    EXPECT_EQ(cursor.position(), cursor.selectionEnd()) << "the caret goes to the end";
  }
}

TEST_F(TWindowTest, CtrlReturnRunsStressTextFromTheSourceBox) {
  Activate();
  _Parts->mSource->setFocus();
  const std::u16string before = _Window->SourceText();
  QTest::keyClick(_Parts->mSource, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(BoxLines(*_Parts->mTarget), ExpectedResult(SampleText()));
  EXPECT_EQ(_Window->SourceText(), before) << "the key went to the shortcut, not the box";
}

TEST_F(TWindowTest, SpinBoxSetsBothFontsWithinItsBounds) {
  struct TCase {
    int set;
    int expected;
  };
  for (const TCase& c : {TCase{24, 24}, TCase{18, 18}, TCase{30, 24}, TCase{5, 12}}) {
    SCOPED_TRACE("set " + std::to_string(c.set));
    _Parts->spb->setValue(c.set);
    EXPECT_EQ(_Parts->spb->value(), c.expected);
    EXPECT_EQ(_Parts->mTarget->font().pointSize(), c.expected);
    EXPECT_EQ(_Parts->mSource->font().pointSize(), c.expected);
  }
  _Parts->spb->setValue(24);
  _Parts->spb->stepUp();
  EXPECT_EQ(_Parts->spb->value(), 24);
  _Parts->spb->setValue(12);
  _Parts->spb->stepDown();
  EXPECT_EQ(_Parts->spb->value(), 12);
  EXPECT_EQ(_Parts->mSource->font().pointSize(), 12);
}

TEST_F(TWindowTest, CollapsedSourceGivesItsRoomToTheResult) {
  const TWindowParts& p = *_Parts;
  const int targetHeight = p.xTarget->height();
  const int sourceHeight = p.xSource->height();
  QTest::mouseClick(p.xSource->Header(), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_FALSE(p.xSource->Expanded());
  EXPECT_FALSE(p.mSource->isVisible());
  EXPECT_LT(p.xSource->height(), sourceHeight);
  EXPECT_GE(p.xSource->height(), p.xSource->Header()->sizeHint().height());
  EXPECT_EQ(p.xTarget->height(), targetHeight + sourceHeight - p.xSource->height());

  QTest::mouseClick(p.xSource->Header(), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_TRUE(p.mSource->isVisible());
  EXPECT_EQ(p.xSource->height(), sourceHeight);
  EXPECT_EQ(p.xTarget->height(), targetHeight);
}

TEST_F(TWindowTest, AboutShowsNameVersionAndTheDataCredit) {
  QString text;
  QMessageBox::Icon icon = QMessageBox::Warning;
  QList<QAbstractButton*> buttons;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    text = box->text();
    icon = box->icon();
    buttons = box->buttons();
    EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
    box->accept();
  });
  _Parts->mnCopyright->trigger();
  const QStringList lines = text.split(QLatin1Char('\n'));
  ASSERT_EQ(lines.size(), 2) << text.toStdString();
  EXPECT_EQ(lines[0], QString::fromUtf16(kProgramCaption));
  EXPECT_TRUE(lines[1].contains(QStringLiteral("CMU Pronouncing Dictionary")));
  EXPECT_EQ(icon, QMessageBox::NoIcon);
  EXPECT_EQ(buttons.size(), 1);
}

// The host as the pipeline sees it: each result text becomes the box's lines, and the
// appended line always follows the last of them.
TEST_F(TWindowTest, ResultTextSplitsIntoLinesAndTheAppendedLineFollows) {
  struct TCase {
    const char* name;
    std::vector<std::u16string> paragraphs;
    TLines lines;
  };
  const std::vector<TCase> cases = {
      {"one paragraph per line", {u"big\r", u"I am OK"}, {u"big", u"I am OK"}},
      {"ends with CR LF", {u"last\r", u""}, {u"last", u""}},
      {"lone CR inside a paragraph", {u"a\rb\r", u"c"}, {u"a", u"b", u"c"}},
      {"empty line in the middle", {u"a\r", u"\r", u"b"}, {u"a", u"", u"b"}},
      {"no-break space and dagger kept", {u"\u00A0\u2021x\u2021"}, {u"\u00A0\u2021x\u2021"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    _Window->Controller().ClearResult();
    EXPECT_TRUE(BoxLines(*_Parts->mTarget).empty());
    std::vector<std::u16string> paragraphs = c.paragraphs;
    TResultText result(paragraphs);
    result.SetParagraphsDone(paragraphs.size());
    _Window->Controller().SetResultText(result);
    EXPECT_EQ(BoxLines(*_Parts->mTarget), c.lines);
    _Window->Controller().AppendResultLine(kNoBreakSpace);
    TLines withLine = c.lines;
    withLine.push_back(kNoBreakSpace);
    EXPECT_EQ(BoxLines(*_Parts->mTarget), withLine);
  }
  _Window->Controller().ClearResult();
  _Window->Controller().AppendResultLine(kNoBreakSpace);
  EXPECT_EQ(BoxLines(*_Parts->mTarget), TLines{kNoBreakSpace}) << "empty result";
}

TEST_F(TWindowTest, CalloutFitsALongWordInsideTheBubble) {
  for (const std::u16string word : {u"photographical", u"*hibalescent,", u"a", u"words\r"}) {
    SCOPED_TRACE(Utf8(word));
    _Window->ShowWord(word);
    EXPECT_EQ(_Parts->lbWord->text().toStdU16String(), Shown(word));
    EXPECT_LE(_Parts->lbWord->fontMetrics().horizontalAdvance(_Parts->lbWord->text()),
              _Parts->lbWord->width());
    EXPECT_TRUE(_Parts->cpnlWord->BubbleRect().contains(QRectF(_Parts->lbWord->geometry())));
  }
}

}  // namespace
}  // namespace lexipulse
