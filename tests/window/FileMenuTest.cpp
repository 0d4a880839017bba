#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QClipboard>
#include <QDir>
#include <QDoubleSpinBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTimer>
#include <QUrl>
#include <QXmlStreamReader>
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "WindowParts.h"
#include "app/FormattedResult.h"
#include "app/HighlightFormat.h"
#include "app/RecentFiles.h"
#include "app/TextFiles.h"
#include "app/uLexipulse.h"
#include "tests/cli/ConsoleRun.h"

namespace lexipulse {
namespace {

const QString kSource = QStringLiteral(
    "Cameroon, \"kangaroo\" and  Senegalese\n\nthe photographer developed a *balaroon.");

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The text of the message box that command shows, which is then closed; empty when none.
QString MessageOf(const std::function<void()>& command) {
  QString text;
  QTimer::singleShot(0, [&text] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      text = box->text();
      box->accept();
    }
  });
  command();
  return text;
}

// Words of a text, white space of any kind (no-break spaces too) between them.
QStringList Words(QString text) {
  text.replace(QChar(0x00A0), QChar(u' '));
  return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

QString PdfText(const QString& path) {
  QProcess pdftotext;
  pdftotext.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
  if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0) {
    return QStringLiteral("<pdftotext failed>");
  }
  return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// WordHeights are the heights of the words of a PDF's text as pdftotext -bbox gives them, in
// points, by word; empty when pdftotext fails.
QHash<QString, double> WordHeights(const QString& path) {
  QProcess pdftotext;
  pdftotext.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-bbox"), path, QStringLiteral("-")});
  QHash<QString, double> heights;
  if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0) {
    return heights;
  }
  QXmlStreamReader xml(pdftotext.readAllStandardOutput());
  while (!xml.atEnd()) {
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("word")) {
      const QXmlStreamAttributes box = xml.attributes();
      const double height =
          box.value(QLatin1String("yMax")).toDouble() - box.value(QLatin1String("yMin")).toDouble();
      heights.insert(xml.readElementText(), height);
    }
  }
  return heights;
}

class TFileMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(_Folder.isValid());
    _Window.show();
  }

  QString Path(const char* name) const { return _Folder.filePath(QLatin1String(name)); }

  // Stresses kSource and gives the result as the box holds it, lines joined with LF.
  QString Stressed() {
    _Parts.mSource->SetText(kSource);
    _Window.btnStressClick();
    return _Parts.mTarget->Text(QStringLiteral("\n"));
  }

  QTemporaryDir _Folder;
  TfLexipulse _Window;
  const TWindowParts _Parts{_Window};
};

TEST_F(TFileMenuTest, OpenReadsUtf8TextAndTellsWhyOtherFilesCannotBeOpened) {
  struct TCase {
    const char* name;
    QByteArray bytes;
    QString text;
    const char* error;
  };
  const std::vector<TCase> cases = {
      {"lines.txt", "one\r\ntwo\r\n\r\nthree", QStringLiteral("one\ntwo\n\nthree"), nullptr},
      {"bom.txt", "\xEF\xBB\xBFsenate\n", QStringLiteral("senate\n"), nullptr},
      {"cr.txt", "a\rb", QStringLiteral("a\nb"), nullptr},
      {"accents.txt",
       "fianc\xC3\xA9"
       "e \xE2\x80\x9Cquoted\xE2\x80\x9D",
       QString::fromUtf16(u"fianc\u00E9e \u201Cquoted\u201D"), nullptr},
      {"empty.txt", "", QString(), nullptr},
      {"latin1.txt", "line one\ncaf\xE9\n", QString(),
       ": not UTF-8 text\n\nThe first byte that is not UTF-8 is at line 2, byte 4."},
      {"cut.txt", "ok \xE2\x80", QString(), ": not UTF-8 text"},
      {"surrogate.txt", "\xED\xA0\x80", QString(), ": not UTF-8 text"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = Path(c.name);
    WriteBytes(path, c.bytes);
    _Parts.mSource->SetText(QStringLiteral("before"));
    bool opened = false;
    const QString message = MessageOf([&] { opened = _Window.OpenFile(path); });
    if (c.error == nullptr) {
      EXPECT_TRUE(opened);
      EXPECT_TRUE(message.isEmpty()) << message.toStdString();
      EXPECT_EQ(_Parts.mSource->Text(QStringLiteral("\n")), c.text);
      EXPECT_EQ(_Window.RecentFiles().value(0), path) << "newest first";
    } else {
      EXPECT_FALSE(opened);
      EXPECT_TRUE(message.startsWith(path + QLatin1String(c.error))) << message.toStdString();
      EXPECT_EQ(_Parts.mSource->Text(QStringLiteral("\n")), QStringLiteral("before"));
    }
  }

  // Neither a folder, nor a missing file, nor one beyond the size the window takes.
  const QString large = Path("large.txt");
  {
    QFile file(large);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(kLargestTextFile + 1));
  }
  for (const auto& [path, error] : std::vector<std::pair<QString, QString>>{
           {_Folder.path(), QStringLiteral(": is a directory")},
           {Path("missing.txt"), QStringLiteral(": cannot open")},
           {large, QStringLiteral(": too large to open")},
       }) {
    SCOPED_TRACE(error.toStdString());
    const QString message = MessageOf([&] { EXPECT_FALSE(_Window.OpenFile(path)); });
    EXPECT_TRUE(message.startsWith(path + error)) << message.toStdString();
  }
}

// The message boxes that command shows, in turn: the name and text of each, once it is
// answered by a click on the button named for it ("Cancel" for the standard button), or closed
// when none is named.
struct TAnswered {
  QString Box;
  QString Text;
};
std::vector<TAnswered> AnsweredAll(const std::function<void()>& command,
                                   const std::vector<const char*>& buttons) {
  std::vector<TAnswered> answered;
  QPointer<QMessageBox> last;
  QTimer watch;
  watch.setInterval(0);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || box == last.data() || !box->isVisible()) {
      return;
    }
    last = box;
    const char* button = answered.size() < buttons.size() ? buttons[answered.size()] : nullptr;
    answered.push_back({box->objectName(), box->text()});
    QAbstractButton* chosen = nullptr;
    if (button != nullptr) {
      chosen = QLatin1String(button) == QLatin1String("Cancel")
                   ? box->button(QMessageBox::Cancel)
                   : box->findChild<QAbstractButton*>(QLatin1String(button));
    }
    if (chosen != nullptr) {
      chosen->click();
    } else {
      box->reject();
    }
  });
  watch.start();
  command();
  watch.stop();
  return answered;
}

TAnswered Answered(const std::function<void()>& command, const char* button) {
  const std::vector<TAnswered> answered = AnsweredAll(command, {button});
  EXPECT_EQ(answered.size(), 1u);
  return answered.empty() ? TAnswered{} : answered.front();
}

// A file that is not UTF-8 opens as Windows-1252 only when the user chooses so in the message
// that says it is not UTF-8; otherwise the source box keeps its text.
TEST_F(TFileMenuTest, FileThatIsNotUtf8OpensAsWindows1252WhenTheUserChooses) {
  const QString path = Path("cp1252.txt");
  WriteBytes(path, "caf\xE9 \x93quoted\x94 \x80\r\nna\xEFve");
  const struct {
    const char* Name;
    const char* Button;
    bool Opened;
    QString Text;
  } kCases[] = {
      {"cancelled", "Cancel", false, QStringLiteral("before")},
      {"closed", nullptr, false, QStringLiteral("before")},
      {"opened as Windows-1252", "openWindows1252", true,
       QString::fromUtf16(u"caf\u00E9 \u201Cquoted\u201D \u20AC\nna\u00EFve")},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    _Parts.mSource->SetText(QStringLiteral("before"));
    bool opened = !c.Opened;
    const TAnswered answered = Answered([&] { opened = _Window.OpenFile(path); }, c.Button);
    EXPECT_EQ(answered.Box, QStringLiteral("encodingBox"));
    EXPECT_TRUE(answered.Text.startsWith(path + QStringLiteral(": not UTF-8 text")))
        << answered.Text.toStdString();
    EXPECT_EQ(opened, c.Opened);
    EXPECT_EQ(_Parts.mSource->Text(QStringLiteral("\n")), c.Text);
    EXPECT_EQ(_Window.RecentFiles().contains(path), c.Opened);
  }
}

