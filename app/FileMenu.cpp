// The File menu of the main window: opening text files (also by a drop or from the command
// line), the recent files, saving, exporting and printing the result.
#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/FormattedResult.h"
#include "app/HighlightFormat.h"
#include "app/PageDialog.h"
#include "app/RecentFiles.h"
#include "app/TextBox.h"
#include "app/TextFiles.h"
#include "app/uLexipulse.h"
#include "engine/Dictionary.h"
#include "engine/Notation.h"
#include "pipeline/ParagraphPlan.h"
#include "pipeline/WordList.h"

namespace lexipulse {

namespace {

// The folder the file dialogs start in: the last one a file was opened or written in.
QString StartFolder(const QString& lastFolder) {
  return lastFolder.isEmpty() ? QDir::homePath() : lastFolder;
}

void RememberFolder(QString& lastFolder, const QString& path) {
  lastFolder = QFileInfo(path).absolutePath();
}

// Writes through write, returning the message of a failure, or an empty text; a file written
// makes its folder the last one.
QString Written(QString& lastFolder, const QString& path, const std::function<void()>& write) {
  try {
    write();
    RememberFolder(lastFolder, path);
    return {};
  } catch (const TFileError& error) {
    return error.Message();
  }
}

// WordListAsHtml tells whether a word list goes to path as HTML: by its extension, else by the
// chosen filter.
bool WordListAsHtml(const QString& path, const QString& filter) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1String("html") || suffix == QLatin1String("htm")) return true;
  if (suffix == QLatin1String("tsv") || suffix == QLatin1String("txt")) return false;
  return filter == QLatin1String(TfLexipulse::kWordListHtmlFilter);
}

}  // namespace

void TfLexipulse::ShowError(const QString& message) {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Lexipulse"), message, QMessageBox::Ok,
                  this);
  box.setObjectName(QStringLiteral("errorBox"));
  box.exec();
}

bool TfLexipulse::OpenFile(const QString& path) { return OpenFiles({path}); }

bool TfLexipulse::AskWindows1252(const QString& message) {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Lexipulse"), message, QMessageBox::Cancel,
                  this);
  box.setObjectName(QStringLiteral("encodingBox"));
  box.setInformativeText(
      QStringLiteral("If the file was saved as Windows-1252 (Western European, as older editors "
                     "on Windows save text), it can be opened in that encoding instead."));
  QPushButton* open =
      box.addButton(QStringLiteral("Open as &Windows-1252"), QMessageBox::AcceptRole);
  open->setObjectName(QStringLiteral("openWindows1252"));
  box.setDefaultButton(QMessageBox::Cancel);
  box.exec();
  return box.clickedButton() == open;
}

// The message goes to standard error as well, before the box waits for its answer, so that a
// start from a terminal or a desktop entry leaves a trace of it. A file that is not UTF-8 may
// be opened as Windows-1252 when the user says so in the message box.
bool TfLexipulse::OpenFiles(const QStringList& paths) {
  QString text;
  for (const QString& path : paths) {
    try {
      text += ReadTextFile(path);
    } catch (const TFileError& error) {
      std::fprintf(stderr, "lexipulse: %s\n", error.what());
      std::fflush(stderr);
      if (!error.NotUtf8()) {
        ShowError(error.Message());
        return false;
      }
      if (!AskWindows1252(error.Message())) {
        return false;
      }
      try {
        text += ReadTextFile(path, TTextEncoding::Windows1252);
      } catch (const TFileError& again) {
        ShowError(again.Message());
        return false;
      }
    }
  }
  mSource->SetText(text);
  if (!paths.isEmpty()) {
    _SourceName = QFileInfo(paths.front()).fileName();
  }
  for (const QString& path : paths) {
    _RecentFiles.Add(path);
  }
  if (!paths.isEmpty()) {
    RememberFolder(_LastFolder, paths.back());
  }
  RebuildRecentMenu();
  return true;
}

