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

#include "app/FormattedResult.h"
#include "app/HighlightFormat.h"
#include "app/RecentFiles.h"
#include "app/TextBox.h"
#include "app/TextFiles.h"
#include "app/uLexipulse.h"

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
  switch (_Controller->ResultOptions().Style) {
    case TNotationStyle::Accents:
      return AccentsHtml(text);
    case TNotationStyle::Highlight:
      // The letters come from the box, so that they follow any edit made to the result.
      return HighlightHtml(text, HighlightedLetters(*mTarget->document()));
    case TNotationStyle::Classic:
      break;
  }
  return ResultHtml(text);
}

QString TfLexipulse::SaveResult(const QString& path) {
  const QString text = ResultForFile();
  const QString error = Written(_LastFolder, path, [&] { WriteTextFile(path, text); });
  if (!error.isEmpty()) {
    ShowError(error);
  }
  return error;
}

QString TfLexipulse::ExportHtml(const QString& path) {
  const QString html = ResultDocument();
  const QString error = Written(_LastFolder, path, [&] { WriteFileBytes(path, html.toUtf8()); });
  if (!error.isEmpty()) {
    ShowError(error);
  }
  return error;
}

QString TfLexipulse::ExportPdf(const QString& path) {
  const QByteArray pdf = DocumentPdf(ResultDocument());
  const QString error = Written(_LastFolder, path, [&] { WriteFileBytes(path, pdf); });
  if (!error.isEmpty()) {
    ShowError(error);
  }
  return error;
}

void TfLexipulse::mnSaveAsClick() {
  const QString path = QFileDialog::getSaveFileName(
      this, QStringLiteral("Save Result As"),
      QDir(StartFolder(_LastFolder)).filePath(QStringLiteral("stressed.txt")),
      QStringLiteral("Text files (*.txt);;All files (*)"));
  if (!path.isEmpty()) {
    SaveResult(path);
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
  const QString path = QFileDialog::getSaveFileName(
      this, QStringLiteral("Export as PDF"),
      QDir(StartFolder(_LastFolder)).filePath(QStringLiteral("stressed.pdf")),
      QStringLiteral("PDF documents (*.pdf)"));
  if (!path.isEmpty()) {
    ExportPdf(path);
  }
}

void TfLexipulse::mnPrintClick() {
  QPrinter printer;
  QPrintDialog dialog(&printer, this);
  dialog.setObjectName(QStringLiteral("printDialog"));
  if (dialog.exec() == QDialog::Accepted) {
    PrintDocument(ResultDocument(), printer);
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