// A file in UTF-16 is refused with the console's words for it: the form it looks like and the
// command that converts it. It is not offered as Windows-1252.
TEST_F(TFileMenuTest, Utf16FileIsNamedAsTheConsoleNamesIt) {
  const struct {
    const char* Name;
    QByteArray Bytes;
  } kCases[] = {
      {"utf16-mark.txt", QByteArray("\xFF\xFEo\0k\0\n\0", 8)},
      {"utf16le.txt", QByteArray("c\0a\0f\0\xE9\0\n\0", 10)},
      {"utf16be.txt", QByteArray("\0c\0a\0f\0\xE9\0\n", 10)},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    const QString path = Path(c.Name);
    WriteBytes(path, c.Bytes);
    _Parts.mSource->SetText(QStringLiteral("before"));
    const TAnswered answered = Answered([&] { EXPECT_FALSE(_Window.OpenFile(path)); }, nullptr);
    const TRun console = RunCli({path.toStdString()});
    ASSERT_EQ(console.Status, 1);
    EXPECT_EQ(answered.Box, QStringLiteral("errorBox"));
    EXPECT_EQ(QStringLiteral("lexipulse-cli: ") + answered.Text.section(u'\n', 0, 0) + u'\n',
              QString::fromStdString(console.Err));
    EXPECT_TRUE(answered.Text.contains(QStringLiteral("UTF-16"))) << answered.Text.toStdString();
    EXPECT_EQ(_Parts.mSource->Text(QStringLiteral("\n")), QStringLiteral("before"));
  }
}

TEST_F(TFileMenuTest, DroppedFileOpensOnTheWindowAndOnTheSourceBox) {
  const QString path = Path("dropped.txt");
  WriteBytes(path, "Dropped text\n");
  for (QWidget* target : {static_cast<QWidget*>(&_Window), _Parts.mSource->viewport()}) {
    SCOPED_TRACE(target->objectName().toStdString());
    _Parts.mSource->SetText(QStringLiteral("before"));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    EXPECT_EQ(_Parts.mSource->Text(QStringLiteral("\n")), QStringLiteral("Dropped text\n"));
  }
}

TEST_F(TFileMenuTest, RecentFilesReopenNewestFirst) {
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
    WriteBytes(Path(name), QByteArray("text of ") + name);
    ASSERT_TRUE(_Window.OpenFile(Path(name)));
  }
  ASSERT_TRUE(_Window.OpenFile(Path("a.txt")));
  EXPECT_EQ(_Window.RecentFiles(), (QStringList{Path("a.txt"), Path("c.txt"), Path("b.txt")}));
  emit _Parts.mnRecent->aboutToShow();
  const QList<QAction*> items = _Parts.mnRecent->actions();
  ASSERT_EQ(items.size(), 3);
  EXPECT_EQ(items[1]->text(), QStringLiteral("&2 ") + Path("c.txt"));
  items[1]->trigger();
  EXPECT_EQ(_Parts.mSource->Text(QStringLiteral("\n")), QStringLiteral("text of c.txt"));

  // A recent file that is gone says so and leaves the list.
  QFile::remove(Path("b.txt"));
  emit _Parts.mnRecent->aboutToShow();
  const QString message = MessageOf([&] { _Parts.mnRecent->actions()[2]->trigger(); });
  EXPECT_TRUE(message.contains(QStringLiteral("cannot open")));
  EXPECT_FALSE(_Window.RecentFiles().contains(Path("b.txt")));
}

TEST_F(TFileMenuTest, SaveResultWritesTheResultAsUtf8) {
  const QString result = Stressed();
  ASSERT_TRUE(result.contains(QChar(0x00D3)));
  ASSERT_TRUE(result.endsWith(QStringLiteral("\n\u00A0")));
  const QString path = Path("result.txt");
  WriteBytes(path, "an older file, replaced whole");
  EXPECT_TRUE(_Window.SaveResult(path).isEmpty());
  EXPECT_EQ(ReadBytes(path), (result.chopped(2) + QChar(u'\n')).toUtf8()) << "no closing line";
  EXPECT_EQ(QDir(_Folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("result.txt")})
      << "no temporary file left";

  const QString nowhere = Path("no-such-folder/result.txt");
  const QString message = MessageOf([&] { EXPECT_FALSE(_Window.SaveResult(nowhere).isEmpty()); });
  EXPECT_TRUE(message.contains(QStringLiteral("no-such-folder"))) << message.toStdString();
  EXPECT_FALSE(QFile::exists(nowhere));
}