void TfLexipulse::mnOpenClick() {
  const QString path =
      QFileDialog::getOpenFileName(this, QStringLiteral("Open Text File"), StartFolder(_LastFolder),
                                   QStringLiteral("Text files (*.txt *.text *.md);;All files (*)"));
  if (!path.isEmpty()) {
    OpenFile(path);
  }
}

void TfLexipulse::RebuildRecentMenu() {
  mnRecent->clear();
  const QStringList paths = _RecentFiles.Paths();
  for (int index = 0; index < paths.size(); ++index) {
    const QString& path = paths[index];
    // The first nine get a digit as their mnemonic; an ampersand in a path is shown as one.
    QString shown = path;
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    QAction* item =
        mnRecent->addAction(index < 9 ? QStringLiteral("&%1 %2").arg(index + 1).arg(shown) : shown);
    connect(item, &QAction::triggered, this, [this, path] {
      if (!OpenFile(path) && !QFileInfo::exists(path)) {
        _RecentFiles.Remove(path);
        RebuildRecentMenu();
      }
    });
  }
  mnRecent->setEnabled(!paths.isEmpty());
}

QString TfLexipulse::ResultForOutput() {
  _Writer->Flush(TResultWriter::TFlush::Whole);
  return mTarget->Text(QStringLiteral("\n"));
}

// Everything else the box holds is saved as it stands, the user's edits included; a closing
// line the user has changed is theirs and stays.
QString TfLexipulse::ResultForFile() {
  QString text = ResultForOutput();
  if (mTarget->EndsWithClosingLine()) {
    // The line and the break before it, when there is one.
    const QTextBlock closing = mTarget->document()->lastBlock();
    text.chop(closing.blockNumber() > 0 ? closing.length() : closing.length() - 1);
  }
  return text;
}

QString TfLexipulse::ResultDocument() {
  const QString text = ResultForOutput();
  // The letters come from the box, so that they follow any edit made to the result.
  switch (_Controller->ResultOptions().Style) {
    case TNotationStyle::Accents:
    case TNotationStyle::Marks:
      return AccentsHtml(text);
    case TNotationStyle::Highlight:
    case TNotationStyle::Capitals:
      // The capitals style's letters are its secondary syllables, underlined.
      return HighlightHtml(text, HighlightedLetters(*mTarget->document()));
    case TNotationStyle::Pattern:
      return CirclesHtml(text, HighlightedLetters(*mTarget->document()));
    case TNotationStyle::Classic:
      break;
  }
  return ResultHtml(text);
}

std::vector<TStressedLetter> TfLexipulse::StressedLetters() const {
  std::vector<TStressedLetter> letters = HighlightedLetters(*mTarget->document());
  std::erase_if(letters, [](const TStressedLetter& letter) {
    return letter.Level == TStressLevel::Unstressed;
  });
  return letters;
}

// An ODF text document holds no circles, so a pattern-style result goes there as the highlight
// style draws it: the letter of each stressed syllable bold and underlined, with that key.
QString TfLexipulse::OdfDocument() {
  const TStressOptions& options = _Controller->ResultOptions();
  if (options.Style != TNotationStyle::Pattern) {
    return HandoutDocument();
  }
  return HandoutHtml(
      HighlightHtml(ResultForOutput(), StressedLetters()),
      {HandoutName(),
       KeyToMarks(TNotationStyle::Highlight, options.Secondary != TSecondaryStress::None),
       mTarget->font()});
}

QString TfLexipulse::HandoutName() const {
  return HandoutTitle(_SourceName, mSource->Text(QStringLiteral("\n")));
}

QString TfLexipulse::HandoutDocument() { return HandoutDocument(HandoutName(), mTarget->font()); }

QString TfLexipulse::HandoutDocument(const QString& title, const QFont& font) {
  const TStressOptions& options = _Controller->ResultOptions();
  return HandoutHtml(
      ResultDocument(),
      {title, KeyToMarks(options.Style, options.Secondary != TSecondaryStress::None), font});
}