// A saved result is what lexipulse-cli writes for the text of the source box, as the window
// writes a text file, with the same choices: the result without the line holding one no-break
// space that the run adds after it.
TEST_F(TFileMenuTest, SavedResultIsWhatTheConsoleWritesForTheSameText) {
  struct TCase {
    const char* name;
    const char* file;  // opened into the source box; none keeps the sample there
    std::vector<QAction * TWindowParts::*> choices;
    std::vector<std::string> options;
  };
  const std::vector<TCase> cases = {
      {"the sample", nullptr, {}, {}},
      {"CR LF lines, empty lines and trailing spaces",
       "Cameroon, \"kangaroo\" \r\n\r\nThe photographer developed  \r\n  the photographs \r\n\r\n",
       {},
       {}},
      {"four letters at the end of a line, and no break after the last one",
       "Word photograph Word\nthe sofa\n\nSenegalese",
       {},
       {}},
      {"a last line of one no-break space", "Senegalese\n\xC2\xA0", {}, {}},
      {"an empty text", "", {}, {}},
      {"the sample with other choices",
       nullptr,
       {&TWindowParts::mnDictionaryFirst, &TWindowParts::mnAccents, &TWindowParts::mnBritish,
        &TWindowParts::mnSecondaryBefore},
       {"--prefer-dictionary", "--style", "accents", "--variant", "british", "--secondary"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    QSettings().clear();
    TfLexipulse window;
    const TWindowParts p(window);
    if (c.file != nullptr) {
      WriteBytes(Path("source.txt"), c.file);
      ASSERT_TRUE(window.OpenFile(Path("source.txt")));
    }
    for (QAction* TWindowParts::*choice : c.choices) {
      (p.*choice)->trigger();
    }
    window.btnStressClick();
    ASSERT_TRUE(p.mTarget->Text(QStringLiteral("\n")).endsWith(QStringLiteral("\u00A0")));
    ASSERT_TRUE(window.SaveResult(Path("saved.txt")).isEmpty());

    WriteTextFile(Path("text.txt"), p.mSource->Text(QStringLiteral("\n")));
    std::vector<std::string> arguments = c.options;
    arguments.push_back(Path("text.txt").toStdString());
    const TRun console = RunCli(arguments);
    ASSERT_EQ(console.Status, 0) << console.Err;
    EXPECT_EQ(ReadBytes(Path("saved.txt")).toStdString(), console.Out);
    if (c.file == nullptr && c.options.empty()) {
      EXPECT_EQ(console.Out, RunCli({"--sample"}).Out);
    }
  }
}

// Only the closing line that the run wrote is left out: a line of the result that holds one
// no-break space stays, and so do the user's edits, the closing line itself once changed.
TEST_F(TFileMenuTest, SavedResultKeepsWhatTheUserEdited) {
  const QString stressed = QStringLiteral("camer\u00D3\u00D3n and senegal\u00C9se\n\u00A0");
  struct TCase {
    const char* name;
    std::function<void(QTextCursor&)> edit;  // the cursor starts at the end of the result
    QString saved;
  };
  const std::vector<TCase> cases = {
      {"no edit", [](QTextCursor&) {}, stressed + QStringLiteral("\n")},
      {"a word changed",
       [](QTextCursor& cursor) {
         cursor.setPosition(9);
         cursor.setPosition(12, QTextCursor::KeepAnchor);
         cursor.insertText(QStringLiteral("or"));
       },
       QStringLiteral("camer\u00D3\u00D3n or senegal\u00C9se\n\u00A0\n")},
      {"a line added after the closing line",
       [](QTextCursor& cursor) { cursor.insertText(QStringLiteral("\nadded")); },
       stressed + QStringLiteral("\n\u00A0\nadded\n")},
      {"text typed on the closing line",
       [](QTextCursor& cursor) { cursor.insertText(QStringLiteral("typed")); },
       stressed + QStringLiteral("\n\u00A0typed\n")},
      {"the closing line removed",
       [](QTextCursor& cursor) {
         cursor.movePosition(QTextCursor::PreviousBlock);
         cursor.movePosition(QTextCursor::EndOfBlock);
         cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
         cursor.removeSelectedText();
       },
       stressed + QStringLiteral("\n")},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    _Parts.mSource->SetText(QStringLiteral("Cameroon and Senegalese\n\u00A0"));
    _Window.btnStressClick();
    ASSERT_EQ(_Parts.mTarget->Text(QStringLiteral("\n")), stressed + QStringLiteral("\n\u00A0"));
    QTextCursor cursor(_Parts.mTarget->document());
    cursor.movePosition(QTextCursor::End);
    c.edit(cursor);
    ASSERT_TRUE(_Window.SaveResult(Path("edited.txt")).isEmpty());
    EXPECT_EQ(QString::fromUtf8(ReadBytes(Path("edited.txt"))).toStdString(),
              c.saved.toStdString());
  }

  // Nothing to save gives an empty file.
  TfLexipulse idle;
  ASSERT_TRUE(idle.SaveResult(Path("empty.txt")).isEmpty());
  EXPECT_EQ(ReadBytes(Path("empty.txt")), QByteArray());
}

// The HTML read back by Qt's HTML parser gives the title, the result's text and the key, one
// after the other, and exactly the result's stressed letters are bold and coloured.
void ExpectMarkedHtml(const QString& html, const QString& title, const QString& result,
                      const QString& key) {
  QTextDocument document;
  document.setHtml(html);
  QStringList texts;
  QStringList bolds;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    QString text;
    QString bold;
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
      const QTextFragment piece = fragment.fragment();
      text += piece.text();
      const bool marked = piece.charFormat().fontWeight() >= QFont::Bold &&
                          piece.charFormat().foreground().color() != QColor(Qt::black);
      bold += marked ? piece.text() : QString(piece.text().size(), QChar(u'-'));
    }
    texts << text;
    bolds << bold;
  }
  ASSERT_GE(texts.size(), 3);
  // Qt's HTML reader ends the last block with one space of its own, as it does a pre-wrap block.
  if (texts.back().endsWith(QChar(u' ')) && !key.endsWith(QChar(u' '))) {
    texts.back().chop(1);
    bolds.back().chop(1);
  }
  EXPECT_EQ(texts.front().toStdString(), title.toStdString());
  EXPECT_EQ(texts.back().toStdString(), key.toStdString());
  EXPECT_EQ(bolds.front(), QString(title.size(), QChar(u'-')));
  EXPECT_EQ(bolds.back(), QString(key.size(), QChar(u'-')));
  QString text = texts.mid(1, texts.size() - 2).join(u'\n');
  QString bold = bolds.mid(1, bolds.size() - 2).join(u'\n');
  text.replace(QChar::LineSeparator, QChar(u'\n'));
  // Qt's HTML reader ends a pre-wrap block with one space of its own, whatever the block holds.
  if (text.endsWith(QChar(u' ')) && !result.endsWith(QChar(u' '))) {
    text.chop(1);
    bold.chop(1);
  }
  EXPECT_EQ(text.toStdString(), result.toStdString());
  ASSERT_EQ(bold.size(), result.size());
  for (qsizetype at = 0; at < result.size(); ++at) {
    EXPECT_EQ(bold[at] != u'-' && bold[at] != u'\n', IsStressedLetter(result[at])) << "at " << at;
  }
}

// Without a file opened, the pages are titled with the source's first line, its white space
// run together.
TEST_F(TFileMenuTest, ExportedHtmlAndPdfReadBackAsTheResult) {
  const QString result = Stressed();
  const QString title = QStringLiteral("Cameroon, \"kangaroo\" and Senegalese");
  const QString key =
      QStringLiteral("Stressed vowels are written as accented capitals (ph\u00D3tograph).");
  const QString html = Path("result.html");
  ASSERT_TRUE(_Window.ExportHtml(html).isEmpty());
  const QByteArray bytes = ReadBytes(html);
  EXPECT_TRUE(bytes.startsWith("<!DOCTYPE html>"));
  EXPECT_TRUE(bytes.contains("charset=\"utf-8\""));
  ExpectMarkedHtml(QString::fromUtf8(bytes), title, result, key);

  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
    GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  }
  const QString pdf = Path("result.pdf");
  ASSERT_TRUE(_Window.ExportPdf(pdf).isEmpty());
  EXPECT_TRUE(ReadBytes(pdf).startsWith("%PDF-"));
  // One page, numbered at its foot.
  const QString onePage =
      (Words(title) + Words(result) + Words(key) << QStringLiteral("1")).join(u'|');
  EXPECT_EQ(Words(PdfText(pdf)).join(u'|').toStdString(), onePage.toStdString());

  // The result alone, as PrintResult lays it out, has neither title nor key.
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(Path("printed.pdf"));
  PrintResult(result, printer);
  EXPECT_EQ(Words(PdfText(Path("printed.pdf"))).join(u'|').toStdString(),
            (Words(result) << QStringLiteral("1")).join(u'|').toStdString());
}

// Letters that a font joins (ff, fi, ffi) stay separate characters in the PDF's text, so that a
// word copied out of it is the word of the result; accents and combining marks stay on their
// letters.
TEST_F(TFileMenuTest, PdfTextHoldsLettersWhereTheFontHasLigatures) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
    GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  }
  const QString source = QStringLiteral(
      "Office offshore affluent efficient fifty official flaw\n"
      "naïve café\u0301 photograph");
  for (QAction* style : {_Parts.mnClassic, _Parts.mnAccents}) {
    SCOPED_TRACE(style->objectName().toStdString());
    style->trigger();
    _Parts.mSource->SetText(source);
    _Window.btnStressClick();
    const QString result = _Parts.mTarget->Text(QStringLiteral("\n"));
    const QString pdf = Path("ligatures.pdf");
    ASSERT_TRUE(_Window.ExportPdf(pdf).isEmpty());
    const QString text = PdfText(pdf);
    for (char16_t ligature = 0xFB00; ligature <= 0xFB06; ++ligature) {
      EXPECT_FALSE(text.contains(QChar(ligature))) << "U+" << std::hex << unsigned(ligature);
    }
    for (const QString& word : Words(result)) {
      EXPECT_TRUE(Words(text).contains(word)) << word.toStdString() << " in " << text.toStdString();
    }
  }
}

// The exports follow the style the result was made in: the accents style's HTML and PDF hold
// the accented text, the highlight style's the text as typed with the letters the box draws.
TEST_F(TFileMenuTest, ExportsFollowTheStyleOfTheResult) {
  const bool havePdfText = !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
  for (QAction* style : {_Parts.mnAccents, _Parts.mnHighlight}) {
    SCOPED_TRACE(style->objectName().toStdString());
    style->trigger();
    const QString result = Stressed();
    const QString html = Path("styled.html");
    ASSERT_TRUE(_Window.ExportHtml(html).isEmpty());
    const QString key =
        style == _Parts.mnAccents
            ? QStringLiteral("The stressed vowel carries an acute accent (phot\u00F3graph).")
            : QStringLiteral("Stressed syllables are bold and underlined.");
    const QString expected =
        HandoutHtml(style == _Parts.mnAccents
                        ? AccentsHtml(result)
                        : HighlightHtml(result, HighlightedLetters(*_Parts.mTarget->document())),
                    {_Window.HandoutName(), key, _Parts.mTarget->font()});
    EXPECT_EQ(ReadBytes(html), expected.toUtf8());
    EXPECT_EQ(result.contains(QStringLiteral("phot\u00F3grapher")), style == _Parts.mnAccents);
    EXPECT_EQ(expected.contains(QStringLiteral("<span class=\"p\">")), style == _Parts.mnHighlight);
    if (havePdfText) {
      const QString pdf = Path("styled.pdf");
      ASSERT_TRUE(_Window.ExportPdf(pdf).isEmpty());
      EXPECT_EQ(Words(PdfText(pdf)).join(u'|').toStdString(),
                (Words(_Window.HandoutName()) + Words(result) + Words(key) << QStringLiteral("1"))
                    .join(u'|')
                    .toStdString());
    }
  }
  if (!havePdfText) {
    GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  }
}

TEST(TResultFormatTest, FormatFollowsTheExtensionThenTheFilter) {
  const QStringList filters = QString::fromLatin1(kResultFilters).split(QStringLiteral(";;"));
  ASSERT_EQ(filters.size(), 4);
  const QString& text = filters[0];
  const QString& html = filters[1];
  const QString& odf = filters[2];
  const QString& all = filters[3];
  const struct {
    const char* Path;
    QString Filter;
    TResultFormat Format;
  } kCases[] = {
      {"/a/stressed.txt", text, TResultFormat::PlainText},
      {"/a/stressed.html", all, TResultFormat::Html},
      {"/a/stressed.HTM", text, TResultFormat::Html},
      {"/a/stressed.odt", all, TResultFormat::OdfText},
      {"/a/stressed.Odt", html, TResultFormat::OdfText},
      // A known extension wins over the filter, so that the file is what its name says.
      {"/a/stressed.txt", odf, TResultFormat::PlainText},
      {"/a/stressed", html, TResultFormat::Html},
      {"/a/stressed", odf, TResultFormat::OdfText},
      {"/a/stressed.md", odf, TResultFormat::OdfText},
      {"/a/stressed", text, TResultFormat::PlainText},
      {"/a/stressed", all, TResultFormat::PlainText},
      {"/a/stressed.md", QString(), TResultFormat::PlainText},
      {"/a.odt/stressed", QString(), TResultFormat::PlainText},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(ResultFormatOf(QLatin1String(c.Path), c.Filter), c.Format)
        << c.Path << " with " << c.Filter.toStdString();
  }
}

// TOdfText is the text of an ODF text document's paragraphs (joined with LF) and, for each of
// its characters, how it is drawn: 'p' bold and underlined, 'b' bold, 'u' underlined, '-' plain.
struct TOdfText {
  QString Text;
  QString Marks;
};

TOdfText ReadOdfText(const QByteArray& content) {
  struct TLook {
    bool Bold = false;
    bool Underlined = false;
  };
  QHash<QString, TLook> styles;
  QString style;
  std::vector<TLook> open;
  TOdfText odf;
  bool firstParagraph = true;
  const auto append = [&](const QString& text) {
    TLook look;
    for (const TLook& outer : open) {
      look.Bold = look.Bold || outer.Bold;
      look.Underlined = look.Underlined || outer.Underlined;
    }
    const QChar mark =
        look.Bold ? (look.Underlined ? u'p' : u'b') : (look.Underlined ? u'u' : u'-');
    odf.Text += text;
    odf.Marks += QString(text.size(), mark);
  };
  QXmlStreamReader xml(content);
  while (!xml.atEnd()) {
    xml.readNext();
    const auto name = xml.qualifiedName();
    const QXmlStreamAttributes attributes = xml.attributes();
    if (xml.isStartElement()) {
      if (name == QLatin1String("style:style")) {
        style = attributes.value(QLatin1String("style:name")).toString();
      } else if (name == QLatin1String("style:text-properties")) {
        const auto weight = attributes.value(QLatin1String("fo:font-weight"));
        const auto underline = attributes.value(QLatin1String("style:text-underline-style"));
        styles[style] = {weight == QLatin1String("bold") || weight.toInt() >= 600,
                         !underline.isEmpty() && underline != QLatin1String("none")};
      } else if (name == QLatin1String("text:p") || name == QLatin1String("text:h") ||
                 name == QLatin1String("text:span")) {
        if (name != QLatin1String("text:span")) {
          if (!firstParagraph) {
            append(QStringLiteral("\n"));
          }
          firstParagraph = false;
        }
        open.push_back(styles.value(attributes.value(QLatin1String("text:style-name")).toString()));
      } else if (name == QLatin1String("text:s")) {
        const auto count = attributes.value(QLatin1String("text:c"));
        append(QString(count.isEmpty() ? 1 : count.toInt(), u' '));
      } else if (name == QLatin1String("text:tab")) {
        append(QStringLiteral("\t"));
      } else if (name == QLatin1String("text:line-break")) {
        append(QStringLiteral("\n"));
      }
    } else if (xml.isEndElement()) {
      if (name == QLatin1String("text:p") || name == QLatin1String("text:h") ||
          name == QLatin1String("text:span")) {
        open.pop_back();
      }
    } else if (xml.isCharacters() && !open.empty()) {
      append(xml.text().toString());
    }
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return odf;
}

// UnzippedFile is one file of a zip archive, or nothing when unzip cannot give it.
QByteArray UnzippedFile(const QString& archive, const QString& file) {
  QProcess unzip;
  unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, file});
  if (!unzip.waitForFinished(30000) || unzip.exitCode() != 0) {
    return QByteArray();
  }
  return unzip.readAllStandardOutput();
}

const QString kSecondarySource = QStringLiteral(
    "Photographic examination of the understanding\n\nthe  photographer, *balaroon.");

// CutToResult leaves of an ODF text the result between the title's and the key's paragraphs,
// without the one space Qt's HTML reader ends a pre-wrap block with where the result has none.
void CutToResult(TOdfText& odf, const QString& title, const QString& key, const QString& result) {
  ASSERT_TRUE(odf.Text.startsWith(title)) << odf.Text.toStdString();
  ASSERT_TRUE(odf.Text.endsWith(key)) << odf.Text.toStdString();
  odf.Text = odf.Text.mid(title.size(), odf.Text.size() - title.size() - key.size());
  odf.Marks = odf.Marks.mid(title.size(), odf.Marks.size() - title.size() - key.size());
  if (odf.Text.endsWith(QChar(u' ')) && !result.endsWith(QChar(u' '))) {
    odf.Text.chop(1);
    odf.Marks.chop(1);
  }
}