QFont TfLexipulse::PageFont() const {
  QFont font = mTarget->font();
  if (!_PageLayout.FontFamily.isEmpty()) {
    font.setFamily(_PageLayout.FontFamily);
  }
  if (_PageLayout.FontSize > 0) {
    font.setPointSize(_PageLayout.FontSize);
  }
  return font;
}

// A family or size that is the result box's is not remembered, so that the pages keep following
// the box where the user chose nothing of their own.
bool TfLexipulse::AskPage(QString& title) {
  TPageDialog dialog(title, PageFont(), _PageLayout.LineSpacing, this);
  if (dialog.exec() != QDialog::Accepted) {
    return false;
  }
  title = dialog.Title();
  const QFont font = dialog.Font();
  const QFont box = mTarget->font();
  _PageLayout.FontFamily = font.family() == box.family() ? QString() : font.family();
  _PageLayout.FontSize = font.pointSize() == box.pointSize() ? 0 : font.pointSize();
  _PageLayout.LineSpacing = dialog.LineSpacing();
  return true;
}

// The accents go on as the accents style puts them: a combining accent after a letter that is
// accented already (naïve).
QString TfLexipulse::HighlightAsAccents() {
  const std::u16string text = ResultForFile().toStdU16String();
  std::vector<TStressedLetter> letters = StressedLetters();
  OnePerSyllable(letters);
  std::u16string accented;
  std::vector<TStressedLetter> placed;
  AccentTyped(text, letters, accented, placed);
  return QString::fromStdU16String(accented);
}

bool TfLexipulse::AskAccents(QString& message) {
  const bool circles = _Controller->ResultOptions().Style == TNotationStyle::Pattern;
  const QString marks = circles ? QStringLiteral("the circles over the syllables")
                                : QStringLiteral("the highlighted letters");
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Lexipulse"),
                  QStringLiteral("Plain text cannot hold ") + marks +
                      QStringLiteral(": saved as plain text, the result would keep no mark of "
                                     "its stress."),
                  QMessageBox::Cancel, this);
  box.setObjectName(QStringLiteral("plainTextBox"));
  box.setInformativeText(
      (circles ? QStringLiteral("Save it as HTML to keep the circles")
               : QStringLiteral("Save it as HTML or ODF text to keep the highlight")) +
      QStringLiteral(", or save the text with an accent on each stressed vowel letter "
                     "(phot\u00F3graph)."));
  QPushButton* accents =
      box.addButton(QStringLiteral("Save with &Accents"), QMessageBox::AcceptRole);
  accents->setObjectName(QStringLiteral("saveWithAccents"));
  box.setDefaultButton(QMessageBox::Cancel);
  box.exec();
  message = box.text();
  return box.clickedButton() == accents;
}

QString TfLexipulse::SaveResult(const QString& path) {
  return SaveResult(path, ResultFormatOf(path));
}

QString TfLexipulse::SaveResult(const QString& path, TResultFormat format) {
  QByteArray bytes;
  switch (format) {
    case TResultFormat::Html:
      bytes = HandoutDocument().toUtf8();
      break;
    case TResultFormat::OdfText:
      bytes = DocumentOdf(OdfDocument());
      if (bytes.isEmpty()) {
        const QString error = path + QStringLiteral(": cannot make an ODF text document");
        ShowError(error);
        return error;
      }
      break;
    case TResultFormat::PlainText:
      if (DrawsMarks(_Controller->ResultOptions().Style)) {
        QString refused;
        if (!AskAccents(refused)) {
          return refused;
        }
        bytes = TextFileBytes(HighlightAsAccents());
      } else {
        bytes = TextFileBytes(ResultForFile());
      }
      break;
  }
  const QString error = Written(_LastFolder, path, [&] { WriteFileBytes(path, bytes); });
  if (!error.isEmpty()) {
    ShowError(error);
  }
  return error;
}

QString TfLexipulse::ExportHtml(const QString& path) {
  const QString html = HandoutDocument();
  const QString error = Written(_LastFolder, path, [&] { WriteFileBytes(path, html.toUtf8()); });
  if (!error.isEmpty()) {
    ShowError(error);
  }
  return error;
}