// Saved as HTML, the result is the document Export as HTML writes; saved as ODF text, the
// same document with its formatting: the text of the result box, the classic style's stressed
// capitals bold, the highlight style's letters as the box draws them, the accents style plain.
TEST_F(TFileMenuTest, SavedAsHtmlOrOdfTextTheResultKeepsItsMarks) {
  if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty()) {
    GTEST_SKIP() << "unzip is not installed";
  }
  _Parts.mnSecondaryBefore->trigger();
  for (QAction* style : {_Parts.mnClassic, _Parts.mnAccents, _Parts.mnHighlight}) {
    SCOPED_TRACE(style->objectName().toStdString());
    style->trigger();
    _Parts.mSource->SetText(kSecondarySource);
    _Window.btnStressClick();
    const QString result = _Parts.mTarget->Text(QStringLiteral("\n"));

    ASSERT_TRUE(_Window.ExportHtml(Path("exported.html")).isEmpty());
    for (const char* name : {"saved.html", "saved.HTM"}) {
      ASSERT_TRUE(_Window.SaveResult(Path(name)).isEmpty());
      EXPECT_EQ(ReadBytes(Path(name)), ReadBytes(Path("exported.html"))) << name;
    }

    const QString odt = Path("saved.odt");
    ASSERT_TRUE(_Window.SaveResult(odt).isEmpty());
    EXPECT_EQ(UnzippedFile(odt, QStringLiteral("mimetype")),
              QByteArray("application/vnd.oasis.opendocument.text"));
    TOdfText odf = ReadOdfText(UnzippedFile(odt, QStringLiteral("content.xml")));
    // The title, in bold, and the key, plain, are paragraphs of their own around the result.
    const QString title = QStringLiteral("Photographic examination of the understanding\n");
    const QString key = QChar(u'\n') + KeyToMarks(_Window.ChosenOptions().Style, true);
    // Qt's HTML reader ends the last paragraph with one space of its own.
    if (odf.Text.endsWith(QChar(u' ')) && !key.endsWith(QChar(u' '))) {
      odf.Text.chop(1);
      odf.Marks.chop(1);
    }
    EXPECT_TRUE(key.contains(QStringLiteral("secondary stress")));
    EXPECT_EQ(odf.Marks.left(title.size() - 1), QString(title.size() - 1, QChar(u'b')));
    EXPECT_EQ(odf.Marks.right(key.size()), QString(key.size(), QChar(u'-')));
    ASSERT_NO_FATAL_FAILURE(CutToResult(odf, title, key, result));
    EXPECT_EQ(odf.Text.toStdString(), result.toStdString());
    QString expected(result.size(), QChar(u'-'));
    if (style == _Parts.mnClassic) {
      for (qsizetype at = 0; at < result.size(); ++at) {
        expected[at] = IsStressedLetter(result[at]) ? u'b' : u'-';
      }
    } else if (style == _Parts.mnHighlight) {
      for (const TStressedLetter& letter : HighlightedLetters(*_Parts.mTarget->document())) {
        expected[static_cast<qsizetype>(letter.Position)] =
            letter.Level == TStressLevel::Primary ? u'p' : u'u';
      }
      EXPECT_TRUE(expected.contains(u'p') && expected.contains(u'u'));
    }
    EXPECT_EQ(odf.Marks.toStdString(), expected.toStdString());
  }
}

// The pages are set in the result box's font at the size the spin box gives: the HTML and ODF
// say so, and the PDF's letters grow with it, its pages numbered at their feet.
TEST_F(TFileMenuTest, PagesTakeTheFontAndSizeOfTheResultBox) {
  QString source;
  for (int line = 0; line < 80; ++line) {
    source += QStringLiteral("Photographers developed efficient kangaroos, %1\n").arg(line);
  }
  _Parts.mSource->SetText(source);
  _Window.btnStressClick();
  const bool havePdfText = !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
  QHash<int, double> heights;
  QHash<int, qsizetype> pages;
  for (int size : {12, 24}) {
    SCOPED_TRACE(size);
    _Parts.spb->setValue(size);
    ASSERT_EQ(_Parts.mTarget->font().pointSize(), size);
    ASSERT_TRUE(_Window.ExportHtml(Path("sized.html")).isEmpty());
    QTextDocument document;
    document.setHtml(QString::fromUtf8(ReadBytes(Path("sized.html"))));
    const QTextBlock text = document.begin().next();
    ASSERT_TRUE(text.text().contains(QStringLiteral(", 79")));
    const QFont font = text.begin().fragment().charFormat().font();
    EXPECT_EQ(font.pointSizeF(), size);
    EXPECT_EQ(font.family(), _Parts.mTarget->font().family());
    ASSERT_TRUE(_Window.SaveResult(Path("sized.odt")).isEmpty());
    const QByteArray content = UnzippedFile(Path("sized.odt"), QStringLiteral("content.xml"));
    EXPECT_TRUE(content.contains(QStringLiteral("fo:font-size=\"%1pt\"").arg(size).toUtf8()))
        << content.toStdString();

    if (havePdfText) {
      ASSERT_TRUE(_Window.ExportPdf(Path("sized.pdf")).isEmpty());
      // Only the text's last line holds 79: the title is the first line, the pages are fewer.
      heights[size] = WordHeights(Path("sized.pdf")).value(QStringLiteral("79"));
      // pdftotext ends each page with a form feed.
      const QStringList pageTexts =
          PdfText(Path("sized.pdf")).split(QChar(u'\f'), Qt::SkipEmptyParts);
      pages[size] = pageTexts.size();
      for (qsizetype page = 0; page < pageTexts.size(); ++page) {
        EXPECT_EQ(Words(pageTexts[page]).last(), QString::number(page + 1));
      }
    }
  }
  if (!havePdfText) {
    GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  }
  ASSERT_GT(heights[12], 0.0);
  EXPECT_NEAR(heights[24] / heights[12], 2.0, 0.2);
  EXPECT_GT(pages[24], pages[12]);
  EXPECT_GT(pages[12], 1);
}

// The pages are titled with the name of the file the source was opened from, without its
// folder, or else with the source's first line that holds more than white space, cut at a word.
TEST(THandoutTest, TitleIsTheFileNameOrTheFirstLine) {
  const QString longLine = QStringLiteral(
      "The photographer developed a series of portraits of kangaroos in the outback of Australia");
  const struct {
    const char* Name;
    QString FileName;
    QString Source;
    QString Title;
  } kCases[] = {
      {"file name", QStringLiteral("lesson 3.txt"), QStringLiteral("Cameroon"),
       QStringLiteral("lesson 3.txt")},
      {"first line", QString(), QStringLiteral("Cameroon and Senegal\nsecond"),
       QStringLiteral("Cameroon and Senegal")},
      {"blank lines and white space", QString(),
       QStringLiteral("\n \t\n  Cameroon \t and  Senegal  \nsecond"),
       QStringLiteral("Cameroon and Senegal")},
      {"long line cut at a word", QString(), longLine,
       QStringLiteral("The photographer developed a series of portraits of\u2026")},
      {"one long word", QString(), QString(70, QChar(u'a')),
       QString(60, QChar(u'a')) + QChar(0x2026)},
      {"nothing but white space", QString(), QStringLiteral(" \n\t\n"),
       QStringLiteral("Lexipulse result")},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(HandoutTitle(c.FileName, c.Source).toStdString(), c.Title.toStdString()) << c.Name;
  }
}

// The key says in words how the style marks stress, and names secondary stress only when the
// result shows it.
TEST(THandoutTest, KeyDescribesTheMarksOfTheStyle) {
  const struct {
    TNotationStyle Style;
    const char* Marks;
  } kCases[] = {
      {TNotationStyle::Classic, "accented capitals (ph\u00D3tograph)"},
      {TNotationStyle::Accents, "acute accent (phot\u00F3graph)"},
      {TNotationStyle::Highlight, "bold and underlined"},
  };
  for (const auto& c : kCases) {
    const QString primary = KeyToMarks(c.Style, false);
    const QString secondary = KeyToMarks(c.Style, true);
    EXPECT_TRUE(primary.contains(QString::fromUtf8(c.Marks))) << primary.toStdString();
    EXPECT_TRUE(secondary.startsWith(primary.chopped(1))) << secondary.toStdString();
    EXPECT_FALSE(primary.contains(QStringLiteral("secondary"))) << primary.toStdString();
    EXPECT_TRUE(secondary.contains(QStringLiteral("secondary stress"))) << secondary.toStdString();
  }
}

// A file opened titles the pages with its name; once the source box is emptied and a new text
// typed, that text's first line does. The title is the pages' only: the result box, Copy
// Result and the result saved as plain text hold the result alone.
TEST_F(TFileMenuTest, OpenedFileTitlesThePagesButNotTheResult) {
  QDir(_Folder.path()).mkdir(QStringLiteral("lessons"));
  const QString file = _Folder.filePath(QStringLiteral("lessons/week 3.txt"));
  WriteBytes(file, "the photographer\n");
  ASSERT_TRUE(_Window.OpenFile(file));
  _Window.btnStressClick();
  const QString result = _Parts.mTarget->Text(QStringLiteral("\n"));
  ASSERT_TRUE(_Window.ExportHtml(Path("titled.html")).isEmpty());
  QTextDocument document;
  document.setHtml(QString::fromUtf8(ReadBytes(Path("titled.html"))));
  EXPECT_EQ(document.begin().text(), QStringLiteral("week 3.txt"));
  EXPECT_EQ(document.metaInformation(QTextDocument::DocumentTitle), QStringLiteral("week 3.txt"));
  EXPECT_FALSE(_Parts.mTarget->Text(QStringLiteral("\n")).contains(QStringLiteral("week")));
  _Parts.btnCopy->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), result);
  ASSERT_TRUE(_Window.SaveResult(Path("titled.txt")).isEmpty());
  EXPECT_EQ(QString::fromUtf8(ReadBytes(Path("titled.txt"))).toStdString(),
            "the phot\u00D3grapher\n");

  _Parts.mSource->SetText(QString());
  _Parts.mSource->SetText(QStringLiteral("Kangaroos of Cameroon\nthe photographer"));
  _Window.btnStressClick();
  ASSERT_TRUE(_Window.ExportHtml(Path("typed.html")).isEmpty());
  document.setHtml(QString::fromUtf8(ReadBytes(Path("typed.html"))));
  EXPECT_EQ(document.begin().text(), QStringLiteral("Kangaroos of Cameroon"));
}

// Plain text cannot hold the highlight: Save Result As says so and writes nothing, or, when
// the user chooses, writes the text with accents, which is what the accents style writes.
TEST_F(TFileMenuTest, HighlightSavedAsPlainTextIsRefusedOrWrittenWithAccents) {
  const struct {
    const char* Name;
    std::vector<QAction * TWindowParts::*> Choices;
    std::vector<std::string> Options;
  } kCases[] = {
      {"primary stress", {}, {"--style", "accents"}},
      {"secondary stress before the primary, British, dictionary first",
       {&TWindowParts::mnSecondaryBefore, &TWindowParts::mnBritish,
        &TWindowParts::mnDictionaryFirst},
       {"--style", "accents", "--secondary", "--variant", "british", "--prefer-dictionary"}},
      {"all secondary stress",
       {&TWindowParts::mnSecondaryAll},
       {"--style", "accents", "--secondary=all"}},
  };
  WriteBytes(Path("source.txt"), kSecondarySource.toUtf8() + "\nna\xC3\xAFve diamond creature\n");
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    QSettings().clear();
    TfLexipulse window;
    const TWindowParts p(window);
    ASSERT_TRUE(window.OpenFile(Path("source.txt")));
    p.mnHighlight->trigger();
    for (QAction* TWindowParts::*choice : c.Choices) {
      (p.*choice)->trigger();
    }
    window.btnStressClick();

    const QString path = Path("saved.txt");
    WriteBytes(path, "an older file");
    for (const char* answer : {"Cancel", static_cast<const char*>(nullptr)}) {
      QString returned;
      const TAnswered refused = Answered([&] { returned = window.SaveResult(path); }, answer);
      EXPECT_EQ(refused.Box, QStringLiteral("plainTextBox"));
      EXPECT_TRUE(refused.Text.contains(QStringLiteral("Plain text")))
          << refused.Text.toStdString();
      EXPECT_EQ(returned, refused.Text);
      EXPECT_EQ(ReadBytes(path), QByteArray("an older file")) << "nothing written";
    }

    QString returned = QStringLiteral("not called");
    const TAnswered accepted =
        Answered([&] { returned = window.SaveResult(path); }, "saveWithAccents");
    EXPECT_EQ(accepted.Box, QStringLiteral("plainTextBox"));
    EXPECT_TRUE(returned.isEmpty()) << returned.toStdString();
    std::vector<std::string> arguments = c.Options;
    arguments.push_back(Path("source.txt").toStdString());
    const TRun console = RunCli(arguments);
    ASSERT_EQ(console.Status, 0) << console.Err;
    EXPECT_EQ(ReadBytes(path).toStdString(), console.Out);
    EXPECT_TRUE(ReadBytes(path).contains("\xC3\xB3")) << "an accent on the stressed o";

    // A file that cannot be written says so once the user chose the accents.
    const QString nowhere = Path("no-such-folder/saved.txt");
    QString failed;
    const std::vector<TAnswered> boxes =
        AnsweredAll([&] { failed = window.SaveResult(nowhere); }, {"saveWithAccents", nullptr});
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].Box, QStringLiteral("plainTextBox"));
    EXPECT_EQ(boxes[1].Box, QStringLiteral("errorBox"));
    EXPECT_EQ(failed, boxes[1].Text);
    EXPECT_TRUE(failed.contains(QStringLiteral("no-such-folder"))) << failed.toStdString();
    EXPECT_FALSE(QFile::exists(nowhere));
  }
}

// The classroom notations saved in each format and read back. Plain text holds the capitals and
// marks styles as the console writes them, and is refused for the pattern style, whose circles
// it cannot hold; HTML is the style's own document (the capitals' secondary syllables
// underlined, the marks as text, the pattern's circles as spans); ODF text holds the result's
// text with the capitals' secondary syllables underlined and, having no circles, the pattern's
// stressed letters as the highlight style draws them, with that style's key.
TEST_F(TFileMenuTest, ClassroomNotationsSaveInEveryFormat) {
  if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty()) {
    GTEST_SKIP() << "unzip is not installed";
  }
  const struct {
    QAction* TWindowParts::*Style;
    const char* Console;
  } kCases[] = {{&TWindowParts::mnCapitals, "capitals"},
                {&TWindowParts::mnMarks, "marks"},
                {&TWindowParts::mnPattern, "pattern"}};
  WriteBytes(
      Path("source.txt"),
      QStringLiteral("photographic, PHOTOGRAPH, well-known caf\u00E9\nunderstand it\n").toUtf8());
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Console);
    QSettings().clear();
    TfLexipulse window;
    const TWindowParts p(window);
    ASSERT_TRUE(window.OpenFile(Path("source.txt")));
    (p.*c.Style)->trigger();
    p.mnSecondaryBefore->trigger();
    window.btnStressClick();
    const TStressOptions options = window.ChosenOptions();
    const bool pattern = options.Style == TNotationStyle::Pattern;
    const QString result = p.mTarget->Text(QStringLiteral("\n"));
    const std::vector<TStressedLetter> letters = HighlightedLetters(*p.mTarget->document());

    const QString txt = Path("saved.txt");
    WriteBytes(txt, "an older file");
    if (pattern) {
      QString returned;
      const TAnswered refused = Answered([&] { returned = window.SaveResult(txt); }, "Cancel");
      EXPECT_EQ(refused.Box, QStringLiteral("plainTextBox"));
      EXPECT_TRUE(refused.Text.contains(QStringLiteral("circles"))) << refused.Text.toStdString();
      EXPECT_EQ(returned, refused.Text);
      EXPECT_EQ(ReadBytes(txt), QByteArray("an older file")) << "nothing written";
    } else {
      ASSERT_TRUE(window.SaveResult(txt).isEmpty());
      const TRun console =
          RunCli({"--style", c.Console, "--secondary", Path("source.txt").toStdString()});
      ASSERT_EQ(console.Status, 0) << console.Err;
      EXPECT_EQ(ReadBytes(txt).toStdString(), console.Out);
    }

    const QString document = pattern ? CirclesHtml(result, letters)
                             : options.Style == TNotationStyle::Capitals
                                 ? HighlightHtml(result, letters)
                                 : AccentsHtml(result);
    const QByteArray html =
        HandoutHtml(document, {QStringLiteral("source.txt"), KeyToMarks(options.Style, true),
                               p.mTarget->font()})
            .toUtf8();
    ASSERT_TRUE(window.SaveResult(Path("saved.html")).isEmpty());
    ASSERT_TRUE(window.ExportHtml(Path("exported.html")).isEmpty());
    EXPECT_EQ(ReadBytes(Path("saved.html")), html);
    EXPECT_EQ(ReadBytes(Path("exported.html")), html);
    EXPECT_EQ(html.contains("<b>"), pattern);
    EXPECT_EQ(html.contains("<span>"), pattern);
    EXPECT_EQ(html.contains("<span class=\"s\">"), options.Style == TNotationStyle::Capitals);

    const QString odt = Path("saved.odt");
    ASSERT_TRUE(window.SaveResult(odt).isEmpty());
    TOdfText odf = ReadOdfText(UnzippedFile(odt, QStringLiteral("content.xml")));
    const QString title = QStringLiteral("source.txt\n");
    const QString key =
        QChar(u'\n') + KeyToMarks(pattern ? TNotationStyle::Highlight : options.Style, true);
    if (odf.Text.endsWith(QChar(u' '))) {
      odf.Text.chop(1);
      odf.Marks.chop(1);
    }
    ASSERT_NO_FATAL_FAILURE(CutToResult(odf, title, key, result));
    EXPECT_EQ(odf.Text.toStdString(), result.toStdString());
    QString expected(result.size(), QChar(u'-'));
    for (const TStressedLetter& letter : letters) {
      if (letter.Level != TStressLevel::Unstressed) {
        expected[static_cast<qsizetype>(letter.Position)] =
            letter.Level == TStressLevel::Primary ? u'p' : u'u';
      }
    }
    EXPECT_EQ(expected.contains(u'p'), pattern);
    EXPECT_EQ(expected.contains(u'u'), options.Style != TNotationStyle::Marks);
    EXPECT_EQ(odf.Marks.toStdString(), expected.toStdString());
  }
}