QString TfLexipulse::ExportPdf(const QString& path) { return ExportPdf(path, HandoutName()); }

QString TfLexipulse::ExportPdf(const QString& path, const QString& title) {
  const QByteArray pdf =
      DocumentPdf(HandoutDocument(title, PageFont()), title, _PageLayout.LineSpacing);
  const QString error = Written(_LastFolder, path, [&] { WriteFileBytes(path, pdf); });
  if (!error.isEmpty()) {
    ShowError(error);
  }
  return error;
}

QString TfLexipulse::ExportWordList(const QString& path, const QString& filter) {
  TWordList list(LoadedDictionary(), ChosenOptions());
  list.AddText(SourceText());
  const std::string bytes =
      WordListAsHtml(path, filter)
          ? WordListHtml(list.Entries(), u"Word list: " + HandoutName().toStdU16String())
          : WordListTsv(list.Entries());
  const QString error = Written(_LastFolder, path, [&] {
    WriteFileBytes(path, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
  });
  if (!error.isEmpty()) {
    ShowError(error);
  }
  return error;
}

// The format follows the name's extension, or the chosen filter for a name without one of
// its own.
void TfLexipulse::mnSaveAsClick() {
  QString filter;
  const QString path = QFileDialog::getSaveFileName(
      this, QStringLiteral("Save Result As"),
      QDir(StartFolder(_LastFolder)).filePath(QStringLiteral("stressed.txt")),
      QLatin1String(kResultFilters), &filter);
  if (!path.isEmpty()) {
    SaveResult(path, ResultFormatOf(path, filter));
  }
}

void TfLexipulse::mnExportHtmlClick() {
  const QString path = QFileDialog::getSaveFileName(
      this, QStringLiteral("Export as HTML"),
      QDir(StartFolder(_LastFolder)).filePath(QStringLiteral("stressed.html")),
      QStringLiteral("HTML documents (*.html *.htm)"));
  if (!path.isEmpty()) {
    ExportHtml(path);
  }
}

void TfLexipulse::mnExportPdfClick() {
  QString title = HandoutName();
  if (!AskPage(title)) {
    return;
  }
  const QString path = QFileDialog::getSaveFileName(
      this, QStringLiteral("Export as PDF"),
      QDir(StartFolder(_LastFolder)).filePath(QStringLiteral("stressed.pdf")),
      QStringLiteral("PDF documents (*.pdf)"));
  if (!path.isEmpty()) {
    ExportPdf(path, title);
  }
}

// The format follows the name's extension, or the chosen filter for a name without one of
// its own.
void TfLexipulse::mnExportWordListClick() {
  QString filter;
  const QString path = QFileDialog::getSaveFileName(
      this, QStringLiteral("Export Word List"),
      QDir(StartFolder(_LastFolder)).filePath(QStringLiteral("words.tsv")),
      QLatin1String(kWordListTsvFilter) + QStringLiteral(";;") + QLatin1String(kWordListHtmlFilter),
      &filter);
  if (!path.isEmpty()) {
    ExportWordList(path, filter);
  }
}

void TfLexipulse::mnPrintClick() {
  QString title = HandoutName();
  if (!AskPage(title)) {
    return;
  }
  QPrinter printer;
  printer.setDocName(title);
  QPrintDialog dialog(&printer, this);
  dialog.setObjectName(QStringLiteral("printDialog"));
  if (dialog.exec() == QDialog::Accepted) {
    PrintDocument(HandoutDocument(title, PageFont()), printer, _PageLayout.LineSpacing);
  }
}

void TfLexipulse::dragEnterEvent(QDragEnterEvent* event) {
  if (!LocalFiles(*event->mimeData()).isEmpty()) {
    event->acceptProposedAction();
  }
}

// A drop of several files opens the first, as the source box holds one text.
void TfLexipulse::dropEvent(QDropEvent* event) {
  const QStringList files = LocalFiles(*event->mimeData());
  if (!files.isEmpty()) {
    event->acceptProposedAction();
    OpenFile(files.front());
  }
}

}  // namespace lexipulse