// WordBoxes are the words of a PDF's first page with their boxes, in order, as pdftotext -bbox
// gives them, in points from the top left corner; empty when pdftotext fails.
std::vector<std::pair<QString, QRectF>> WordBoxes(const QString& path) {
  QProcess pdftotext;
  pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-l"),
                                                QStringLiteral("1"), path, QStringLiteral("-")});
  std::vector<std::pair<QString, QRectF>> boxes;
  if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0) {
    return boxes;
  }
  QXmlStreamReader xml(pdftotext.readAllStandardOutput());
  while (!xml.atEnd()) {
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("word")) {
      const QXmlStreamAttributes at = xml.attributes();
      const auto value = [&at](const char* name) {
        return at.value(QLatin1String(name)).toDouble();
      };
      boxes.emplace_back(xml.readElementText(), QRectF(QPointF(value("xMin"), value("yMin")),
                                                       QPointF(value("xMax"), value("yMax"))));
    }
  }
  return boxes;
}

// FirstPageImage is the first page of a PDF in grey at 72 dots per inch (a pixel a point), as
// pdftoppm draws it; null when pdftoppm fails.
QImage FirstPageImage(const QString& path, const QString& stem) {
  QProcess pdftoppm;
  pdftoppm.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-gray"),
                  QStringLiteral("-singlefile"), QStringLiteral("-f"), QStringLiteral("1"),
                  QStringLiteral("-l"), QStringLiteral("1"), path, stem});
  if (!pdftoppm.waitForFinished(30000) || pdftoppm.exitCode() != 0) {
    return QImage();
  }
  return QImage(stem + QStringLiteral(".pgm"));
}

// A pattern-style PDF draws its circles as shapes over the text, so the text copied out of it
// is the text as typed, with the title above it and the key to the circles below it; the
// circles stand in the room above each marked word, and none above a word left unmarked.
TEST_F(TFileMenuTest, PatternPdfHoldsTheTextAsTyped) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
    GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  }
  _Parts.mnSecondaryAll->trigger();
  _Parts.mnPattern->trigger();
  const QString result = Stressed();
  EXPECT_EQ(result, kSource + QStringLiteral("\n\u00A0"));
  const QString pdf = Path("pattern.pdf");
  ASSERT_TRUE(_Window.ExportPdf(pdf).isEmpty());
  const QString key = KeyToMarks(TNotationStyle::Pattern, true);
  EXPECT_EQ(Words(PdfText(pdf)).join(u'|').toStdString(),
            (Words(_Window.HandoutName()) + Words(result) + Words(key) << QStringLiteral("1"))
                .join(u'|')
                .toStdString());
  if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) {
    GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
  }
  const std::vector<std::pair<QString, QRectF>> boxes = WordBoxes(pdf);
  const QImage page = FirstPageImage(pdf, Path("page"));
  ASSERT_FALSE(page.isNull());
  // The room above a word of the result (after the title, the source's first line): half its
  // height, above its top, over its middle; -1 for a word that is not there.
  const auto darkAbove = [&](const char* word, int inTitle) {
    int seen = 0;
    const auto found = std::find_if(boxes.begin(), boxes.end(), [&](const auto& box) {
      return box.first == QString::fromUtf8(word) && seen++ == inTitle;
    });
    if (found == boxes.end()) {
      return -1;
    }
    const QRectF box = found->second;
    int dark = 0;
    for (int y = static_cast<int>(box.top() - box.height() / 2); y < static_cast<int>(box.top());
         ++y) {
      for (int x = static_cast<int>(box.left()) + 1; x < static_cast<int>(box.right()) - 1; ++x) {
        dark += page.valid(x, y) && qGray(page.pixel(x, y)) < 128 ? 1 : 0;
      }
    }
    return dark;
  };
  for (const char* word : {"Cameroon,", "\"kangaroo\"", "Senegalese"}) {
    EXPECT_GT(darkAbove(word, 1), 0) << word;
  }
  EXPECT_GT(darkAbove("photographer", 0), 0);
  EXPECT_EQ(darkAbove("and", 1), 0);
  EXPECT_EQ(darkAbove("the", 0), 0);
}

// In the other styles plain text is written as before, without a question; HTML and ODF text
// that cannot be written say so too.
TEST_F(TFileMenuTest, ResultThatCannotBeSavedSaysSoInEveryFormat) {
  for (QAction* style : {_Parts.mnClassic, _Parts.mnAccents}) {
    style->trigger();
    const QString result = Stressed();
    const QString text = Path("plain.txt");
    EXPECT_TRUE(AnsweredAll([&] { EXPECT_TRUE(_Window.SaveResult(text).isEmpty()); }, {}).empty());
    EXPECT_EQ(ReadBytes(text), (result.chopped(2) + QChar(u'\n')).toUtf8());
  }
  for (const char* name :
       {"no-such-folder/saved.html", "no-such-folder/saved.odt", "no-such-folder/saved.txt"}) {
    SCOPED_TRACE(name);
    const QString nowhere = Path(name);
    QString returned;
    const QString message = MessageOf([&] { returned = _Window.SaveResult(nowhere); });
    EXPECT_TRUE(message.contains(QStringLiteral("no-such-folder"))) << message.toStdString();
    EXPECT_EQ(returned, message);
    EXPECT_FALSE(QFile::exists(nowhere));
  }
}

// TRunWatchingWindow notes whether Export Word List could be chosen while a run went on.
class TRunWatchingWindow : public TfLexipulse {
 public:
  bool pumped = false;
  bool enabledDuringRun = false;

  void PumpEvents() override {
    pumped = true;
    enabledDuringRun = enabledDuringRun || _Parts.mnExportWordList->isEnabled();
    TfLexipulse::PumpEvents();
  }

 private:
  const TWindowParts _Parts{*this};
};

// Export Word List lists the source box's words with the window's current choices, as HTML or
// tab-separated text by the file's extension, else by the filter chosen; a file that cannot be
// written says so. It cannot be chosen while a run goes on.
TEST_F(TFileMenuTest, WordListIsExportedInEitherFormat) {
  _Parts.mnDictionaryFirst->trigger();
  _Parts.mnSecondaryBefore->trigger();
  _Parts.mnHighlight->trigger();
  _Parts.mSource->SetText(QStringLiteral("Photograph the PHOTOGRAPH\nphotographic <&>."));
  const QByteArray tsv =
      "word\tsyllables\tpattern\tdecided\n"
      "Photograph\tPho\u00B7to\u00B7graph\tOoo\tdictionary photograph found\n"
      "the\tthe\tO\tdictionary the found\n"
      "photographic\tpho\u00B7to\u00B7graph\u00B7ic\t\u00F2oOo\tdictionary photographic found\n";
  const QString html = QString::fromLatin1(TfLexipulse::kWordListHtmlFilter);
  const QString text = QString::fromLatin1(TfLexipulse::kWordListTsvFilter);
  const struct {
    const char* Name;
    const char* File;
    QString Filter;
    bool Html;
  } kCases[] = {
      {"tsv by extension", "words.tsv", html, false},
      {"txt by extension", "words.TXT", html, false},
      {"html by extension", "words.htm", text, true},
      {"html by the filter", "words", html, true},
      {"tsv by the filter", "words", text, false},
      {"tsv without a filter", "words.list", QString(), false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    const QString path = Path(c.File);
    ASSERT_TRUE(_Window.ExportWordList(path, c.Filter).isEmpty());
    const QByteArray bytes = ReadBytes(path);
    if (!c.Html) {
      EXPECT_EQ(bytes.toStdString(), tsv.toStdString());
      continue;
    }
    EXPECT_TRUE(bytes.startsWith("<!DOCTYPE html>")) << bytes.toStdString();
    for (const char* part :
         {"<title>Word list: Photograph the PHOTOGRAPH</title>",
          "<tr><td>photographic</td><td><span class=\"s\">pho</span>\u00B7to\u00B7"
          "<span class=\"p\">graph</span>\u00B7ic</td><td>\u00F2oOo</td>"}) {
      EXPECT_TRUE(bytes.contains(part)) << part << " in " << bytes.toStdString();
    }
  }

  const QString nowhere = Path("no-such-folder/words.tsv");
  QString returned;
  const QString message = MessageOf([&] { returned = _Window.ExportWordList(nowhere); });
  EXPECT_TRUE(message.contains(QStringLiteral("no-such-folder"))) << message.toStdString();
  EXPECT_EQ(returned, message);
  EXPECT_FALSE(QFile::exists(nowhere));

  TRunWatchingWindow window;
  const TWindowParts parts(window);
  parts.mSource->SetText(kSource);
  EXPECT_TRUE(parts.mnExportWordList->isEnabled());
  window.btnStressClick();
  ASSERT_TRUE(window.pumped);
  EXPECT_FALSE(window.enabledDuringRun);
  EXPECT_TRUE(parts.mnExportWordList->isEnabled());
}

// TPageShown is what the page dialog showed when it opened; Seen is false when none opened.
struct TPageShown {
  bool Seen = false;
  QString Title;
  int Size = 0;
  double LineSpacing = 0;
};

// AnswerPage runs command, and answers the page dialog it opens with answer (which fills its
// fields and accepts or rejects it), telling what the dialog showed.
TPageShown AnswerPage(const std::function<void()>& command,
                      const std::function<void(QDialog&)>& answer) {
  TPageShown shown;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || dialog->objectName() != QLatin1String("pageDialog")) {
      return;
    }
    shown.Seen = true;
    shown.Title = dialog->findChild<QLineEdit*>(QStringLiteral("edTitle"))->text();
    shown.Size = dialog->findChild<QSpinBox*>(QStringLiteral("spbSize"))->value();
    shown.LineSpacing =
        dialog->findChild<QDoubleSpinBox*>(QStringLiteral("spbLineSpacing"))->value();
    answer(*dialog);
  });
  command();
  return shown;
}

// WordTops are the tops of the words of a PDF's first page as pdftotext -bbox gives them.
QHash<QString, double> WordTops(const QString& path) {
  QProcess pdftotext;
  pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-l"),
                                                QStringLiteral("1"), path, QStringLiteral("-")});
  QHash<QString, double> tops;
  if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0) {
    return tops;
  }
  QXmlStreamReader xml(pdftotext.readAllStandardOutput());
  while (!xml.atEnd()) {
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("word")) {
      const double top = xml.attributes().value(QLatin1String("yMin")).toDouble();
      tops.insert(xml.readElementText(), top);
    }
  }
  return tops;
}

// The page dialog that Export as PDF and Print open first sets the title, the size and the
// line spacing of the pages; the window remembers its size and spacing, and Reset Settings
// forgets them. Cancelled, it changes nothing and nothing is printed.
TEST_F(TFileMenuTest, PageDialogSetsThePagesAndIsRememberedUntilReset) {
  QString source;
  for (int line = 100; line < 140; ++line) {
    source += QStringLiteral("Photographers %1\n").arg(line);
  }
  _Parts.mSource->SetText(source);
  _Window.btnStressClick();
  const bool havePdfText = !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
  ASSERT_TRUE(_Window.ExportPdf(Path("plain.pdf")).isEmpty());

  QString title = _Window.HandoutName();
  const TPageShown cancelled =
      AnswerPage([&] { EXPECT_FALSE(_Window.AskPage(title)); }, [](QDialog& d) { d.reject(); });
  EXPECT_TRUE(cancelled.Seen);
  EXPECT_EQ(cancelled.Title, QStringLiteral("Photographers 100"));
  EXPECT_EQ(cancelled.Size, 12);
  EXPECT_EQ(cancelled.LineSpacing, 1.0);
  EXPECT_EQ(title, cancelled.Title);

  AnswerPage(
      [&] { EXPECT_TRUE(_Window.AskPage(title)); },
      [](QDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("edTitle"))->setText(QStringLiteral("Week 3"));
        d.findChild<QSpinBox*>(QStringLiteral("spbSize"))->setValue(24);
        d.findChild<QDoubleSpinBox*>(QStringLiteral("spbLineSpacing"))->setValue(2.0);
        d.accept();
      });
  EXPECT_EQ(title, QStringLiteral("Week 3"));
  EXPECT_EQ(_Window.PageFont().pointSize(), 24);
  // The result box and the other exports keep their size.
  EXPECT_EQ(_Parts.mTarget->font().pointSize(), 12);
  if (havePdfText) {
    ASSERT_TRUE(_Window.ExportPdf(Path("page.pdf"), title).isEmpty());
    EXPECT_EQ(Words(PdfText(Path("page.pdf"))).mid(0, 3).join(u'|').toStdString(),
              "Week|3|phot\u00D3graphers");
    const QHash<QString, double> plain = WordTops(Path("plain.pdf"));
    const QHash<QString, double> page = WordTops(Path("page.pdf"));
    const double plainPitch =
        plain.value(QStringLiteral("101")) - plain.value(QStringLiteral("100"));
    const double pagePitch = page.value(QStringLiteral("101")) - page.value(QStringLiteral("100"));
    ASSERT_GT(plainPitch, 0.0);
    // Twice the size at twice the spacing: four times the distance between lines.
    EXPECT_NEAR(pagePitch / plainPitch, 4.0, 0.4);
  }

  _Window.close();
  TfLexipulse next;
  const TWindowParts parts(next);
  EXPECT_EQ(next.PageFont().pointSize(), 24);
  QString nextTitle = next.HandoutName();
  const TPageShown remembered =
      AnswerPage([&] { next.AskPage(nextTitle); }, [](QDialog& d) { d.reject(); });
  EXPECT_EQ(remembered.Size, 24);
  EXPECT_EQ(remembered.LineSpacing, 2.0);

  parts.mnResetSettings->trigger();
  EXPECT_EQ(next.PageFont(), parts.mTarget->font());
  const TPageShown reset =
      AnswerPage([&] { next.AskPage(nextTitle); }, [](QDialog& d) { d.reject(); });
  EXPECT_EQ(reset.Size, parts.mTarget->font().pointSize());
  EXPECT_EQ(reset.LineSpacing, 1.0);

  // Print cancelled at the page dialog returns without the print dialog, which would wait for
  // an answer that no one gives.
  EXPECT_TRUE(AnswerPage([&] { parts.mnPrint->trigger(); }, [](QDialog& d) { d.reject(); }).Seen);
  if (!havePdfText) {
    GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  }
}

TEST_F(TFileMenuTest, PrintDialogCancelledPrintsNothing) {
  Stressed();
  bool dialogSeen = false;
  const TPageShown page = AnswerPage(
      [&] { _Parts.mnPrint->trigger(); },
      [&dialogSeen](QDialog& d) {
        d.accept();
        QTimer::singleShot(0, [&dialogSeen] {
          if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
            dialogSeen = true;
            dialog->reject();
          }
        });
      });
  EXPECT_TRUE(page.Seen);
  EXPECT_TRUE(dialogSeen);
}

}  // namespace
}  // namespace lexipulse
